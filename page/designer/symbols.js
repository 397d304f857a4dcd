// The element symbols on the designer's layer: one node per target, carrier,
// start position and prop, placed at the element's position (targets and
// carriers turned by their rotation) and marked with the element's id. The
// node is kept from one redraw to the next and given the symbol's parts anew.

import { state } from '../model/state.js';
import { listOf, isRecord } from '../value-checks.js';
import { targetKind, carrierKind } from '../rules/stage-reading.js';
import { currentStage } from './current-stage.js';
import { currentZoom } from './mapping.js';
import { startPosLabel } from '../rules/symbol-table.js';
import { symbolNode, textNode } from './symbol-paint.js';
import { elementNode } from './scene-nodes.js';
import { targetParts, drawsShape } from './target-parts.js';
import { carrierParts } from './carrier-parts.js';
import { startPosParts, propParts } from './place-parts.js';
import { bindElementNode } from './node-behaviour.js';

function addElementNode(kind, element, ox, oy, s, parts, rotation = 0) {
  const node = elementNode(kind, element.id, () => symbolNode({}, parts));
  node.x(ox + element.x * s);
  node.y(oy + element.y * s);
  node.rotation(rotation);
  node.setAttr('parts', parts);
  bindElementNode(node, element);
}

/** Adds a standalone target numbered `num`; a kind outside the catalogue is not drawn. */
export function drawTarget(target, num, ox, oy, s) {
  const kind = targetKind(target.type);
  if (!kind || !drawsShape(kind)) return;
  addElementNode('target', target, ox, oy, s, targetParts(target, kind, num, s, currentZoom()), target.rotation || 0);
}

/** Adds a carrier with its slots; a kind outside the catalogue is not drawn. */
export function drawCarrier(carrier, ox, oy, s) {
  const kind = carrierKind(carrier.kind);
  if (!kind) return;
  const slots = listOf(carrier.slots).filter(isRecord);
  addElementNode('carrier', carrier, ox, oy, s, carrierParts(kind, slots, state._targetNumbers, s, currentZoom()), carrier.rotation || 0);
}

/** Adds start position `n` (1-based in the active stage's list); it is not turned. */
export function drawStartPos(startPos, n, ox, oy, s) {
  const count = listOf(currentStage()?.startPositions).length;
  addElementNode('start', startPos, ox, oy, s, startPosParts(startPosLabel(startPos, n - 1, count), count, s, currentZoom()));
}

/**
 * Adds a prop, not turned, and its letter as a node of its own beside it (so
 * a dragged prop leaves its letter until the drop's redraw). Special
 * activators and unknown types draw nothing.
 */
export function drawProp(prop, ox, oy, s) {
  const symbol = propParts(prop.type, s);
  if (!symbol) return;
  addElementNode('prop', prop, ox, oy, s, symbol.body);
  if (!symbol.letter) return;
  const letter = elementNode('prop letter', prop.id, () => textNode({}, symbol.letter));
  letter.setAttrs({ x: ox + prop.x * s, y: oy + prop.y * s, parts: [symbol.letter] });
}
