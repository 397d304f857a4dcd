// Checking a match read from a file before it may become the current match.
//
// A match file is the most dangerous input of the program: it comes from
// anywhere and replaces the current match whole. So the value is checked,
// normalised and completed here, on the freshly parsed object, and only a value
// that passed every step is handed back. A field that is present but of the
// wrong type refuses the whole file (the cause names the field); a field that
// is missing (or null where null means nothing) is completed from the defaults
// of a new match and a new stage, so the views never meet a hole.

import { uid } from '../model/ids.js';
import { newMatch } from '../model/match.js';
import { newStage } from '../model/stage.js';
import { migrateMatch } from '../model/migrate.js';
import { LANG } from '../texts/language.js';
import { isRecord, isPoint, listOf } from '../value-checks.js';

const isText = (v) => typeof v === 'string';
const isFiniteNumber = (v) => typeof v === 'number' && Number.isFinite(v);
const isScalar = (v) => isText(v) || isFiniteNumber(v);
const isTextOrNull = (v) => v === null || isText(v);
const isTextList = (v) => Array.isArray(v) && v.every(isText);
const isAbsent = (v) => v === undefined || v === null;
const isNames = (v) => isText(v) || isTextList(v);

// {key: [test, kind]} as the list the checks walk.
const fieldList = (fields) => Object.entries(fields).map(([key, [test, kind]]) => ({ key, test, kind }));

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

// Fields of the match beside the four that every view needs, with the test a
// present value must pass. Null is kept where the record allows it.
const MATCH_FIELDS = fieldList({
  discipline: [isText, 'ein Text'],
  organizingClub: [isText, 'ein Text'],
  clubLogoDataUrl: [isTextOrNull, 'ein Text oder null'],
  matchDate: [isText, 'ein Text'],
  matchEndDate: [isText, 'ein Text'],
  matchCity: [isText, 'ein Text'],
  locationId: [isTextOrNull, 'ein Text oder null'],
  rangeIds: [isTextList, 'eine Liste von Texten'],
  activeStageId: [isTextOrNull, 'ein Text oder null'],
  feeMain: [isScalar, 'eine Zahl'],
  feeJunior: [isScalar, 'eine Zahl'],
  feeAppeal: [isScalar, 'eine Zahl'],
  regOpen: [isText, 'ein Text'],
  regClose: [isText, 'ein Text'],
  payDeadline: [isText, 'ein Text'],
  participants: [isScalar, 'eine Zahl'],
  extraAccounts: [Array.isArray, 'eine Liste'],
  terms: [isText, 'ein Text'],
  safety: [isText, 'ein Text'],
  media: [isText, 'ein Text'],
  // A text is an older file's way of listing the names; the normalisation
  // splits it.
  divisions: [isNames, 'eine Liste von Texten'],
  categories: [isNames, 'eine Liste von Texten'],
  createdAt: [isText, 'ein Text'],
  updatedAt: [isText, 'ein Text'],
});

// Sub-records whose fields the forms read without checks: each field a text or
// a number.
const MATCH_RECORDS = ['bank', 'officials', 'contact', 'sanction'];

const STAGE_FIELDS = fieldList({
  id: [isText, 'ein Text'],
  number: [isFiniteNumber, 'eine Zahl'],
  name: [isText, 'ein Text'],
  designer: [isText, 'ein Text'],
  discipline: [isText, 'ein Text'],
  paperHits: [isFiniteNumber, 'eine Zahl'],
  ammoType: [isText, 'ein Text'],
  rangeId: [isTextOrNull, 'ein Text oder null'],
  createdAt: [isText, 'ein Text'],
  updatedAt: [isText, 'ein Text'],
});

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

// The longest text a match may hold in any field but the club logo's data
// address: far more than any name, note or set of terms needs (10,000
// characters are three printed pages), and short enough that every view and
// document lays it out at once. A longer text refuses the file, and a save,
// naming the field and this limit.
export const TEXT_LIMIT = 10_000;

function limitList(list, limit, where) {
  if (Array.isArray(list) && list.length > limit) refuse(`${where}: ${list.length} Einträge – höchstens ${limit} möglich`);
}

// Only these two kinds of image are drawn by the PDFs, and a data address is
// the only kind that never makes the page fetch anything.
const LOGO_ADDRESS = /^data:image\/(png|jpeg)[;,]/;

const POSITIONED_LISTS = ['targets', 'carriers', 'props', 'startPositions'];
const LINE_LISTS = ['walls', 'faultLines'];
const ELEMENT_LISTS = [...POSITIONED_LISTS, ...LINE_LISTS];

const hasPosition = (e) => isFiniteNumber(e.x) && isFiniteNumber(e.y);

// Every check below serves two callers. Reading a value (`fill`) completes an
// absent field from `defaults` (null counts as absent where null is not a value
// of its own) and normalises the value; the record keeps its own key order, as
// completed fields are appended. Checking a match about to be stored writes
// nothing and takes an absent field as fine, since reading it back would
// complete it: so a save is refused exactly when the reader would refuse what
// it wrote.
function completeFields(record, fields, defaults, where, fill) {
  for (const { key, test, kind } of fields) {
    const value = record[key];
    if (value === undefined || (value === null && !test(null))) {
      if (fill) record[key] = structuredClone(defaults[key]);
    } else if (!test(value)) {
      refuse(`${where}: "${key}" muss ${kind} sein`);
    }
  }
}

function completeSubRecord(record, key, defaults, where, fill) {
  const sub = record[key];
  if (isAbsent(sub)) {
    if (fill) record[key] = structuredClone(defaults[key]);
    return;
  }
  if (!isRecord(sub)) refuse(`${where}: "${key}" muss ein Datensatz sein`);
  for (const { field, scalar } of subRecordFields(key)) {
    if (isAbsent(sub[field])) {
      if (fill) sub[field] = structuredClone(defaults[key][field]);
    } else if (scalar && !isScalar(sub[field])) {
      refuse(`${where}: "${key}.${field}" muss ein Text oder eine Zahl sein`);
    }
  }
}

// The element fields the canvas, the rule check and the documents compute or
// print with: each may be absent, but a present value must pass its test, or
// a redraw would place a node at NaN or fail on a label it cannot turn into
// text.
const TURNED = { rotation: [isFiniteNumber, 'eine Zahl'] };
const HITS = { customHits: [isFiniteNumber, 'eine Zahl'] };
const ELEMENT_FIELDS = {
  targets: fieldList({ ...TURNED, ...HITS }),
  carriers: fieldList({ ...TURNED, railStart: [isPoint, 'ein Punkt mit x und y'], railEnd: [isPoint, 'ein Punkt mit x und y'] }),
  props: [],
  startPositions: fieldList({ label: [isScalar, 'ein Text'] }),
};
const SLOT_FIELDS = fieldList({ role: [isText, 'ein Text'], ...HITS });

// The checks of one record give the fault as text, or null; the caller names
// the place only when there is one, since every save walks every element.
function presentFault(record, fields) {
  for (const { key, test, kind } of fields) {
    const value = record[key];
    if (!isAbsent(value) && !test(value)) return `"${key}" muss ${kind} sein`;
  }
  return null;
}

// A missing motion is given one by the normalisation.
function motionFault(element) {
  const motion = element.motion;
  if (isAbsent(motion)) return null;
  if (!isRecord(motion) || !isText(motion.type)) return '"motion" muss ein Datensatz mit "type" sein';
  if (!isAbsent(motion.activatorTargetId) && !isText(motion.activatorTargetId)) return '"motion.activatorTargetId" muss ein Text sein';
  return null;
}

function idFault(record, fill) {
  if (isAbsent(record.id)) {
    if (fill) record.id = uid();
    return null;
  }
  return isText(record.id) ? null : '"id" muss ein Text sein';
}

function slotFault(slot, fill) {
  if (!isRecord(slot) || !isText(slot.type)) return '"type" muss ein Text sein';
  return idFault(slot, fill) ?? presentFault(slot, SLOT_FIELDS);
}

function elementFault(element, list, fill) {
  const fault = idFault(element, fill);
  if (fault) return fault;
  if (list === 'walls' || list === 'faultLines') {
    const points = element.points;
    return Array.isArray(points) && points.length >= 2 && points.every(isPoint)
      ? null : '"points" muss mindestens zwei Punkte mit x und y enthalten';
  }
  if (!hasPosition(element)) return '"x" und "y" müssen Zahlen sein';
  if (list === 'targets' || list === 'props') {
    if (!isText(element.type)) return '"type" muss ein Text sein';
  }
  if (list === 'carriers' && !isText(element.kind)) return '"kind" muss ein Text sein';
  if (list === 'targets' || list === 'carriers') {
    const motion = motionFault(element);
    if (motion) return motion;
  }
  return presentFault(element, ELEMENT_FIELDS[list]);
}

function checkElement(element, list, index, where, fill) {
  if (!isRecord(element)) refuse(`${where}, ${list} ${index + 1} ist kein Datensatz`);
  const fault = elementFault(element, list, fill);
  if (fault) refuse(`${where}, ${list} ${index + 1}: ${fault}`);
  if (list !== 'carriers') return;
  const slots = element.slots;
  if (isAbsent(slots)) {
    if (fill) element.slots = [];
    return;
  }
  if (!Array.isArray(slots)) refuse(`${where}, ${list} ${index + 1}: "slots" muss eine Liste sein`);
  for (let i = 0; i < slots.length; i++) {
    const slotFaultText = slotFault(slots[i], fill);
    if (slotFaultText) refuse(`${where}, ${list} ${index + 1}, Slot ${i + 1}: ${slotFaultText}`);
  }
}

// A stored match was normalised when it was read, so its element lists are
// lists; a value being read was normalised just before.
function checkStage(stage, index, defaults, fill) {
  const where = `Stage ${index + 1}`;
  completeFields(stage, STAGE_FIELDS, defaults, where, fill);
  completeSubRecord(stage, 'briefing', defaults, where, fill);
  if (isAbsent(stage.rangeFallback)) {
    if (fill) stage.rangeFallback = structuredClone(defaults.rangeFallback);
  } else if (!isRecord(stage.rangeFallback)) {
    refuse(`${where}: "rangeFallback" muss ein Datensatz sein`);
  }
  for (const list of ELEMENT_LISTS) {
    const elements = listOf(stage[list]);
    for (let i = 0; i < elements.length; i++) checkElement(elements[i], list, i, where, fill);
  }
}

// A schedule without a list of slots is rebuilt by the normalisation.
function checkSchedule(match, fill) {
  if (!isRecord(match.schedule) || !Array.isArray(match.schedule.slots)) return;
  match.schedule.slots.forEach((slot, i) => {
    if (!isRecord(slot)) refuse(`Ablauf, Eintrag ${i + 1} ist kein Datensatz`);
    for (const field of ['day', 'time', 'label']) {
      if (isAbsent(slot[field])) {
        if (fill) slot[field] = '';
      } else if (!isText(slot[field])) {
        refuse(`Ablauf, Eintrag ${i + 1}: "${field}" muss ein Text sein`);
      }
    }
  });
}

function checkExtraAccounts(match) {
  listOf(match.extraAccounts).forEach((account, i) => {
    if (!isRecord(account) || (account.type !== 'bank' && account.type !== 'paypal')) {
      refuse(`Weitere Konten, Eintrag ${i + 1}: "type" muss "bank" oder "paypal" sein`);
    }
    for (const [field, value] of Object.entries(account)) {
      if (!isAbsent(value) && !isScalar(value)) refuse(`Weitere Konten, Eintrag ${i + 1}: "${field}" muss ein Text sein`);
    }
  });
}

// The sub-records and fields every check compares with, for a match that is
// only checked: which fields exist does not depend on the discipline.
let shapes = null;
const defaultShapes = () => (shapes ??= { match: newMatch(), stage: newStage(1, 'handgun') });

// The fields of each sub-record, and whether a present value must be a text or
// a number (a record or list in the defaults is left as it is).
let subRecords = null;
function subRecordFields(key) {
  if (!subRecords) {
    const { match, stage } = defaultShapes();
    const fieldsOf = (record) => Object.entries(record).map(([field, value]) => ({ field, scalar: typeof value !== 'object' }));
    subRecords = Object.fromEntries(MATCH_RECORDS.map((k) => [k, fieldsOf(match[k])]));
    subRecords.briefing = fieldsOf(stage.briefing);
  }
  return subRecords[key];
}

function walkMatch(value, fill) {
  if (!isRecord(value)) refuse('Die Datei enthält kein Match');
  const missing = [
    ['id', isText(value.id) && value.id !== ''],
    ['name', isText(value.name)],
    ['level', isText(value.level)],
    ['stages', Array.isArray(value.stages)],
  ].filter(([, ok]) => !ok).map(([key]) => `"${key}"`);
  if (missing.length) refuse(`Die Datei enthält kein Match (es ${missing.length > 1 ? 'fehlen' : 'fehlt'} ${missing.join(', ')})`);
  value.stages.forEach((stage, i) => {
    if (!isRecord(stage)) refuse(`Stage ${i + 1} ist kein Datensatz`);
  });

  const defaults = fill ? newMatch({ discipline: isText(value.discipline) ? value.discipline : undefined }) : defaultShapes().match;
  completeFields(value, MATCH_FIELDS, defaults, 'Match', fill);
  for (const key of MATCH_RECORDS) completeSubRecord(value, key, defaults, 'Match', fill);
  if (fill) migrateMatch(value);
  checkSchedule(value, fill);
  checkExtraAccounts(value);

  if (fill && value.stages.length === 0) value.stages.push(newStage(1, value.discipline));
  value.stages.forEach((stage, i) => checkStage(stage, i, fill ? newStage(i + 1, value.discipline) : defaultShapes().stage, fill));
  if (fill && !value.stages.some((s) => s.id === value.activeStageId)) value.activeStageId = value.stages[0].id;
}

/**
 * Takes a parsed value as a match: refuses it (throws a `MatchFileError` with
 * the cause) unless it is a match record, normalises it in place like a stored
 * match, and completes every missing field. Gives the same object, now fit to
 * become the current match. Nothing outside the value is touched, so a refusal
 * part-way leaves the program as it was.
 */
export function checkMatchValue(value) {
  walkMatch(value, true);
  return value;
}

/**
 * Whether a match may be stored: null when the reader would take it back, else
 * the message for the user naming what cannot be stored. The match is only
 * read (one walk, nothing copied), so every save can afford it.
 */
export function checkStorable(match) {
  try {
    walkMatch(match, false);
    return null;
  } catch (e) {
    if (!(e instanceof MatchFileError)) throw e;
    return `${LANG === 'en' ? 'Not saved' : 'Nicht gespeichert'}: ${e.message}`;
  }
}

// Only the lists' lengths, on the value as parsed: the longest lists are
// refused before anything walks them. Whatever is no list here is left to
// `checkMatchValue`.
function checkListLimits(value) {
  if (!isRecord(value)) return;
  limitList(value.stages, LIST_LIMITS.stages, 'Stages');
  if (isRecord(value.schedule)) limitList(value.schedule.slots, LIST_LIMITS.slots, 'Ablauf');
  limitList(value.extraAccounts, LIST_LIMITS.extraAccounts, 'Weitere Konten');
  for (const key of ['divisions', 'categories']) limitList(value[key], LIST_LIMITS.names, `Match: "${key}"`);
  limitList(value.rangeIds, LIST_LIMITS.rangeIds, 'Match: "rangeIds"');
  (Array.isArray(value.stages) ? value.stages : []).forEach((stage, i) => {
    if (!isRecord(stage)) return;
    for (const list of ELEMENT_LISTS) {
      limitList(stage[list], LIST_LIMITS.elements, `Stage ${i + 1}, ${list}`);
      if (!Array.isArray(stage[list])) continue;
      stage[list].forEach((element, k) => {
        if (!isRecord(element)) return;
        const at = `Stage ${i + 1}, ${list} ${k + 1}`;
        if (list === 'carriers') limitList(element.slots, LIST_LIMITS.carrierSlots, `${at}: "slots"`);
        if (LINE_LISTS.includes(list)) limitList(element.points, LIST_LIMITS.points, `${at}: "points"`);
      });
    }
  });
}

/**
 * Takes the parsed value of a match file as the next current match. Besides
 * what `checkMatchValue` checks, a file may hold no list longer than
 * `LIST_LIMITS`, and a club logo that is no PNG or JPEG data address is
 * dropped (a web address would make the page fetch it). A match the page
 * stored itself is read without these two, so that it always opens again.
 */
export function checkMatchFile(value) {
  checkListLimits(value);
  const match = checkMatchValue(value);
  if (match.clubLogoDataUrl !== null && !LOGO_ADDRESS.test(match.clubLogoDataUrl)) match.clubLogoDataUrl = null;
  return match;
}
