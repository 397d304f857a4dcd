// The library file "parcora-library.json": the whole library written out as a
// browser download, and merged back in record by record.

import { dbAll, dbPut } from './object-store.js';
import { reloadRangeCache } from '../model/range-lookup.js';
import { downloadJSON } from '../utils.js';
import { toast } from '../messages.js';
import { renderLibrary } from './library-view.js';
import { pickFile, readFileText, failureText } from './file-reading.js';

export const LIBRARY_FILE_NAME = 'parcora-library.json';

const isRecord = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const isSize = (v) => typeof v === 'number' && Number.isFinite(v) && v > 0;

// How many skipped records the message names before it stops counting aloud.
const NAMED_SKIPS = 3;

/** Offers every location and range as "parcora-library.json"; in host mode too, and without a message. */
export async function exportLibrary() {
  const [locations, ranges] = await Promise.all([dbAll('locations'), dbAll('ranges')]);
  downloadJSON({ locations, ranges, exportedAt: new Date().toISOString() }, LIBRARY_FILE_NAME);
}

function skipCause(record, kind) {
  if (!isRecord(record)) return 'kein Datensatz';
  if (typeof record.id !== 'string' || record.id === '') return 'keine gültige id';
  if (kind === 'range' && !(isSize(record.wide) && isSize(record.long))) return 'Breite und Tiefe müssen Zahlen über 0 sein';
  return null;
}

/**
 * Sorts a parsed library file into the records to store and the ones to skip.
 * Throws when the value is no library file at all: not an object, a list key
 * holding something else than a list, or neither list present. An absent list
 * counts as empty; `exportedAt` and any other key are ignored.
 * @returns {{locations: object[], ranges: object[], skipped: string[]}}
 */
export function checkLibraryFile(value) {
  if (!isRecord(value)) throw new Error('Die Datei ist keine Library-Datei');
  for (const key of ['locations', 'ranges']) {
    if (value[key] !== undefined && !Array.isArray(value[key])) throw new Error(`"${key}" muss eine Liste sein`);
  }
  if (value.locations === undefined && value.ranges === undefined) {
    throw new Error('Die Datei ist keine Library-Datei (weder "locations" noch "ranges")');
  }
  const result = { locations: [], ranges: [], skipped: [] };
  const sort = (list, kind, label, into) => {
    (list ?? []).forEach((record, i) => {
      const cause = skipCause(record, kind);
      if (cause) result.skipped.push(`${label} ${i + 1} (${cause})`);
      else into.push(record);
    });
  };
  sort(value.locations, 'location', 'Schießanlage', result.locations);
  sort(value.ranges, 'range', 'Range', result.ranges);
  return result;
}

/**
 * Stores the checked records under their ids, locations first, each write
 * waited for in turn. Records of the store that the file does not hold stay.
 * A failed write stops here; what was stored before it stays.
 */
export async function storeLibraryRecords({ locations, ranges }) {
  for (const record of locations) await dbPut('locations', record);
  for (const record of ranges) await dbPut('ranges', record);
}

function importMessage(skipped) {
  if (skipped.length === 0) return 'Library importiert';
  const named = skipped.slice(0, NAMED_SKIPS).join(', ');
  const more = skipped.length > NAMED_SKIPS ? `, … (${skipped.length} insgesamt)` : '';
  return `Library importiert · übersprungen: ${named}${more}`;
}

async function importLibraryFile(file) {
  let skipped = [];
  try {
    const checked = checkLibraryFile(JSON.parse(await readFileText(file)));
    skipped = checked.skipped;
    await storeLibraryRecords(checked);
  } catch (e) {
    // Records stored before a failed write stay: show them with the error.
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
