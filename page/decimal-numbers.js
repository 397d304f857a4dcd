// Decimal numbers as users of this program type them: "12,5" as often as
// "12.5". Every place where a decimal number is entered (form fields, library
// prompts, the designer's inspector) reads it through these functions, so a
// comma never turns into 0 or cuts a number short.

// An optional sign, then digits with at most one decimal mark (comma or point),
// digits on at least one side of the mark, and an optional exponent ("1e3").
const DECIMAL = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)(?:[eE][+-]?\d+)?/;

function readDecimal(text, whole) {
  if (typeof text !== 'string' && typeof text !== 'number') return Number.NaN;
  const trimmed = String(text).trim();
  const found = DECIMAL.exec(trimmed);
  if (!found || (whole && found[0].length !== trimmed.length)) return Number.NaN;
  const n = Number(found[0].replace(',', '.'));
  return Number.isFinite(n) ? n : Number.NaN;
}

/**
 * The number a text holds as a whole, with a comma or a point as decimal mark
 * ("12,5" and " 12.5 " give 12.5). NaN for anything else: an empty text, text
 * around the number ("12 €"), thousands marks ("1.000,5"), a number too large
 * to hold ("1e999").
 * @param {string} text
 */
export function parseDecimal(text) {
  return readDecimal(text, true);
}

/**
 * The decimal number at the start of a text, comma or point as decimal mark
 * ("12,5 m" gives 12.5), as the library's prompts read their answers. NaN
 * when the text does not begin with a number or the number is too large.
 * @param {string} text
 */
export function parseLeadingDecimal(text) {
  return readDecimal(text, false);
}
