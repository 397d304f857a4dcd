// The page's own object store (IndexedDB "parcora_v09"): the library of
// facilities and ranges, every saved match, and the id of the last saved match.
// It also loads the in-memory range cache of the range lookup.

import { uid } from '../model/ids.js';
import { state, replaceMatch } from '../model/state.js';
import { migrateMatch } from '../model/migrate.js';
import { replaceRangeCache } from '../model/range-lookup.js';
import { toast } from '../messages.js';
import { failureText } from '../utils.js';
import { checkMatchValue, checkStorable } from './match-check.js';
import { openStore, readStartRecords, takeStartRead, missingMatchError } from './start-read.js';
import { rememberLastMatchHint } from './last-match-hint.js';

export { DB_NAME, DB_VER } from './start-read.js';

// What the page's head began: the opening of the store and the start-up's read.
const begun = takeStartRead();
let begunRecords = begun?.records ?? null;

let opening = null;
// The database once its opening has succeeded: requests on it are issued at
// once, within the caller's own turn.
let opened = null;

// The first opening is kept, failed or not: a store that cannot be opened stays
// unusable for the page's lifetime instead of being retried on every call.
export function openDB() {
  if (!opening) {
    opening = (begun?.opening ?? openStore()).then((db) => {
      opened = db;
      return db;
    });
  }
  return opening;
}

// One transaction on the named stores; `issue` makes its requests and gives the
// one whose result counts. Reads settle with that request. Writes settle only
// when their transaction has completed, so a caller that awaits a write knows
// its records are really stored; a write that fails stores none of them. On an
// open database the requests are issued before `run` returns.
function run(stores, mode, issue) {
  if (!opened) return openDB().then((db) => runOn(db, stores, mode, issue));
  return runOn(opened, stores, mode, issue);
}

function runOn(db, stores, mode, issue) {
  return new Promise((resolve, reject) => {
    let tx;
    let req;
    try {
      tx = db.transaction(stores, mode);
      req = issue(tx);
    } catch (e) {
      // A request refused at once (a record without its key, a value that
      // cannot be copied) takes back those issued before it.
      try {
        tx?.abort();
      } catch {
        // The transaction had already ended.
      }
      reject(e);
      return;
    }
    if (mode === 'readonly') {
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    } else {
      tx.oncomplete = () => resolve(req.result);
      tx.onerror = () => reject(tx.error ?? req.error);
      tx.onabort = () => reject(tx.error ?? req.error ?? new Error(`write to ${stores} aborted`));
    }
  });
}

export async function dbAll(store) {
  return (await run(store, 'readonly', (tx) => tx.objectStore(store).getAll())) ?? [];
}

export async function dbGet(store, key) {
  return (await run(store, 'readonly', (tx) => tx.objectStore(store).get(key))) ?? null;
}

// The copy is taken at the call, not when the store gets round to the request
// after its opening, so the stored record is the object exactly as it was then.
export async function dbPut(store, record) {
  if (store === 'settings') namedLast = null;
  const copy = structuredClone(record);
  await run(store, 'readwrite', (tx) => tx.objectStore(store).put(copy));
  return record;
}

/**
 * Resolves when `store` would take `record`, rejects with the store's refusal
 * otherwise; stores nothing either way. The put copies the record at once,
 * which is where a value the store cannot hold fails, and its transaction is
 * then taken back.
 */
export async function storeWouldTake(store, record) {
  const db = opened ?? (await openDB());
  const tx = db.transaction(store, 'readwrite');
  try {
    tx.objectStore(store).put(record);
  } finally {
    tx.abort();
  }
}

export async function dbDelete(store, key) {
  if (store === 'settings') namedLast = null;
  await run(store, 'readwrite', (tx) => tx.objectStore(store).delete(key));
}

// Written into an empty library so that the wizard has a facility to offer.
const EXAMPLE_LOCATION = { name: 'SG Beispielhausen', address: 'Schießstandweg 1, 12345 Beispielhausen' };
const EXAMPLE_RANGES = [
  { name: 'Range 1', wide: 25, long: 30 },
  { name: 'Range 2', wide: 15, long: 25 },
];

/** Stores the example facility with its two ranges when the library has no facility. */
export async function seedLibrary() {
  const locations = await dbAll('locations');
  if (locations.length > 0) return;
  await storeExampleLibrary();
}

async function storeExampleLibrary() {
  const location = { id: uid(), ...EXAMPLE_LOCATION, createdAt: new Date().toISOString() };
  await dbPut('locations', location);
  // Lists show the ranges in key order, so the ascending ids go to the ranges in
  // their own order: "Range 1" is listed before "Range 2".
  const rangeIds = EXAMPLE_RANGES.map(() => uid()).sort();
  for (const [i, range] of EXAMPLE_RANGES.entries()) {
    await dbPut('ranges', { id: rangeIds[i], locationId: location.id, ...range, createdAt: new Date().toISOString() });
  }
}

/**
 * Reads the store "ranges" and replaces the range cache with its records. When
 * the read fails the cache keeps its content and the failure reaches the caller.
 */
export async function reloadRangeCache() {
  replaceRangeCache(await dbAll('ranges'));
}

// The match id that the setting "lastMatchId" holds once every save issued so
// far has completed; null when that is not known (before the first save,
// after a failed one, after any other write of the settings). Saves run in the
// order they were issued, so a save of the same match need not write the
// setting again, unless a save that writes it is still running (it may fail).
let namedLast = null;
let namingSaves = 0;

/**
 * Saves the current match whole and remembers it as the last one, in one
 * transaction: the match first, then the setting (unless it already names
 * this match); neither is stored when either write fails. A match that
 * reading could not take back (`checkStorable`) is not stored: the user is
 * told what cannot be stored, and the stored match stays as it was.
 * Never rejects: resolves true once both records are stored, false when there
 * is no match or the save failed (the failure is logged), so that a
 * confirmation can tell the truth.
 */
export async function persistMatch() {
  const match = state.match;
  if (!match) return false;
  const updatedBefore = match.updatedAt;
  let refused = null;
  try {
    match.updatedAt = new Date().toISOString();
    // The stored record is the match as it is at this call. The put copies it
    // when it is issued, which on the open database (from the start-up on) is
    // now; only a save issued while the database is still opening copies it
    // here.
    const record = opened ? match : structuredClone(match);
    const naming = namedLast !== record.id || namingSaves > 0;
    namedLast = record.id;
    if (naming) namingSaves++;
    try {
      await run(naming ? ['matches', 'settings'] : 'matches', 'readwrite', (tx) => {
        const put = tx.objectStore('matches').put(record);
        // The check runs while the store takes the copy in; what it refuses
        // is taken back before the transaction can commit.
        refused = checkStorable(record);
        if (refused) throw new Error(refused);
        return naming ? tx.objectStore('settings').put({ key: 'lastMatchId', value: record.id }) : put;
      });
      if (naming) rememberLastMatchHint(record.id);
    } finally {
      if (naming) namingSaves--;
    }
  } catch (e) {
    namedLast = null;
    console.error('Match konnte nicht gespeichert werden:', refused ?? e);
    if (refused) {
      match.updatedAt = updatedBefore;
      toast(refused, 'error');
    }
    return false;
  }
  return true;
}

/**
 * What a save button says when `persistMatch` gave false for the current
 * match: what cannot be stored, as the save itself said, or that the write
 * failed.
 */
export function saveFailureText() {
  return (state.match && checkStorable(state.match)) ?? 'Speichern fehlgeschlagen';
}

/**
 * The last saved match, normalised, or null. Never rejects: a failed read, a
 * damaged record or a setting naming a match the store does not hold is
 * logged and gives null, so the page starts without a match rather than
 * half-broken.
 */
export async function readLastMatch() {
  try {
    const setting = await dbGet('settings', 'lastMatchId');
    if (!setting) return null;
    const match = await dbGet('matches', setting.value);
    if (!match) throw missingMatchError(setting.value);
    return normalisedMatch(match);
  } catch (e) {
    console.error('Letztes Match konnte nicht geladen werden:', e);
    return null;
  }
}

// A damaged record is refused by the same check as a match file, so the page
// never starts half-broken. The check completes what it checks, so it runs on
// a copy: the stored match itself is only normalised, and a refused one stays
// as it was stored.
function normalisedMatch(match) {
  if (!match) return null;
  checkMatchValue(structuredClone(match));
  migrateMatch(match);
  return match;
}

/**
 * The start-up's reads: seeds an empty library, loads the range cache and
 * gives the last saved match, normalised, as `seedLibrary`, `reloadRangeCache`
 * and `readLastMatch` would one after the other, but with one read transaction
 * where the library is not empty. Gives `{ match, refused }`: `match` is the
 * last match or null; `refused` is null, or, for a last match that cannot be
 * opened, `{ record, cause }`: the record as it is stored (it stays there
 * untouched), or null where none could be read (a damaged setting, a setting
 * naming a match the store does not hold, a failed read), and the cause: the
 * reader's refusal, or what failed while the record was read, copied and
 * normalised (a record nested deeper than the copy can walk). Rejects when the library or the ranges cannot be read or seeded,
 * with the range cache unchanged.
 */
export async function loadStartRecords() {
  const early = begunRecords;
  begunRecords = null;
  const db = opened ?? (await openDB());
  const found = await (early ?? readStartRecords(db));
  if (found.locations > 0) {
    replaceRangeCache(found.ranges);
  } else {
    await storeExampleLibrary();
    await reloadRangeCache();
  }
  try {
    if (found.matchError) throw found.matchError;
    return { match: normalisedMatch(found.match), refused: null };
  } catch (e) {
    console.error('Letztes Match konnte nicht geladen werden:', e);
    return { match: null, refused: { record: found.match, cause: failureText(e) } };
  }
}

/** Makes the last saved match, normalised, the current match; without one the current match stays. */
export async function loadLastMatch() {
  const match = await readLastMatch();
  if (match) replaceMatch(match);
}
