// The object store's opening and the start-up's one read. They begin in the
// page's head (`beginStartRead`, which the build writes into index.html), while
// the page's script and style sheet are still on their way: the records are
// there when the script starts, not queued behind the first layout. The page's
// script takes over what was begun (`takeStartRead`); without that head (the
// unit tests), it opens and reads itself.

import { quoted } from '../utils.js';
import { readLastMatchHint, rememberLastMatchHint } from './last-match-hint.js';

export const DB_NAME = 'parcora_v09';
export const DB_VER = 1;

const STORES = [
  ['locations', 'id'],
  ['ranges', 'id'],
  ['stage_templates', 'id'],
  ['matches', 'id'],
  ['settings', 'key'],
];

// Where the head leaves what it began.
const BEGUN = 'parcoraStartRead';

/**
 * The cause the start names for a setting "lastMatchId" whose match the store
 * does not hold (a store put together by hand, a match deleted beside the
 * program): saves write the match and the setting together, so the page
 * itself never leaves one.
 */
export function missingMatchError(id) {
  return new Error(`Die Einstellung "lastMatchId" nennt die Match-Id "${quoted(id)}", unter der kein Match gespeichert ist`);
}

/** Opens the object store, creating its stores at the first opening. */
export function openStore() {
  return new Promise((resolve, reject) => {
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

// Everything the start-up reads, in one read transaction: whether the library
// has a facility, every range, and the stored last match. A failed read of the
// last match alone does not abort the others: it is kept as `matchError`, as
// is a setting that names no match or one the store does not hold.
// The match the hint names is asked for beside the setting, so that its
// record comes with the first replies; it counts only when the setting names
// it too. Otherwise the setting's match is asked for once the setting is
// there, and the hint is set right for the next start.
export function readStartRecords(db) {
  return new Promise((resolve, reject) => {
    const found = { locations: 0, ranges: [], match: null, matchError: null };
    const tx = db.transaction(['locations', 'ranges', 'settings', 'matches'], 'readonly');
    const lostMatch = (request) => (event) => {
      found.matchError = request.error;
      event.preventDefault();
    };
    const count = tx.objectStore('locations').count();
    count.onsuccess = () => {
      found.locations = count.result;
    };
    const ranges = tx.objectStore('ranges').getAll();
    ranges.onsuccess = () => {
      found.ranges = ranges.result;
    };
    // Asked for before the setting, so settled by the time the setting is there;
    // a failure of its own must not abort the others.
    const hint = readLastMatchHint();
    const hinted = hint ? tx.objectStore('matches').get(hint) : null;
    if (hinted) hinted.onerror = (event) => event.preventDefault();
    const setting = tx.objectStore('settings').get('lastMatchId');
    setting.onerror = lostMatch(setting);
    setting.onsuccess = () => {
      if (!setting.result) return;
      // A damaged setting names no match to ask for; the start names it.
      if (typeof setting.result.value !== 'string' || setting.result.value === '') {
        found.matchError = new Error('Die Einstellung "lastMatchId" nennt keine Match-Id');
        return;
      }
      const named = (result) => {
        found.match = result ?? null;
        if (!found.match) found.matchError = missingMatchError(setting.result.value);
      };
      if (hinted && setting.result.value === hint) {
        if (hinted.error) found.matchError = hinted.error;
        else named(hinted.result);
        return;
      }
      rememberLastMatchHint(setting.result.value);
      try {
        const match = tx.objectStore('matches').get(setting.result.value);
        match.onsuccess = () => named(match.result);
        match.onerror = lostMatch(match);
      } catch (e) {
        found.matchError = e;
      }
    };
    tx.oncomplete = () => resolve(found);
    tx.onabort = () => reject(tx.error ?? new Error('reading the start records aborted'));
  });
}

/** Opens the store and reads the start records at once; run by the page's head. */
export function beginStartRead() {
  const opening = openStore();
  const records = opening.then(readStartRecords);
  // Whoever takes them over reports their failures; until then they are not unhandled.
  opening.catch(() => {});
  records.catch(() => {});
  globalThis[BEGUN] = { opening, records };
}

/**
 * What the head began, once: the opening and the read of the start records;
 * null when nothing was begun or it was taken over already.
 */
export function takeStartRead() {
  const begun = globalThis[BEGUN] ?? null;
  if (begun) delete globalThis[BEGUN];
  return begun;
}
