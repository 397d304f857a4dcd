// The symbols of start positions and props. Neither turns; a prop's letter is a
// node of its own beside the prop, so a dragged prop leaves it until the drop.

import { listOf } from '../rules/stage-reading.js';
import { Group, Rect, Circle, Line } from './konva.js';
import { currentStage } from './current-stage.js';
import { canvasLayer } from './canvas-root.js';
import { startPosLabel } from './symbol-geometry.js';
import { MONO, SANS, OUTLINE, zoomCompensated, label } from './symbol-parts.js';
import { bindElementNode } from './node-behaviour.js';

/** Adds start position `n` (1-based in the active stage's list). */
export function drawStartPos(startPos, n, ox, oy, s) {
  const count = listOf(currentStage()?.startPositions).length;
  const node = new Group({ x: ox + startPos.x * s, y: oy + startPos.y * s });
  node.add(new Circle({ x: 0, y: 0, radius: 0.4 * s, fill: '#10b981', stroke: '#000', strokeWidth: 1.5 }));
  const text = zoomCompensated(0, 0);
  text.add(label({
    x: -24, y: -7, width: 48, align: 'center', text: startPosLabel(startPos, n - 1, count),
    fontSize: count <= 1 ? 11 : 14, fontFamily: SANS, fontStyle: 'bold', fill: '#0d0f12',
  }));
  node.add(text);
  bindElementNode(node, startPos);
  canvasLayer().add(node);
}

// Furniture: size in metres and letter.
const FURNITURE = {
  PALLET: { w: 1.2, h: 0.8, letter: 'P' },
  TABLE: { w: 1.4, h: 0.8, letter: 'T' },
  COLUMN: { w: 0.4, h: 0.4, letter: 'C' },
  CHAIR: { w: 0.5, h: 0.5, letter: 'Ch' },
  BARREL: { w: 0.6, h: 0.6, letter: 'B', round: true },
};
const FURNITURE_FILL = { fill: '#3a3f4a', ...OUTLINE };
const TUNNEL = '#a0805a';

// A centred rectangle whose node position is the prop's position.
const centredRect = (x, y, w, h, style) => new Rect({ x, y, width: w, height: h, offsetX: w / 2, offsetY: h / 2, ...style });

function furniture(prop, x, y, s) {
  const { w: wm, h: hm, letter, round } = FURNITURE[prop.type];
  const w = wm * s;
  const h = hm * s;
  const node = round ? new Circle({ x, y, radius: w / 2, ...FURNITURE_FILL }) : centredRect(x, y, w, h, FURNITURE_FILL);
  const f = Math.max(8, Math.min(0.4 * w, 0.55 * h));
  // 0.6 em per character estimates the monospace width that centres the letter.
  const lettering = label({
    x: x - (letter.length * 0.6 * f) / 2, y: y - 0.55 * f, text: letter, fontSize: f, fontFamily: MONO, fontStyle: 'bold', fill: '#ffffff',
  });
  return [node, lettering];
}

function cooperTunnel(x, y, s) {
  const w = 2.4 * s;
  const h = 0.7 * s;
  const node = new Group({ x, y });
  node.add(new Rect({ x: -w / 2, y: -h / 2, width: w, height: h, fill: 'rgba(58,63,74,0.5)', stroke: TUNNEL, strokeWidth: 1, dash: [4, 3] }));
  for (let k = 1; k <= 7; k++) {
    const bx = -w / 2 + (k * w) / 8;
    node.add(new Line({ points: [bx, -h / 2, bx, h / 2], stroke: TUNNEL, strokeWidth: 0.6, dash: [2, 2] }));
  }
  const size = Math.min(0.45 * h, 14);
  node.add(label({
    x: -w / 2, y: -0.55 * size, width: w, align: 'center', text: 'COOPER TUNNEL', fontSize: size, fontFamily: SANS, fontStyle: 'bold', fill: '#ffffff',
  }));
  return [node];
}

// Props of older stages, still drawn as they were placed.
const LEGACY = {
  START: (x, y, s) => [
    new Circle({ x, y, radius: 0.4 * s, fill: '#10b981', stroke: '#000', strokeWidth: 0.5 }),
    label({ x: x - 8, y: y - 6, text: 'S', fontSize: 14, fontFamily: SANS, fontStyle: 'bold', fill: '#0d0f12' }),
  ],
  WALL: (x, y, s) => [centredRect(x, y, 1.2 * s, 0.15 * s, { fill: '#5a6172', ...OUTLINE })],
  FAULT: (x, y, s) => [new Line({ x, y, points: [0, 0, 1.5 * s, 0], stroke: '#ff6b00', strokeWidth: 2, dash: [6, 4] })],
};

/** Adds a prop (and its letter); special activators and unknown types draw nothing. */
export function drawProp(prop, ox, oy, s) {
  const x = ox + prop.x * s;
  const y = oy + prop.y * s;
  const type = prop.type;
  let nodes;
  if (Object.hasOwn(FURNITURE, type)) nodes = furniture(prop, x, y, s);
  else if (type === 'COOPER_TUNNEL') nodes = cooperTunnel(x, y, s);
  else if (Object.hasOwn(LEGACY, type)) nodes = LEGACY[type](x, y, s);
  else return;
  bindElementNode(nodes[0], prop);
  canvasLayer().add(...nodes);
}
