// What every value in a match must be, whatever field holds it: a number is
// finite, a text is no longer than `TEXT_LIMIT`, and nothing holds itself.
// JSON.parse turns 1e400 into Infinity, which the program's own match file
// would then write as null; a text of a million characters stops the page that
// lays it out; a record that holds itself (only a stored match can, since the
// object store copies cycles) would never finish a walk or a file.
//
// The match reader checks the fields it knows by their types and hands every
// other value to `unknownFault`, which walks it whole without recursion, so a
// value nested thousands deep is walked like a flat one.

// The longest text a match may hold in any field but the club logo's data
// address: far more than any name, note or set of terms needs (10,000
// characters are three printed pages), and short enough that every view and
// document lays it out at once. A longer text refuses the file, and a save,
// naming the field and this limit.
export const TEXT_LIMIT = 10_000;

const NOT_FINITE = 'muss eine endliche Zahl sein';
const HOLDS_ITSELF = 'enthält sich selbst';

/** The fault of a text longer than `limit`, else null. */
export function textFault(text, limit = TEXT_LIMIT) {
  return text.length > limit ? `hat ${text.length} Zeichen – höchstens ${limit} möglich` : null;
}

/** The fault of a number that is not finite, else null. */
export function numberFault(number) {
  return Number.isFinite(number) ? null : NOT_FINITE;
}

// The fault of a value that holds nothing else; any other kind of value (a
// truth value, null) is fine here.
function plainFault(value) {
  if (typeof value === 'string') return textFault(value);
  if (typeof value === 'number') return numberFault(value);
  return null;
}

/** The fault of a field name longer than `TEXT_LIMIT`, else null. */
export const keyFault = (key) => (key.length > TEXT_LIMIT ? `ist ein Feldname mit ${key.length} Zeichen – höchstens ${TEXT_LIMIT} möglich` : null);

// The walk's own stacks, reused from walk to walk: the records and lists it is
// inside of, the field names of each (null for a list), and the position of
// the entry it is at in each.
const open = [];
const openKeys = [];
const openAt = [];
// Every record and list walked since `forgetWalkedValues`: one met again that
// is not open is shared with another field and was walked already.
let walked = null;

/** Forgets what the walks met; called once a match has been walked. */
export function forgetWalkedValues() {
  walked = null;
  closeAll();
}

/** The step of a path to a field as a fault names it: ".name", a long name cut. */
export const fieldStep = (key) => (key.length > 40 ? `.${key.slice(0, 40)}…` : `.${key}`);

// A step of a path: to a field, or "[3]" to an entry of a list, counted from 0
// as in the file's text.
const step = (keys, at) => (keys === null ? `[${at}]` : fieldStep(keys[at]));

// The path from the walked value to the entry each open level is at; a path
// deeper than a dozen steps keeps its first and last few.
function openPath() {
  const steps = open.map((_, level) => step(openKeys[level], openAt[level] - 1));
  return steps.length > 12 ? `${steps.slice(0, 6).join('')}…${steps.slice(-5).join('')}` : steps.join('');
}

function enter(value) {
  walked.add(value);
  open.push(value);
  openKeys.push(Array.isArray(value) ? null : Object.keys(value));
  openAt.push(0);
}

function leave() {
  open.pop();
  openKeys.pop();
  openAt.pop();
}

// The fault of an entry met inside a walked value; a record or list not met
// before is entered, to be walked next.
function entryFault(entry, holders) {
  if (entry === null || typeof entry !== 'object') return plainFault(entry);
  if (holders.includes(entry)) return HOLDS_ITSELF;
  if (!walked.has(entry)) {
    enter(entry);
    return null;
  }
  return open.includes(entry) ? HOLDS_ITSELF : null;
}

function closeAll() {
  open.length = 0;
  openKeys.length = 0;
  openAt.length = 0;
}

/**
 * The first fault anywhere in `value` as `{ path, fault }`: the steps from the
 * value to the faulty one ("" for the value itself, else ".notes[2].x"), and
 * what is wrong with it; null when there is none. `holders` are the records
 * the value sits in: met again inside it, the value holds itself. A record or
 * list shared by two fields is walked once.
 */
export function unknownFault(value, holders) {
  if (value === null || typeof value !== 'object') {
    const fault = plainFault(value);
    return fault && { path: '', fault };
  }
  if (holders.includes(value)) return { path: '', fault: HOLDS_ITSELF };
  walked ??= new Set();
  if (walked.has(value)) return null;
  enter(value);
  while (open.length > 0) {
    const level = open.length - 1;
    const keys = openKeys[level];
    const at = openAt[level];
    const holder = open[level];
    if (at === (keys === null ? holder.length : keys.length)) {
      leave();
      continue;
    }
    openAt[level] = at + 1;
    const entry = keys === null ? holder[at] : holder[keys[at]];
    const fault = (keys === null ? null : keyFault(keys[at])) ?? entryFault(entry, holders);
    if (fault !== null) {
      const path = openPath();
      closeAll();
      return { path, fault };
    }
  }
  return null;
}
