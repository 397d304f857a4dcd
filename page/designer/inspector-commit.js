// The handlers of the inspector's number fields: reading what was typed and
// handing it to a mutator, and stepping a field with the arrow keys. The
// panes' markup (inspector-fields.js) names them in its event attributes.

import { parseDecimal } from '../decimal-numbers.js';
import { readHits } from './inspector-numbers.js';
import { updateTarget, updateCarrierSlotHits } from './mutators.js';

/**
 * Commits a number field: its text read as a decimal number (a whole number
 * with `whole`) goes to the mutator. Text that is no number is not stored: the
 * field shows its last value again.
 */
export function commitNumberField(input, mutator, fieldName, whole = false) {
  const n = parseDecimal(input.value);
  if (Number.isNaN(n)) {
    input.value = input.defaultValue;
    return;
  }
  input.defaultValue = input.value;
  const value = whole ? Math.trunc(n) : n;
  if (input.dataset.id === undefined) mutator(fieldName, value);
  else mutator(input.dataset.id, fieldName, value);
}

/** Commits a required-hits field; the field keeps the typed text until the next render. */
export function commitHitsField(input) {
  const hits = readHits(input.value);
  if (input.dataset.slot === undefined) updateTarget(input.dataset.id, 'customHits', hits);
  else updateCarrierSlotHits(input.dataset.id, Number(input.dataset.slot), hits);
}

/** Arrow up and down step a number field by its step, within its limits, and commit it. */
export function stepNumberField(event) {
  if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
  const input = event.target;
  const step = Number(input.dataset.step) || 1;
  const typed = parseDecimal(input.value);
  const from = Number.isNaN(typed) ? parseDecimal(input.defaultValue) : typed;
  if (Number.isNaN(from)) return;
  event.preventDefault();
  // Rounded to millionths, so that 0.1 + 0.2 shows as 0.3.
  let next = Math.round((from + (event.key === 'ArrowUp' ? step : -step)) * 1e6) / 1e6;
  if (input.dataset.min !== undefined) next = Math.max(Number(input.dataset.min), next);
  if (input.dataset.max !== undefined) next = Math.min(Number(input.dataset.max), next);
  input.value = String(next);
  input.dispatchEvent(new Event('change', { bubbles: true }));
}
