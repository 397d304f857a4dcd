// The PDF modules and the PDF library are the larger part of the page and only
// the exports need them, so they live in a file of their own (pdf.js beside
// app.js) that is read at the first export. This module, part of the page's
// first script, stands in for them until then: the names that templates call
// start the load and call through. When pdf.js has run, its public names
// replace these as the page's globals. The "permivo" view itself is filled by
// this script, at once.
import './pdf.css';
import { registerView } from '../views.js';
import { LANG } from '../texts/language.js';
import { renderPermivo } from './sanction-view.js';
import { onDemandPart } from '../on-demand.js';

const pdfPart = onDemandPart({
  script: 'pdf.js',
  globalName: 'parcoraPdf',
  failure: () => (LANG === 'en' ? 'The PDF functions could not be loaded' : 'Die PDF-Funktionen konnten nicht geladen werden'),
});

/**
 * The PDF modules' public names, read once; their names become the page's
 * globals. A failed read is told to the user and tried again at the next call.
 */
export const loadPdfModules = pdfPart.load;
const { callThrough } = pdfPart;

// The names the page's templates and toolbox call before the first export.
export const exportAusschreibung = callThrough('exportAusschreibung');
export const exportSanction = callThrough('exportSanction');
export const exportCurrentStage = callThrough('exportCurrentStage');
export const exportAllStages = callThrough('exportAllStages');
export const permivoPreview = callThrough('permivoPreview');
export const permivoSend = callThrough('permivoSend');
/** Reads the PDF modules and sets up the PDF library; every other PDF name is a global afterwards. */
export async function loadPdfLibrary() {
  await (await loadPdfModules()).loadPdfLibrary();
}

registerView('permivo', renderPermivo);
