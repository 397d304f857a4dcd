// Keeping the keyboard focus in the inspector when it is rebuilt. Many fields
// commit by rendering the panel again, which replaces the field that had the
// focus, or the one that Tab was moving it to: the focus then goes to the
// control at the same place in the new panel, or to the next or previous one
// when the field was left with Tab or Shift+Tab.

const CONTROLS = 'input:not([disabled]), select:not([disabled]), textarea:not([disabled]), button:not([disabled]), a[href]';

// A Tab being pressed: {from, step}, from its keydown until the rebuild its
// change makes, its keyup, or the next key (should its keyup be lost). It is
// ended by the keys themselves, never by a timer: on a busy page a timer can
// fire after the next key, and a rebuild for that key (an arrow key choosing
// in a list) would then send the focus where the old Tab was going, and the
// keys after it to another field.
let tabbing = null;
let watched = null;

const controlsOf = (panel) => [...panel.querySelectorAll(CONTROLS)];

function watchKeys(doc) {
  if (watched === doc) return;
  watched = doc;
  doc.addEventListener('keydown', (e) => {
    tabbing = e.key === 'Tab' ? { from: e.target, step: e.shiftKey ? -1 : 1 } : null;
  }, true);
  doc.addEventListener('keyup', (e) => {
    if (e.key === 'Tab') tabbing = null;
  }, true);
}

/**
 * Where the focus belongs after `panel` is rebuilt: {index, tabbed}, the
 * index of a control (-1 when the focus is not in the panel) and whether Tab
 * is moving it there.
 */
export function focusToKeep(panel) {
  watchKeys(panel.ownerDocument);
  const tab = tabbing;
  tabbing = null;
  const controls = controlsOf(panel);
  const from = tab ? controls.indexOf(tab.from) : -1;
  if (from >= 0) return { index: from + tab.step, tabbed: true };
  // A button or link that was clicked gives the focus up: the panel's
  // buttons change what stands before them (a slot more or less).
  const el = document.activeElement;
  const field = el && ['INPUT', 'SELECT', 'TEXTAREA'].includes(el.tagName) && panel.contains(el);
  return { index: field ? controls.indexOf(el) : -1, tabbed: false };
}

/** Gives the focus to the kept control of the rebuilt panel; a field reached by Tab has its text selected, as Tab does. */
export function restoreFocus(panel, { index, tabbed }) {
  const control = index < 0 ? undefined : controlsOf(panel)[index];
  if (!control) return;
  control.focus();
  if (tabbed && typeof control.select === 'function') control.select();
}
