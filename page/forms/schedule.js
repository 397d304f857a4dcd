// The day schedule of the announcement form: one row per slot (day, time,
// activity), kept in the match's schedule.slots. The form's handlers apply
// these edits to the current match, save it and show the form again.
import { esc } from '../utils.js';
import { LANG } from '../texts/language.js';
import { formatDate } from './format-date.js';
import { dateRangeList } from './match-days.js';
import { LIST_LIMITS } from '../store/match-check.js';

/** The columns of a slot row by the field they edit. */
export const SLOT_LABELS = { day: 'Tag', time: 'Uhrzeit', label: 'Aktivität' };

/** The slots of a match; an older match without a schedule has none. */
export function scheduleSlots(match) {
  return Array.isArray(match?.schedule?.slots) ? match.schedule.slots : [];
}

/** One row of the schedule table; the match's days are the days offered. */
export function scheduleRow(slot, index, match) {
  const day = slot?.day ?? '';
  const matchDays = dateRangeList(match?.matchDate, match?.matchEndDate);
  const options = [['Pre-Match', 'Pre-Match'], ...matchDays.map((d) => [d, formatDate(d)])];
  // A day no longer among the match days (the dates were changed) is kept and
  // shown as it is until the user picks another one.
  if (day && !options.some(([v]) => v === day)) {
    const shown = formatDate(day);
    options.push([day, shown === '—' ? day : shown]);
  }
  options.push(['', LANG === 'en' ? '— free —' : '— frei —']);
  const items = options.map(([v, text]) => `<option value="${esc(v)}"${v === day ? ' selected' : ''}>${esc(text)}</option>`);
  const placeholder = LANG === 'en'
    ? 'e.g. Sign-in, Squad 1 start, lunch, awards'
    : 'z.B. Standblatt-Ausgabe, Squad 1 Start, Pause, Siegerehrung';
  const i = Number(index);
  return `<tr data-slot-idx="${i}">`
    + `<td><select onchange="updateScheduleSlot(${i}, 'day', this.value)">${items.join('')}</select></td>`
    + `<td><input type="time" value="${esc(slot?.time)}" onchange="updateScheduleSlot(${i}, 'time', this.value)"></td>`
    + `<td><input type="text" value="${esc(slot?.label)}" placeholder="${esc(placeholder)}" onchange="updateScheduleSlot(${i}, 'label', this.value)"></td>`
    + `<td><button type="button" class="btn-icon-danger" title="Slot" onclick="removeScheduleSlot(${i})">×</button></td>`
    + '</tr>';
}

/**
 * Appends an empty slot on the match's first day; false when the schedule
 * holds as many slots as a match file may (so the file can be read back).
 */
export function addSlot(match) {
  if (!match.schedule || typeof match.schedule !== 'object') match.schedule = {};
  if (!Array.isArray(match.schedule.slots)) match.schedule.slots = [];
  if (match.schedule.slots.length >= LIST_LIMITS.slots) return false;
  match.schedule.slots.push({ day: match.matchDate || '', time: '', label: '' });
  return true;
}

/** Removes the slot at `index`; false when there is none. */
export function removeSlot(match, index) {
  const slots = scheduleSlots(match);
  if (!Number.isInteger(index) || index < 0 || index >= slots.length) return false;
  slots.splice(index, 1);
  return true;
}

/** Sets one field of the slot at `index`; false when there is none. */
export function setSlotField(match, index, field, value) {
  const slot = scheduleSlots(match)[index];
  if (!slot || typeof slot !== 'object') return false;
  slot[field] = value;
  return true;
}
