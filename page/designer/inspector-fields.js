// Markup pieces of the inspector's panes. Every value goes through esc; an
// element's id reaches the handlers (inspector-commit.js and the mutators) in
// an escaped `data-id`, never as script text. Fields commit on change
// (leaving the field, Enter, choosing an option), not while typing.

import { esc, sel } from '../utils.js';
import { oneDecimal } from './inspector-numbers.js';

/** A field with its label above it and an optional hint below. */
export function field(label, control, hint = '') {
  return `<div class="insp-field"><label>${esc(label)}</label>${control}`
    + `${hint ? `<div class="insp-hint">${esc(hint)}</div>` : ''}</div>`;
}

/** Two fields side by side. */
export const pair = (a, b) => `<div class="insp-row">${a}${b}</div>`;

/** A section heading, with optional markup after it (a badge). */
export const heading = (title, after = '') => `<h4 class="insp-title">${esc(title)}${after}</h4>`;

/** A disabled field showing a value. */
export const shownValue = (value, extraClass = '') => `<input type="text" class="${extraClass}" value="${esc(value)}" disabled>`;

/**
 * A number field for `mutator` (a page function called by its global name in
 * the handler) writing `fieldName` of the element `id`; without an id the
 * mutator takes (field, value). The arrow keys step it by `step`.
 * @param {{id?: string, value: string|number, step?: number, min?: number, max?: number,
 *          mutator: string, fieldName: string, whole?: boolean}} o
 */
export function numberInput(o) {
  const attrs = [
    o.id === undefined ? '' : ` data-id="${esc(o.id)}"`,
    ` data-step="${esc(o.step ?? 1)}"`,
    o.min === undefined ? '' : ` data-min="${esc(o.min)}"`,
    o.max === undefined ? '' : ` data-max="${esc(o.max)}"`,
  ].join('');
  return `<input type="text" inputmode="decimal" class="num" value="${esc(o.value)}"${attrs}`
    + ` onkeydown="stepNumberField(event)"`
    + ` onchange="commitNumberField(this, ${o.mutator}, '${o.fieldName}'${o.whole ? ', true' : ''})">`;
}

/** A position field (one decimal, step 0.5) of an element. */
export function positionInput(id, element, axis, mutator) {
  return numberInput({ id, value: oneDecimal(element[axis]), step: 0.5, mutator, fieldName: axis });
}

/**
 * A required-hits field, 1 to 9: of a stand-alone target, or with `slotIndex`
 * of a carrier's slot (`id` then the carrier's).
 */
export function hitsInput(id, hits, slotIndex) {
  const slot = slotIndex === undefined ? '' : ` data-slot="${esc(slotIndex)}"`;
  return `<input type="text" inputmode="numeric" class="num" value="${esc(hits)}" data-id="${esc(id)}"${slot}`
    + ' data-step="1" data-min="1" data-max="9" onkeydown="stepNumberField(event)" onchange="commitHitsField(this)">';
}

/** A selection list of [value, text] pairs with `current` selected (exact comparison). */
export function selectList(options, current, attrs) {
  const items = options.map(([value, label]) => `<option value="${esc(value)}" ${sel(value, current)}>${esc(label)}</option>`);
  return `<select ${attrs}>${items.join('')}</select>`;
}

/** A button whose handler is fixed script text; the element's id goes into `data-id`. */
export function button(label, onclick, { id, cls = 'btn-ghost', title } = {}) {
  return `<button type="button" class="${cls}"${id === undefined ? '' : ` data-id="${esc(id)}"`}`
    + `${title ? ` title="${esc(title)}"` : ''} onclick="${onclick}">${esc(label)}</button>`;
}
