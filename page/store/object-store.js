// The page's own object store (IndexedDB "parcora_v09"): the library of
// facilities and ranges, every saved match, and the id of the last saved match.
// It also loads the in-memory range cache of the range lookup.

import { uid } from '../model/ids.js';
import { state } from '../model/state.js';
import { migrateMatch } from '../model/migrate.js';
import { replaceRangeCache } from '../model/range-lookup.js';
import { checkMatchValue } from './match-check.js';

export const DB_NAME = 'parcora_v09';
export const DB_VER = 1;

const STORES = [
  ['locations', 'id'],
  ['ranges', 'id'],
  ['stage_templates', 'id'],
  ['matches', 'id'],
  ['settings', 'key'],
];

let opening = null;

// The first opening is kept, failed or not: a store that cannot be opened stays
// unusable for the page's lifetime instead of being retried on every call.
export function openDB() {
  if (!opening) {
    opening = new Promise((resolve, reject) => {
      let req;
      try {
        req = indexedDB.open(DB_NAME, DB_VER);
      } catch (e) {
        reject(e);
        return;
      }
      req.onupgradeneeded = () => {
        const db = req.result;
        for (const [name, keyPath] of STORES) {
          if (!db.objectStoreNames.contains(name)) db.createObjectStore(name, { keyPath });
        }
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error(`${DB_NAME} is blocked by another open connection`));
    });
  }
  return opening;
}

// Reads settle with their request. Writes settle only when their transaction has
// completed, so a caller that awaits a write knows the record is really stored.
async function run(store, mode, makeRequest) {
  const db = await openDB();
  return new Promise((resolve, reject) => {
    let tx;
    let req;
    try {
      tx = db.transaction(store, mode);
      req = makeRequest(tx.objectStore(store));
    } catch (e) {
      reject(e);
      return;
    }
    if (mode === 'readonly') {
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    } else {
      tx.oncomplete = () => resolve(req.result);
      tx.onerror = () => reject(tx.error ?? req.error);
      tx.onabort = () => reject(tx.error ?? req.error ?? new Error(`write to ${store} aborted`));
    }
  });
}

export async function dbAll(store) {
  return (await run(store, 'readonly', (s) => s.getAll())) ?? [];
}

export async function dbGet(store, key) {
  return (await run(store, 'readonly', (s) => s.get(key))) ?? null;
}

// The copy is taken at the call, not when the store gets round to the request
// after its opening, so the stored record is the object exactly as it was then.
export async function dbPut(store, record) {
  const copy = structuredClone(record);
  await run(store, 'readwrite', (s) => s.put(copy));
  return record;
}

export async function dbDelete(store, key) {
  await run(store, 'readwrite', (s) => s.delete(key));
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

/**
 * Saves the current match whole and remembers it as the last one. Never
 * rejects: resolves true once both records are stored, false when there is no
 * match or a write failed (the failure is logged), so that a confirmation
 * can tell the truth.
 */
export async function persistMatch() {
  const match = state.match;
  if (!match) return false;
  const id = match.id;
  try {
    match.updatedAt = new Date().toISOString();
    await dbPut('matches', match);
  } catch (e) {
    console.error('Match konnte nicht gespeichert werden:', e);
    return false;
  }
  try {
    await dbPut('settings', { key: 'lastMatchId', value: id });
  } catch (e) {
    console.error('Letztes Match konnte nicht vermerkt werden:', e);
    return false;
  }
  return true;
}

/**
 * Makes the last saved match, normalised, the current match. Never rejects: a
 * failed read or a damaged record is logged and leaves the current match as it
 * was, so the page starts without a match rather than half-broken.
 */
export async function loadLastMatch() {
  try {
    const setting = await dbGet('settings', 'lastMatchId');
    if (!setting) return;
    const match = await dbGet('matches', setting.value);
    if (!match) return;
    // A damaged record is refused by the same check as a match file, so the
    // page never starts half-broken. The check completes what it checks, so it
    // runs on a copy: the stored match itself is only normalised.
    checkMatchValue(structuredClone(match));
    migrateMatch(match);
    state.match = match;
  } catch (e) {
    console.error('Letztes Match konnte nicht geladen werden:', e);
  }
}
