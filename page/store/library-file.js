// The library file "parcora-library.json": the whole library written out
// through the host's save dialog or as a browser download, and merged back in
// record by record.

import { saveJsonFile, notSavedMessage } from '../bridge.js';
import { dbAll, dbPut, reloadRangeCache } from './object-store.js';
import { isRecord, isSize } from '../value-checks.js';
import { failureText } from '../utils.js';
import { toast } from '../messages.js';
import { readFileText } from './file-reading.js';
import { folderOf } from './match-file.js';

export const LIBRARY_FILE_NAME = 'parcora-library.json';
const LIBRARY_FILTERS = [{ name: 'Parcora Library', extensions: ['json'] }];


// How many skipped records the message names before it stops counting aloud.
const NAMED_SKIPS = 3;

/**
 * Writes every location and range as "parcora-library.json": in host mode
 * where the user chooses in the save dialog (the Downloads folder proposed),
 * in browser mode (and after a failed host step) as a download. The message
 * names the folder only for a file the host wrote: where a download lands
 * the page cannot know. A file not written (the store not read, a record JSON
 * cannot hold, a refused write, a failed download) is named with its cause; a
 * cancelled dialog ends silently.
 */
export async function exportLibrary() {
  let path;
  try {
    const [locations, ranges] = await Promise.all([dbAll('locations'), dbAll('ranges')]);
    const text = JSON.stringify({ locations, ranges, exportedAt: new Date().toISOString() }, null, 2);
    path = await saveJsonFile(text, LIBRARY_FILE_NAME, { filters: LIBRARY_FILTERS, title: 'Library speichern unter…' });
  } catch (e) {
    console.error('Library-Datei nicht geschrieben:', e);
    toast(notSavedMessage('Library', e), 'error');
    return;
  }
  if (path === false) return;
  toast(path === null ? `Library als Download angeboten (${LIBRARY_FILE_NAME})` : `Library in ${folderOf(path)} gespeichert ✓`);
}

/**
 * Checks that a parsed value is a library file at all and gives its two lists.
 * Throws when it is not an object, when a list key holds something else than a
 * list, or when neither list is present. An absent list counts as empty;
 * `exportedAt` and any other key are ignored.
 * @returns {{locations: unknown[], ranges: unknown[]}}
 */
export function checkLibraryFile(value) {
  if (!isRecord(value)) throw new Error('Die Datei ist keine Library-Datei');
  for (const key of ['locations', 'ranges']) {
    if (value[key] !== undefined && !Array.isArray(value[key])) throw new Error(`"${key}" muss eine Liste sein`);
  }
  if (value.locations === undefined && value.ranges === undefined) {
    throw new Error('Die Datei ist keine Library-Datei (weder "locations" noch "ranges")');
  }
  return { locations: value.locations ?? [], ranges: value.ranges ?? [] };
}

const isText = (value) => typeof value === 'string';
const text = (key, required) => ({ key, required, ok: isText, problem: `"${key}" muss ein Text sein` });
const size = (key) => ({ key, required: true, ok: isSize, problem: 'Breite und Tiefe müssen Zahlen über 0 sein' });

// The fields the views show of each store's records, with the test a value
// must pass; an optional field may be absent. Any other field is stored as it
// is: nothing reads it.
const SHOWN_FIELDS = {
  locations: [text('name', true), text('address', false), text('createdAt', false)],
  ranges: [size('wide'), size('long'), text('name', true), text('locationId', false), text('createdAt', false)],
};

/** Why a record cannot be shown as it is, or null when every shown field has its type. */
function fieldProblem(record, storeName) {
  const failed = SHOWN_FIELDS[storeName].find((f) => (f.required || record[f.key] !== undefined) && !f.ok(record[f.key]));
  return failed ? failed.problem : null;
}

/**
 * Stores the records under their ids in file order, locations first, each
 * write waited for in turn. Records of the store that the file does not hold
 * stay. A record that is no record or has no text id stops the reading there
 * with its cause; what was stored before it stays. A record with a shown field
 * of the wrong type (a name that is no text, a size that is no number above 0)
 * is skipped, so that no view meets a value it cannot show or draw.
 * @returns {Promise<string[]>} the skipped records, named by their place in the file and the cause
 */
export async function storeLibraryRecords({ locations, ranges }) {
  const skipped = [];
  const storeList = async (list, storeName, label) => {
    for (const [i, record] of list.entries()) {
      const where = `${label} ${i + 1}`;
      if (!isRecord(record)) throw new Error(`${where} ist kein Datensatz`);
      if (typeof record.id !== 'string' || record.id === '') throw new Error(`${where} hat keine gültige id`);
      const problem = fieldProblem(record, storeName);
      if (problem) {
        skipped.push(`${where} (${problem})`);
        continue;
      }
      await dbPut(storeName, record);
    }
  };
  await storeList(locations, 'locations', 'Schießanlage');
  await storeList(ranges, 'ranges', 'Range');
  return skipped;
}

function importMessage(skipped) {
  if (skipped.length === 0) return 'Library importiert';
  const named = skipped.slice(0, NAMED_SKIPS).join(', ');
  const more = skipped.length > NAMED_SKIPS ? `, … (${skipped.length} insgesamt)` : '';
  return `Library importiert · übersprungen: ${named}${more}`;
}

/**
 * Merges a chosen library file into the store and reloads the ranges' copy.
 * Gives the message that says how it went; records stored before a failure
 * stay, and the message names the failure.
 * @returns {Promise<{text: string, kind: 'ok'|'error'}>}
 */
export async function importLibraryFile(file) {
  let skipped;
  try {
    skipped = await storeLibraryRecords(checkLibraryFile(JSON.parse(await readFileText(file))));
  } catch (e) {
    await reloadRangeCache().catch((err) => console.error(err));
    return { text: `Fehler: ${failureText(e)}`, kind: 'error' };
  }
  if (skipped.length) console.warn('Library-Datei: übersprungen:', skipped);
  await reloadRangeCache();
  return { text: importMessage(skipped), kind: skipped.length ? 'error' : 'ok' };
}
