// Every document a stage is printed in, drawn for a match in one go: the
// stage sheet, the booklet of all stages and the landscape stage plans of the
// sanction request. Tests run it in a worker (see ../in-worker.js).
import { state } from '../../../page/model/state.js';
import { replaceRangeCache } from '../../../page/model/range-lookup.js';
import { newA4Doc, loadPdfLibrary } from '../../../page/pdf/kit.js';
import { drawStagePdfPage } from '../../../page/pdf/stage-sheet.js';
import { stageBookletPdf } from '../../../page/pdf/stage-export.js';

/**
 * The bytes of the sheet of the match's first stage, of its booklet and of its
 * stage plans, with `libraryRanges` as the library's ranges.
 */
export async function stageDocuments(match, libraryRanges = []) {
  await loadPdfLibrary();
  replaceRangeCache(libraryRanges);
  state.match = match;
  const sheet = newA4Doc('portrait');
  drawStagePdfPage(sheet, match.stages[0]);
  return [sheet, stageBookletPdf(match, 'portrait'), stageBookletPdf(match, 'landscape')]
    .map((pdf) => new Uint8Array(pdf.output('arraybuffer')));
}
