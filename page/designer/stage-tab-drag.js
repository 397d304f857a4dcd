// Reordering the stage tabs by drag and drop: a tab dropped on another takes
// its place.

import { moveStageTo } from './stage-operations.js';

/** The id of the stage whose tab is being dragged, or null. */
export let stageDragId = null;

/** @param {DragEvent} e @param {string} id */
export function onStageDragStart(e, id) {
  stageDragId = id;
  e.dataTransfer.effectAllowed = 'move';
  e.dataTransfer.setData('text/plain', id);
  e.currentTarget.style.opacity = '0.5';
}

/** @param {DragEvent} e */
export function onStageDragOver(e) {
  if (stageDragId === null) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'move';
  e.currentTarget.style.borderLeft = '3px solid #ff6b00';
}

/** @param {DragEvent} e */
export function onStageDragLeave(e) {
  e.currentTarget.style.borderLeft = '';
}

/** Puts the dragged stage in the place of the tab it was dropped on. */
export function onStageDrop(e, dropOnId) {
  e.preventDefault();
  e.currentTarget.style.borderLeft = '';
  if (stageDragId === null || dropOnId === stageDragId) return;
  moveStageTo(stageDragId, dropOnId);
}

/** @param {DragEvent} e */
export function onStageDragEnd(e) {
  e.currentTarget.style.opacity = '';
  stageDragId = null;
  for (const tab of document.querySelectorAll('.stage-tab')) tab.style.borderLeft = '';
}
