// What every PDF export of the page does around its drawing: it needs a match
// (and the stage documents need stages), and it ends with one message, which
// offers to open the file only when the host wrote it and gave its path back,
// and names the cause when the file was not saved.
import { state } from '../model/state.js';
import { presentFile, savePdfDoc, notSavedMessage } from '../bridge.js';
import { folderOf } from '../store/match-file.js';
import { toast } from '../messages.js';
import { LANG, t } from '../texts/language.js';
import { newA4Doc, loadPdfLibrary } from './kit.js';
import { withPlaceholderHint } from './placeholder-hint.js';

// The exports' own texts are chosen inline by the interface language.
export const inEnglish = () => LANG === 'en';

/** The current match, or null after the error message "Kein Match". */
export function matchOrMessage() {
  if (state.match) return state.match;
  toast('Kein Match', 'error');
  return null;
}

/**
 * Does the match have stages to print? Otherwise an error message: a stage
 * document without stages would be an empty page.
 */
export function hasStagesOrMessage(match) {
  if (Array.isArray(match.stages) && match.stages.length > 0) return true;
  toast(inEnglish() ? 'The match has no stages' : 'Das Match hat keine Stages', 'error');
  return false;
}

/**
 * Saves `pdf` as `fileName` (a dialog in the program, a download in a
 * browser; see `savePdfDoc`) and ends with one message: `saved`, its
 * "{folder}" replaced by the folder the file went to, with the action that
 * opens the written file, or `created` after a download (no path, no action);
 * either followed by the hint naming the `placeholders` that the document
 * prints. A file that was not saved is named with its cause instead. A
 * cancelled save dialog ends silently: nothing was made that a message could
 * name.
 */
export async function savePdfAnnounced(pdf, fileName, saved, created, placeholders = []) {
  let path;
  try {
    path = await savePdfDoc(pdf, fileName);
  } catch (e) {
    console.error('PDF nicht gespeichert:', e);
    toast(notSavedMessage('PDF', e), 'error');
    return;
  }
  if (path === false) return;
  if (path) {
    toast(withPlaceholderHint(saved.replace('{folder}', folderOf(path)), placeholders), 'ok', {
      label: inEnglish() ? 'Open' : 'Öffnen', onclick: () => presentFile(path),
    });
  } else {
    toast(withPlaceholderHint(created, placeholders));
  }
}

/** A new A4 portrait document with the match document that `build` draws. */
export function matchDocumentPdf(build) {
  const pdf = newA4Doc('portrait');
  build(pdf);
  return pdf;
}

/**
 * Saves a match document: `build` draws it into a new A4 portrait document,
 * saved as `fileNameOf(match)` (a dialog in the program, a download in a
 * browser); nothing without a match. The message names the fields that
 * `placeholdersOf(match)` finds the document printing with a placeholder.
 */
export async function exportMatchDocument(build, fileNameOf, placeholdersOf) {
  const match = matchOrMessage();
  if (!match) return;
  await loadPdfLibrary();
  await savePdfAnnounced(matchDocumentPdf(build), fileNameOf(match), t('toast_pdf_saved'), t('toast_pdf_created'), placeholdersOf(match));
}
