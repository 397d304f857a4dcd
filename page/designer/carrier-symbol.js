// The symbol of a carrier: its own mark (rail, connector, pivot or bar), its
// slot targets dashed as movers, the numbers of its slots and its kind badge.

import { state } from '../model/state.js';
import { listOf, isRecord, targetKind, carrierKind } from '../rules/stage-reading.js';
import { Group, Rect, Circle, Line } from './konva.js';
import { currentZoom } from './mapping.js';
import { canvasLayer } from './canvas-root.js';
import { carrierLayout, catalogueHeight, hexOutline, slotRowText } from './symbol-geometry.js';
import { OUTLINE, badge } from './symbol-parts.js';
import { bindElementNode } from './node-behaviour.js';

const ORANGE = '#ff6b00';
const RAIL = '#5a6172';
const MOVER_DASH = [3, 2];

function addOwnMark(group, kind, layout, s) {
  if (kind.isTrolley) {
    const half = layout.railLength / 2;
    group.add(new Line({ points: [-half, 0, half, 0], stroke: RAIL, strokeWidth: 3 }));
    for (const x of [-half, half]) group.add(new Circle({ x, y: 0, radius: 4, fill: RAIL }));
  } else if (kind.isRevealPair) {
    group.add(new Line({ points: [-0.4 * s, 0, 0.4 * s, 0], stroke: ORANGE, strokeWidth: 2, dash: [4, 3] }));
  } else if (kind.isSwingerPair) {
    group.add(new Circle({ x: 0, y: -0.3 * s, radius: 3, fill: ORANGE }));
    group.add(new Line({ points: [0, -0.3 * s, 0, 0], stroke: ORANGE, strokeWidth: 1.5, dash: [3, 3] }));
  } else {
    const B = layout.barWidth;
    group.add(new Rect({ x: -B / 2, y: -0.05 * s, width: B, height: 0.1 * s, fill: '#3a3f4a', stroke: RAIL, strokeWidth: 0.4 }));
  }
}

// One slot target centred at (x, 0), outlined dashed; unknown kinds and shapes are left out.
function addSlot(group, slot, x, s) {
  const kind = targetKind(slot.type);
  if (!kind) return;
  const dim = kind.dim;
  const outline = { ...OUTLINE, dash: MOVER_DASH };
  if (kind.kind === 'paper') {
    // Every paper kind as the full outline, the half target too (at its half height).
    const colours = slot.type === 'NS' ? { fill: '#1a1a1a', stroke: '#ffffff' } : { fill: kind.color };
    group.add(new Line({ x, points: hexOutline(dim.w * s, dim.h * s), closed: true, ...outline, ...colours }));
  } else if (kind.shape === 'popper') {
    const head = dim.headD * s;
    const H = dim.totalH * s;
    const bodyWidth = 0.55 * head;
    group.add(new Circle({ x, y: -H / 2 + head / 2, radius: head / 2, fill: kind.color, ...outline }));
    group.add(new Rect({ x: x - bodyWidth / 2, y: -H / 2 + head, width: bodyWidth, height: H - head, fill: kind.color, ...outline }));
  } else if (kind.shape === 'circle') {
    group.add(new Circle({ x, y: 0, radius: (dim.d * s) / 2, fill: kind.color, ...outline }));
  } else if (kind.shape === 'square') {
    const w = dim.w * s;
    const h = dim.h * s;
    group.add(new Rect({ x: x - w / 2, y: -h / 2, width: w, height: h, fill: kind.color, ...outline }));
  }
}

function addSlotRow(group, slots, s, z) {
  const numbers = state._targetNumbers;
  if (!numbers) return;
  const text = slotRowText(slots, numbers);
  if (!text) return;
  const tallest = Math.max(...slots.map((slot) => catalogueHeight(targetKind(slot.type)))) * s;
  const width = Math.max(40, 4.2 * text.length + 8);
  group.add(badge({
    y: tallest / 2 + 8 / z, width, height: 12, boxTop: -6, textTop: -4, radius: 2,
    stroke: '#10b981', strokeWidth: 0.5, text, fontSize: 8, colour: '#10b981',
  }));
}

/** Adds the symbol of a carrier with its slots to the layer; a kind outside the catalogue is not drawn. */
export function drawCarrier(carrier, ox, oy, s) {
  const kind = carrierKind(carrier.kind);
  if (!kind) return;
  const z = currentZoom();
  const slots = listOf(carrier.slots).filter(isRecord);
  const layout = carrierLayout(kind, slots.length, s);
  const node = new Group({ x: ox + carrier.x * s, y: oy + carrier.y * s, rotation: carrier.rotation || 0 });
  addOwnMark(node, kind, layout, s);
  slots.forEach((slot, i) => addSlot(node, slot, -layout.span / 2 + i * layout.pitch, s));
  if (slots.length > 0) addSlotRow(node, slots, s, z);
  const firstHeight = targetKind(slots[0]?.type)?.dim.h ?? 0.6;
  node.add(badge({
    y: kind.isTrolley ? -20 / z : -(firstHeight * s) / 2 - 14 / z,
    width: 44, height: 14, boxTop: -7, textTop: -5, radius: 3,
    stroke: '#10b981', strokeWidth: 0.5, text: kind.short, fontSize: 9, colour: '#10b981',
  }));
  bindElementNode(node, carrier);
  canvasLayer().add(node);
}
