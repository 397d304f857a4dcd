// The number badges of all element nodes, painted by one node over every
// symbol, so that no symbol drawn later covers a badge. Each badge stays a
// part of its element's node and is painted in that node's place and turn as
// they are at paint time, so a dragged element carries its badges along.
//
// A badge keeps one size on screen at every zoom, so it is painted once into
// a small bitmap of the screen's pixel ratio and then copied: copying an
// image is far cheaper than tracing a rounded box and setting a text.

import { Shape, SceneCanvas } from './konva.js';
import { paintParts } from './symbol-paint.js';

// Bitmaps by the badge's look; a long session with ever new badge texts starts afresh beyond this.
const MOST_BITMAPS = 4000;
const bitmaps = new Map();
// Bitmaps made before the page's fonts arrived show a stand-in font.
let madeWithFonts = false;

function fontsLoaded() {
  return typeof document === 'undefined' || !document.fonts || document.fonts.status === 'loaded';
}

// The box round a badge's parts in its own (screen pixel) coordinates, with a
// pixel to spare for the outline.
function badgeBounds(group) {
  let x1 = Infinity;
  let y1 = Infinity;
  let x2 = -Infinity;
  let y2 = -Infinity;
  for (const p of group.parts) {
    const w = p.type === 'rect' ? p.w : p.width ?? 0;
    const h = p.type === 'rect' ? p.h : p.size ?? 0;
    x1 = Math.min(x1, p.x);
    y1 = Math.min(y1, p.y);
    x2 = Math.max(x2, p.x + w);
    y2 = Math.max(y2, p.y + h);
  }
  return { x: Math.floor(x1) - 1, y: Math.floor(y1) - 1, w: Math.ceil(x2 - x1) + 3, h: Math.ceil(y2 - y1) + 3 };
}

// The bitmap of each badge group drawn, so that a repaint (a drag) looks
// nothing up; and bitmaps by the badge's look, so that a redraw reuses them.
// They are of one pixel ratio, that of the last paint.
const bitmapOfGroup = new WeakMap();
let bitmapRatio = 0;

function bitmapOf(group, ratio) {
  if (ratio !== bitmapRatio) {
    bitmaps.clear();
    bitmapRatio = ratio;
  }
  const known = bitmapOfGroup.get(group);
  if (known && bitmaps.get(known.look) === known) return known;
  const { look } = group.badge;
  let bitmap = bitmaps.get(look);
  if (!bitmap) {
    if (bitmaps.size >= MOST_BITMAPS) bitmaps.clear();
    const box = badgeBounds(group);
    const canvas = new SceneCanvas({ width: box.w, height: box.h, pixelRatio: ratio });
    const context = canvas.getContext();
    context.translate(-box.x, -box.y);
    paintParts(context, group.parts);
    bitmap = { image: canvas._canvas, box, look };
    bitmaps.set(look, bitmap);
  }
  bitmapOfGroup.set(group, bitmap);
  return bitmap;
}

// A × B of two affine matrices [a, b, c, d, e, f].
const times = (A, B) => [
  A[0] * B[0] + A[2] * B[1], A[1] * B[0] + A[3] * B[1],
  A[0] * B[2] + A[2] * B[3], A[1] * B[2] + A[3] * B[3],
  A[0] * B[4] + A[2] * B[5] + A[4], A[1] * B[4] + A[3] * B[5] + A[5],
];

// Each badge is placed by setting the whole transform (the layer's, its
// node's, its group's), which is cheaper than saving and restoring the canvas
// state hundreds of times. A badge not turned is copied 1:1 onto whole
// device pixels: such a copy needs no filtering, which makes it several times
// faster, and it stays crisp.
function paintBadges(ctx, shape) {
  if (!madeWithFonts && fontsLoaded()) {
    bitmaps.clear();
    madeWithFonts = true;
  }
  const ratio = ctx.getCanvas().getPixelRatio();
  const context = ctx._context;
  const { a, b, c, d, e, f } = context.getTransform();
  const base = [a, b, c, d, e, f];
  for (const node of shape.attrs.badgeNodes) {
    if (!node.getParent()) continue;
    const at = times(base, node.getTransform().getMatrix());
    for (const group of node.attrs.parts) {
      if (group.type !== 'group' || !group.badge) continue;
      const { image, box } = bitmapOf(group, ratio);
      const k = group.scale;
      const m = times(at, [k, 0, 0, k, group.x, group.y]);
      if (m[1] === 0 && m[2] === 0 && Math.abs(m[0] - ratio) < 1e-9 && Math.abs(m[3] - ratio) < 1e-9) {
        context.setTransform(ratio, 0, 0, ratio, Math.round(m[4]), Math.round(m[5]));
      } else {
        context.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
      }
      context.drawImage(image, box.x, box.y, box.w, box.h);
    }
  }
  context.setTransform(a, b, c, d, e, f);
}

/** The node that paints the badges of `nodes` (element nodes), over everything drawn before it; it takes no pointer events. */
export function badgeOverlay(nodes) {
  const badgeNodes = nodes.filter((node) => Array.isArray(node.attrs.parts) && node.attrs.parts.some((p) => p.type === 'group' && p.badge));
  return new Shape({ name: 'badges', badgeNodes, listening: false, sceneFunc: paintBadges });
}
