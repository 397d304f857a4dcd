// Stage sheets drawn for the tests, and the stages they are drawn from.
import { readFileSync } from 'node:fs';
import { state } from '../../../page/model/state.js';
import { newA4Doc, loadPdfLibrary } from '../../../page/pdf/kit.js';
import { drawStagePdfPage, sheetGeometry } from '../../../page/pdf/stage-sheet.js';
import { stageOf, motion } from '../rules/fixtures.js';
import { writePdf } from './poppler.js';

await loadPdfLibrary();

export { stageOf, motion, sheetGeometry };

/** The stage and match with one element of every kind (and a type the catalogue lacks). */
export const everyElement = JSON.parse(readFileSync(new URL('../../fixtures/pdf/every-element.json', import.meta.url), 'utf8'));

export const BASE_MATCH = {
  id: 'm', name: 'Testmatch', discipline: 'handgun', matchDate: '', matchEndDate: '', clubLogoDataUrl: null,
};

export const PAGE = { portrait: { W: 210, H: 297 }, landscape: { W: 297, H: 210 } };

/** A stage of `count` targets of one type at the same place. */
export const pileOf = (type, count, x, y, fields = {}) => stageOf(Array(count).fill(type), {
  ...fields,
  targets: Array.from({ length: count }, (_, i) => ({ id: `t${i + 1}`, type, x, y, motion: motion() })),
});

/**
 * Draws the sheet of `stage` as the current match's only stage on a new A4
 * page and gives the written file's path.
 */
export function sheetPdf(stage, { match = {}, orientation = 'portrait' } = {}) {
  state.match = { ...BASE_MATCH, ...match, stages: [stage] };
  const pdf = newA4Doc(orientation);
  drawStagePdfPage(pdf, stage);
  return writePdf(pdf, `sheet-${orientation}`);
}
