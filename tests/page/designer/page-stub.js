// A stand-in for the few page elements that the designer's handlers touch
// under node: the message element, whose text and kind the tests read, and
// the inspector and toolbox panels, whose markup tells whether they were
// rendered again.
import 'fake-indexeddb/auto';
import { undoStack } from '../../../page/designer/undo-history.js';

export const toastEl = { textContent: '', className: '', classList: { remove() {} }, append() {} };
export const inspectorEl = { innerHTML: '', ownerDocument: { addEventListener() {} }, contains: () => false, querySelectorAll: () => [] };
export const toolboxEl = { innerHTML: '' };

globalThis.document ??= {};
globalThis.document.getElementById = (id) => ({ toast: toastEl, inspector: inspectorEl, toolbox: toolboxEl })[id] ?? null;

/** Forgets the last message and the undo history, and marks the panels as seen. */
export function resetCalls() {
  toastEl.textContent = '';
  toastEl.className = '';
  inspectorEl.innerHTML = 'before';
  toolboxEl.innerHTML = 'before';
  undoStack.length = 0;
}

/** What happened since `resetCalls`: {inspector, toolbox} rendered again, undo entries added. */
export function seen() {
  return {
    inspector: inspectorEl.innerHTML !== 'before',
    toolbox: toolboxEl.innerHTML !== 'before',
    undo: undoStack.length,
  };
}

/** The last message as [text, kind], or null when none was shown since `resetCalls`. */
export function lastToast() {
  if (toastEl.textContent === '') return null;
  return [toastEl.textContent, toastEl.className.includes('error') ? 'error' : 'ok'];
}
