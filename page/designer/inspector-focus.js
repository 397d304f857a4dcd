// Keeping the keyboard focus in the inspector when it is rebuilt. Many fields
// commit by rendering the panel again, which replaces the field that had the
// focus, or the one that Tab was moving it to: the focus then goes to the
// control at the same place in the new panel, or to the next or previous one
// when the field was left with Tab or Shift+Tab.

const CONTROLS = 'input:not([disabled]), select:not([disabled]), textarea:not([disabled]), button:not([disabled]), a[href]';

// A Tab pressed in the panel: {from, step}, until the key's own work is done.
let tabbing = null;
let watched = null;

const controlsOf = (panel) => [...panel.querySelectorAll(CONTROLS)];

function watch(panel) {
  if (watched === panel) return;
  watched = panel;
  panel.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab') return;
    tabbing = { from: controlsOf(panel).indexOf(e.target), step: e.shiftKey ? -1 : 1 };
    setTimeout(() => {
      tabbing = null;
    }, 0);
  });
}

/**
 * Where the focus belongs after `panel` is rebuilt: {index, tabbed}, the
 * index of a control (-1 when the focus is not in the panel) and whether Tab
 * is moving it there.
 */
export function focusToKeep(panel) {
  watch(panel);
  if (tabbing && tabbing.from >= 0) return { index: tabbing.from + tabbing.step, tabbed: true };
  // A button or link that was clicked gives the focus up: the panel's
  // buttons change what stands before them (a slot more or less).
  const el = document.activeElement;
  const field = el && ['INPUT', 'SELECT', 'TEXTAREA'].includes(el.tagName) && panel.contains(el);
  return { index: field ? controlsOf(panel).indexOf(el) : -1, tabbed: false };
}

/** Gives the focus to the kept control of the rebuilt panel; a field reached by Tab has its text selected, as Tab does. */
export function restoreFocus(panel, { index, tabbed }) {
  const control = index < 0 ? undefined : controlsOf(panel)[index];
  if (!control) return;
  control.focus();
  if (tabbed && typeof control.select === 'function') control.select();
}
