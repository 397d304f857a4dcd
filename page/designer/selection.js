// The designer's selection: what a click on an element does, what a window
// selection picks, and clearing. `state.selectedNodeId` is the single
// selection (the element the inspector shows), `state.selectedNodeIds` the
// multi-selection; an element is selected when it is in either.

import { state } from '../model/state.js';
import { langText } from '../texts/language.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { toast } from '../messages.js';
import { currentStage } from './current-stage.js';
import { pixelToMeters } from './snapping.js';
import { isLineKind } from './stage-elements.js';
import { drawScene } from './scene.js';
import { renderInspector } from './inspector.js';
import { handleLinkClick } from './linking.js';

const lineToolActive = () => state.activeTool === 'WALL' || state.activeTool === 'FAULT';

function showSelection() {
  renderInspector();
  drawScene();
}

/**
 * A primary click on the element `hit` ({kind, data} of `lookupNode`).
 * Gives true when the click goes on to the canvas (a line tool sets its point
 * on top of any element; any tool places on a wall or fault line), false when
 * the element took it.
 */
export function elementClick(hit) {
  const { kind, data } = hit;
  if (isLineKind(kind)) {
    if (state.activeTool) return true;
    // A line always becomes the single selection, even out of a group.
    state.selectedNodeId = data.id;
    state.selectedNodeIds = [];
    showSelection();
    return false;
  }
  if (state.activeTool) return lineToolActive();
  if (state.phase === 4 && (kind === 'target' || kind === 'carrier')) {
    handleLinkClick({ kind, id: data.id, [kind]: data });
    return false;
  }
  // A member of the multi-selection keeps the group (it may lead a drag);
  // any other element becomes the only one selected. The redraw puts the
  // rotate handle on the single selection when it is a target or carrier.
  if (!listOf(state.selectedNodeIds).includes(data.id)) {
    state.selectedNodeId = data.id;
    state.selectedNodeIds = [];
  }
  showSelection();
  return false;
}

/** Clears both selections; the redraw detaches the rotate handle. */
export function clearSelection() {
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
  showSelection();
}


/**
 * The ids of the stage's elements inside [x1, x2] × [y1, y2] m (edges
 * included): targets, carriers, start positions and props by their position,
 * then walls and fault lines whose every point lies inside.
 */
export function elementsInside(stg, x1, y1, x2, y2) {
  const inBox = (p) => isPoint(p) && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  const ids = [];
  for (const key of ['targets', 'carriers', 'startPositions', 'props']) {
    for (const e of listOf(stg[key])) if (isRecord(e) && inBox(e)) ids.push(e.id);
  }
  for (const key of ['walls', 'faultLines']) {
    for (const line of listOf(stg[key])) {
      const points = isRecord(line) ? listOf(line.points) : [];
      if (points.length > 0 && points.every(inBox)) ids.push(line.id);
    }
  }
  return ids;
}

/**
 * Applies a window selection, the rectangle {x1, y1, x2, y2} in drawing
 * pixels: what lies inside becomes the selection, replacing the earlier one.
 * The caller redraws and renders the inspector.
 */
export function finalizeMarqueeSelection(rect) {
  const stg = currentStage();
  if (!stg || !rect) return;
  const from = pixelToMeters(Math.min(rect.x1, rect.x2), Math.min(rect.y1, rect.y2));
  const to = pixelToMeters(Math.max(rect.x1, rect.x2), Math.max(rect.y1, rect.y2));
  const ids = elementsInside(stg, from.x, from.y, to.x, to.y);
  state.selectedNodeIds = ids;
  state.selectedNodeId = ids.length === 1 ? ids[0] : null;
  if (ids.length > 0) toast(langText(`${ids.length} selected`, `${ids.length} ausgewählt`));
}
