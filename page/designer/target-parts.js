// The drawing parts of a standalone target: its kind's shape to scale, with
// its number badge. Pure: sizes in drawing pixels from the catalogue, `s`
// pixels per metre and the zoom `z`.

import { paperOutline, hardcoverBands, motionAbbreviation, targetBadgeText, catalogueHeight } from '../rules/symbol-table.js';
import { MONO } from './symbol-paint.js';
import { badgePart } from './symbol-badges.js';

const BLACK = { stroke: '#000', strokeWidth: 0.4 };
const SPECIAL_MIN_RADIUS = 10;
const SPECIAL_MIN_W = 18;
const SPECIAL_MIN_H = 14;

// The kind's short code in white across a marked special activator.
const mark = (kind, x, width, size) => ({
  type: 'text', x, y: -0.5 * size, width, align: 'center', text: kind.short, size, bold: true, family: MONO, fill: '#ffffff',
});

function hexParts(type, kind, s) {
  const w = kind.dim.w * s;
  const h = kind.dim.h * s;
  // The paper no-shoot is black with a white outline.
  const colours = type === 'NS' ? { fill: '#1a1a1a', stroke: '#ffffff', strokeWidth: 0.4 } : { fill: kind.color, ...BLACK };
  return [
    { type: 'poly', points: paperOutline(kind, w, h), closed: true, ...colours },
    ...hardcoverBands(kind, w, h).map((band) => ({ type: 'rect', ...band, fill: '#1a1a1a' })),
  ];
}

function popperParts(kind, s) {
  const r = (kind.dim.headD * s) / 2;
  const H = kind.dim.totalH * s;
  const top = -H / 2 + r;
  return [
    { type: 'circle', x: 0, y: top, r, fill: kind.color, ...BLACK },
    { type: 'poly', points: [-0.7 * r, top, 0.7 * r, top, 0.5 * r, H / 2, -0.5 * r, H / 2], closed: true, fill: kind.color, ...BLACK },
  ];
}

function discParts(kind, s) {
  let r = (kind.dim.d * s) / 2;
  if (kind.kind === 'special_activator') r = Math.max(r, SPECIAL_MIN_RADIUS);
  const disc = { type: 'circle', x: 0, y: 0, r, fill: kind.color, ...BLACK };
  return kind.shape === 'circle-marked' ? [disc, mark(kind, -r, 2 * r, Math.max(8, 0.7 * r))] : [disc];
}

function squareParts(kind, s) {
  let w = kind.dim.w * s;
  let h = kind.dim.h * s;
  if (kind.kind === 'special_activator') {
    w = Math.max(w, SPECIAL_MIN_W);
    h = Math.max(h, SPECIAL_MIN_H);
  }
  const square = { type: 'rect', x: -w / 2, y: -h / 2, w, h, fill: kind.color, ...BLACK };
  return kind.shape === 'square-marked' ? [square, mark(kind, -w / 2, w, Math.max(8, Math.min(0.45 * w, 0.6 * h)))] : [square];
}

const SHAPES = {
  hex: hexParts,
  'hex-half': hexParts,
  popper: (_type, kind, s) => popperParts(kind, s),
  circle: (_type, kind, s) => discParts(kind, s),
  'circle-marked': (_type, kind, s) => discParts(kind, s),
  square: (_type, kind, s) => squareParts(kind, s),
  'square-marked': (_type, kind, s) => squareParts(kind, s),
};

/** Does the drawing know this catalogue kind's shape? */
export const drawsShape = (kind) => Object.hasOwn(SHAPES, kind.shape);

/** The parts of target `target` of catalogue kind `kind`, numbered `num`. */
export function targetParts(target, kind, num, s, z) {
  const moving = motionAbbreviation(target) !== '';
  const width = moving ? 52 : 36;
  return [
    ...SHAPES[kind.shape](target.type, kind, s),
    badgePart({
      // 12 screen pixels above the catalogue height, not above an enlarged minimum size.
      y: -(catalogueHeight(kind) * s) / 2 - 12 / z, z, width, height: 14, boxTop: -7, textTop: -5, radius: 3,
      stroke: moving ? '#10b981' : '#ff6b00', strokeWidth: moving ? 0.8 : 0.5,
      text: targetBadgeText(target, kind, num), size: 10, colour: moving ? '#10b981' : '#ff6b00',
    }),
  ];
}
