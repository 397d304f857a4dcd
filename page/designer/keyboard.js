// The designer's keyboard: undo, copy, paste and duplicate with Ctrl or Cmd,
// Enter to finish a line, Escape to step back, Delete to remove the
// selection. Keys act only while the designer is shown, and keys typed into a
// field of the page stay the field's own, Enter and Escape aside.

import { state } from '../model/state.js';
import { persistMatch } from '../store/object-store.js';
import { listOf, isRecord } from '../value-checks.js';
import { transformer } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { polyline } from './polyline.js';
import { drawScene } from './scene.js';
import { cancelLinking } from './linking.js';
import { renderInspector } from './inspector.js';
import { callPageFunction } from './page-calls.js';

// Where a selected id is looked for, in this order.
const DELETE_ORDER = ['targets', 'carriers', 'startPositions', 'walls', 'faultLines', 'props'];

const hasSelection = () => (state.selectedNodeId !== null && state.selectedNodeId !== undefined)
  || state.selectedNodeIds.length > 0;

function typingInField() {
  const el = document.activeElement;
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT');
}

/**
 * Deletes the selection: the multi-selection when it is not empty, else the
 * single one. One undo entry covers all of it; ids the stage does not hold are
 * passed over, and when it holds none of them nothing happens. Links that name
 * a deleted element stay stored.
 */
export function deleteSelection() {
  const stg = currentStage();
  if (!stg) return;
  const ids = state.selectedNodeIds.length > 0 ? state.selectedNodeIds : [state.selectedNodeId];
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
  if (found.length === 0) return;
  callPageFunction('pushUndo');
  for (const [list, element] of found) {
    const i = stg[list].indexOf(element);
    if (i >= 0) stg[list].splice(i, 1);
  }
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
  transformer?.nodes([]);
  persistMatch();
  drawScene();
  renderInspector();
}

// Escape steps back one thing at a time.
function escape() {
  if (polyline) {
    callPageFunction('cancelPolyline');
  } else if (state.linkPending) {
    cancelLinking();
  } else if (state.trolleyPlacement) {
    state.trolleyPlacement = null;
    drawScene();
  } else if (state.selectedNodeId !== null && state.selectedNodeId !== undefined) {
    state.selectedNodeId = null;
    transformer?.nodes([]);
    drawScene();
    renderInspector();
  }
}

// Ctrl or Cmd with a letter; true when the key was taken.
function shortcut(e) {
  switch (e.key.toLowerCase()) {
    case 'z':
      e.preventDefault();
      callPageFunction('undo');
      return true;
    case 'c':
      if (hasSelection()) {
        e.preventDefault();
        callPageFunction('copySelection');
      }
      return true;
    case 'v':
      e.preventDefault();
      callPageFunction('pasteClipboard');
      return true;
    case 'd':
      if (hasSelection()) {
        e.preventDefault();
        callPageFunction('copySelection');
        callPageFunction('pasteClipboard');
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
    callPageFunction('finishPolyline');
  } else if (e.key === 'Escape') {
    escape();
  } else if ((e.key === 'Delete' || e.key === 'Backspace') && !inField) {
    deleteSelection();
  }
}
