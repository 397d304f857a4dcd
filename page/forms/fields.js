// Markup pieces the match forms are built from: numbered sections and fields
// bound to a path of the match. Every value goes through esc.
import { esc, sel } from '../utils.js';
import { getPath, numberText } from './form-binding.js';

/** A numbered form section with its heading. */
export function formSection(num, title, body) {
  return `<section class="form-section"><h3><span class="num">${esc(num)}</span>${esc(title)}</h3>${body}</section>`;
}

/** A grid of fields; `cols` 2 (default), 3 or 4. */
export function formGrid(body, cols = 2) {
  return `<div class="form-grid${cols > 2 ? ` cols-${cols}` : ''}">${body}</div>`;
}

/** A labelled field around a control. */
export function formField(label, control, full = false, toFill = false) {
  return `<div class="form-field${full ? ' full' : ''}${toFill ? ' to-fill' : ''}"><label>${esc(label)}</label>${control}</div>`;
}

/**
 * A field bound to `path` of the match (see bindForm). Number fields show
 * nothing for 0, so an emptied field and a zero look alike; `min` is the
 * smallest number they store, and `whole` makes one a count that stores only
 * whole numbers.
 * @param {object} match
 * @param {{label:string, path:string, type?:string, full?:boolean, placeholder?:string,
 *          rows?:number, min?:number, whole?:boolean}} o
 */
export function boundField(match, o) {
  const value = getPath(match, o.path);
  const ph = o.placeholder ? ` placeholder="${esc(o.placeholder)}"` : '';
  let control;
  if (o.rows) {
    // The parser drops one newline right after the start tag; this one, so a
    // text that begins with a blank line keeps it.
    control = `<textarea data-bind="${esc(o.path)}" rows="${o.rows}"${ph}>\n${esc(value)}</textarea>`;
  } else if (o.type === 'number') {
    // A text field: a number field gives no text the browser cannot read as a
    // number (a decimal comma in many locales), and users here write "12,5".
    const min = o.min !== undefined ? ` data-min="${esc(o.min)}"` : '';
    const whole = o.whole ? ' data-whole' : '';
    control = `<input type="text" inputmode="decimal" data-number${whole} data-bind="${esc(o.path)}"`
      + ` value="${esc(numberText(value))}"${min}${ph}>`;
  } else {
    control = `<input type="${o.type ?? 'text'}" data-bind="${esc(o.path)}" value="${esc(value)}"${ph}>`;
  }
  return formField(o.label, control, o.full, o.toFill);
}

/**
 * A list bound to `path`; `options` are [value, text] pairs, the stored value
 * preselected. A stored value the list does not offer (an older or imported
 * match) gets an entry of its own showing it raw, so the list never pretends
 * to hold its first entry.
 */
export function boundSelect(match, label, path, options, full = false) {
  const value = getPath(match, path);
  const known = value === undefined || value === null || value === '' || options.some(([v]) => v === value);
  const items = (known ? options : [...options, [value, value]]).map(([v, text]) => `<option value="${esc(v)}" ${sel(v, value)}>${esc(text)}</option>`);
  return formField(label, `<select data-bind="${esc(path)}">${items.join('')}</select>`, full);
}

/** A hint box; `html` is fixed markup of the form, never a stored value. */
export function hintBox(html) {
  return `<div class="hint-box">${html}</div>`;
}
