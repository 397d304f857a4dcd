// The frame of the match documents (announcement and sanction application):
// the stage sheet's navy bands with the documents' own texts, a header on the
// first page and a footer on every page.
import { state } from '../model/state.js';
import { VERSION } from '../version.js';
import {
  ORANGE, WHITE, LIGHT_TEXT, pdfFill, pdfFont, pdfTextColor, pdfText, pdfWrap, pdfSafeText, pdfPageSize,
  addPdfImage, drawHeaderBand, drawFooterBand, orangeBlockLeft,
} from './kit.js';
import { matchDateValue } from '../forms/format-date.js';

const TITLE_X = 50;
const CARD = 18;
// The title's sizes on one line, largest first; below them it is wrapped.
const TITLE_SIZES = [16, 15, 14, 13, 12];
const WRAPPED_SIZE = 11;

/**
 * The title in the room up to `right`: on one line in the largest size that
 * fits, else wrapped onto two lines in a smaller one, the second line ending
 * with "…" when even two are not enough.
 */
function drawTitle(pdf, title, right) {
  const room = right - TITLE_X;
  pdfTextColor(pdf, WHITE);
  for (const size of TITLE_SIZES) {
    pdfFont(pdf, 'bold', size);
    if (pdf.getTextWidth(pdfSafeText(title)) <= room) {
      pdfText(pdf, title, TITLE_X, 13);
      return;
    }
  }
  pdfFont(pdf, 'bold', WRAPPED_SIZE);
  const lines = pdfWrap(pdf, title, room);
  if (lines.length > 2) {
    let second = lines[1];
    while (second !== '' && pdf.getTextWidth(`${second}…`) > room) second = second.slice(0, -1);
    lines.splice(1, lines.length - 1, `${second.trimEnd()}…`);
  }
  pdfText(pdf, lines[0], TITLE_X, lines.length > 1 ? 8.6 : 13);
  if (lines.length > 1) pdfText(pdf, lines[1], TITLE_X, 13.2);
}

/**
 * Draws the document header on the current page: the header band, the club's
 * logo when the match has one (clear of the orange block's slanted edge), and
 * `title` and `subtitle` upper-cased; a long title is set smaller and wrapped
 * so that it ends before the logo and the orange block.
 */
export function drawDocHeader(pdf, title, subtitle) {
  const match = state.match ?? {};
  const { W } = pdfPageSize(pdf);
  drawHeaderBand(pdf);
  let right = orangeBlockLeft(W) - 2;
  if (match.clubLogoDataUrl) {
    const x = right - CARD;
    pdfFill(pdf, WHITE);
    pdf.roundedRect(x, 7, CARD, CARD, 1.2, 1.2, 'F');
    addPdfImage(pdf, match.clubLogoDataUrl, x + 1.2, 8.2, CARD - 2.4, CARD - 2.4);
    right = x - 3;
  }
  drawTitle(pdf, String(title ?? '').toUpperCase(), right);
  pdfFont(pdf, 'bold', 9);
  pdfTextColor(pdf, ORANGE);
  pdfText(pdf, String(subtitle ?? '').toUpperCase(), 50, 19.5);
  pdfFont(pdf, 'normal', 5.5);
  pdfTextColor(pdf, LIGHT_TEXT);
  pdfText(pdf, 'IPSC STAGE DESIGN SUITE', 50, 24);
  const date = match.matchDate ? matchDateValue(match, 'de') : '';
  if (date) {
    pdfFont(pdf, 'normal', 7);
    pdfTextColor(pdf, WHITE);
    pdfText(pdf, date, 50, 28.5);
  }
}

/**
 * Draws the footer of page `pageIndex` (from 1) of `pageCount` on the current
 * page: the footer band, the suite line, "Seite i/n" (in both languages) and
 * the program's version.
 */
export function drawDocFooter(pdf, pageIndex, pageCount) {
  const { W, H } = pdfPageSize(pdf);
  const t = H - 12;
  drawFooterBand(pdf);
  pdfFont(pdf, 'normal', 5.5);
  pdfTextColor(pdf, LIGHT_TEXT);
  pdfText(pdf, 'THE IPSC STAGE DESIGN SUITE', 4, t + 5);
  pdfText(pdf, `Parcora v${VERSION}`, W - 4, t + 5, 'right');
  pdfFont(pdf, 'bold', 7);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, `Seite ${pageIndex}/${pageCount}`, W - 4, t + 1, 'right');
}

/** The footers of a finished document, drawn last, when its page count is known. */
export function drawDocFooters(pdf) {
  const count = pdf.getNumberOfPages();
  for (let i = 1; i <= count; i++) {
    pdf.setPage(i);
    drawDocFooter(pdf, i, count);
  }
}
