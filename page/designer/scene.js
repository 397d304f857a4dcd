// The one drawing entry point of the designer: `drawScene` draws the whole
// layer anew from the active stage and `state`, in a fixed order (later nodes
// lie on top), and writes the status line. The elements' nodes are kept from
// one call to the next and given their attributes anew; previews and rings
// are made for one call; the range under them is kept while it stays the same.

import { state } from '../model/state.js';
import { setText } from '../utils.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { Konva, Rect, Circle, Line } from './konva.js';
import { stage as root, layer, transformer } from './canvas-root.js';
import { startNodes, addNode, elementNode, listedElementNode, listedNodes, finishNodes } from './scene-nodes.js';
import { currentStage } from './current-stage.js';
import { stageMapping, currentZoom } from './mapping.js';
import { snapToEndpoint } from './snapping.js';
import { polyline } from './polyline.js';
import { countTargets } from '../rules/symbol-table.js';
import { statusText } from './status-line.js';
import { showRange } from './range-layer.js';
import { drawHitWhenAsked } from './lazy-hit.js';
import { bindLineNode } from './node-behaviour.js';
import { drawTarget, drawCarrier, drawStartPos, drawProp } from './symbols.js';
import { spreadBadges } from './badge-spread.js';
import { badgeOverlay } from './badge-overlay.js';
import { drawActivatorLinks } from './activator-links.js';

const ORANGE = '#ff6b00';
const CYAN = '#4ec5e9';
const EMERALD = '#10b981';

const lineTool = () => state.activeTool === 'WALL' || state.activeTool === 'FAULT';

const isSelected = (id) => id === state.selectedNodeId || listOf(state.selectedNodeIds).includes(id);
const flatPoints = (points, m) => points.flatMap((p) => [m.ox + p.x * m.s, m.oy + p.y * m.s]);

// Walls and fault lines; lines with fewer than two points are left out.
function addLines(stage, m, z) {
  const styles = {
    wall: (selected) => ({ stroke: selected ? ORANGE : '#9ca3af', strokeWidth: (selected ? 3.5 : 2) / z }),
    fault: (selected) => ({ stroke: selected ? '#ff3030' : ORANGE, strokeWidth: (selected ? 3 : 1.5) / z, dash: [6 / z, 3 / z] }),
  };
  for (const [kind, lines] of [['wall', stage.walls], ['fault', stage.faultLines]]) {
    for (const line of listOf(lines)) {
      const points = listOf(line?.points).filter(isPoint);
      if (points.length < 2) continue;
      const node = elementNode(kind, line.id, () => new Line({ lineJoin: 'round', lineCap: 'round' }));
      // A dropped line's node is moved back to the origin, its points moved instead.
      node.setAttrs({ x: 0, y: 0, points: flatPoints(points, m), hitStrokeWidth: Math.max(12 / z, 8), ...styles[kind](isSelected(line.id)) });
      bindLineNode(node, line, kind);
    }
  }
}

function addMarquee(z) {
  const { x1, y1, x2, y2 } = state.marquee;
  addNode(new Rect({
    x: Math.min(x1, x2), y: Math.min(y1, y2), width: Math.abs(x2 - x1), height: Math.abs(y2 - y1),
    stroke: CYAN, strokeWidth: 1.2 / z, dash: [5 / z, 3 / z], fill: 'rgba(78,197,233,0.10)', listening: false,
  }));
}

function addSnapMarks(p, m, z) {
  const x = m.ox + p.x * m.s;
  const y = m.oy + p.y * m.s;
  addNode(new Circle({ x, y, radius: 22 / z, fill: 'rgba(16,185,129,0.15)', listening: false }));
  addNode(new Circle({ x, y, radius: 14 / z, stroke: EMERALD, strokeWidth: 3 / z, listening: false }));
  addNode(new Circle({ x, y, radius: 4 / z, fill: EMERALD, listening: false }));
}

// The line being drawn, on to the cursor (snapped to a line end when one is near).
function addLinePreview(stage, drawing, m, z) {
  const cursor = isPoint(state.cursorM) ? state.cursorM : null;
  const snapped = cursor ? snapToEndpoint(cursor.x, cursor.y, stage, drawing.kind) : null;
  const points = listOf(drawing.points).filter(isPoint);
  const end = snapped ?? cursor;
  const style = drawing.kind === 'FAULT'
    ? { stroke: ORANGE, strokeWidth: 1.5 / z, dash: [6 / z, 3 / z] }
    : { stroke: '#9ca3af', strokeWidth: 2 / z };
  addNode(new Line({ points: flatPoints(end ? [...points, end] : points, m), opacity: 0.6, listening: false, ...style }));
  for (const p of points) {
    addNode(new Circle({
      x: m.ox + p.x * m.s, y: m.oy + p.y * m.s, radius: 2.5 / z, fill: ORANGE, stroke: '#ffffff', strokeWidth: 0.6 / z, listening: false,
    }));
  }
  if (snapped) addSnapMarks(snapped, m, z);
}

function addTrolleyPreview(m) {
  const start = state.trolleyPlacement.startPoint;
  if (!isPoint(start)) return;
  const x = m.ox + start.x * m.s;
  const y = m.oy + start.y * m.s;
  if (isPoint(state.cursorM)) {
    addNode(new Line({
      points: [x, y, m.ox + state.cursorM.x * m.s, m.oy + state.cursorM.y * m.s],
      stroke: EMERALD, strokeWidth: 2, dash: [6, 3], opacity: 0.7, listening: false,
    }));
  }
  addNode(new Circle({ x, y, radius: 6, fill: EMERALD, stroke: '#ffffff', strokeWidth: 1.5, listening: false }));
}

// A dashed ring with a faint halo round an element, shrinking as the zoom grows
// (never below 35 % of its nominal radius) so it stays close to the symbol.
function addRing(element, nominalM, haloFill, m, z) {
  const x = m.ox + element.x * m.s;
  const y = m.oy + element.y * m.s;
  const r = nominalM * m.s * Math.max(0.35, z ** -0.6);
  addNode(new Circle({ x, y, radius: r, fill: haloFill, listening: false }));
  addNode(new Circle({ x, y, radius: r, stroke: CYAN, strokeWidth: 1.4 / z, dash: [3 / z, 2.5 / z], listening: false }));
}

function addPendingRing(stage, m, z) {
  const { kind, id } = state.linkPending;
  const list = kind === 'target' ? stage.targets : kind === 'carrier' ? stage.carriers : [];
  const element = listOf(list).find((e) => isRecord(e) && e.id === id);
  if (element) addRing(element, kind === 'target' ? 0.7 : 0.9, 'rgba(78,197,233,0.10)', m, z);
}

function addSelectionRings(stage, m, z) {
  const ringed = [[stage.targets, 0.7], [stage.carriers, 0.9], [stage.startPositions, 0.6], [stage.props, 0.6]];
  for (const [list, nominal] of ringed) {
    for (const element of listOf(list)) {
      if (isRecord(element) && isSelected(element.id)) addRing(element, nominal, 'rgba(78,197,233,0.08)', m, z);
    }
  }
}

// The node the rotate handle turns: the single selection's when it is a
// target or a carrier, so the handle survives the redraw that every change
// ends with; else none.
function turnedNode() {
  const id = state.selectedNodeId;
  if (id === null || id === undefined) return undefined;
  return listedElementNode('target', id) ?? listedElementNode('carrier', id);
}

// A node kept from the redraw before keeps the handle, fitted to its new parts.
function attachRotateHandle(node) {
  const attached = transformer.nodes();
  if (attached.length === 1 && attached[0] === node) transformer.forceUpdate();
  else if (node || attached.length > 0) transformer.nodes(node ? [node] : []);
}

function drawStage(stage) {
  const m = stageMapping(stage);
  const z = currentZoom();
  showRange(root, layer, m, z);
  addLines(stage, m, z);
  if (state.marquee) addMarquee(z);
  const drawing = polyline;
  if (drawing && listOf(drawing.points).length > 0) {
    addLinePreview(stage, drawing, m, z);
  } else if (lineTool() && isPoint(state.cursorM)) {
    const snapped = snapToEndpoint(state.cursorM.x, state.cursorM.y, stage, state.activeTool);
    if (snapped) addSnapMarks(snapped, m, z);
  }
  if (state.trolleyPlacement) addTrolleyPreview(m);

  const { numbers, counts } = countTargets(stage);
  state._targetNumbers = numbers;
  const { ox, oy, s } = m;
  for (const target of listOf(stage.targets)) {
    if (isRecord(target)) drawTarget(target, numbers[target.id]?.num ?? 1, ox, oy, s);
  }
  for (const carrier of listOf(stage.carriers)) if (isRecord(carrier)) drawCarrier(carrier, ox, oy, s);
  spreadBadges(listedNodes(), z);
  listOf(stage.startPositions).forEach((startPos, i) => {
    if (isRecord(startPos)) drawStartPos(startPos, i + 1, ox, oy, s);
  });
  for (const prop of listOf(stage.props)) if (isRecord(prop)) drawProp(prop, ox, oy, s);
  if (state.phase === 4) drawActivatorLinks(ox, oy, s);
  addNode(badgeOverlay(listedNodes()));
  if (state.linkPending) addPendingRing(stage, m, z);
  addSelectionRings(stage, m, z);
  return { m, counts };
}

/** Redraws the active stage; does nothing before the canvas exists, nor while an element is dragged. */
export function drawScene() {
  if (!root) return;
  // A redraw would put the dragged node back where its record lies, or
  // destroy it and end its drag; the drop redraws.
  if (Konva.isDragging()) return;
  // The layer is painted once, below; the library's own repaint on every
  // change, and the rotate handle's on every update of it, would paint the
  // same picture again a frame later.
  const autoDraw = Konva.autoDrawEnabled;
  Konva.autoDrawEnabled = false;
  layer.batchDraw = () => layer;
  let drawn = null;
  try {
    startNodes();
    const stage = currentStage();
    if (stage) drawn = drawStage(stage);
    else showRange(root, layer, null, 1);
    const turned = turnedNode();
    finishNodes(layer, transformer, !!turned);
    attachRotateHandle(turned);
  } finally {
    Konva.autoDrawEnabled = autoDraw;
    delete layer.batchDraw;
  }
  layer.drawScene();
  drawHitWhenAsked(layer);
  if (drawn) setText('canvas-status', statusText(state.phase, currentStage(), drawn.m, drawn.counts));
}
