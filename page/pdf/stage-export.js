// The two stage-sheet exports: the active stage as one A4 sheet, and every
// stage of the match as a booklet of one sheet per stage. The whole document is
// drawn first; only then does the export wait for the save (a dialog in the
// program, a download in a browser).
import { currentStage } from '../designer/current-stage.js';
import { slugify } from '../utils.js';
import { t } from '../texts/language.js';
import { newA4Doc, loadPdfLibrary } from './kit.js';
import { drawStagePdfPage } from './stage-sheet.js';
import { inEnglish, matchOrMessage, hasStagesOrMessage, savePdfAnnounced } from './export-steps.js';

/** "Stage_12_deckung_links.pdf" for stage 12 "Deckung links". */
export function stageSheetFileName(stg) {
  return `Stage_${stg.number}_${slugify(stg.name)}.pdf`;
}

/** "landesmeisterschaft_2026_AllStages.pdf". */
export function stageBookletFileName(match) {
  return `${slugify(match.name)}_AllStages.pdf`;
}

/**
 * A new A4 document, "portrait" or "landscape", with one sheet per stage of the
 * match in list order: the booklet, and the stage plans of the sanction request.
 */
export function stageBookletPdf(match, orientation) {
  const pdf = newA4Doc(orientation);
  match.stages.forEach((stg, i) => {
    if (i > 0) pdf.addPage('a4', orientation);
    drawStagePdfPage(pdf, stg);
  });
  return pdf;
}

// The current match when it has stages to print, else null after its message.
function matchToExport() {
  const match = matchOrMessage();
  return match && hasStagesOrMessage(match) ? match : null;
}

/** Saves the active stage's sheet as an A4 portrait PDF. */
export async function exportCurrentStage() {
  if (!matchToExport()) return;
  const stg = currentStage();
  if (!stg) return;
  await loadPdfLibrary();
  const pdf = newA4Doc('portrait');
  drawStagePdfPage(pdf, stg);
  await savePdfAnnounced(pdf, stageSheetFileName(stg), t('toast_pdf_saved'), t('toast_pdf_created'));
}

/** Saves one sheet per stage, in the match's order, as one A4 portrait PDF. */
export async function exportAllStages() {
  const match = matchToExport();
  if (!match) return;
  await loadPdfLibrary();
  await savePdfAnnounced(
    stageBookletPdf(match, 'portrait'),
    stageBookletFileName(match),
    inEnglish() ? 'Stage booklet saved to {folder} ✓' : 'Stage-Booklet in {folder} gespeichert ✓',
    inEnglish() ? 'Stage booklet created ✓' : 'Stage-Booklet erzeugt ✓',
  );
}
