// Brings a match of an older shape, read back from the object store or from a
// match file, into the current shape. The record carries no version, so each
// older shape is recognised by its fields. Changes the record in place, leaves
// a current record as it is, and gives the same result when run again.
//
// A stage, target or carrier that is not a record cannot be brought into shape:
// the normalisation stops there with an error naming the entry, so that such a
// match never becomes the current match (nothing has been saved; the caller
// reports the failure). Entries before it are already normalised.

import { newMotion } from './stage.js';
import { isRecord } from '../value-checks.js';

const ELEMENT_LISTS = ['carriers', 'walls', 'faultLines', 'startPositions', 'props', 'targets'];

// Old schedule fields, in the order their slots are made.
const OLD_SCHEDULE_FIELDS = [
  ['signin', (text) => `Standblatt: ${text}`],
  ['am', (text) => `Vormittag: ${text}`],
  ['pm', (text) => `Nachmittag: ${text}`],
  ['pre', (text) => text],
  ['food', (text) => `Verpflegung: ${text}`],
];

function mustBeRecord(value, where) {
  if (!isRecord(value)) throw new TypeError(`${where} ist kein Datensatz`);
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
  for (const [field, label] of OLD_SCHEDULE_FIELDS) {
    const text = isRecord(old) ? oldFieldText(old[field]) : '';
    if (text === '') continue;
    slots.push({ day: field === 'pre' ? 'Pre-Match' : day, time: '', label: label(text) });
  }
  return { slots };
}

function migrateStage(stage, where) {
  mustBeRecord(stage, where);
  for (const list of ELEMENT_LISTS) {
    if (!Array.isArray(stage[list])) stage[list] = [];
  }
  stage.targets.forEach((target, i) => {
    mustBeRecord(target, `${where}, targets ${i + 1}`);
    if (target.motion == null) target.motion = newMotion();
    if (typeof target.topHeightM !== 'number' || !Number.isFinite(target.topHeightM)) target.topHeightM = 1.4;
  });
  stage.carriers.forEach((carrier, i) => {
    mustBeRecord(carrier, `${where}, carriers ${i + 1}`);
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
