// The frame of the match documents (announcement and sanction application):
// the stage sheet's navy bands with the documents' own texts, a header on the
// first page and a footer on every page.
import { state } from '../model/state.js';
import { VERSION } from '../version.js';
import {
  ORANGE, WHITE, LIGHT_TEXT, pdfFill, pdfFont, pdfTextColor, pdfText, pdfPageSize, addPdfImage,
  drawHeaderBand, drawFooterBand,
} from './kit.js';
import { matchDateText } from './stage-sheet.js';

/**
 * Draws the document header on the current page: the header band, the club's
 * logo when the match has one, and `title` and `subtitle` upper-cased, neither
 * shortened nor wrapped.
 */
export function drawDocHeader(pdf, title, subtitle) {
  const match = state.match ?? {};
  const { W } = pdfPageSize(pdf);
  drawHeaderBand(pdf);
  if (match.clubLogoDataUrl) {
    pdfFill(pdf, WHITE);
    pdf.roundedRect(W - 47.6, 7, 18, 18, 1.2, 1.2, 'F');
    addPdfImage(pdf, match.clubLogoDataUrl, W - 46.4, 8.2, 15.6, 15.6);
  }
  pdfFont(pdf, 'bold', 16);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, String(title ?? '').toUpperCase(), 50, 13);
  pdfFont(pdf, 'bold', 9);
  pdfTextColor(pdf, ORANGE);
  pdfText(pdf, String(subtitle ?? '').toUpperCase(), 50, 19.5);
  pdfFont(pdf, 'normal', 5.5);
  pdfTextColor(pdf, LIGHT_TEXT);
  pdfText(pdf, 'IPSC STAGE DESIGN SUITE', 50, 24);
  const date = matchDateText(match);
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
