// The one drawing entry point of the designer: `drawScene` rebuilds the whole
// layer from the active stage and `state`, in a fixed order (later nodes lie on
// top), and writes the status line. Nothing drawn survives from one call to
// the next.

import { state } from '../model/state.js';
import { setText } from '../utils.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { Konva, Rect, Circle, Line, Shape } from './konva.js';
import { stage as root, layer, transformer } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { stageMapping, currentZoom } from './mapping.js';
import { snapToEndpoint } from './snapping.js';
import { polyline } from './polyline.js';
import { countTargets } from '../rules/symbol-table.js';
import { statusText } from './status-line.js';
import { MONO, textNode } from './symbol-paint.js';
import { bindLineNode } from './node-behaviour.js';
import { drawTarget, drawCarrier, drawStartPos, drawProp } from './symbols.js';
import { spreadBadges } from './badge-spread.js';
import { badgeOverlay } from './badge-overlay.js';
import { drawActivatorLinks } from './activator-links.js';

const ORANGE = '#ff6b00';
const CYAN = '#4ec5e9';
const EMERALD = '#10b981';
// A grid of more lines than this across a side is left out: a range of absurd
// size must not keep the page drawing forever.
const MAX_GRID_LINES = 1000;

const lineTool = () => state.activeTool === 'WALL' || state.activeTool === 'FAULT';

// Grid lines across the range at every 1/perMetre metres, leaving out its
// edges and the positions `skip` names, painted as one shape.
function grid(m, perMetre, skip, stroke, strokeWidth) {
  const lines = (size) => {
    const at = [];
    for (let i = 1; i < perMetre * size; i++) if (!skip(i)) at.push(i / perMetre);
    return at;
  };
  const across = lines(m.wide);
  const along = lines(m.long);
  const { ox, oy, s } = m;
  const right = ox + m.wide * s;
  const bottom = oy + m.long * s;
  return new Shape({
    stroke,
    strokeWidth,
    listening: false,
    sceneFunc(ctx, shape) {
      ctx.beginPath();
      for (const x of across) {
        ctx.moveTo(ox + x * s, oy);
        ctx.lineTo(ox + x * s, bottom);
      }
      for (const y of along) {
        ctx.moveTo(ox, oy + y * s);
        ctx.lineTo(right, oy + y * s);
      }
      ctx.strokeShape(shape);
    },
  });
}

function addRange(m, z) {
  const { ox, oy, s, wide, long } = m;
  layer.add(new Rect({ x: ox, y: oy, width: wide * s, height: long * s, fill: '#1a1f28', stroke: '#3a4150', strokeWidth: 2, listening: false }));
  const fits = (perMetre) => perMetre * Math.max(wide, long) <= MAX_GRID_LINES;
  if (z > 0.7 && fits(3)) {
    const alpha = Math.min(0.4, (z - 0.7) * 1.2);
    layer.add(grid(m, 3, (i) => i % 3 === 0, `rgba(38,45,58,${alpha})`, 0.3));
  }
  if (fits(1)) layer.add(grid(m, 1, () => false, '#262d3a', 0.5));
  layer.add(new Rect({ x: ox, y: oy, width: wide * s, height: Math.max(12, 0.6 * s), fill: '#2d3340', listening: false }));
  layer.add(textNode({ x: ox + 8, y: oy + 4 }, { type: 'text', x: 0, y: 0, text: 'BACKSTOP', size: 10, family: MONO, fill: '#7a8194' }));
  layer.add(textNode({ x: ox, y: oy + long * s + 8 }, { type: 'text', x: 0, y: 0, text: `${wide}m × ${long}m`, size: 12, family: MONO, fill: '#b8bcc7' }));
}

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
      const node = new Line({
        points: flatPoints(points, m), lineJoin: 'round', lineCap: 'round', hitStrokeWidth: Math.max(12 / z, 8),
        ...styles[kind](isSelected(line.id)),
      });
      bindLineNode(node, line, kind, m.s);
      layer.add(node);
    }
  }
}

function addMarquee(z) {
  const { x1, y1, x2, y2 } = state.marquee;
  layer.add(new Rect({
    x: Math.min(x1, x2), y: Math.min(y1, y2), width: Math.abs(x2 - x1), height: Math.abs(y2 - y1),
    stroke: CYAN, strokeWidth: 1.2 / z, dash: [5 / z, 3 / z], fill: 'rgba(78,197,233,0.10)', listening: false,
  }));
}

function addSnapMarks(p, m, z) {
  const x = m.ox + p.x * m.s;
  const y = m.oy + p.y * m.s;
  layer.add(new Circle({ x, y, radius: 22 / z, fill: 'rgba(16,185,129,0.15)', listening: false }));
  layer.add(new Circle({ x, y, radius: 14 / z, stroke: EMERALD, strokeWidth: 3 / z, listening: false }));
  layer.add(new Circle({ x, y, radius: 4 / z, fill: EMERALD, listening: false }));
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
  layer.add(new Line({ points: flatPoints(end ? [...points, end] : points, m), opacity: 0.6, listening: false, ...style }));
  for (const p of points) {
    layer.add(new Circle({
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
    layer.add(new Line({
      points: [x, y, m.ox + state.cursorM.x * m.s, m.oy + state.cursorM.y * m.s],
      stroke: EMERALD, strokeWidth: 2, dash: [6, 3], opacity: 0.7, listening: false,
    }));
  }
  layer.add(new Circle({ x, y, radius: 6, fill: EMERALD, stroke: '#ffffff', strokeWidth: 1.5, listening: false }));
}

// A dashed ring with a faint halo round an element, shrinking as the zoom grows
// (never below 35 % of its nominal radius) so it stays close to the symbol.
function addRing(element, nominalM, haloFill, m, z) {
  const x = m.ox + element.x * m.s;
  const y = m.oy + element.y * m.s;
  const r = nominalM * m.s * Math.max(0.35, z ** -0.6);
  layer.add(new Circle({ x, y, radius: r, fill: haloFill, listening: false }));
  layer.add(new Circle({ x, y, radius: r, stroke: CYAN, strokeWidth: 1.4 / z, dash: [3 / z, 2.5 / z], listening: false }));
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

// The rotate handle follows the single selection when it is a target or a
// carrier, so it survives the redraw that every change ends with.
function attachRotateHandle(stage) {
  const id = state.selectedNodeId;
  const turnable = id !== null && id !== undefined
    && [...listOf(stage.targets), ...listOf(stage.carriers)].some((e) => isRecord(e) && e.id === id);
  const node = turnable ? layer.findOne((n) => n.getAttr('qvId') === id && n.getParent() === layer) : undefined;
  if (!node) return;
  transformer.nodes([node]);
  transformer.moveToTop();
}

function drawStage(stage) {
  const m = stageMapping(stage);
  const z = currentZoom();
  addRange(m, z);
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
  spreadBadges(layer.getChildren(), z);
  listOf(stage.startPositions).forEach((startPos, i) => {
    if (isRecord(startPos)) drawStartPos(startPos, i + 1, ox, oy, s);
  });
  for (const prop of listOf(stage.props)) if (isRecord(prop)) drawProp(prop, ox, oy, s);
  if (state.phase === 4) drawActivatorLinks(ox, oy, s);
  layer.add(badgeOverlay(layer.getChildren()));
  if (state.linkPending) addPendingRing(stage, m, z);
  addSelectionRings(stage, m, z);
  attachRotateHandle(stage);
  return { m, counts };
}

/** Redraws the active stage; does nothing before the canvas exists, nor while an element is dragged. */
export function drawScene() {
  if (!root) return;
  // Rebuilding the layer would destroy the node being dragged and end its
  // drag; the drop redraws.
  if (Konva.isDragging()) return;
  // The layer is painted once, below; the library's own repaint on every
  // change would paint the same picture again a frame later.
  const autoDraw = Konva.autoDrawEnabled;
  Konva.autoDrawEnabled = false;
  let drawn = null;
  try {
    transformer.nodes([]);
    transformer.remove();
    layer.destroyChildren();
    layer.add(transformer);
    const stage = currentStage();
    if (stage) drawn = drawStage(stage);
  } finally {
    Konva.autoDrawEnabled = autoDraw;
  }
  layer.draw();
  if (drawn) setText('canvas-status', statusText(state.phase, currentStage(), drawn.m, drawn.counts));
}
