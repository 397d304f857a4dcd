// Element symbols as lists of drawing parts, each painted by one canvas node.
//
// A symbol is a list of parts in its node's coordinates: "poly" (points, open
// or closed), "circle", "rect" (optionally rounded), "text" (one line, its line
// box from (x, y), centred across `width` with align "center") and "group"
// (parts moved to (x, y) and scaled, for badges that keep their size on
// screen). A centred text is narrowed where it would run out of its width.
// Badge groups (marked `badge`) belong to their node's parts but are painted
// by the badge overlay above all symbols. One node paints the whole list, so a
// redraw of a large stage makes and paints a few hundred nodes instead of thousands. The list stays on the
// node as its attribute `parts`. Texts take no pointer events; the other
// parts, badge boxes included, are the node's hit area.

import { Shape } from './konva.js';

// The canvas fonts: the page's own monospace and sans-serif faces.
export const MONO = '"JetBrains Mono", monospace';
export const SANS = '"Inter Tight", sans-serif';

function tracePart(ctx, p) {
  ctx.beginPath();
  if (p.type === 'circle') {
    ctx.arc(p.x, p.y, p.r, 0, 2 * Math.PI, false);
  } else if (p.type === 'rect') {
    if (p.radius) ctx.roundRect(p.x, p.y, p.w, p.h, p.radius);
    else ctx.rect(p.x, p.y, p.w, p.h);
  } else {
    const pts = p.points;
    ctx.moveTo(pts[0], pts[1]);
    for (let i = 2; i < pts.length; i += 2) ctx.lineTo(pts[i], pts[i + 1]);
    if (p.closed) ctx.closePath();
  }
}

function paintText(ctx, p) {
  ctx.setAttr('font', `${p.bold ? 'bold' : 'normal'} ${p.size}px ${p.family}`);
  ctx.setAttr('textAlign', p.align === 'center' ? 'center' : 'left');
  ctx.setAttr('textBaseline', 'middle');
  ctx.setAttr('fillStyle', p.fill);
  // A centred text never runs out of its box: the canvas narrows it to fit.
  if (p.align === 'center') ctx.fillText(p.text, p.x + p.width / 2, p.y + p.size / 2, p.width);
  else ctx.fillText(p.text, p.x, p.y + p.size / 2);
}

/**
 * Paints `parts` in their colours, or only their hit area in `hitColour`.
 * Badge groups are left to the badge overlay, which paints them over every
 * symbol.
 */
export function paintParts(ctx, parts, hitColour) {
  for (const p of parts) {
    if (p.type === 'group') {
      // A badge is painted by the overlay, but its box stays part of its
      // element's hit area.
      if (!hitColour && p.badge) continue;
      // Moved and scaled there and back again: cheaper than saving the
      // canvas state for each of hundreds of badges. Users aim at the badge
      // of a tiny plate.
      ctx.translate(p.x, p.y);
      ctx.scale(p.scale, p.scale);
      paintParts(ctx, p.parts, hitColour);
      ctx.scale(1 / p.scale, 1 / p.scale);
      ctx.translate(-p.x, -p.y);
    } else if (p.type === 'text') {
      if (!hitColour) paintText(ctx, p);
    } else {
      tracePart(ctx, p);
      if (p.fill) {
        ctx.setAttr('fillStyle', hitColour ?? p.fill);
        ctx.fill();
      }
      // The hit area of a filled part is its fill; only lines are stroked there.
      if (p.stroke && !(hitColour && p.fill)) {
        ctx.setAttr('strokeStyle', hitColour ?? p.stroke);
        ctx.setAttr('lineWidth', p.strokeWidth);
        ctx.setLineDash(hitColour ? [] : p.dash ?? []);
        ctx.stroke();
      }
    }
  }
}

/** The box {x1, y1, x2, y2} round the parts, in the node's coordinates; the rotate handle frames it. */
export function partsBox(parts, into = { x1: Infinity, y1: Infinity, x2: -Infinity, y2: -Infinity }, at = { x: 0, y: 0, k: 1 }) {
  const add = (x, y) => {
    const px = at.x + x * at.k;
    const py = at.y + y * at.k;
    into.x1 = Math.min(into.x1, px);
    into.y1 = Math.min(into.y1, py);
    into.x2 = Math.max(into.x2, px);
    into.y2 = Math.max(into.y2, py);
  };
  for (const p of parts) {
    if (p.type === 'group') partsBox(p.parts, into, { x: at.x + p.x * at.k, y: at.y + p.y * at.k, k: at.k * p.scale });
    else if (p.type === 'circle') { add(p.x - p.r, p.y - p.r); add(p.x + p.r, p.y + p.r); }
    else if (p.type === 'rect') { add(p.x, p.y); add(p.x + p.w, p.y + p.h); }
    else if (p.type === 'text') { add(p.x, p.y); add(p.x + (p.width ?? 0), p.y + p.size); }
    else for (let i = 0; i < p.points.length; i += 2) add(p.points[i], p.points[i + 1]);
  }
  return into;
}

// Every symbol node paints the parts it holds. The painting comes with the
// node's class rather than as attributes of each node: a redraw makes a few
// hundred of them, and each attribute set costs.
class SymbolShape extends Shape {
  _sceneFunc(ctx) {
    paintParts(ctx, this.attrs.parts);
  }

  _hitFunc(ctx) {
    paintParts(ctx, this.attrs.parts, this.colorKey);
  }

  getSelfRect() {
    const box = partsBox(this.attrs.parts);
    return Number.isFinite(box.x1) ? { x: box.x1, y: box.y1, width: box.x2 - box.x1, height: box.y2 - box.y1 } : { x: 0, y: 0, width: 0, height: 0 };
  }
}

/** One canvas node at `config`'s position painting `parts`. */
export function symbolNode(config, parts) {
  return new SymbolShape({ ...config, parts });
}

/** A text node that takes no pointer events: one text part at `config`'s position. */
export function textNode(config, part) {
  return new SymbolShape({ ...config, parts: [part], listening: false });
}
