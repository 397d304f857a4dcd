// Checking a match read from a file before it may become the current match.
//
// A match file is the most dangerous input of the program: it comes from
// anywhere and replaces the current match whole. So the value is checked,
// normalised and completed here, on the freshly parsed object, and only a value
// that passed every step is handed back. A field that is present but of the
// wrong type refuses the whole file (the cause names the field), and so does
// any value anywhere, in a field the program knows or not, that no match may
// hold (`match-values.js`); a field that is missing (or null where null means
// nothing) is completed from the defaults of a new match and a new stage, so
// the views never meet a hole.

import { uid } from '../model/ids.js';
import { newMatch } from '../model/match.js';
import { newStage } from '../model/stage.js';
import { migrateMatch } from '../model/migrate.js';
import { LANG } from '../texts/language.js';
import { isRecord, isPoint } from '../value-checks.js';
import { TEXT_LIMIT, keyFault, forgetWalkedValues } from './match-values.js';
import {
  LABEL, fieldFault, faultText, fieldsFault, takesNull, MATCH_FIELDS, MATCH_RECORDS, STAGE_FIELDS, ELEMENT_LISTS, STAGE, ELEMENTS,
  CARRIER_SLOT, SCHEDULE_SLOT, SCHEDULE, matchKind, recordDefaults,
} from './match-fields.js';

export { TEXT_LIMIT };

const isText = (v) => typeof v === 'string';
const isAbsent = (v) => v === undefined || v === null;

/** The cause of a refused match file, shown after "Fehler: ". */
export class MatchFileError extends Error {
  constructor(message) {
    super(message);
    this.name = 'MatchFileError';
  }
}

const refuse = (message) => {
  throw new MatchFileError(message);
};

// The longest lists a match file may hold: far more than any match needs (a
// real match has a few dozen stages of a few dozen elements, a few dozen
// schedule slots and a handful of accounts), and few enough that every view
// shows them at once (the announcement form lays out 100 slots and 20
// accounts in about a tenth of a second). A longer list refuses the file,
// naming its limit.
export const LIST_LIMITS = {
  stages: 100,
  slots: 100,
  extraAccounts: 20,
  names: 50, // divisions, categories
  rangeIds: 100,
  elements: 500, // each element list of a stage
  carrierSlots: 50,
  points: 1000, // of a wall or fault line
};

// Only when a file is read; a match the page stored itself is read whatever
// its lists, so that it always opens again.
let limiting = false;

// Whether a list is longer than a file may hold it.
const overLimit = (list, limit) => limiting && Array.isArray(list) && list.length > limit;
const refuseLength = (list, limit, where) => refuse(`${where}: ${list.length} Einträge – höchstens ${limit} möglich`);

function limitList(list, limit, where) {
  if (overLimit(list, limit)) refuseLength(list, limit, where);
}

// Only these two kinds of image are drawn by the PDFs, and a data address is
// the only kind that never makes the page fetch anything.
const LOGO_ADDRESS = /^data:image\/(png|jpeg)[;,]/;

// ---------------------------------------------------------------------------
// The walk. It only reads: a match being read is checked whole before the
// normalisation and the completion change anything, and a match about to be
// stored is checked the same way, so a save is refused exactly when the reader
// would refuse what it wrote.

// The records the walk is inside of.
const holders = [];

const isLine = (list) => list === 'walls' || list === 'faultLines';

// What the element's other fields are read by: its position, type or kind,
// a motion with a type, and a line's points.
function shapeFault(element, list) {
  if (isLine(list)) {
    const points = element.points;
    return Array.isArray(points) && points.length >= 2 && points.every(isPoint)
      ? null : '"points" muss mindestens zwei Punkte mit x und y enthalten';
  }
  if (!(Number.isFinite(element.x) && Number.isFinite(element.y))) return '"x" und "y" müssen Zahlen sein';
  if ((list === 'targets' || list === 'props') && !isText(element.type)) return '"type" muss ein Text sein';
  if (list === 'carriers' && !isText(element.kind)) return '"kind" muss ein Text sein';
  if (list === 'targets' || list === 'carriers') {
    const motion = element.motion;
    if (!isAbsent(motion) && !(isRecord(motion) && isText(motion.type))) return '"motion" muss ein Datensatz mit "type" sein';
  }
  return null;
}

function slotFault(slot) {
  if (!isRecord(slot) || !isText(slot.type)) return '"type" muss ein Text sein';
  return fieldsFault(slot, CARRIER_SLOT, holders);
}

// The lists inside an element, with the longest a file may hold.
const LINE_PART = { key: 'points', limit: LIST_LIMITS.points };
const ELEMENT_PARTS = { carriers: { key: 'slots', limit: LIST_LIMITS.carrierSlots }, walls: LINE_PART, faultLines: LINE_PART };

// Where an element is, named only when it is refused: every save walks every element.
const elementPlace = (stageWhere, list, index) => `${stageWhere}, ${list} ${index + 1}`;

function checkElement(element, list, index, stageWhere) {
  if (!isRecord(element)) refuse(`${elementPlace(stageWhere, list, index)} ist kein Datensatz`);
  const part = ELEMENT_PARTS[list];
  if (part !== undefined && overLimit(element[part.key], part.limit)) {
    refuseLength(element[part.key], part.limit, `${elementPlace(stageWhere, list, index)}: "${part.key}"`);
  }
  const fault = shapeFault(element, list) ?? fieldsFault(element, ELEMENTS[list], holders);
  if (fault !== null) refuse(`${elementPlace(stageWhere, list, index)}: ${faultText(fault)}`);
  if (list !== 'carriers' || isAbsent(element.slots)) return;
  holders.push(element);
  for (let i = 0; i < element.slots.length; i++) {
    const slot = slotFault(element.slots[i]);
    if (slot !== null) refuse(`${elementPlace(stageWhere, list, index)}, Slot ${i + 1}: ${faultText(slot)}`);
  }
  holders.pop();
}

function checkStage(stage, index) {
  const where = `Stage ${index + 1}`;
  if (!isRecord(stage)) refuse(`${where} ist kein Datensatz`);
  const fault = fieldsFault(stage, STAGE, holders);
  if (fault !== null) refuse(`${where}: ${faultText(fault)}`);
  holders.push(stage);
  for (const list of ELEMENT_LISTS) {
    const elements = stage[list];
    if (isAbsent(elements)) continue;
    if (overLimit(elements, LIST_LIMITS.elements)) refuseLength(elements, LIST_LIMITS.elements, `${where}, ${list}`);
    for (let i = 0; i < elements.length; i++) checkElement(elements[i], list, i, where);
  }
  holders.pop();
}

// A schedule without a list of slots is made from its old fields by the
// normalisation.
function checkSchedule(schedule) {
  if (!isRecord(schedule)) refuse('Match: "schedule" muss ein Datensatz sein');
  const fault = fieldsFault(schedule, SCHEDULE, holders);
  if (fault !== null) refuse(`Ablauf: ${faultText(fault)}`);
  if (isAbsent(schedule.slots)) return;
  holders.push(schedule);
  schedule.slots.forEach((slot, i) => {
    if (!isRecord(slot)) refuse(`Ablauf, Eintrag ${i + 1} ist kein Datensatz`);
    const slotFault = fieldsFault(slot, SCHEDULE_SLOT, holders);
    if (slotFault !== null) refuse(`Ablauf, Eintrag ${i + 1}: ${faultText(slotFault)}`);
  });
  holders.pop();
}

// Every field of an account is a text or a number; the form shows each.
function checkExtraAccounts(accounts) {
  accounts.forEach((account, i) => {
    if (!isRecord(account) || (account.type !== 'bank' && account.type !== 'paypal')) {
      refuse(`Weitere Konten, Eintrag ${i + 1}: "type" muss "bank" oder "paypal" sein`);
    }
    for (const [field, value] of Object.entries(account)) {
      const fault = fieldFault(field, keyFault(field) ?? (isAbsent(value) ? null : LABEL(value)));
      if (fault !== null) refuse(`Weitere Konten, Eintrag ${i + 1}: ${faultText(fault)}`);
    }
  });
}

// The lists of the match itself, by their lengths, before anything walks them.
function limitMatchLists(match) {
  limitList(match.stages, LIST_LIMITS.stages, 'Stages');
  if (isRecord(match.schedule)) limitList(match.schedule.slots, LIST_LIMITS.slots, 'Ablauf');
  limitList(match.extraAccounts, LIST_LIMITS.extraAccounts, 'Weitere Konten');
  for (const key of ['divisions', 'categories']) limitList(match[key], LIST_LIMITS.names, `Match: "${key}"`);
  limitList(match.rangeIds, LIST_LIMITS.rangeIds, 'Match: "rangeIds"');
}

function checkMatch(value, limits) {
  if (!isRecord(value)) refuse('Die Datei enthält kein Match');
  const missing = [
    ['id', isText(value.id) && value.id !== ''],
    ['name', isText(value.name)],
    ['level', isText(value.level)],
    ['stages', Array.isArray(value.stages)],
  ].filter(([, ok]) => !ok).map(([key]) => `"${key}"`);
  if (missing.length) refuse(`Die Datei enthält kein Match (es ${missing.length > 1 ? 'fehlen' : 'fehlt'} ${missing.join(', ')})`);

  limiting = limits;
  try {
    limitMatchLists(value);
    const fault = fieldsFault(value, matchKind(), holders);
    if (fault !== null) refuse(`Match: ${faultText(fault)}`);
    holders.push(value);
    if (!isAbsent(value.schedule)) checkSchedule(value.schedule);
    if (Array.isArray(value.extraAccounts)) checkExtraAccounts(value.extraAccounts);
    for (let i = 0; i < value.stages.length; i++) checkStage(value.stages[i], i);
  } finally {
    // A refusal leaves the walk part-way; nothing of this match is kept.
    holders.length = 0;
    forgetWalkedValues();
  }
}

// ---------------------------------------------------------------------------
// The completion of a checked match: every absent field (null counts as absent
// where it is not a value of its own) is given the default of a new match or
// stage. The record keeps its own key order, as completed fields are appended.

function completeFields(record, { keys, rules }, defaults) {
  for (let i = 0; i < keys.length; i++) {
    const value = record[keys[i]];
    if (value === undefined || (value === null && !takesNull(rules[i]))) record[keys[i]] = structuredClone(defaults()[keys[i]]);
  }
}

// The sub-records hold the same defaults in every new match and stage.
function completeSubRecord(record, key) {
  const defaults = recordDefaults()[key];
  if (isAbsent(record[key])) {
    record[key] = structuredClone(defaults);
    return;
  }
  for (const field in defaults) {
    if (isAbsent(record[key][field])) record[key][field] = defaults[field];
  }
}

// The defaults of a new match or stage, made only when a field is missing.
function once(make) {
  let defaults;
  return () => (defaults ??= make());
}

function completeElements(stage) {
  for (const list of ELEMENT_LISTS) {
    for (const element of stage[list]) {
      if (isAbsent(element.id)) element.id = uid();
      if (list !== 'carriers') continue;
      if (isAbsent(element.slots)) element.slots = [];
      for (const slot of element.slots) {
        if (isAbsent(slot.id)) slot.id = uid();
      }
    }
  }
}

function completeStage(stage, index, discipline) {
  const defaults = once(() => newStage(index + 1, discipline));
  completeFields(stage, STAGE_FIELDS, defaults);
  completeSubRecord(stage, 'briefing');
  if (isAbsent(stage.rangeFallback)) stage.rangeFallback = defaults().rangeFallback;
  completeElements(stage);
}

function completeMatch(match) {
  completeFields(match, MATCH_FIELDS, once(() => newMatch({ discipline: isText(match.discipline) ? match.discipline : undefined })));
  for (const key of MATCH_RECORDS) completeSubRecord(match, key);
  migrateMatch(match);
  for (const slot of match.schedule.slots) {
    for (const field of SCHEDULE_SLOT.keys) {
      if (isAbsent(slot[field])) slot[field] = '';
    }
  }
  if (match.stages.length === 0) match.stages.push(newStage(1, match.discipline));
  match.stages.forEach((stage, i) => completeStage(stage, i, match.discipline));
  if (!match.stages.some((s) => s.id === match.activeStageId)) match.activeStageId = match.stages[0].id;
}

/**
 * Takes a parsed value as a match: refuses it (throws a `MatchFileError` with
 * the cause) unless it is a match record, normalises it in place like a stored
 * match, and completes every missing field. Gives the same object, now fit to
 * become the current match. Nothing outside the value is touched, and a
 * refused value is left as it was.
 */
export function checkMatchValue(value) {
  checkMatch(value, false);
  completeMatch(value);
  return value;
}

/**
 * Whether a match may be stored: null when the reader would take it back, else
 * the message for the user naming what cannot be stored. The match is only
 * read (one walk, nothing copied), so every save can afford it.
 */
export function checkStorable(match) {
  try {
    checkMatch(match, false);
    return null;
  } catch (e) {
    if (!(e instanceof MatchFileError)) throw e;
    return `${LANG === 'en' ? 'Not saved' : 'Nicht gespeichert'}: ${e.message}`;
  }
}

/**
 * Takes the parsed value of a match file as the next current match. Besides
 * what `checkMatchValue` checks, a file may hold no list longer than
 * `LIST_LIMITS`, and a club logo that is no PNG or JPEG data address is
 * dropped (a web address would make the page fetch it). A match the page
 * stored itself is read without these two, so that it always opens again.
 */
export function checkMatchFile(value) {
  checkMatch(value, true);
  completeMatch(value);
  if (value.clubLogoDataUrl !== null && !LOGO_ADDRESS.test(value.clubLogoDataUrl)) value.clubLogoDataUrl = null;
  return value;
}
