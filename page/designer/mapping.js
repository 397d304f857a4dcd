// The canvas mapping: the one conversion between metres on the range and
// drawing pixels (the layer's coordinates before zoom and pan). It is computed
// from the current canvas size and range at every use and never kept, so a
// resize or a range change can never leave a stale scale behind.

import { state } from '../model/state.js';
import { resolveRange } from '../model/range-lookup.js';
import { isSize } from '../value-checks.js';
import { stage as root } from './canvas-root.js';

const MARGIN = 80;
const FALLBACK_RANGE = { wide: 25, long: 30 };
// The scale a canvas gets when it is not wider and higher than its margins
// (a hidden or tiny canvas): small, but positive, so the mapping can always be
// inverted.
const MIN_SCALE = 1;
// The largest scale, life size on the screen (96 px an inch): a range too
// small to fill the canvas at it is drawn smaller, in the canvas's middle. A
// range of any real stage fills the canvas far below it; one of a hand-made
// file may be as small as 5e-324 m, and at the scale that fills the canvas
// with that, an element a few metres away would lie beyond any number.
const MAX_SCALE = 96 / 0.0254;

const canvasSide = (v) => (typeof v === 'number' && Number.isFinite(v) && v > 0 ? v : 0);

/**
 * {s, ox, oy, wide, long} for a canvas of cw × ch pixels and a range
 * {wide, long} in metres: the range centred with 80 px margins on every side.
 * A range whose sizes are not finite numbers above 0 maps as 25 × 30 m; a
 * canvas too small for its margins gets a small positive scale, and the range
 * then starts at its top-left corner when it does not fit; a range too small
 * for the canvas is drawn at most life size.
 */
export function canvasMapping(cw, ch, range) {
  const { wide, long } = isSize(range?.wide) && isSize(range?.long) ? range : FALLBACK_RANGE;
  const width = canvasSide(cw);
  const height = canvasSide(ch);
  let s = Math.min(MAX_SCALE, (width - 2 * MARGIN) / wide, (height - 2 * MARGIN) / long);
  if (!(s > 0)) s = MIN_SCALE;
  return {
    s,
    ox: Math.max(0, (width - wide * s) / 2),
    oy: Math.max(0, (height - long * s) / 2),
    wide,
    long,
  };
}

/** The mapping of a stage on the designer's canvas as it is now (a 0 × 0 canvas before it exists). */
export function stageMapping(stage) {
  return canvasMapping(root ? root.width() : 0, root ? root.height() : 0, resolveRange(stage));
}

/** The current canvas zoom; a missing or zero value counts as 1. */
export function currentZoom() {
  const z = state.zoomScale;
  return typeof z === 'number' && Number.isFinite(z) && z > 0 ? z : 1;
}
