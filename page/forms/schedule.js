// The day schedule of the announcement form: one row per slot (day, time,
// activity), kept in the match's schedule.slots.
import { state } from '../model/index.js';
import { persistMatch } from '../store/object-store.js';
import { esc } from '../utils.js';
import { LANG } from '../texts/language.js';
import { formatDate } from './format-date.js';
import { dateRangeList } from './match-days.js';
import { renderAusschreibungForm } from './announcement-form.js';

/** The slots of a match; an older match without a schedule has none. */
export function scheduleSlots(match) {
  return Array.isArray(match?.schedule?.slots) ? match.schedule.slots : [];
}

/** One row of the schedule table. */
export function scheduleRow(slot, index) {
  const m = state.match;
  const day = slot?.day ?? '';
  const matchDays = dateRangeList(m?.matchDate, m?.matchEndDate);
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

export function addScheduleSlot() {
  const m = state.match;
  if (!m) return;
  if (!m.schedule || typeof m.schedule !== 'object') m.schedule = {};
  if (!Array.isArray(m.schedule.slots)) m.schedule.slots = [];
  m.schedule.slots.push({ day: m.matchDate || '', time: '', label: '' });
  persistMatch();
  renderAusschreibungForm();
}

export function removeScheduleSlot(index) {
  const slots = scheduleSlots(state.match);
  if (!Number.isInteger(index) || index < 0 || index >= slots.length) return;
  slots.splice(index, 1);
  persistMatch();
  renderAusschreibungForm();
}

export function updateScheduleSlot(index, field, value) {
  const slot = scheduleSlots(state.match)[index];
  if (!slot || typeof slot !== 'object') return;
  slot[field] = value;
  persistMatch();
}
