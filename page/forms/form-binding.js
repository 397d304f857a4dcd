// What the three match forms share: fields bound to the current match by a
// dotted path, the "Speichern" button and the hint shown without a match.
// A committed change is written straight into state.match and the whole match
// saved; there is no cancel and no separate save step.
import { state } from '../model/state.js';
import { persistMatch, saveFailureText } from '../store/object-store.js';
import { refreshShell } from '../views.js';
import { toast } from '../messages.js';
import { parseDecimal } from '../decimal-numbers.js';
import { TEXT_LIMIT } from '../store/match-check.js';
import { textOf } from '../utils.js';

/**
 * Why a typed text may not go into the match, or null. A match holds no text
 * longer than `TEXT_LIMIT`: a longer one would refuse every save, so it is
 * refused as it is typed, whole, and never cut.
 */
export function textProblem(text) {
  return typeof text === 'string' && text.length > TEXT_LIMIT ? `höchstens ${TEXT_LIMIT} Zeichen` : null;
}

/** The message for an entry that was not taken: the field, why, and what became of the entry. */
export function refusalMessage(label, problem, outcome = 'nicht gespeichert') {
  return `${label ? `${label}: ` : ''}${problem} – ${outcome}`;
}

/**
 * What a committed field holds: `{ value }` to store, or `{ problem }` saying
 * why nothing may be stored. A number field (marked `data-number`) reads its
 * text as a decimal number, with a comma or a point; emptied it stores 0. Text
 * that is no number, a fraction in a count (marked `data-whole`; "8,0" is the
 * whole number 8), or a number below the field's `data-min` is refused, so the
 * stored value stays; "-0" is 0, which would otherwise print as "-0,00 €".
 * Every other field gives its text unchanged, unless it is longer than a match
 * may hold.
 */
export function readFieldValue(field) {
  if (field.dataset?.number === undefined) {
    const problem = textProblem(field.value);
    return problem ? { problem } : { value: field.value };
  }
  if (field.value.trim() === '') return { value: 0 };
  const n = parseDecimal(field.value);
  if (Number.isNaN(n)) return { problem: 'keine Zahl' };
  if (field.dataset.whole !== undefined && !Number.isInteger(n)) return { problem: 'keine ganze Zahl' };
  const min = field.dataset.min === undefined ? Number.NaN : Number(field.dataset.min);
  if (n < min) return { problem: `mindestens ${min}` };
  return { value: n === 0 ? 0 : n };
}

/** The text a number field shows for a stored value: nothing for 0, so an emptied field and a zero look alike. */
export function numberText(value) {
  return Number(value) ? String(value) : '';
}

// A refused value is not left in the field as if it counted: the field shows
// the stored value again, as the inspector's fields do, and the message names
// the field and why its entry was not taken.
function refuse(field, stored, problem) {
  field.value = field.dataset.number === undefined ? textOf(stored) : numberText(stored);
  const label = field.closest('.form-field')?.querySelector('label')?.textContent ?? '';
  toast(refusalMessage(label, problem), 'error');
}

/**
 * Stores `value` under a dotted path of `record`. A missing or empty record on
 * the way ("officials" absent in an older match) becomes an empty record first;
 * so does a plain value sitting where a record belongs, which could not hold the
 * field at all.
 */
export function setPath(record, path, value) {
  const parts = path.split('.');
  let at = record;
  for (const part of parts.slice(0, -1)) {
    if (at[part] === null || typeof at[part] !== 'object') at[part] = {};
    at = at[part];
  }
  at[parts[parts.length - 1]] = value;
}

/** Dotted-path read with the same walk; undefined when a step is missing. */
export function getPath(record, path) {
  let at = record;
  for (const part of path.split('.')) {
    if (at === null || typeof at !== 'object') return undefined;
    at = at[part];
  }
  return at;
}

/**
 * Connects every field with `data-bind` inside the container to the current
 * match. `afterChange(path)` runs after a change was stored, for a form that
 * must react to one of its fields.
 */
export function bindForm(containerId, afterChange) {
  const container = document.getElementById(containerId);
  if (!container) return;
  for (const field of container.querySelectorAll('[data-bind]')) {
    field.addEventListener('change', () => {
      const match = state.match;
      if (!match) return;
      const path = field.dataset.bind;
      const { value, problem } = readFieldValue(field);
      if (problem) {
        refuse(field, getPath(match, path), problem);
        return;
      }
      setPath(match, path, value);
      match.updatedAt = new Date().toISOString();
      persistMatch();
      refreshShell();
      if (afterChange) afterChange(path);
    });
  }
}

/** The "Speichern" button of the form views: every change is saved already, so this saves once more. */
export async function saveCurrentForm() {
  if (!state.match) {
    toast('Kein Match', 'error');
    return;
  }
  if (await persistMatch()) toast('Gespeichert ✓');
  else toast(saveFailureText(), 'error');
}

/** Shown in place of a form (and of the designer) while no match is loaded. */
export function noMatchMessage() {
  return '<div class="no-match-hint"><b>Kein Match geladen.</b><br>'
    + 'Klicken Sie auf "+ Neues Match" im linken Menü, um zu starten.</div>';
}
