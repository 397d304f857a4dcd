// The in-memory copy of the library's ranges and the lookup of a stage's range
// size. Drawing, pointer conversion and the rule check are synchronous and run
// on every pointer move, so they cannot wait for the object store: they ask
// `resolveRange`, which answers from `libRangeCache` alone. The store fills the
// cache (`reloadRangeCache`).

import { isRecord, isSize } from '../value-checks.js';
import { textOf } from '../utils.js';

/**
 * Library range id → range record as the store holds it, in the store's order.
 * Mutated in place on every reload (page globals hold this very object). No
 * prototype, so an id such as "constructor" or "__proto__" is an ordinary key.
 */
export const libRangeCache = Object.create(null);

const NO_RANGE = '(keine Range zugewiesen)';
const DEFAULT_RANGE = { wide: 25, long: 30, name: '(Default)' };

/**
 * Replaces the cache's content with these range records, in their order, in
 * one synchronous step, so a lookup never sees half of each.
 */
export function replaceRangeCache(records) {
  for (const id of Object.keys(libRangeCache)) delete libRangeCache[id];
  for (const record of records) {
    if (isRecord(record) && record.id != null) libRangeCache[record.id] = record;
  }
}

// Records read from files are stored as they are, so a size can be missing,
// zero, negative or text; such a record counts as no size at all, so nothing
// is ever drawn at a zero, negative or infinite scale.
const hasSizes = (r) => r != null && typeof r === 'object' && isSize(r.wide) && isSize(r.long);

// The record's own fields with the fixed name, which always wins; a fallback
// size never carries a library id.
function fallbackSize(record) {
  const { id, ...fields } = record;
  return { ...fields, name: NO_RANGE };
}

/**
 * The range size {wide, long, name[, id]} of a stage, a new record per call:
 * its library range from the cache; else its `rangeFallback`, else an older
 * stage's `range`; else 25 × 30 m "(Default)". Never fails.
 */
export function resolveRange(stage) {
  const s = stage && typeof stage === 'object' ? stage : {};
  const { rangeId } = s;
  if (rangeId != null && rangeId !== '' && Object.hasOwn(libRangeCache, rangeId)) {
    const range = libRangeCache[rangeId];
    // A name stored from a damaged file may be no text; the views get it as text.
    if (hasSizes(range)) return { wide: range.wide, long: range.long, name: textOf(range.name), id: range.id };
  }
  if (hasSizes(s.rangeFallback)) return fallbackSize(s.rangeFallback);
  if (hasSizes(s.range)) return fallbackSize(s.range);
  return { ...DEFAULT_RANGE };
}
