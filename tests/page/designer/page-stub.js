// A stand-in for the few page elements that the designer's handlers touch
// under node: the message element, whose text and kind the tests read, and
// the inspector panel, whose markup they read. Page functions that other
// parts of the designer add (undo, toolbox) are counted by name.
import 'fake-indexeddb/auto';

export const toastEl = { textContent: '', className: '', classList: { remove() {} }, append() {} };
export const inspectorEl = { innerHTML: '', addEventListener() {}, contains: () => false, querySelectorAll: () => [] };

globalThis.document ??= {};
globalThis.document.getElementById = (id) => ({ toast: toastEl, inspector: inspectorEl })[id] ?? null;

/** The calls of stand-in page functions by name, since the last `resetCalls`. */
export const calls = {};
for (const name of ['pushUndo', 'renderToolbox']) {
  globalThis[name] = () => {
    calls[name] = (calls[name] ?? 0) + 1;
  };
}

/** Forgets the counted calls and the last message. */
export function resetCalls() {
  for (const name of Object.keys(calls)) delete calls[name];
  toastEl.textContent = '';
  toastEl.className = '';
}

/** The last message as [text, kind], or null when none was shown since `resetCalls`. */
export function lastToast() {
  if (toastEl.textContent === '') return null;
  return [toastEl.textContent, toastEl.className.includes('error') ? 'error' : 'ok'];
}
