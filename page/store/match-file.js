// The match file: the current match written out as indented JSON and read back
// as the current match. Through the host's dialogs and file commands in host
// mode; as a browser download and through the browser's file picker otherwise,
// and whenever a host step fails.

import {
  IN_HOST, hostInvoke, presentFile, pathSeparator, downloadsFolder, FileNotWritten, notSavedMessage, saveJsonFile,
} from '../bridge.js';
import { state, replaceMatch } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { slugify, quoted, failureText } from '../utils.js';
import { toast } from '../messages.js';
import { goto, refreshShell } from '../views.js';
import { dbPut, persistMatch, storeWouldTake } from './object-store.js';
import { checkMatchFile } from './match-check.js';
import { pickFile, readFileText, decodeUtf8 } from './file-reading.js';

const MATCH_FILTERS = [{ name: 'Parcora Match', extensions: ['json'] }];

// The match file's texts are chosen inline by the interface language.
const inEnglish = () => LANG === 'en';

/** "Bayern Open 2026" → "bayern_open_2026.parcora.json". */
export function matchFileName(match) {
  return `${slugify(match?.name)}.parcora.json`;
}

/** The file's text: the match as held in memory, indented by two spaces, no final line feed. */
export function matchFileText(match) {
  return JSON.stringify(match, null, 2);
}

/** The folder part of a written path: everything before its last separator. */
export function folderOf(path) {
  const at = path.lastIndexOf(pathSeparator(path));
  if (at > 0) return path.slice(0, at);
  return at === 0 ? path.slice(0, 1) : '';
}

// Why a match has no file text, in the page's language, with the engine's words.
function textFailure(e) {
  if (e instanceof TypeError) {
    return inEnglish()
      ? `the match holds a value that JSON cannot hold: ${failureText(e)}`
      : `das Match enthält einen Wert, den JSON nicht fassen kann: ${failureText(e)}`;
  }
  return inEnglish()
    ? `the match is too large or nested too deep for JSON: ${failureText(e)}`
    : `das Match ist zu groß oder zu tief verschachtelt für JSON: ${failureText(e)}`;
}

/**
 * Writes `record` as a match file where the user chooses (host) or as a
 * download; a failed step of the host before the write hands the file to a
 * download too. Gives true once it is written or handed to the download,
 * false when the user cancelled the host's dialog or the file was not
 * written: a record that cannot become JSON (a cycle, a BigInt, a text too
 * long for the engine), a write the host refused (the file then still goes to
 * a download) or a failed download. A file not written is named with its
 * cause, and `more` after it, through `tell` (an error message by default).
 * @param {object} record
 * @param {string} [more]
 * @param {(text: string) => void} [tell]
 */
export async function writeMatchFile(record, more = '', tell = (text) => toast(text, 'error')) {
  const notWritten = (e) => {
    console.error('Match-Datei nicht geschrieben:', e);
    tell(`${notSavedMessage(inEnglish() ? 'match file' : 'Match-Datei', e)}${more ? `. ${more}` : ''}`);
    return false;
  };
  let text;
  try {
    text = matchFileText(record);
  } catch (e) {
    return notWritten(new FileNotWritten(textFailure(e)));
  }
  let path;
  try {
    path = await saveJsonFile(text, matchFileName(record), {
      filters: MATCH_FILTERS,
      title: inEnglish() ? 'Export match as…' : 'Match speichern unter…',
    });
  } catch (e) {
    return notWritten(e);
  }
  if (path === false) return false; // cancelled: no message
  if (path === null) {
    toast(inEnglish() ? 'Match exported ✓' : 'JSON exportiert ✓');
    return true;
  }
  const writtenFolder = folderOf(path);
  toast(inEnglish() ? 'Match exported ✓' : 'Match exportiert ✓', 'ok', {
    label: inEnglish() ? 'Open folder' : 'Ordner öffnen',
    onclick: () => presentFile(writtenFolder),
  });
  return true;
}

/**
 * Writes the current match to a match file; gives whether it was written (see
 * `writeMatchFile`, which also takes `more`).
 */
export async function exportMatchJSON(more) {
  const match = state.match;
  if (!match) {
    toast('Kein Match', 'error');
    return false;
  }
  return writeMatchFile(match, more);
}

// The second question: OK writes the file first, Abbrechen replaces the match
// without one. Its buttons say neither, so the text says both.
function backupQuestion(name) {
  return inEnglish()
    ? `Save the match "${name}" to a match file first?\n\nOK: save the match file, then replace the match.\nCancel: replace the match without a match file.`
    : `Das Match "${name}" vorher als Match-Datei sichern?\n\nOK: erst die Match-Datei sichern, dann das Match ersetzen.\nAbbrechen: das Match ohne Match-Datei ersetzen.`;
}

/**
 * Asks before the open match gives way to another. The replaced match stays in
 * the object store, but no view reaches it any more: it opens again only from
 * a match file, so the second question offers to write one first.
 * `question(name)` is the caller's first question, naming the open match
 * (its name as a question quotes it).
 * Gives true when the open match may go: there is none, or the user agreed
 * and the file, when wanted, was written; false keeps it (a file that was
 * wanted but not written says so).
 */
export async function openMatchMayGo(question) {
  const open = state.match;
  if (!open) return true;
  const name = quoted(open.name);
  if (!confirm(question(name))) return false;
  if (!confirm(backupQuestion(name))) return true;
  return exportMatchJSON(inEnglish() ? 'The open match stays open' : 'Das offene Match bleibt offen');
}

// The first question before a file's match replaces the open one; a file of the
// open match itself overwrites its stored copy too.
function loadQuestion(fileMatch) {
  return (name) => {
    const fileName = quoted(fileMatch.name);
    if (fileMatch.id === state.match.id) {
      return inEnglish()
        ? `The match "${fileName}" in the file is the open match "${name}" and overwrites it together with its stored copy, which can then only be opened again from a match file. Load the match?`
        : `Das Match "${fileName}" aus der Datei ist das offene Match "${name}" und überschreibt es samt seiner gespeicherten Fassung, die sich danach nur über eine Match-Datei wieder öffnen lässt. Match laden?`;
    }
    return inEnglish()
      ? `The match "${fileName}" from the file replaces the open match "${name}", which can then only be opened again from a match file. Load the match?`
      : `Das Match "${fileName}" aus der Datei ersetzt das offene Match "${name}", das sich danach nur über eine Match-Datei wieder öffnen lässt. Match laden?`;
  };
}

/**
 * Makes the match in `text` the current match, or shows "Fehler: " with the
 * cause and leaves the current match untouched. Every check runs on the parsed
 * copy before `state.match` is replaced, so a refused file changes nothing.
 * The last check is a trial write into the object store: a match the store
 * cannot hold (a value nested too deep to be copied) would load, but no later
 * edit of it could ever be saved. Only a file that passed them all asks
 * before it replaces an open match; a no takes nothing from it.
 */
export async function takeMatchText(text) {
  let match;
  try {
    match = checkMatchFile(JSON.parse(text));
  } catch (e) {
    toast(`Fehler: ${failureText(e)}`, 'error');
    return false;
  }
  try {
    await storeWouldTake('matches', match);
  } catch (e) {
    return notStorable(e);
  }
  if (!(await openMatchMayGo(loadQuestion(match)))) return false;
  try {
    await dbPut('matches', match);
  } catch (e) {
    return notStorable(e);
  }
  replaceMatch(match);
  persistMatch();
  refreshShell();
  goto('dashboard');
  toast(inEnglish() ? 'Match loaded ✓' : 'Match geladen ✓');
  return true;
}

function notStorable(e) {
  console.error('Match aus der Datei lässt sich nicht speichern:', e);
  toast(`Fehler: Das Match lässt sich nicht speichern (${failureText(e)})`, 'error');
  return false;
}

function pickMatchFile() {
  pickFile('application/json', async (file) => {
    let text;
    try {
      text = await readFileText(file);
    } catch (e) {
      toast(`Fehler: ${failureText(e)}`, 'error');
      return;
    }
    await takeMatchText(text);
  });
}

// The host could not read the file that the user chose in its dialog.
class HostReadError extends Error {}

// Gives the file's bytes, null when the user cancelled; throws when a host step
// fails, so that the browser's picker takes over.
async function hostReadBytes() {
  const folder = await downloadsFolder();
  const options = {
    directory: false,
    multiple: false,
    filters: MATCH_FILTERS,
    title: inEnglish() ? 'Open match file…' : 'Match-Datei öffnen…',
  };
  if (folder) options.defaultPath = folder;
  const path = await hostInvoke('plugin:dialog|open', { options });
  if (typeof path !== 'string' || path === '') return null;
  let list;
  try {
    list = await hostInvoke('read_file_bytes', { path });
  } catch (e) {
    throw new HostReadError(failureText(e));
  }
  if (!Array.isArray(list)) throw new HostReadError('read_file_bytes gave no byte list');
  return Uint8Array.from(list);
}

/**
 * Reads a match file and makes its match the current match. In host mode a
 * failed dialog or read falls back to the browser's picker; a file that was
 * chosen but cannot be read or taken shows its cause in both modes.
 */
export async function importMatchJSON() {
  if (IN_HOST) {
    let bytes;
    try {
      bytes = await hostReadBytes();
    } catch (e) {
      console.error('Match-Datei konnte nicht über den Host gelesen werden:', e);
      // The web view opens its file picker only shortly after a click, and the
      // time the user spent in the host's dialog has used that up: the picker
      // may never show, so a failed read of the chosen file names its cause.
      if (e instanceof HostReadError) toast(`Fehler: ${e.message}`, 'error');
      pickMatchFile();
      return;
    }
    if (!bytes) return; // cancelled: no message
    let text;
    try {
      text = decodeUtf8(bytes);
    } catch (e) {
      toast(`Fehler: ${failureText(e)}`, 'error');
      return;
    }
    await takeMatchText(text);
    return;
  }
  pickMatchFile();
}
