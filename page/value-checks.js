// Tests of values read from records that may come from old, damaged or foreign
// files, where any field can hold anything.

/** A record: an object that is not a list (null is none). Files and stores hold records. */
export function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/**
 * Any object, lists included: something whose fields can be read without an
 * exception. The stage readers only need that much, since an element of a
 * damaged stage list may be null.
 */
export function isObject(value) {
  return value !== null && typeof value === 'object';
}

/** The list itself, or an empty list for anything that is not one. */
export function listOf(value) {
  return Array.isArray(value) ? value : [];
}

/** A size in metres that a drawing can use: a finite number above 0. */
export function isSize(value) {
  return typeof value === 'number' && Number.isFinite(value) && value > 0;
}

/** A point record {x, y} whose coordinates are finite numbers. */
export function isPoint(value) {
  return isRecord(value) && Number.isFinite(value.x) && Number.isFinite(value.y);
}
