// The drawing parts of a carrier: its own mark (rail, connector, pivot or
// bar), its slot targets outlined dashed as movers, the numbers of its slots
// and its kind badge. Pure, like the target parts.

import { targetKind } from '../rules/stage-reading.js';
import { carrierLayout, catalogueHeight, hexOutline, slotRowText } from '../rules/symbol-table.js';
import { badgePart } from './symbol-badges.js';

const ORANGE = '#ff6b00';
const RAIL = '#5a6172';
const EMERALD = '#10b981';
const MOVER = { stroke: '#000', strokeWidth: 0.4, dash: [3, 2] };

function ownMark(kind, layout, s) {
  if (kind.isTrolley) {
    const half = layout.railLength / 2;
    return [
      { type: 'poly', points: [-half, 0, half, 0], stroke: RAIL, strokeWidth: 3 },
      { type: 'circle', x: -half, y: 0, r: 4, fill: RAIL },
      { type: 'circle', x: half, y: 0, r: 4, fill: RAIL },
    ];
  }
  if (kind.isRevealPair) return [{ type: 'poly', points: [-0.4 * s, 0, 0.4 * s, 0], stroke: ORANGE, strokeWidth: 2, dash: [4, 3] }];
  if (kind.isSwingerPair) {
    return [
      { type: 'circle', x: 0, y: -0.3 * s, r: 3, fill: ORANGE },
      { type: 'poly', points: [0, -0.3 * s, 0, 0], stroke: ORANGE, strokeWidth: 1.5, dash: [3, 3] },
    ];
  }
  const B = layout.barWidth;
  return [{ type: 'rect', x: -B / 2, y: -0.05 * s, w: B, h: 0.1 * s, fill: '#3a3f4a', stroke: RAIL, strokeWidth: 0.4 }];
}

// One slot target centred at (x, 0); unknown kinds and shapes draw nothing.
function slotParts(slot, x, s) {
  const kind = targetKind(slot.type);
  if (!kind) return [];
  const dim = kind.dim;
  if (kind.kind === 'paper') {
    // Every paper kind as the full outline, the half target too (at its half height).
    const colours = slot.type === 'NS' ? { fill: '#1a1a1a', stroke: '#ffffff' } : { fill: kind.color };
    const points = hexOutline(dim.w * s, dim.h * s).map((v, i) => (i % 2 === 0 ? v + x : v));
    return [{ type: 'poly', points, closed: true, ...MOVER, ...colours }];
  }
  if (kind.shape === 'popper') {
    const head = dim.headD * s;
    const H = dim.totalH * s;
    const bodyWidth = 0.55 * head;
    return [
      { type: 'circle', x, y: -H / 2 + head / 2, r: head / 2, fill: kind.color, ...MOVER },
      { type: 'rect', x: x - bodyWidth / 2, y: -H / 2 + head, w: bodyWidth, h: H - head, fill: kind.color, ...MOVER },
    ];
  }
  if (kind.shape === 'circle') return [{ type: 'circle', x, y: 0, r: (dim.d * s) / 2, fill: kind.color, ...MOVER }];
  if (kind.shape === 'square') {
    const w = dim.w * s;
    const h = dim.h * s;
    return [{ type: 'rect', x: x - w / 2, y: -h / 2, w, h, fill: kind.color, ...MOVER }];
  }
  return [];
}

/**
 * The parts of a carrier of catalogue kind `kind` with its `slots` (records
 * only), `numbers` being the target numbers of the redraw (or none).
 */
export function carrierParts(kind, slots, numbers, s, z) {
  const layout = carrierLayout(kind, slots.length, s);
  const parts = [...ownMark(kind, layout, s)];
  slots.forEach((slot, i) => parts.push(...slotParts(slot, -layout.span / 2 + i * layout.pitch, s)));
  const row = numbers ? slotRowText(slots, numbers) : '';
  if (row) {
    const tallest = Math.max(...slots.map((slot) => catalogueHeight(targetKind(slot.type)))) * s;
    const width = Math.max(40, 4.2 * row.length + 8);
    parts.push(badgePart({
      y: tallest / 2 + 8 / z, z, width, height: 12, boxTop: -6, textTop: -4, radius: 2,
      stroke: EMERALD, strokeWidth: 0.5, text: row, size: 8, colour: EMERALD,
    }));
  }
  const firstHeight = targetKind(slots[0]?.type)?.dim.h ?? 0.6;
  parts.push(badgePart({
    y: kind.isTrolley ? -20 / z : -(firstHeight * s) / 2 - 14 / z, z,
    width: 44, height: 14, boxTop: -7, textTop: -5, radius: 3,
    stroke: EMERALD, strokeWidth: 0.5, text: kind.short, size: 9, colour: EMERALD,
  }));
  return parts;
}
