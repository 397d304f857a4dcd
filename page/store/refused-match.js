// A stored last match that does not open (one saved by an earlier build that
// let a value through which the reader now refuses, or one nested deeper than
// the start's copy can walk) is not dropped without a word: the start names
// it and the cause, and offers its record, exactly as it is stored, as a match
// file that the club can repair and read back through "Match laden". The
// record itself stays in the store untouched. The question comes at every
// start until another match is saved and becomes the last one. A damaged
// setting of the last match, or one naming a match the store does not hold,
// gives no record; the start says so, and changes nothing either.

import { LANG } from '../texts/language.js';
import { quoted } from '../utils.js';
import { writeMatchFile } from './match-file.js';

// The match as the user knows it: its name, or its id when it has none.
function matchLabel(record) {
  return quoted(typeof record.name === 'string' && record.name.trim() !== '' ? record.name : record.id);
}

/**
 * Tells which stored match could not be opened and why, and writes its record
 * to a match file when the user wants it; without a record (a damaged setting,
 * a missing match, a failed read) it only names the cause. Resolves once that
 * is done, also when the file could not be written, so that the start goes
 * on: why it was not is then said in a box that stays until the user closes
 * it, as a passing message would not while the wizard opens beside it.
 * @param {{ record: object | null, cause: string }} refused
 */
export async function offerRefusedMatch({ record, cause }) {
  if (!record) {
    alert(LANG === 'en'
      ? `The last stored match cannot be opened: ${cause}. Nothing in the store is changed.`
      : `Das zuletzt gespeicherte Match lässt sich nicht öffnen: ${cause}. Im Speicher wird nichts geändert.`);
    return;
  }
  const label = matchLabel(record);
  const wanted = confirm(LANG === 'en'
    ? `The stored match "${label}" cannot be opened: ${cause}. It stays stored as it is. Save it to a match file now, to repair it and read it back through "Match laden"? (This is asked at every start until another match is created or loaded.)`
    : `Das gespeicherte Match "${label}" lässt sich nicht öffnen: ${cause}. Es bleibt unverändert gespeichert. Jetzt als Match-Datei sichern, um es zu reparieren und über "Match laden" wieder einzulesen? (Diese Frage kommt bei jedem Start, bis ein anderes Match angelegt oder geladen wird.)`);
  if (wanted) await writeMatchFile(record, '', (text) => alert(text));
}
