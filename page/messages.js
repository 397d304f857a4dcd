// The one transient message of the page (element #toast). A new message replaces
// the previous one at once, with its text, button and kind.

let hideTimer = null;

/**
 * @param {string} message
 * @param {'ok'|'error'} [kind] anything but "error" counts as "ok"
 * @param {{label: string, onclick: () => unknown}} [action] optional button
 */
export function toast(message, kind = 'ok', action) {
  const el = document.getElementById('toast');
  if (!el) return;
  const hasAction = !!(action && action.label && typeof action.onclick === 'function');
  if (hasAction) {
    el.textContent = '';
    const text = document.createElement('span');
    text.textContent = String(message ?? '');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = String(action.label);
    button.style.cssText =
      'margin-left:14px;background:rgba(255,255,255,.18);border:1px solid rgba(255,255,255,.4);' +
      'color:#fff;padding:4px 12px;border-radius:4px;cursor:pointer;font:inherit;';
    button.addEventListener('click', () => {
      try {
        const result = action.onclick();
        if (result && typeof result.catch === 'function') result.catch((e) => console.error(e));
      } catch (e) {
        console.error(e);
      }
      hideToast();
    });
    el.append(text, button);
  } else {
    el.textContent = String(message ?? '');
  }
  el.className = kind === 'error' ? 'toast show error' : 'toast show';
  clearTimeout(hideTimer);
  hideTimer = setTimeout(hideToast, hasAction ? 6000 : 3000);
}

function hideToast() {
  clearTimeout(hideTimer);
  hideTimer = null;
  document.getElementById('toast')?.classList.remove('show');
}
