// The two stage-sheet exports: the active stage as one A4 sheet, and every
// stage of the match as a booklet of one sheet per stage. The whole document is
// drawn first; only then does the export wait for the save (a dialog in the
// program, a download in a browser).
import { state } from '../model/state.js';
import { currentStage } from '../designer/current-stage.js';
import { savePdfDoc, presentFile } from '../bridge.js';
import { slugify } from '../utils.js';
import { toast } from '../messages.js';
import { LANG, t } from '../texts/language.js';
import { newA4Doc } from './kit.js';
import { drawStagePdfPage } from './stage-sheet.js';

const inEnglish = () => LANG === 'en';

/** "Stage_12_deckung_links.pdf" for stage 12 "Deckung links". */
export function stageSheetFileName(stg) {
  return `Stage_${stg.number}_${slugify(stg.name)}.pdf`;
}

/** "landesmeisterschaft_2026_AllStages.pdf". */
export function stageBookletFileName(match) {
  return `${slugify(match.name)}_AllStages.pdf`;
}

// A written file gets the action that opens it; a download or a cancelled
// dialog gives no path, and so no action.
function announce(path, saved, created) {
  if (path) {
    toast(saved, 'ok', { label: inEnglish() ? 'Open' : 'Öffnen', onclick: () => presentFile(path) });
  } else {
    toast(created);
  }
}

// The current match when it has stages to print; otherwise an error message
// and null, so that nothing is written. A match without stages gets a message
// of its own rather than an empty document.
function matchToExport() {
  const match = state.match;
  if (!match) {
    toast('Kein Match', 'error');
    return null;
  }
  if (!Array.isArray(match.stages) || match.stages.length === 0) {
    toast(inEnglish() ? 'The match has no stages' : 'Das Match hat keine Stages', 'error');
    return null;
  }
  return match;
}

/** Saves the active stage's sheet as an A4 portrait PDF. */
export async function exportCurrentStage() {
  if (!matchToExport()) return;
  const stg = currentStage();
  if (!stg) return;
  const pdf = newA4Doc('portrait');
  drawStagePdfPage(pdf, stg);
  const path = await savePdfDoc(pdf, stageSheetFileName(stg));
  announce(path, t('toast_pdf_saved'), t('toast_pdf_created'));
}

/** Saves one sheet per stage, in the match's order, as one A4 portrait PDF. */
export async function exportAllStages() {
  const match = matchToExport();
  if (!match) return;
  const pdf = newA4Doc('portrait');
  match.stages.forEach((stg, i) => {
    if (i > 0) pdf.addPage('a4', 'portrait');
    drawStagePdfPage(pdf, stg);
  });
  const path = await savePdfDoc(pdf, stageBookletFileName(match));
  announce(
    path,
    inEnglish() ? 'Stage booklet saved ✓' : 'Stage-Booklet gespeichert ✓',
    inEnglish() ? 'Stage booklet created ✓' : 'Stage-Booklet erzeugt ✓',
  );
}
