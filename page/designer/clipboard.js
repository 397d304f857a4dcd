// The designer's clipboard: copies of selected elements, kept in memory across
// stage switches, pasted with new ids at the pointer or beside the copied
// elements.

import { state } from '../model/state.js';
import { uid } from '../model/ids.js';
import { langText } from '../texts/language.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { toast } from '../messages.js';
import { persistMatch } from '../store/object-store.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { snapM } from './snapping.js';
import { findActivator } from './activators.js';
import { lookupNode, elementList, roomInList, LIST_OF_KIND, isLineKind } from './stage-elements.js';
import { pushUndo } from './undo-history.js';
import { drawScene } from './scene.js';
import { callPageFunction } from './page-calls.js';

/** Null, or {multi: items {kind, data (a deep copy of the element)}}. */
export let clipboard = null;

// Offset of a paste beside the copied elements, in metres on each axis.
const BESIDE_M = 3;

/** The ids that copy and delete act on: the multi-selection when it holds any, else the single selection. */
export function selectionIds() {
  const multi = listOf(state.selectedNodeIds);
  if (multi.length > 0) return multi;
  const single = state.selectedNodeId;
  return single === null || single === undefined ? [] : [single];
}

/** Copies the selected elements of the active stage into the clipboard. */
export function copySelection() {
  const stg = currentStage();
  if (!stg) return;
  const items = selectionIds().map((id) => lookupNode(stg, id)).filter(Boolean)
    .map(({ kind, data }) => ({ kind, data: structuredClone(data) }));
  if (items.length === 0) return;
  clipboard = { multi: items };
  toast(items.length === 1 ? langText('Copied', 'Kopiert') : langText(`${items.length} copied`, `${items.length} kopiert`));
}

// Every point of every line item and the position of every other item, once each.
function itemPoints(items) {
  return items.flatMap(({ kind, data }) => (isLineKind(kind) ? listOf(data.points) : [data])).filter(isPoint);
}

/**
 * Where the clipboard's elements go: the move (dx, dy) in metres from their
 * centroid to the pointer's last place on the range, or 3 m right and down of
 * the centroid when the pointer is unknown or was outside the range.
 */
export function pasteOffset(items, cursor, range) {
  const points = itemPoints(items);
  const n = points.length || 1;
  const centroid = {
    x: points.reduce((sum, p) => sum + p.x, 0) / n,
    y: points.reduce((sum, p) => sum + p.y, 0) / n,
  };
  const atCursor = isPoint(cursor) && cursor.x >= 0 && cursor.x <= range.wide && cursor.y >= 0 && cursor.y <= range.long;
  const to = atCursor ? cursor : { x: centroid.x + BESIDE_M, y: centroid.y + BESIDE_M };
  return { dx: to.x - centroid.x, dy: to.y - centroid.y, atCursor };
}

/**
 * The pasted copies of the clipboard's items, moved by (dx, dy) m, each
 * position snapped and held within the range; new ids for the elements and
 * their slots. A copied mover's link follows its activator when that was
 * pasted with it, stays when the stage holds its activator, and is cleared
 * otherwise, so that no link names an element the stage lacks.
 */
export function pastedElements(items, dx, dy, range, stg) {
  const place = (p) => ({
    x: Math.min(range.wide, Math.max(0, snapM(p.x + dx))),
    y: Math.min(range.long, Math.max(0, snapM(p.y + dy))),
  });
  const newIds = new Map();
  const pasted = items.map(({ kind, data }) => {
    const copy = structuredClone(data);
    copy.id = uid();
    newIds.set(data.id, copy.id);
    if (isLineKind(kind)) {
      copy.points = listOf(copy.points).map((p) => (isPoint(p) ? place(p) : p));
    } else if (isPoint(copy)) {
      Object.assign(copy, place(copy));
    }
    if (kind === 'carrier') {
      copy.slots = listOf(copy.slots).map((slot) => (isRecord(slot) ? { ...slot, id: uid() } : slot));
      for (const end of ['railStart', 'railEnd']) if (isPoint(copy[end])) copy[end] = place(copy[end]);
    }
    return { kind, data: copy };
  });
  for (const { data } of pasted) {
    const link = isRecord(data.motion) ? data.motion.activatorTargetId : null;
    if (link === null || link === undefined || link === '') continue;
    if (newIds.has(link)) data.motion.activatorTargetId = newIds.get(link);
    else if (!findActivator(stg, link)) data.motion.activatorTargetId = null;
  }
  return pasted;
}

/** Pastes the clipboard into the active stage and selects the copies. */
export function pasteClipboard() {
  if (!clipboard || listOf(clipboard.multi).length === 0) {
    toast(langText('Clipboard empty', 'Zwischenablage leer'), 'error');
    return;
  }
  const stg = currentStage();
  if (!stg) return;
  const items = clipboard.multi;
  // All or nothing: a paste that would overfill one of the stage's lists pastes none.
  const counts = {};
  for (const { kind } of items) counts[LIST_OF_KIND[kind]] = (counts[LIST_OF_KIND[kind]] ?? 0) + 1;
  for (const [key, n] of Object.entries(counts)) if (!roomInList(stg, key, n)) return;
  pushUndo();
  const range = stageMapping(stg);
  const { dx, dy, atCursor } = pasteOffset(items, state.cursorM, range);
  const pasted = pastedElements(items, dx, dy, range, stg);
  for (const { kind, data } of pasted) elementList(stg, LIST_OF_KIND[kind]).push(data);
  const ids = pasted.map(({ data }) => data.id);
  state.selectedNodeIds = ids;
  state.selectedNodeId = ids.length === 1 ? ids[0] : null;
  persistMatch();
  drawScene();
  callPageFunction('renderInspector');
  const where = atCursor ? langText(' at cursor', ' an Cursor-Position') : '';
  toast(langText(`${ids.length} pasted`, `${ids.length} eingefügt`) + where);
}
