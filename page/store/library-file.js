// The library file "parcora-library.json": the whole library written out as a
// browser download, and merged back in record by record.

import { dbAll, dbPut, reloadRangeCache } from './object-store.js';
import { isRecord, isSize } from '../value-checks.js';
import { downloadJSON } from '../utils.js';
import { toast } from '../messages.js';
import { renderLibrary } from './library-view.js';
import { pickFile, readFileText, failureText } from './file-reading.js';

export const LIBRARY_FILE_NAME = 'parcora-library.json';


// How many skipped records the message names before it stops counting aloud.
const NAMED_SKIPS = 3;

/** Offers every location and range as "parcora-library.json"; in host mode too, and without a message. */
export async function exportLibrary() {
  const [locations, ranges] = await Promise.all([dbAll('locations'), dbAll('ranges')]);
  downloadJSON({ locations, ranges, exportedAt: new Date().toISOString() }, LIBRARY_FILE_NAME);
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

/**
 * Stores the records under their ids in file order, locations first, each
 * write waited for in turn. Records of the store that the file does not hold
 * stay. A record that is no record or has no text id stops the reading there
 * with its cause; what was stored before it stays. A range whose sizes are not
 * numbers above 0 is skipped, so that no drawing gets a useless scale.
 * @returns {Promise<string[]>} the skipped ranges, named by their place in the file
 */
export async function storeLibraryRecords({ locations, ranges }) {
  const skipped = [];
  const storeList = async (list, storeName, label) => {
    for (const [i, record] of list.entries()) {
      const where = `${label} ${i + 1}`;
      if (!isRecord(record)) throw new Error(`${where} ist kein Datensatz`);
      if (typeof record.id !== 'string' || record.id === '') throw new Error(`${where} hat keine gültige id`);
      if (storeName === 'ranges' && !(isSize(record.wide) && isSize(record.long))) {
        skipped.push(`${where} (Breite und Tiefe müssen Zahlen über 0 sein)`);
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

async function importLibraryFile(file) {
  let skipped;
  try {
    skipped = await storeLibraryRecords(checkLibraryFile(JSON.parse(await readFileText(file))));
  } catch (e) {
    // Records stored before the failure stay: show them with the error.
    await reloadRangeCache().catch((err) => console.error(err));
    await renderLibrary();
    toast(`Fehler: ${failureText(e)}`, 'error');
    return;
  }
  if (skipped.length) console.warn('Library-Datei: übersprungen:', skipped);
  await reloadRangeCache();
  await renderLibrary();
  toast(importMessage(skipped), skipped.length ? 'error' : 'ok');
}

/** Opens the file picker; the chosen library file is merged into the store. */
export function importLibrary() {
  pickFile('application/json', importLibraryFile);
}
