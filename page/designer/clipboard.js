// The designer's clipboard: copies of selected elements, kept in memory across
// stage switches, pasted with new ids at the pointer or beside the copied
// elements; and duplicating, which pastes a copy beside its original.

import { state } from '../model/state.js';
import { uid } from '../model/ids.js';
import { langText } from '../texts/language.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { toast } from '../messages.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { snapM } from './snapping.js';
import { findActivator } from './activators.js';
import { lookupNode, elementList, roomInList, LIST_OF_KIND, isLineKind } from './stage-elements.js';
import { apply } from './actions.js';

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

// Adds copies of `items` moved by (dx, dy) m to the active stage as one
// action and selects them; all or nothing: a paste that would overfill one of
// the stage's lists pastes none. Gives the number pasted, 0 for none.
function pasteItems(items, move) {
  let pastedCount = 0;
  apply((stg) => {
    if (!stg) return false;
    const counts = {};
    for (const { kind } of items) counts[LIST_OF_KIND[kind]] = (counts[LIST_OF_KIND[kind]] ?? 0) + 1;
    for (const [key, n] of Object.entries(counts)) if (!roomInList(stg, key, n)) return false;
    const range = stageMapping(stg);
    const { dx, dy } = move(range);
    const pasted = pastedElements(items, dx, dy, range, stg);
    for (const { kind, data } of pasted) elementList(stg, LIST_OF_KIND[kind]).push(data);
    const ids = pasted.map(({ data }) => data.id);
    state.selectedNodeIds = ids;
    state.selectedNodeId = ids.length === 1 ? ids[0] : null;
    pastedCount = ids.length;
    return true;
  });
  return pastedCount;
}

/** Pastes the clipboard into the active stage and selects the copies. */
export function pasteClipboard() {
  if (!clipboard || listOf(clipboard.multi).length === 0) {
    toast(langText('Clipboard empty', 'Zwischenablage leer'), 'error');
    return;
  }
  let atCursor = false;
  const n = pasteItems(clipboard.multi, (range) => {
    const offset = pasteOffset(clipboard.multi, state.cursorM, range);
    atCursor = offset.atCursor;
    return offset;
  });
  if (n === 0) return;
  const where = atCursor ? langText(' at cursor', ' an Cursor-Position') : '';
  toast(langText(`${n} pasted`, `${n} eingefügt`) + where);
}

// Where a duplicate may go, in this order: the paste offset right and down,
// then the other diagonals, then one grid step to each side. The first move
// that keeps every copied point on the range wins; failing that, the first
// that puts no copy on its original (the range's edge holding it back).
const GRID_STEP_M = 1 / 3;
const DUPLICATE_MOVES = [
  [BESIDE_M, BESIDE_M], [-BESIDE_M, BESIDE_M], [BESIDE_M, -BESIDE_M], [-BESIDE_M, -BESIDE_M],
  [GRID_STEP_M, 0], [-GRID_STEP_M, 0], [0, GRID_STEP_M], [0, -GRID_STEP_M],
];

const staysOnRange = (items, dx, dy, range) => itemPoints(items)
  .every((p) => p.x + dx >= 0 && p.x + dx <= range.wide && p.y + dy >= 0 && p.y + dy <= range.long);

const samePlace = (a, b) => isPoint(a) && isPoint(b) && a.x === b.x && a.y === b.y;

// Would a copy moved by (dx, dy) m, once snapped and held on the range, land
// exactly on its original?
function landsOnOriginal(items, dx, dy, range, stg) {
  const copies = pastedElements(items, dx, dy, range, stg);
  return copies.some(({ kind, data }, i) => {
    const original = items[i].data;
    if (!isLineKind(kind)) return samePlace(data, original);
    const from = listOf(original.points);
    return listOf(data.points).every((p, j) => samePlace(p, from[j]));
  });
}

// "3 m right, 3 m down" / "1/3 m left" in the user's language.
function describeMove(dx, dy) {
  const metres = (d) => (Math.abs(d) === GRID_STEP_M ? '1/3' : String(Math.abs(d)));
  const parts = [];
  if (dx !== 0) parts.push(`${metres(dx)} m ${dx > 0 ? langText('right', 'rechts') : langText('left', 'links')}`);
  if (dy !== 0) parts.push(`${metres(dy)} m ${dy > 0 ? langText('down', 'unten') : langText('up', 'oben')}`);
  return parts.join(', ');
}

/**
 * Duplicates the selection (Ctrl+D): copies it into the clipboard and pastes
 * the copies beside the originals, never exactly on them, whatever the
 * pointer does; the message says where they went.
 */
export function duplicateSelection() {
  copySelection();
  const stg = currentStage();
  const items = clipboard?.multi;
  if (!stg || listOf(items).length === 0) return;
  const range = stageMapping(stg);
  const move = DUPLICATE_MOVES.find(([dx, dy]) => staysOnRange(items, dx, dy, range))
    ?? DUPLICATE_MOVES.find(([dx, dy]) => !landsOnOriginal(items, dx, dy, range, stg));
  if (!move) {
    toast(langText('No room beside the original: nothing duplicated', 'Kein Platz neben dem Original: nichts dupliziert'), 'error');
    return;
  }
  const [dx, dy] = move;
  const n = pasteItems(items, () => ({ dx, dy }));
  if (n > 0) toast(langText(`${n} duplicated, ${describeMove(dx, dy)}`, `${n} dupliziert, ${describeMove(dx, dy)}`));
}
