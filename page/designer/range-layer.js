// The range, its grids, the backstop band and the size text on a layer of
// their own under the elements' layer. Nothing on it takes pointer events, so
// it has no hit graph, and it is rebuilt only when what it shows changes (the
// mapping, the range or the sub-grid's fading with the zoom) and painted only
// when that or the zoom and pan changed, or when the designer shows again: a
// redraw of the elements leaves it be.

import { Layer, Rect, Shape } from './konva.js';
import { MONO, textNode } from './symbol-paint.js';

// A grid of more lines than this across a side is left out: a range of absurd
// size must not keep the page drawing forever.
const MAX_GRID_LINES = 1000;

let rangeLayer = null;
let builtFor = '';
let paintedFor = '';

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
    perfectDrawEnabled: false,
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

// The sub-grid's colour at zoom z, or null while it is left out.
function subGridStroke(m, z) {
  if (!(z > 0.7) || 3 * Math.max(m.wide, m.long) > MAX_GRID_LINES) return null;
  return `rgba(38,45,58,${Math.min(0.4, (z - 0.7) * 1.2)})`;
}

function build(m, subGrid) {
  const { ox, oy, s, wide, long } = m;
  rangeLayer.destroyChildren();
  rangeLayer.add(new Rect({ x: ox, y: oy, width: wide * s, height: long * s, fill: '#1a1f28', stroke: '#3a4150', strokeWidth: 2, listening: false }));
  if (subGrid) rangeLayer.add(grid(m, 3, (i) => i % 3 === 0, subGrid, 0.3));
  if (Math.max(wide, long) <= MAX_GRID_LINES) rangeLayer.add(grid(m, 1, () => false, '#262d3a', 0.5));
  rangeLayer.add(new Rect({ x: ox, y: oy, width: wide * s, height: Math.max(12, 0.6 * s), fill: '#2d3340', listening: false }));
  rangeLayer.add(textNode({ x: ox + 8, y: oy + 4 }, { type: 'text', x: 0, y: 0, text: 'BACKSTOP', size: 10, family: MONO, fill: '#7a8194' }));
  rangeLayer.add(textNode({ x: ox, y: oy + long * s + 8 }, { type: 'text', x: 0, y: 0, text: `${wide}m × ${long}m`, size: 12, family: MONO, fill: '#b8bcc7' }));
}

/**
 * Has the next `showRange` paint the range layer even if nothing it shows
 * changed. The program's web view (WebKitGTK) does not show again what a
 * canvas held while its view was hidden, though the canvas still holds it.
 */
export function repaintRangeOnNextShow() {
  paintedFor = '';
}

/**
 * Shows the range of mapping `m` at zoom `z` on the range layer of `root`
 * (made under `elementLayer` at the first call), or an empty range layer
 * without `m`.
 */
export function showRange(root, elementLayer, m, z) {
  if (!rangeLayer || rangeLayer.getStage() !== root) {
    rangeLayer = new Layer({ listening: false, name: 'range-layer' });
    root.add(rangeLayer);
    rangeLayer.setZIndex(elementLayer.getZIndex());
    builtFor = '';
    paintedFor = '';
  }
  const subGrid = m ? subGridStroke(m, z) : null;
  const content = m ? [m.ox, m.oy, m.s, m.wide, m.long, subGrid].join('|') : '';
  if (content !== builtFor) {
    if (m) build(m, subGrid);
    else rangeLayer.destroyChildren();
    builtFor = content;
    paintedFor = '';
  }
  const view = [content, root.scaleX(), root.scaleY(), root.x(), root.y(), root.width(), root.height()].join('|');
  if (view !== paintedFor) {
    rangeLayer.drawScene();
    paintedFor = view;
  }
}
