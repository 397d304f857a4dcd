// Small helpers that every view uses: any value as text, a failure's cause,
// markup escaping, texts cut to one line or for a question, option marks,
// file-name slugs, setting an element's text and the browser download of a
// JSON text.

/**
 * Any value as text, for showing it; never throws. Absent values give the
 * empty text. A value that cannot turn itself into text (a record from a
 * damaged file whose "toString" is no function) shows as its JSON.
 */
export function textOf(value) {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  try {
    return String(value);
  } catch {
    try {
      return JSON.stringify(value) ?? '';
    } catch {
      return '';
    }
  }
}

/** The cause of a failure as the user sees it after "Fehler: ". */
export function failureText(error) {
  if (error && typeof error === 'object' && 'message' in error) return String(error.message);
  return String(error);
}

// Makes a value safe between tags and inside double-quoted attributes. The single
// quote is deliberately left alone: templates never use single-quoted attributes.
export function esc(value) {
  return textOf(value)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

/**
 * Markup of a text kept to one line: a long one is cut with an ellipsis and
 * shows in full on hover. `className` adds the element's own classes.
 */
export function cutText(tag, className, value) {
  const text = esc(value);
  return `<${tag} class="cut${className ? ` ${className}` : ''}" title="${text}">${text}</${tag}>`;
}

/**
 * How much of a user's text a question or alert quotes. A name may run to
 * 10,000 characters; browsers cut a dialog's text at about that length and
 * the program's own box grows with it, so a quote this short keeps the
 * question after it, and what its buttons do, on the screen.
 */
export const QUOTE_MAX = 80;

/**
 * A user's text as a question or alert quotes it: on one line, and cut to
 * QUOTE_MAX characters with "…" when longer. Only for showing: what is stored
 * keeps its whole text.
 */
export function quoted(value) {
  const text = textOf(value);
  if (text.length <= QUOTE_MAX) return text.replace(/\s+/g, ' ');
  // A character beyond the basic plane is two code units; half of one is no character.
  return `${text.slice(0, QUOTE_MAX).replace(/[\uD800-\uDBFF]$/, '').replace(/\s+/g, ' ')}…`;
}

// Marks the current choice of an <option>; strict, so "2" and 2 differ.
export function sel(a, b) {
  return a === b ? 'selected' : '';
}

// Sets the text of the element with this id, when the page has it.
export function setText(id, text) {
  const el = document.getElementById(id);
  if (el) el.textContent = text;
}

/**
 * The longest file-name part a name gives. File systems take names of at most
 * 255 bytes and browsers refuse a download whose name is too long; a slug is
 * ASCII, so with the longest prefix and extension the programs add
 * ("Sanktionierungsantrag_", ".parcora.json") and the number a save adds to a
 * name already taken, every file name stays well inside that.
 */
export const SLUG_MAX = 100;

// File-name part of a name: every run of characters other than ASCII letters,
// digits, "_" and "-" becomes one "_" (umlauts included), lower-cased, and
// cut to SLUG_MAX characters.
export function slugify(name) {
  const text = textOf(name) || 'untitled';
  return text
    .replace(/[^A-Za-z0-9_-]+/g, '_')
    .replace(/_+/g, '_')
    .toLowerCase()
    .slice(0, SLUG_MAX);
}

// Offers a value as a browser download of indented JSON. A value that cannot be
// written as JSON (a cycle) throws to the caller before anything is offered.
export function downloadJSON(value, fileName) {
  downloadJSONText(JSON.stringify(value, null, 2), fileName);
}

// Offers a JSON text as a browser download. Whatever fails on the way (a text
// too large for a Blob) throws to the caller.
export function downloadJSONText(text, fileName) {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  URL.revokeObjectURL(url);
}
