// The page's only door to the host: the host-mode test, the one command call,
// and saving a PDF or a JSON file, choosing a folder and opening a written file
// built on it.
// Every host path has a browser path beside it, so no feature needs the host.
import { LANG, t } from './texts/language.js';
import { failureText, downloadJSONText } from './utils.js';

function hostApi() {
  return globalThis.__PARCORA__;
}

function hostIpc() {
  return globalThis.__PARCORA_IPC__;
}

/** Host mode: the host's page API object or its internal call object is present. Read once. */
export const IN_HOST = !!(hostApi() || hostIpc());

/**
 * The invoke function of the host bridge, in the order the bridge has offered
 * it: the core module of the page API object, an invoke on the object itself,
 * the internal call object. Null when there is none.
 */
function findInvoke() {
  const api = hostApi();
  if (typeof api?.core?.invoke === 'function') return api.core.invoke.bind(api.core);
  if (typeof api?.invoke === 'function') return api.invoke.bind(api);
  const ipc = hostIpc();
  if (typeof ipc?.invoke === 'function') return ipc.invoke.bind(ipc);
  return null;
}

/**
 * Calls a host command. Resolves with its JSON value; rejects with the host's
 * error text as a plain string. Callers test IN_HOST first.
 * @param {string} cmd
 * @param {object} [args]
 */
export function hostInvoke(cmd, args = {}) {
  const invoke = findInvoke();
  if (!invoke) return Promise.reject(new Error(`No host invoke available for ${cmd}`));
  return invoke(cmd, args);
}

/** "\" when the path holds one, else "/". */
export function pathSeparator(path) {
  return String(path).includes('\\') ? '\\' : '/';
}

/** The folder, its separator (unless it already ends with one) and the file name. */
export function joinPath(folder, fileName) {
  const sep = pathSeparator(folder);
  return folder.endsWith(sep) ? folder + fileName : folder + sep + fileName;
}

/**
 * The user's Downloads folder from the host, or null when it is unknown. An
 * unknown folder is no failure and is not logged: the dialogs then open without it.
 */
export async function downloadsFolder() {
  try {
    const folder = await hostInvoke('downloads_dir', {});
    return typeof folder === 'string' && folder !== '' ? folder : null;
  } catch {
    return null;
  }
}

/** The document's finished bytes as the list of byte values the host takes. */
export function pdfByteList(doc) {
  return Array.from(new Uint8Array(doc.output('arraybuffer')));
}

/**
 * A file that was not written: `message` is the cause; `offered` tells that
 * it went to a browser download instead, which the page cannot see arrive.
 */
export class FileNotWritten extends Error {
  constructor(cause, offered = false) {
    super(cause);
    this.name = 'FileNotWritten';
    this.offered = offered;
  }
}

/**
 * The error message for `what` (a file's kind in the page's language) that was
 * not saved: the cause of `error` (its first line: an engine's message may run
 * on) and, for a `FileNotWritten` that went to a download, that it did.
 */
export function notSavedMessage(what, error) {
  const cause = failureText(error).split('\n')[0];
  const offered = error instanceof FileNotWritten && error.offered;
  if (LANG === 'en') return `Error: ${what} not saved (${cause})${offered ? '; offered as a download instead' : ''}`;
  return `Fehler: ${what} nicht gespeichert (${cause})${offered ? '; stattdessen als Download angeboten' : ''}`;
}

// Writes `bytes` to `path` through the host's `save_pdf`, which takes the
// bytes of any file. Gives the path written; rejects with a `FileNotWritten`
// when the host refused the write or gave no path back: then there is no file
// a message could name.
async function hostWriteFile(path, bytes) {
  let written;
  try {
    written = await hostInvoke('save_pdf', { path, bytes });
  } catch (e) {
    throw new FileNotWritten(failureText(e));
  }
  if (typeof written !== 'string' || written === '') throw new FileNotWritten('save_pdf gave no path back');
  return written;
}

// The path the user chose in the host's save dialog, false when cancelled.
async function askSavePath(options) {
  const chosen = await hostInvoke('plugin:dialog|save', { options });
  return typeof chosen === 'string' && chosen !== '' ? chosen : false;
}

// Writes `bytes` where the user chooses in the host's save dialog, which
// proposes `fileName` in the Downloads folder and shows `dialog.filters` and
// `dialog.title`. Gives the written path, false when the user cancelled;
// rejects as `hostWriteFile` does, and with the failure of a step before it.
async function hostSaveAs(bytes, fileName, dialog) {
  const folder = await downloadsFolder();
  const chosen = await askSavePath({
    defaultPath: folder ? joinPath(folder, fileName) : fileName,
    filters: dialog.filters,
    title: dialog.title,
  });
  return chosen && hostWriteFile(chosen, bytes);
}

// Saves a file through `hostSave` in host mode, and through `download` in
// browser mode and whenever a host step fails. Gives what `hostSave` gives,
// or null after the download. A refused write still goes to the download and
// then rejects as a `FileNotWritten` that was offered; a failed download
// rejects with its cause (the refusal's, when there was one).
async function saveOrDownload(fileName, hostSave, download) {
  let refusal = null;
  if (IN_HOST) {
    try {
      return await hostSave();
    } catch (e) {
      console.error(`${fileName} not written by the host:`, e);
      if (e instanceof FileNotWritten) refusal = e;
    }
  }
  try {
    download();
  } catch (e) {
    throw refusal ?? new FileNotWritten(failureText(e));
  }
  if (refusal) throw new FileNotWritten(refusal.message, true);
  return null;
}

/**
 * Saves a finished PDF document. In host mode into `opts.folder` without a
 * dialog, or where the save dialog says; in browser mode (and when a host step
 * before the write fails) as a browser download. Gives the written path; null
 * when the file went to a browser download instead (browser mode, a failed
 * host step); false when the user cancelled the save dialog, so that nothing
 * at all follows. Rejects with a `FileNotWritten` when the host refused the
 * write or gave no path back (the document then goes to a download all the
 * same) or the download failed: no message may call such a file saved.
 * @param {{output: (kind: string) => ArrayBuffer, save: (name: string) => unknown}} doc
 * @param {string} fileName
 * @param {{folder?: string}} [opts]
 */
export function savePdfDoc(doc, fileName, opts) {
  return saveOrDownload(fileName, async () => {
    let target;
    if (opts?.folder) {
      target = joinPath(opts.folder, fileName);
    } else {
      const folder = await downloadsFolder();
      target = await askSavePath({
        // Unlike a given folder, the Downloads path is not tested for a trailing separator.
        defaultPath: folder ? folder + pathSeparator(folder) + fileName : fileName,
        filters: [{ name: 'PDF', extensions: ['pdf'] }],
        title: t('save_pdf_title', LANG === 'en' ? 'Save PDF as…' : 'PDF speichern unter…'),
      });
      if (!target) return false; // cancelled: nothing at all
    }
    return hostWriteFile(target, pdfByteList(doc));
  }, () => doc.save(fileName));
}

/**
 * Saves a JSON text as `fileName`: in host mode where the save dialog says
 * (see `hostSaveAs`, which takes `dialog`), in browser mode and after a failed
 * host step as a browser download. Gives and rejects as `savePdfDoc` does.
 * @param {string} text
 * @param {string} fileName
 * @param {{filters: object[], title: string}} dialog
 */
export function saveJsonFile(text, fileName, dialog) {
  return saveOrDownload(
    fileName,
    () => hostSaveAs(Array.from(new TextEncoder().encode(text)), fileName, dialog),
    () => downloadJSONText(text, fileName),
  );
}

/**
 * Asks the user for a folder. Null in browser mode or when cancelled; rejects
 * with the host's cause when the dialog fails, so that the failure is named
 * rather than taken for a cancel.
 * @param {string} [title]
 */
export async function pickFolder(title) {
  if (!IN_HOST) return null;
  const folder = await downloadsFolder();
  const options = {
    directory: true,
    multiple: false,
    title: title || (LANG === 'en' ? 'Choose destination folder' : 'Zielordner wählen'),
  };
  if (folder) options.defaultPath = folder;
  const chosen = await hostInvoke('plugin:dialog|open', { options });
  return typeof chosen === 'string' && chosen !== '' ? chosen : null;
}

/**
 * Opens a file or folder the host has written with the system's default
 * program. Does nothing in browser mode or for an empty path; a failure is
 * only logged.
 * @param {string} path
 */
export async function presentFile(path) {
  if (!IN_HOST || !path) return;
  try {
    await hostInvoke('plugin:shell|open', { path });
  } catch (e) {
    console.error('Open file failed:', e);
  }
}
