// The id of the last saved match, kept beside the object store in local
// storage. The start-up reads it synchronously, so that it can ask for the
// match in the same turn as for the setting "lastMatchId" instead of one reply
// later. The setting stays the truth: a hint that differs from it, or none,
// only costs the second request the start-up made before there was a hint.

import { pageStorage } from '../page-storage.js';

/** Local-storage key of the hint. */
export const LAST_MATCH_HINT_KEY = 'parcora_last_match';

/**
 * The remembered id, or null when there is none or storage cannot be read.
 * @param {() => Storage | undefined} [getStorage]
 */
export function readLastMatchHint(getStorage = pageStorage) {
  try {
    return getStorage()?.getItem(LAST_MATCH_HINT_KEY) || null;
  } catch {
    return null;
  }
}

/**
 * Remembers `id` as the last saved match. Only a text is kept (local storage
 * holds texts alone); a storage that refuses the write is ignored: the next
 * start asks for the setting first, as without a hint.
 * @param {string} id
 * @param {() => Storage | undefined} [getStorage]
 */
export function rememberLastMatchHint(id, getStorage = pageStorage) {
  if (typeof id !== 'string') return;
  try {
    getStorage()?.setItem(LAST_MATCH_HINT_KEY, id);
  } catch {
    // Only a hint.
  }
}
