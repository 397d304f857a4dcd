// Reading what is typed into the inspector's number fields, and showing the
// stored values there. Text that is not a number as a whole (an emptied field,
// "7 m", "abc") reads as NaN, so the stored value can stay.

import { parseDecimal } from '../decimal-numbers.js';

/** A hit count kept within 1 to 9. */
export const clampHits = (hits) => Math.min(9, Math.max(1, hits));

/**
 * The required hits a hits field holds: its text as a whole number, 2 when it
 * is no number or 0, then kept within 1 to 9.
 */
export function readHits(text) {
  const n = Math.trunc(parseDecimal(text));
  return clampHits(Number.isNaN(n) || n === 0 ? 2 : n);
}

/** A position or height as the fields show it: one decimal; empty for a value that is no number. */
export function oneDecimal(value) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return '';
  const shown = value.toFixed(1);
  return shown === '-0.0' ? '0.0' : shown;
}
