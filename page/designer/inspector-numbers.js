// Reading what is typed into the inspector's number fields. Users here write
// "7,5" as often as "7.5"; anything that is not a number as a whole (an
// emptied field, "7 m", "abc") reads as NaN, so the stored value can stay.

const DECIMAL = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)$/;

/** The decimal number a text holds, with a comma or a point as decimal mark; NaN for anything else. */
export function readDecimal(text) {
  const trimmed = String(text ?? '').trim();
  return DECIMAL.test(trimmed) ? Number(trimmed.replace(',', '.')) : Number.NaN;
}

/** A hit count kept within 1 to 9. */
export const clampHits = (hits) => Math.min(9, Math.max(1, hits));

/**
 * The required hits a hits field holds: its text as a whole number, 2 when it
 * is no number or 0, then kept within 1 to 9.
 */
export function readHits(text) {
  const n = Math.trunc(readDecimal(text));
  return clampHits(Number.isNaN(n) || n === 0 ? 2 : n);
}

/** A position or height as the fields show it: one decimal; empty for a value that is no number. */
export function oneDecimal(value) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return '';
  const shown = value.toFixed(1);
  return shown === '-0.0' ? '0.0' : shown;
}
