// The fields the program reads of each kind of record a match holds, and what
// each must be when it is present: the views, the rule check and the documents
// compute with them or print them without further checks. A field of a record
// that its kind does not name is walked whole (`match-values.js`).

import { newMatch } from '../model/match.js';
import { newStage } from '../model/stage.js';
import { OLD_SCHEDULE_FIELDS } from '../model/migrate.js';
import { isRecord, isPoint } from '../value-checks.js';
import { TEXT_LIMIT, textFault, numberFault, keyFault, fieldStep, unknownFault } from './match-values.js';

const isText = (v) => typeof v === 'string';

// A rule takes a field's value (never undefined or null: both count as absent,
// and null is kept where the record allows it) and the records the value sits
// in, and gives null or the fault. A fault is its text, or `{ path, fault }`
// for one inside the value: the steps to the faulty value (".motion.type",
// ".points[2].z") and its text.

const TEXT = (v) => (isText(v) ? textFault(v) : 'muss ein Text sein');
const NUMBER = (v) => (typeof v === 'number' ? numberFault(v) : 'muss eine Zahl sein');
const TEXT_OR_NULL = (v) => (isText(v) ? textFault(v) : 'muss ein Text oder null sein');
const TRUTH = (v) => (typeof v === 'boolean' ? null : 'muss true oder false sein');
const LIST = (v) => (Array.isArray(v) ? null : 'muss eine Liste sein');
// The club logo's data address is as long as its picture.
const LOGO = (v) => (isText(v) ? null : 'muss ein Text oder null sein');
// A field whose value the walk checks on its own, after the record's fields.
const APART = () => null;
// A text or a number where either prints alike: a fee or count that an older
// file holds as text, a start position's label, a field of the match's bank,
// officials, contact and sanction records, an extra account's field.
const either = (kind, limit = TEXT_LIMIT) => (v) => {
  if (isText(v)) return textFault(v, limit);
  return typeof v === 'number' ? numberFault(v) : `muss ${kind} sein`;
};
const AMOUNT = either('eine Zahl');
export const LABEL = either('ein Text');
const SCALAR = either('ein Text oder eine Zahl');

/** The fault of the field `key` of a record, given the fault of its value; null for none. */
export function fieldFault(key, fault) {
  if (fault === null) return null;
  const step = fieldStep(key);
  return isText(fault) ? { path: step, fault } : { path: step + fault.path, fault: fault.fault };
}

const entryFault = (index, fault) => (isText(fault) ? { path: `[${index}]`, fault } : { path: `[${index}]${fault.path}`, fault: fault.fault });

/** The fault as the cause names it: `"motion.type" muss ein Text sein`. */
export const faultText = (fault) => (isText(fault) ? fault : `"${fault.path.slice(1)}" ${fault.fault}`);

function TEXT_LIST(v) {
  if (!Array.isArray(v)) return 'muss eine Liste von Texten sein';
  for (let i = 0; i < v.length; i++) {
    if (!isText(v[i])) return 'muss eine Liste von Texten sein';
    const fault = textFault(v[i]);
    if (fault !== null) return entryFault(i, fault);
  }
  return null;
}
// A text is an older file's way of listing the names; the normalisation splits it.
const NAMES = (v) => (isText(v) ? textFault(v) : TEXT_LIST(v));

/**
 * A kind of record: the rules of the fields the program reads, in the order
 * the program writes them.
 */
function kind(fields) {
  const keys = Object.keys(fields);
  return { keys, rules: keys.map((key) => fields[key]), indexOf: new Map(keys.map((key, i) => [key, i])) };
}

/**
 * The first fault of `record`'s fields, or null: of those `recordKind` names
 * by their rules, of every other one whole. `holders` are the records it sits
 * in (a value that holds one of them holds itself). The fields are taken in
 * the record's own order, the fastest to walk; as a kind lists its fields in
 * the order the program writes them, each is found at the kind's next place.
 */
export function fieldsFault(record, recordKind, holders) {
  holders.push(record);
  const { keys, rules, indexOf } = recordKind;
  let next = 0;
  let fault = null;
  for (const key in record) {
    const index = next < keys.length && keys[next] === key ? next : indexOf.get(key);
    const value = record[key];
    if (index === undefined) {
      fault = fieldFault(key, keyFault(key) ?? unknownFault(value, holders));
    } else {
      next = index + 1;
      if (value !== undefined && value !== null) fault = fieldFault(key, rules[index](value, holders));
    }
    if (fault !== null) break;
  }
  holders.pop();
  return fault;
}

// A record whose fields are checked by its kind.
const recordOf = (recordKind) => (v, holders) => (isRecord(v) ? fieldsFault(v, recordKind, holders) : 'muss ein Datensatz sein');

const POINT = kind({ x: NUMBER, y: NUMBER });
const POINT_RULE = (v, holders) => (isPoint(v) ? fieldsFault(v, POINT, holders) : 'muss ein Punkt mit x und y sein');
// Each point was found a point by the element's own check.
function POINTS(list, holders) {
  for (let i = 0; i < list.length; i++) {
    const fault = fieldsFault(list[i], POINT, holders);
    if (fault !== null) return entryFault(i, fault);
  }
  return null;
}

// A missing motion is given one by the normalisation.
const MOTION = recordOf(kind({ type: TEXT, visibleAtRest: TRUTH, activatorTargetId: TEXT }));

/** Whether a field of this rule keeps null as a value of its own. */
export const takesNull = (rule) => rule === LOGO || rule === TEXT_OR_NULL;

/** The fields of the match beside the four that every view needs, completed from a new match where absent. */
export const MATCH_FIELDS = kind({
  discipline: TEXT,
  organizingClub: TEXT,
  clubLogoDataUrl: LOGO,
  matchDate: TEXT,
  matchEndDate: TEXT,
  matchCity: TEXT,
  locationId: TEXT_OR_NULL,
  rangeIds: TEXT_LIST,
  activeStageId: TEXT_OR_NULL,
  feeMain: AMOUNT,
  feeJunior: AMOUNT,
  feeAppeal: AMOUNT,
  regOpen: TEXT,
  regClose: TEXT,
  payDeadline: TEXT,
  participants: AMOUNT,
  extraAccounts: LIST,
  terms: TEXT,
  safety: TEXT,
  media: TEXT,
  divisions: NAMES,
  categories: NAMES,
  createdAt: TEXT,
  updatedAt: TEXT,
});

/** Sub-records of the match whose fields the forms read: each a text or a number. */
export const MATCH_RECORDS = ['bank', 'officials', 'contact', 'sanction'];

/** The fields of a stage completed from a new stage where absent. */
export const STAGE_FIELDS = kind({
  id: TEXT,
  number: NUMBER,
  name: TEXT,
  designer: TEXT,
  discipline: TEXT,
  paperHits: NUMBER,
  ammoType: TEXT,
  rangeId: TEXT_OR_NULL,
  createdAt: TEXT,
  updatedAt: TEXT,
});

const BRIEFING = kind({
  handgunReady: TEXT,
  longarmOption: AMOUNT,
  startPositionMode: TEXT,
  timeStarts: TEXT,
  procedureExtras: TEXT,
  startPositionCustom: TEXT,
});
// A size that is no number above 0 counts as absent where it is read; a value
// of another type is refused.
const RANGE_SIZE = recordOf(kind({ wide: NUMBER, long: NUMBER }));

export const ELEMENT_LISTS = ['targets', 'carriers', 'props', 'startPositions', 'walls', 'faultLines'];

export const STAGE = kind({
  ...Object.fromEntries(STAGE_FIELDS.keys.map((key, i) => [key, STAGE_FIELDS.rules[i]])),
  ...Object.fromEntries(ELEMENT_LISTS.map((list) => [list, LIST])),
  briefing: recordOf(BRIEFING),
  rangeFallback: RANGE_SIZE,
  // An older stage's size, read where `rangeFallback` is missing.
  range: RANGE_SIZE,
});

// What the element's own check has found already comes first.
const LINE = kind({ id: TEXT, points: POINTS });
/** The kinds of the elements of each list of a stage. */
export const ELEMENTS = {
  targets: kind({ id: TEXT, type: TEXT, x: NUMBER, y: NUMBER, rotation: NUMBER, topHeightM: NUMBER, motion: MOTION, customHits: NUMBER }),
  carriers: kind({
    id: TEXT, kind: TEXT, x: NUMBER, y: NUMBER, rotation: NUMBER, motion: MOTION, slots: LIST, railStart: POINT_RULE, railEnd: POINT_RULE,
  }),
  props: kind({ id: TEXT, type: TEXT, x: NUMBER, y: NUMBER }),
  startPositions: kind({ id: TEXT, x: NUMBER, y: NUMBER, label: LABEL }),
  walls: LINE,
  faultLines: LINE,
};
export const CARRIER_SLOT = kind({ id: TEXT, type: TEXT, role: TEXT, customHits: NUMBER });

export const SCHEDULE_SLOT = kind({ day: TEXT, time: TEXT, label: TEXT });
// An old schedule field becomes a slot's label after its own words, which must
// fit beside it.
export const SCHEDULE = kind({
  slots: LIST,
  ...Object.fromEntries(OLD_SCHEDULE_FIELDS.map(([field, before]) => [field, either('ein Text', TEXT_LIMIT - before.length)])),
});

// The defaults of the sub-records, and the match's kind with them, made once
// from a new match and stage: which fields they hold does not depend on the
// discipline.
let made = null;
function madeOnce() {
  if (!made) {
    const match = newMatch();
    const defaults = { ...Object.fromEntries(MATCH_RECORDS.map((key) => [key, match[key]])), briefing: newStage(1, 'handgun').briefing };
    const scalars = (record) => recordOf(kind(Object.fromEntries(Object.keys(record).map((field) => [field, SCALAR]))));
    made = {
      defaults,
      match: kind({
        id: TEXT,
        name: TEXT,
        level: TEXT,
        ...Object.fromEntries(MATCH_FIELDS.keys.map((key, i) => [key, MATCH_FIELDS.rules[i]])),
        ...Object.fromEntries(MATCH_RECORDS.map((key) => [key, scalars(defaults[key])])),
        schedule: APART,
        stages: LIST,
      }),
    };
  }
  return made;
}

/** The match's kind. */
export const matchKind = () => madeOnce().match;

/** The sub-records of a new match and stage (`bank`, …, `briefing`), to be copied from. */
export const recordDefaults = () => madeOnce().defaults;
