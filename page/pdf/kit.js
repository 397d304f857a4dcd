// What every PDF of the program shares: the palette, a new A4 document, text
// that the standard fonts can print, guarded images, and the navy header and
// footer bands. Units are millimetres from the page's top-left corner; every
// position is taken from the page's own width and height, so one drawing serves
// portrait and landscape pages.
import { SUITE_LOGOS } from '../suite-logos.js';

export const NAVY = [13, 19, 34];
export const ORANGE = [255, 107, 0];
export const WHITE = [255, 255, 255];
/** Tagline and metadata labels on the navy bands. */
export const LIGHT_TEXT = [200, 210, 225];

/** Height of the header band; the body of a page starts below it. */
export const HEADER_H = 32;
/** Height of the footer band; it starts 26 mm above the page's foot. */
export const FOOTER_H = 22;
/** The footer band's top on a page of height `h`. */
export const footerTop = (h) => h - 26;

// jsPDF is the largest part of the page and only the exports need it: it is
// set up at the first export rather than when the page starts.
let PdfDocument = null;

/** Sets up the PDF library once; every export awaits it before it draws. */
export async function loadPdfLibrary() {
  if (PdfDocument) return;
  const { jsPDF } = await import('jspdf');
  keepProcessedPngs(jsPDF);
  PdfDocument = jsPDF;
}

/** A new, empty A4 document in millimetres, "portrait" or "landscape" (after `loadPdfLibrary`). */
export function newA4Doc(orientation = 'portrait') {
  if (!PdfDocument) throw new Error('newA4Doc before loadPdfLibrary');
  return new PdfDocument({ orientation, unit: 'mm', format: 'a4', compress: true });
}

/** Width and height of the current page in millimetres. */
export function pdfPageSize(pdf) {
  return { W: pdf.internal.pageSize.getWidth(), H: pdf.internal.pageSize.getHeight() };
}

export const pdfFill = (pdf, rgb) => pdf.setFillColor(rgb[0], rgb[1], rgb[2]);
export const pdfStroke = (pdf, rgb) => pdf.setDrawColor(rgb[0], rgb[1], rgb[2]);
export const pdfTextColor = (pdf, rgb) => pdf.setTextColor(rgb[0], rgb[1], rgb[2]);

/** Helvetica in "normal", "bold" or "bolditalic" at `size` points. */
export function pdfFont(pdf, style, size) {
  pdf.setFont('helvetica', style);
  pdf.setFontSize(size);
}

// ------------------------------------------------------------------- text

// The characters that the standard fonts' encoding (WinAnsi) holds at 0x80 to
// 0x9F, where Latin-1 has control codes: € ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ.
const WIN_ANSI_EXTRA = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ');
const SIGMA = 'Σ';

function printable(ch) {
  const code = ch.codePointAt(0);
  return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) || WIN_ANSI_EXTRA.has(ch) || ch === SIGMA;
}

/**
 * The text as the standard fonts can print it: composed (NFC), line breaks as
 * "\n", every character outside their encoding as "?". Left alone, the PDF
 * library would write such a character as one or two wrong Latin glyphs (a
 * Cyrillic word as "@825B"). "Σ" stays: `pdfText` prints it in Symbol.
 */
export function pdfSafeText(text) {
  const value = text === null || text === undefined ? '' : String(text);
  let out = '';
  for (const ch of value.normalize('NFC').replace(/\r\n?/g, '\n')) {
    out += ch === '\n' || printable(ch) ? ch : '?';
  }
  return out;
}

/** The first `n` characters of a text (whole characters, never half of a pair). */
export function cutChars(text, n) {
  const chars = Array.from(text === null || text === undefined ? '' : String(text));
  return chars.length > n ? chars.slice(0, n).join('') : chars.join('');
}

/** Distance of two drawn lines in millimetres at the current font size. */
export function pdfLineHeight(pdf) {
  return (pdf.getFontSize() * pdf.getLineHeightFactor()) / pdf.internal.scaleFactor;
}

/** The text broken into lines no wider than `width` in the current font. */
export function pdfWrap(pdf, text, width) {
  return pdf.splitTextToSize(pdfSafeText(text), width);
}

// "Σ" is not in Helvetica's encoding; the Symbol font holds it under "S".
// A centred or right-aligned line is placed by its own width: the library's
// alignment option costs about as much again as the text itself.
function drawLine(pdf, line, x, y, align) {
  if (!line.includes(SIGMA)) {
    const width = align === 'left' ? 0 : pdf.getTextWidth(line);
    pdf.text(line, align === 'center' ? x - width / 2 : x - width, y);
    return;
  }
  const { fontName, fontStyle } = pdf.getFont();
  const parts = line.split(/(Σ+)/).filter((part) => part !== '').map((part) => {
    const sigma = part.startsWith(SIGMA);
    const shown = sigma ? 'S'.repeat(part.length) : part;
    if (sigma) pdf.setFont('symbol', 'normal');
    const width = pdf.getTextWidth(shown);
    if (sigma) pdf.setFont(fontName, fontStyle);
    return { sigma, shown, width };
  });
  const total = parts.reduce((sum, part) => sum + part.width, 0);
  let at = align === 'center' ? x - total / 2 : align === 'right' ? x - total : x;
  for (const part of parts) {
    if (part.sigma) pdf.setFont('symbol', 'normal');
    pdf.text(part.shown, at, y);
    if (part.sigma) pdf.setFont(fontName, fontStyle);
    at += part.width;
  }
}

/**
 * Writes a text (or a list of lines) with its first baseline at (x, y), aligned
 * "left", "center" or "right" at x; line breaks start new lines, drawn
 * `pdfLineHeight` apart. Every line passes `pdfSafeText`.
 */
export function pdfText(pdf, text, x, y, align = 'left') {
  const lines = (Array.isArray(text) ? text : [text]).flatMap((line) => pdfSafeText(line).split('\n'));
  const step = pdfLineHeight(pdf);
  lines.forEach((line, i) => drawLine(pdf, line, x, y + i * step, align));
}

// ----------------------------------------------------------------- shapes

/** A closed polygon through the points [x, y]; style "F", "S" or "FD". */
export function pdfPolygon(pdf, points, style) {
  const [first, ...rest] = points;
  let [px, py] = first;
  const legs = rest.map(([x, y]) => {
    const leg = [x - px, y - py];
    [px, py] = [x, y];
    return leg;
  });
  pdf.lines(legs, first[0], first[1], [1, 1], style, true);
}

// ----------------------------------------------------------------- images

// Every image placed is read once: its bytes, its alias in the documents, and
// for a JPEG whether it is whole. The same data address on every page and in
// every document of an export then costs neither decoding nor hashing again.
const images = new Map();
// The PNGs as the library prepares them for a document (decoded, the alpha
// channel split off, both compressed again): for a club logo about 130 ms,
// which each document would otherwise pay anew.
const processedPngs = new Map();
// Club logos a user tries one after another stay few; older ones are dropped.
const KEEP_IMAGES = 8;
let imagesRead = 0;

function remember(map, key, value) {
  if (map.size >= KEEP_IMAGES) map.delete(map.keys().next().value);
  map.set(key, value);
  return value;
}

// The library's PNG step, run once per image and compression; each document
// gets its own copy under its own image number, since writing the document
// marks the copy with the document's object number.
function keepProcessedPngs(library) {
  const processPng = library.API.processPNG;
  library.API.processPNG = function processPngOnce(data, index, alias, compression) {
    const key = alias ? `${alias}|${compression}` : null;
    const image = (key && processedPngs.get(key)) ?? processPng.call(this, data, index, alias, compression);
    if (key && image && !processedPngs.has(key)) remember(processedPngs, key, image);
    return image ? { ...image, index } : image;
  };
}

// The PDF library refuses a damaged PNG, but takes any bytes as a JPEG and
// writes an image that viewers cannot show. A JPEG must therefore start like
// one and give the library its pixel size.
function isWholeJpeg(pdf, bytes) {
  if (!bytes.startsWith('\xff\xd8\xff')) return false;
  const { width, height } = pdf.processJPEG(bytes);
  return width > 0 && height > 0;
}

/** The image behind a data address: {format, alias, bytes, usable}, read at its first use. */
function imageOf(pdf, data) {
  const known = images.get(data);
  if (known) return known;
  const format = data.startsWith('data:image/png') ? 'PNG' : 'JPEG';
  let entry = { format, usable: false };
  try {
    const binary = atob(data.slice(data.indexOf(',') + 1));
    if (format === 'PNG' || isWholeJpeg(pdf, binary)) {
      const bytes = Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
      imagesRead += 1;
      entry = { format, alias: `parcora-image-${imagesRead}`, bytes, usable: true };
    }
  } catch {
    // Not base64, or no JPEG the library can read: the image is not placed.
  }
  return remember(images, data, entry);
}

/**
 * Places an image given as a data address: PNG when it starts with
 * "data:image/png", otherwise JPEG. Gives false, and leaves the page as it
 * was, when the image cannot be placed (damaged or of another kind).
 */
export function addPdfImage(pdf, dataUrl, x, y, w, h) {
  const image = imageOf(pdf, String(dataUrl));
  if (!image.usable) return false;
  try {
    pdf.addImage(image.bytes, image.format, x, y, w, h, image.alias);
    return true;
  } catch {
    return false;
  }
}

// ------------------------------------------------------------------ bands

/** The left end of the orange stage-number block's slanted edge, at the band's top. */
export const orangeBlockLeft = (W) => W - 36;

/**
 * The header band: navy, with an orange accent line at its foot, the orange
 * stage-number block at the right with its slanted left edge, and the
 * product's logo on a white card at the left.
 */
export function drawHeaderBand(pdf) {
  const { W } = pdfPageSize(pdf);
  pdfFill(pdf, NAVY);
  pdf.rect(0, 0, W, HEADER_H, 'F');
  pdfFill(pdf, ORANGE);
  pdf.rect(0, HEADER_H - 0.8, W, 0.8, 'F');
  pdf.rect(W - 28, 0, 28, HEADER_H, 'F');
  pdf.triangle(W - 28, 0, W - 28, HEADER_H, orangeBlockLeft(W), 0, 'F');
  const logo = SUITE_LOGOS.parcora;
  if (logo) {
    const w = 19 * (logo.w / logo.h);
    pdfFill(pdf, WHITE);
    pdf.roundedRect(4, 5, w + 3, 22, 1.5, 1.5, 'F');
    addPdfImage(pdf, logo.data, 5.5, 6.5, w, 19);
  }
}

const FOOTER_LOGOS = ['parcora', 'tellvane', 'oskel', 'listrel'];

/**
 * The footer band: navy with an orange line, the centred row of the suite's
 * logos, a divider, and the credit strip along the page's foot.
 */
export function drawFooterBand(pdf) {
  const { W, H } = pdfPageSize(pdf);
  const top = footerTop(H);
  pdfFill(pdf, NAVY);
  pdf.rect(0, top, W, FOOTER_H, 'F');
  pdfFill(pdf, ORANGE);
  pdf.rect(0, H - 4.5, W, 0.5, 'F');

  const logos = FOOTER_LOGOS.map((key) => SUITE_LOGOS[key]).filter(Boolean)
    .map((logo) => ({ data: logo.data, w: 7 * (logo.w / logo.h) }));
  const rowWidth = logos.reduce((sum, logo) => sum + logo.w, 0) + 4 * Math.max(0, logos.length - 1);
  let x = (W - rowWidth) / 2;
  for (const logo of logos) {
    addPdfImage(pdf, logo.data, x, H - 24.5, logo.w, 7);
    x += logo.w + 4;
  }

  pdf.setDrawColor(70, 80, 100);
  pdf.setLineWidth(0.15);
  pdf.line(8, H - 16, W - 8, H - 16);

  pdfFill(pdf, NAVY);
  pdf.rect(0, H - 4, W, 4, 'F');
  pdfFill(pdf, ORANGE);
  pdf.rect(0.65 * W, H - 4, 0.35 * W, 4, 'F');
  pdfFont(pdf, 'bold', 6);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, 'SAFE / FAIR / DILIGENT', 4, H - 1.3);
}
