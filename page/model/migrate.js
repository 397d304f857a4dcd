// Brings a match of an older shape, read back from the object store or from a
// match file, into the current shape. The record carries no version, so each
// older shape is recognised by its fields. Changes the record in place, leaves
// a current record as it is, and gives the same result when run again. It runs
// on what the match reader has checked, so a field that is present only
// changes its shape here (a text of names becomes a list); an absent one (or
// null) is given its value.
//
// A stage, target or carrier that is not a record cannot be brought into shape:
// the normalisation stops there with an error naming the entry, so that such a
// match never becomes the current match (nothing has been saved; the caller
// reports the failure). Entries before it are already normalised.

import { newMotion } from './stage.js';
import { isRecord, listOf } from '../value-checks.js';

const ELEMENT_LISTS = ['carriers', 'walls', 'faultLines', 'startPositions', 'props', 'targets'];

/** Old schedule fields, in the order their slots are made, with the text put before each in its slot's label. */
export const OLD_SCHEDULE_FIELDS = [
  ['signin', 'Standblatt: '],
  ['am', 'Vormittag: '],
  ['pm', 'Nachmittag: '],
  ['pre', ''],
  ['food', 'Verpflegung: '],
];

// `where` names the stage; `list` and `index` the entry of one of its lists.
// The name is made only for a value that is no record: every save's reading
// passes every element.
function mustBeRecord(value, where, list, index) {
  if (!isRecord(value)) throw new TypeError(`${list ? `${where}, ${list} ${index + 1}` : where} ist kein Datensatz`);
}

// "Open, Standard;Production" → the names. Only the white space after a
// separator goes; a blank before one stays with its name.
function namesList(value) {
  if (typeof value === 'string') return value.split(/[,;]\s*/).filter((piece) => piece !== '');
  return Array.isArray(value) ? value : [];
}

function oldFieldText(value) {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

function scheduleFromOldFields(old, matchDate) {
  const day = typeof matchDate === 'string' ? matchDate : '';
  const slots = [];
  for (const [field, before] of OLD_SCHEDULE_FIELDS) {
    const text = isRecord(old) ? oldFieldText(old[field]) : '';
    if (text === '') continue;
    slots.push({ day: field === 'pre' ? 'Pre-Match' : day, time: '', label: before + text });
  }
  return { slots };
}

function migrateStage(stage, where) {
  mustBeRecord(stage, where);
  for (const list of ELEMENT_LISTS) {
    if (stage[list] == null) stage[list] = [];
  }
  listOf(stage.targets).forEach((target, i) => {
    mustBeRecord(target, where, 'targets', i);
    if (target.motion == null) target.motion = newMotion();
    if (target.topHeightM == null) target.topHeightM = 1.4;
  });
  listOf(stage.carriers).forEach((carrier, i) => {
    mustBeRecord(carrier, where, 'carriers', i);
    if (carrier.motion == null) carrier.motion = newMotion();
  });
  // The range lookup reads `rangeFallback` first; the legacy `range` stays.
  if (stage.rangeFallback == null && isRecord(stage.range)) {
    stage.rangeFallback = { wide: stage.range.wide, long: stage.range.long };
  }
}

/**
 * Normalises a stored match in place; gives nothing. Throws a TypeError when a
 * stage, target or carrier is not a record.
 */
export function migrateMatch(m) {
  if (!isRecord(m)) return;

  m.divisions = namesList(m.divisions);
  m.categories = namesList(m.categories);
  // "Regional" was renamed "Overall"; only the exact old name is replaced.
  m.categories.forEach((name, i) => {
    if (name === 'Regional') m.categories[i] = 'Overall';
  });

  if (!Object.hasOwn(m, 'clubLogoDataUrl')) m.clubLogoDataUrl = null;

  if (!isRecord(m.schedule) || !Array.isArray(m.schedule.slots)) {
    m.schedule = scheduleFromOldFields(m.schedule, m.matchDate);
  }

  if (Array.isArray(m.stages)) m.stages.forEach((stage, i) => migrateStage(stage, `Stage ${i + 1}`));
}
