// The body of a match document, written from the top of the first page down:
// section bars, label-value rows and wrapped text blocks. Nothing of the body
// is drawn into the footer band: a line that would reach it goes to a new page,
// a section bar never stays alone at a page's foot, and a block that fits on a
// page is moved whole to the next one rather than split.
import {
  NAVY, ORANGE, WHITE, pdfFill, pdfFont, pdfTextColor, pdfText, pdfWrap, pdfLineHeight, pdfPageSize, footerTop,
} from './kit.js';

/** Where the body goes on on every page after the first. */
export const DOC_TOP = 20;
/** From a section's top to the baseline of its first line. */
export const SECTION_H = 10;
/** Distance of two rows. */
export const ROW_H = 5.5;

export const LABEL_COLOR = [120, 120, 130];
export const VALUE_COLOR = [20, 20, 20];

/** A row's value as printed: "—" for empty, 0 or missing; a list joined by ","; any other value as text. */
export function rowValue(value) {
  if (Array.isArray(value)) return value.join(',');
  return value ? String(value) : '—';
}

// Made at the first use, as the date formatters are: it loads the locale's data.
let amounts = null;

/** "22,50 €", "1.250,00 €": an amount as German documents print it; an empty or unreadable one is 0. */
export function euroAmount(value) {
  amounts ??= new Intl.NumberFormat('de-DE', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
  const n = Number(value);
  return `${amounts.format(Number.isFinite(n) ? n : 0)} €`;
}

export class DocFlow {
  /**
   * @param {object} pdf an A4 portrait document, its first page current
   * @param {number} valueX where the values of rows begin
   * @param {number} y the body's first y on the first page
   */
  constructor(pdf, valueX, y) {
    this.pdf = pdf;
    this.valueX = valueX;
    this.y = y;
    const { W, H } = pdfPageSize(pdf);
    this.W = W;
    /** The lowest baseline of the body, clear of the footer band. */
    this.bottom = footerTop(H) - 2;
  }

  newPage() {
    this.pdf.addPage('a4', 'portrait');
    this.y = DOC_TOP;
  }

  /** A new page unless a line `below` under the current y still fits on this one. */
  ensure(below) {
    if (this.y + below > this.bottom) this.newPage();
  }

  /** A new page when a block reaching `height` below y does not fit here but fits on an empty page. */
  keepTogether(height) {
    if (this.y + height > this.bottom && DOC_TOP + height <= this.bottom) this.newPage();
  }

  /**
   * A navy bar with an orange square and the title upper-cased; `below` is
   * how far under the first line's baseline what must stay with the bar reaches.
   */
  section(title, below = 0) {
    const pdf = this.pdf;
    this.ensure(SECTION_H + below);
    const y = this.y + 4;
    pdfFill(pdf, NAVY);
    pdf.rect(14, y - 4, this.W - 28, 6, 'F');
    pdfFill(pdf, ORANGE);
    pdf.rect(16, y - 2.5, 3, 3, 'F');
    pdfFont(pdf, 'bold', 9);
    pdfTextColor(pdf, WHITE);
    pdfText(pdf, String(title).toUpperCase(), 21, y);
    pdf.setFont('helvetica', 'normal');
    this.y = y + 6;
  }

  /** The value of a row as lines that fit between `valueX` and the right margin, in normal 9. */
  rowLines(value) {
    pdfFont(this.pdf, 'normal', 9);
    return pdfWrap(this.pdf, rowValue(value), this.W - 14 - this.valueX);
  }

  /** How far a row reaches below its baseline before the next row's. */
  rowHeight(value) {
    pdfFont(this.pdf, 'normal', 9);
    return ROW_H + (this.rowLines(value).length - 1) * pdfLineHeight(this.pdf);
  }

  /** One row: the label, and the value by `rowValue`, wrapped within the page. */
  row(label, value) {
    const pdf = this.pdf;
    const lines = this.rowLines(value);
    const step = pdfLineHeight(pdf);
    this.ensure((lines.length - 1) * step);
    pdfTextColor(pdf, LABEL_COLOR);
    pdfText(pdf, label, 14, this.y);
    pdfTextColor(pdf, VALUE_COLOR);
    pdfText(pdf, lines, this.valueX, this.y);
    this.y += ROW_H + (lines.length - 1) * step;
  }

  /** A section of rows [label, value] kept on one page when they fit on one. */
  rowSection(title, rows) {
    const height = rows.reduce((sum, [, value]) => sum + this.rowHeight(value), 0) - ROW_H;
    this.keepTogether(SECTION_H + height);
    this.section(title);
    for (const [label, value] of rows) this.row(label, value);
  }

  /**
   * A section with a text wrapped to the page's width in normal 10, kept on
   * one page when it fits on one, else continued line by line on the next.
   */
  textSection(title, text) {
    const pdf = this.pdf;
    pdfFont(pdf, 'normal', 10);
    const lines = pdfWrap(pdf, text, this.W - 28);
    const step = pdfLineHeight(pdf);
    this.keepTogether(SECTION_H + step * (lines.length - 1));
    this.section(title);
    pdfFont(pdf, 'normal', 10);
    pdfTextColor(pdf, VALUE_COLOR);
    let top = this.y;
    let n = 0;
    for (const line of lines) {
      if (top + n * step > this.bottom) {
        this.newPage();
        top = this.y;
        n = 0;
      }
      pdfText(pdf, line, 14, top + n * step);
      n += 1;
    }
    this.y = top + n * 5 + 6;
  }
}
