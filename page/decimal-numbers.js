// Decimal numbers as users of this program type them: "12,5" as often as
// "12.5". Every place where a decimal number is entered (form fields, library
// prompts, the designer's inspector) reads it through this function, so a
// comma never turns into 0 or cuts a number short.

// An optional sign, then digits with at most one decimal mark (comma or point),
// digits on at least one side of the mark, and an optional exponent ("1e3").
const DECIMAL = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)(?:[eE][+-]?\d+)?$/;

/**
 * The number a text holds as a whole, with a comma or a point as decimal mark
 * ("12,5" and " 12.5 " give 12.5). NaN for anything else: an empty text, text
 * around the number ("12 €", "12,5 m"), thousands marks ("1.000,5"), a number
 * too large to hold ("1e999").
 * @param {string} text
 */
export function parseDecimal(text) {
  if (typeof text !== 'string' && typeof text !== 'number') return Number.NaN;
  const trimmed = String(text).trim();
  if (!DECIMAL.test(trimmed)) return Number.NaN;
  const n = Number(trimmed.replace(',', '.'));
  return Number.isFinite(n) ? n : Number.NaN;
}
