// Small helpers that every view uses: markup escaping, option marks, file-name
// slugs, setting an element's text and the browser download of a JSON value.

// Makes a value safe between tags and inside double-quoted attributes. The single
// quote is deliberately left alone: templates never use single-quoted attributes.
export function esc(value) {
  if (value === null || value === undefined) return '';
  return String(value)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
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

// File-name part of a name: every run of characters other than ASCII letters,
// digits, "_" and "-" becomes one "_" (umlauts included), lower-cased.
export function slugify(name) {
  const text = name === null || name === undefined || name === '' ? 'untitled' : String(name);
  return text
    .replace(/[^A-Za-z0-9_-]+/g, '_')
    .replace(/_+/g, '_')
    .toLowerCase();
}

// Offers a value as a browser download of indented JSON. A value that cannot be
// written as JSON (a cycle) throws to the caller before anything is offered.
export function downloadJSON(value, fileName) {
  const text = JSON.stringify(value, null, 2);
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  URL.revokeObjectURL(url);
}
