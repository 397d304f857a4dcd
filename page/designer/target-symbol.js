// The symbol of a standalone target: its kind's shape to scale, turned by its
// rotation, with its number badge.

import { targetKind } from '../rules/stage-reading.js';
import { Group, Rect, Circle, Line } from './konva.js';
import { currentZoom } from './mapping.js';
import { canvasLayer } from './canvas-root.js';
import { hexOutline, halfHexOutline, motionAbbreviation, targetBadgeText, catalogueHeight } from './symbol-geometry.js';
import { OUTLINE, MONO, badge, label } from './symbol-parts.js';
import { bindElementNode } from './node-behaviour.js';

const HARDCOVER = '#1a1a1a';
const SPECIAL_MIN_RADIUS = 10;
const SPECIAL_MIN_W = 18;
const SPECIAL_MIN_H = 14;

// Fill and outline of a paper target: the paper no-shoot is black with a white outline.
const paperColours = (type, kind) => (type === 'NS'
  ? { fill: '#1a1a1a', stroke: '#ffffff', strokeWidth: 0.4 }
  : { fill: kind.color, ...OUTLINE });

// The kind's short code in white across a marked special activator.
const mark = (kind, x, width, fontSize) => label({
  x, y: -0.5 * fontSize, width, align: 'center', text: kind.short, fontSize, fontFamily: MONO, fontStyle: 'bold', fill: '#ffffff',
});

function addHex(group, type, kind, s) {
  const w = kind.dim.w * s;
  const h = kind.dim.h * s;
  const points = kind.shape === 'hex-half' ? halfHexOutline(w, h) : hexOutline(w, h);
  group.add(new Line({ points, closed: true, ...paperColours(type, kind) }));
  const bands = kind.hardcover === 'center' ? [[-0.10 * w, 0.20 * w]]
    : kind.hardcover === 'sides' ? [[-0.45 * w, 0.30 * w], [0.15 * w, 0.30 * w]] : [];
  for (const [x, width] of bands) {
    group.add(new Rect({ x, y: -0.4 * h, width, height: 0.8 * h, fill: HARDCOVER, listening: false }));
  }
}

function addPopper(group, kind, s) {
  const r = (kind.dim.headD * s) / 2;
  const H = kind.dim.totalH * s;
  const top = -H / 2 + r;
  group.add(new Circle({ x: 0, y: top, radius: r, fill: kind.color, ...OUTLINE }));
  group.add(new Line({
    points: [-0.7 * r, top, 0.7 * r, top, 0.5 * r, H / 2, -0.5 * r, H / 2], closed: true, fill: kind.color, ...OUTLINE,
  }));
}

function addDisc(group, kind, s) {
  let r = (kind.dim.d * s) / 2;
  if (kind.kind === 'special_activator') r = Math.max(r, SPECIAL_MIN_RADIUS);
  group.add(new Circle({ x: 0, y: 0, radius: r, fill: kind.color, ...OUTLINE }));
  if (kind.shape === 'circle-marked') group.add(mark(kind, -r, 2 * r, Math.max(8, 0.7 * r)));
}

function addSquare(group, kind, s) {
  let w = kind.dim.w * s;
  let h = kind.dim.h * s;
  if (kind.kind === 'special_activator') {
    w = Math.max(w, SPECIAL_MIN_W);
    h = Math.max(h, SPECIAL_MIN_H);
  }
  group.add(new Rect({ x: -w / 2, y: -h / 2, width: w, height: h, fill: kind.color, ...OUTLINE }));
  if (kind.shape === 'square-marked') group.add(mark(kind, -w / 2, w, Math.max(8, Math.min(0.45 * w, 0.6 * h))));
}

const SHAPES = {
  hex: addHex,
  'hex-half': addHex,
  popper: (group, _type, kind, s) => addPopper(group, kind, s),
  circle: (group, _type, kind, s) => addDisc(group, kind, s),
  'circle-marked': (group, _type, kind, s) => addDisc(group, kind, s),
  square: (group, _type, kind, s) => addSquare(group, kind, s),
  'square-marked': (group, _type, kind, s) => addSquare(group, kind, s),
};

/**
 * Adds the symbol of a standalone target with its number `num` to the layer;
 * a target of a kind outside the catalogue is not drawn.
 */
export function drawTarget(target, num, ox, oy, s) {
  const kind = targetKind(target.type);
  if (!kind || !Object.hasOwn(SHAPES, kind.shape)) return;
  const z = currentZoom();
  const node = new Group({ x: ox + target.x * s, y: oy + target.y * s, rotation: target.rotation || 0 });
  SHAPES[kind.shape](node, target.type, kind, s);
  const moving = motionAbbreviation(target) !== '';
  const width = moving ? 52 : 36;
  node.add(badge({
    // 12 screen pixels above the catalogue height, not above an enlarged minimum size.
    y: -(catalogueHeight(kind) * s) / 2 - 12 / z, width, height: 14, boxTop: -7, textTop: -5, radius: 3,
    stroke: moving ? '#10b981' : '#ff6b00', strokeWidth: moving ? 0.8 : 0.5,
    text: targetBadgeText(target, kind, num), fontSize: 10, colour: moving ? '#10b981' : '#ff6b00',
  }));
  bindElementNode(node, target);
  canvasLayer().add(node);
}
