// Dragging elements on the canvas, alone or as a group led by any member of
// the multi-selection. While a drag runs, the records follow the pointer and
// the other members' nodes are moved in place: the scene is not rebuilt, which
// would destroy the node being dragged. The drop snaps to the grid and is one
// action: one undo step, saved and shown in every panel.

import { state } from '../model/state.js';
import { listOf, isPoint } from '../value-checks.js';
import { layer } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { snapM, pixelToMeters } from './snapping.js';
import { lookupNode, isLineKind } from './stage-elements.js';
import { apply, stageBefore } from './actions.js';

/**
 * The drag in progress, null while none runs: {leadId, leadStartM (a point
 * element's start position; null for a line), leadPoints (a line's start
 * points), items (the other members of a group drag), multi, before (the
 * stage as it was, for undo)}.
 */
export let groupDragSnapshot = null;

const copyPoint = (p) => ({ x: p.x, y: p.y });
const shifted = (p, dx, dy) => ({ x: p.x + dx, y: p.y + dy });
const snapped = (p) => ({ x: snapM(p.x), y: snapM(p.y) });
const hasRail = (e) => isPoint(e.railStart) && isPoint(e.railEnd);

// The drawn node of every element on the layer, by id.
function nodesById() {
  const nodes = new Map();
  for (const node of layer.getChildren()) {
    const id = node.getAttr('qvId');
    if (id !== undefined) nodes.set(id, node);
  }
  return nodes;
}

// The other members of the multi-selection when it holds more than one id and
// the lead among them; ids the stage no longer holds are skipped.
function groupItems(stg, leadId) {
  const ids = listOf(state.selectedNodeIds);
  if (ids.length < 2 || !ids.includes(leadId)) return null;
  const nodes = nodesById();
  const items = [];
  for (const id of ids) {
    const found = id === leadId ? null : lookupNode(stg, id);
    if (!found) continue;
    const { kind, data: ref } = found;
    const item = { id, kind, ref, node: nodes.get(id) };
    if (isLineKind(kind)) {
      item.points = listOf(ref.points).filter(isPoint).map(copyPoint);
    } else {
      if (!isPoint(ref)) continue;
      item.startM = copyPoint(ref);
      item.hasRail = hasRail(ref);
      if (item.hasRail) {
        item.railStartM = copyPoint(ref.railStart);
        item.railEndM = copyPoint(ref.railEnd);
      }
    }
    items.push(item);
  }
  return items;
}

// Moves the group's other members by (dx, dy) m from their start, records and
// nodes; drawn lines follow only when `moveLines` (a line leads the drag).
function moveItems(items, dx, dy, moveLines) {
  const m = stageMapping(currentStage());
  const toPixels = (p) => [m.ox + p.x * m.s, m.oy + p.y * m.s];
  for (const item of items) {
    if (item.points) {
      item.ref.points = item.points.map((p) => shifted(p, dx, dy));
      if (moveLines && item.node) item.node.points(item.ref.points.flatMap(toPixels));
      continue;
    }
    Object.assign(item.ref, shifted(item.startM, dx, dy));
    if (item.hasRail) {
      item.ref.railStart = shifted(item.railStartM, dx, dy);
      item.ref.railEnd = shifted(item.railEndM, dx, dy);
    }
    if (item.node) {
      const [x, y] = toPixels(item.ref);
      item.node.position({ x, y });
    }
  }
  layer.batchDraw();
}

// Puts the group's other members on the grid at their start moved by (dx, dy) m.
function dropItems(items, dx, dy) {
  for (const item of items) {
    if (item.points) {
      item.ref.points = item.points.map((p) => snapped(shifted(p, dx, dy)));
      continue;
    }
    Object.assign(item.ref, snapped(shifted(item.startM, dx, dy)));
    if (item.hasRail) {
      item.ref.railStart = snapped(shifted(item.railStartM, dx, dy));
      item.ref.railEnd = snapped(shifted(item.railEndM, dx, dy));
    }
  }
}

// The drop: every moved record is on the grid now; one action saves it all
// as one undo step, back to where the drag began, and redraws.
function endDrag(snap) {
  groupDragSnapshot = null;
  apply(() => true, { before: snap.before });
}

// A drag of a target, carrier, start position or prop; it works whatever tool
// is active.
function startElementDrag(stg, element) {
  const items = groupItems(stg, element.id);
  groupDragSnapshot = {
    leadId: element.id, leadStartM: copyPoint(element), leadPoints: null, items: items ?? [], multi: !!items, before: stageBefore(),
  };
}

function moveElement(node, element, snap) {
  if (!snap.multi) return;
  const at = pixelToMeters(node.x(), node.y());
  moveItems(snap.items, at.x - snap.leadStartM.x, at.y - snap.leadStartM.y, false);
}

function dropElement(node, element, kind, snap) {
  // The lead lands on the grid; the others move by the lead's snapped
  // step and are then snapped themselves.
  const at = snapped(pixelToMeters(node.x(), node.y()));
  const dx = at.x - snap.leadStartM.x;
  const dy = at.y - snap.leadStartM.y;
  Object.assign(element, at);
  if (hasRail(element)) {
    element.railStart = snapped(shifted(element.railStart, dx, dy));
    element.railEnd = snapped(shifted(element.railEnd, dx, dy));
  }
  dropItems(snap.items, dx, dy);
  // The rotate handle may have turned the node before the drag.
  if (kind === 'target' || kind === 'carrier') element.rotation = node.rotation();
  endDrag(snap);
}

// A drag of a wall or fault line: both kinds drag alike. The scene makes
// lines draggable only while no line tool is active; a drag that starts while
// any other tool is active is stopped at once.
function startLineDrag(stg, node, line) {
  if (state.activeTool) {
    node.stopDrag();
    return;
  }
  const items = groupItems(stg, line.id);
  groupDragSnapshot = {
    leadId: line.id, leadStartM: null, leadPoints: listOf(line.points).filter(isPoint).map(copyPoint), items: items ?? [], multi: !!items,
    before: stageBefore(),
  };
}

function moveLine(node, line, snap) {
  const { s } = stageMapping(currentStage());
  const dx = node.x() / s;
  const dy = node.y() / s;
  line.points = snap.leadPoints.map((p) => shifted(p, dx, dy));
  if (snap.multi) moveItems(snap.items, dx, dy, true);
}

function dropLine(node, line, snap) {
  // Every element lands on the grid where it now lies.
  const { s } = stageMapping(currentStage());
  const dx = node.x() / s;
  const dy = node.y() / s;
  line.points = snap.leadPoints.map((p) => snapped(shifted(p, dx, dy)));
  dropItems(snap.items, dx, dy);
  node.position({ x: 0, y: 0 });
  endDrag(snap);
}

// The element of the active stage whose node is dragged, {kind, data}, or null
// for nodes that are no element's (the rotate handle's anchors).
function draggedElement(node) {
  const id = node?.getAttr('qvId');
  return id === undefined ? null : lookupNode(currentStage(), id);
}

/**
 * The canvas's drag events, from whichever node is dragged: the canvas root
 * hears them all, so the scene's nodes need no handlers of their own.
 * @param {'dragstart'|'dragmove'|'dragend'} type
 */
export function onElementDrag(type, node) {
  const hit = draggedElement(node);
  if (!hit) return;
  const { kind, data } = hit;
  const line = isLineKind(kind);
  if (type === 'dragstart') {
    const stg = currentStage();
    if (line) startLineDrag(stg, node, data);
    else startElementDrag(stg, data);
    return;
  }
  const snap = groupDragSnapshot;
  if (!snap || snap.leadId !== data.id) return;
  if (type === 'dragmove') {
    if (line) moveLine(node, data, snap);
    else moveElement(node, data, snap);
  } else if (line) {
    dropLine(node, data, snap);
  } else {
    dropElement(node, data, kind, snap);
  }
}
