// The designer's keyboard: undo, copy, paste and duplicate with Ctrl or Cmd,
// Enter to finish a line, Escape to step back, Delete to remove the
// selection. Keys act only while the designer is shown, and keys typed into a
// field of the page stay the field's own, Enter and Escape aside.

import { state } from '../model/state.js';
import { listOf, isRecord } from '../value-checks.js';
import { transformer } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { polyline } from './polyline.js';
import { drawScene } from './scene.js';
import { cancelLinking } from './linking.js';
import { finishPolyline, cancelPolyline } from './line-drawing.js';
import { copySelection, pasteClipboard, duplicateSelection } from './clipboard.js';
import { clearSelection } from './selection.js';
import { apply, undo } from './actions.js';

// Where a selected id is looked for, in this order.
const DELETE_ORDER = ['targets', 'carriers', 'startPositions', 'walls', 'faultLines', 'props'];

const hasSelection = () => (state.selectedNodeId !== null && state.selectedNodeId !== undefined)
  || state.selectedNodeIds.length > 0;

function typingInField() {
  const el = document.activeElement;
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT');
}

// The elements of stage `stg` with these ids as [list key, record].
function selectedElements(stg, ids) {
  const found = [];
  for (const id of ids) {
    for (const list of DELETE_ORDER) {
      const i = listOf(stg[list]).findIndex((e) => isRecord(e) && e.id === id);
      if (i >= 0) {
        found.push([list, stg[list][i]]);
        break;
      }
    }
  }
  return found;
}

/**
 * Deletes the selection: the multi-selection when it is not empty, else the
 * single one, as one undo step; ids the stage does not hold are passed over.
 * A selection of which the stage holds nothing any more is just cleared.
 * Links that name a deleted element stay stored.
 */
export function deleteSelection() {
  const stg = currentStage();
  if (!stg || !hasSelection()) return;
  const ids = state.selectedNodeIds.length > 0 ? state.selectedNodeIds : [state.selectedNodeId];
  if (selectedElements(stg, ids).length === 0) {
    clearSelection();
    return;
  }
  apply((stage) => {
    for (const [list, element] of selectedElements(stage, ids)) stage[list].splice(stage[list].indexOf(element), 1);
    state.selectedNodeId = null;
    state.selectedNodeIds = [];
    transformer?.nodes([]);
    return true;
  });
}

// Escape steps back one thing at a time.
function escape() {
  if (polyline) {
    cancelPolyline();
  } else if (state.linkPending) {
    cancelLinking();
  } else if (state.trolleyPlacement) {
    state.trolleyPlacement = null;
    drawScene();
  } else if (hasSelection()) {
    transformer?.nodes([]);
    clearSelection();
  }
}

// Ctrl or Cmd with a letter; true when the key was taken. With Shift nothing
// is taken: Ctrl+Shift+Z is redo elsewhere, which the designer does not have,
// so it must not undo a second step.
function shortcut(e) {
  if (e.shiftKey || e.altKey) return false;
  switch (e.key.toLowerCase()) {
    case 'z':
      e.preventDefault();
      undo();
      return true;
    case 'c':
      if (hasSelection()) {
        e.preventDefault();
        copySelection();
      }
      return true;
    case 'v':
      e.preventDefault();
      pasteClipboard();
      return true;
    case 'd':
      if (hasSelection()) {
        e.preventDefault();
        duplicateSelection();
      }
      return true;
    default:
      return false;
  }
}

/** One key press anywhere in the window; the canvas listens with it for the page's lifetime. */
export function onDesignerKey(e) {
  if (state.view !== 'designer') return;
  const inField = typingInField();
  if ((e.ctrlKey || e.metaKey) && !inField && shortcut(e)) return;
  if (e.key === 'Enter' && polyline) {
    e.preventDefault();
    finishPolyline();
  } else if (e.key === 'Escape') {
    escape();
  } else if ((e.key === 'Delete' || e.key === 'Backspace') && !inField) {
    deleteSelection();
  }
}
