// The shared PDF pieces, read back from the written documents: printable text,
// the Σ, guarded images and the navy bands on both page orientations.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  NAVY, ORANGE, newA4Doc, loadPdfLibrary, pdfSafeText, pdfText, pdfFont, addPdfImage, drawHeaderBand, drawFooterBand,
} from '../../../page/pdf/kit.js';
import { writePdf, pdfInfo, pdfText as textOf, pdfWords, pdfImages, pdfPixels, near } from './poppler.js';

await loadPdfLibrary();

const fixture = (name) => readFileSync(new URL(`../../fixtures/forms/${name}`, import.meta.url));
const dataUrl = (mime, bytes) => `data:${mime};base64,${Buffer.from(bytes).toString('base64')}`;

test('pdfSafeText keeps what the standard fonts print and puts "?" for the rest', () => {
  const cases = [
    ['umlauts and ß', 'Jürgen Größe ÄÖÜ', 'Jürgen Größe ÄÖÜ'],
    ['typographic signs', '€ – — × · • … „“ ‚‘ ™ ‰ Œ', '€ – — × · • … „“ ‚‘ ™ ‰ Œ'],
    ['the Σ of the documents', 'Schusszahl Σ:', 'Schusszahl Σ:'],
    ['Cyrillic', 'Стадия 1', '?????? 1'],
    ['an emoji is one character', 'Ziel 🎯 rechts', 'Ziel ? rechts'],
    ['Chinese', '靶场 A', '?? A'],
    ['a decomposed umlaut is composed', 'Mu\u0308ller', 'Müller'],
    ['line breaks stay, CR LF becomes LF', 'a\r\nb\rc\nd', 'a\nb\nc\nd'],
    ['control characters and a lone surrogate', 'a\tb\u0007c\ud800d', 'a?b?c?d'],
    ['nothing', undefined, ''],
    ['a number', 12, '12'],
  ];
  for (const [name, input, expected] of cases) assert.equal(pdfSafeText(input), expected, name);
});

test('printed text keeps the user\'s characters, with "?" only for the ones the fonts lack', () => {
  const pdf = newA4Doc();
  pdfFont(pdf, 'normal', 10);
  const lines = [
    'Jürgen Größe – 5 × 3 € … „Halle“',
    'Schusszahl Σ: 120',
    'Стадия Nord 🎯 Süd',
    'ΣΣ links und Σ rechts',
  ];
  lines.forEach((line, i) => pdfText(pdf, line, 20, 20 + 10 * i));
  pdfText(pdf, 'Mitte Σ mitte', 105, 80, 'center');
  pdfText(pdf, 'Rechts Σ', 190, 90, 'right');
  pdfText(pdf, ['Zeile eins', 'Zeile zwei'], 20, 100);
  const path = writePdf(pdf);
  const text = textOf(path).split('\n').map((l) => l.trim()).filter(Boolean);
  assert.deepEqual(text, [
    'Jürgen Größe – 5 × 3 € … „Halle“',
    'Schusszahl Σ: 120',
    '?????? Nord ? Süd',
    'ΣΣ links und Σ rechts',
    'Mitte Σ mitte',
    'Rechts Σ',
    'Zeile eins',
    'Zeile zwei',
  ]);

  // Alignment measures the Σ in its own font: centred and right-aligned lines
  // end where they should.
  const words = pdfWords(path);
  const word = (t) => words.find((w) => w.text === t);
  assert.ok(Math.abs((word('Mitte').x + word('mitte').right) / 2 - 105) < 0.3, 'centred on 105');
  const rightSigma = words.find((w) => w.text === 'Σ' && Math.abs(w.baseline - 90) < 1);
  assert.ok(Math.abs(rightSigma.right - 190) < 0.3, `right-aligned at 190, ends at ${rightSigma.right}`);
  assert.ok(Math.abs(word('eins').baseline + 10 * 0.3528 * 1.15 - word('zwei').baseline) < 0.1, 'lines 1.15 × size apart');
});

test('images: PNG and JPEG by their data prefix; a damaged one is skipped and the page stays valid', () => {
  const pdf = newA4Doc();
  const results = [
    addPdfImage(pdf, dataUrl('image/png', fixture('club-logo.png')), 10, 10, 20, 20),
    addPdfImage(pdf, dataUrl('image/jpeg', fixture('club-logo.jpg')), 40, 10, 20, 20),
    addPdfImage(pdf, 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAA', 70, 10, 20, 20),
    addPdfImage(pdf, 'data:image/jpeg;base64,/9j/4AAQ', 100, 10, 20, 20),
    addPdfImage(pdf, 'data:image/svg+xml;base64,PHN2Zz48L3N2Zz4=', 130, 10, 20, 20),
    addPdfImage(pdf, 'kein Bild', 160, 10, 20, 20),
  ];
  pdfFont(pdf, 'normal', 10);
  pdfText(pdf, 'after the images', 10, 50);
  assert.deepEqual(results, [true, true, false, false, false, false]);
  const path = writePdf(pdf);
  assert.equal(pdfInfo(path).pages, 1);
  assert.deepEqual(pdfImages(path).map((i) => i.enc), ['image', 'jpeg']);
  assert.match(textOf(path), /after the images/);
});

test('header and footer bands fill the width of either page with navy, orange and the logos', () => {
  for (const orientation of ['portrait', 'landscape']) {
    const pdf = newA4Doc(orientation);
    drawHeaderBand(pdf);
    drawFooterBand(pdf);
    const path = writePdf(pdf);
    const { width: W, height: H } = pdfInfo(path);
    assert.deepEqual([W, H], orientation === 'portrait' ? [210, 297] : [297, 210]);
    const px = pdfPixels(path);
    const probes = [
      ['header band', 40, 2, NAVY],
      ['header band, right of the logo', W - 60, 30, NAVY],
      ['accent line', 40, 31.6, ORANGE],
      ['stage-number block', W - 10, 16, ORANGE],
      ['slanted edge, top', W - 34, 1, ORANGE],
      ['slanted edge, foot', W - 34, 30.5, NAVY],
      ['logo card', 4.6, 15, [255, 255, 255]],
      ['below the header', W / 2, 34, [255, 255, 255]],
      ['footer band', 20, H - 20, NAVY],
      ['footer band, right', W - 2, H - 10, NAVY],
      ['footer line', 20, H - 4.25, ORANGE],
      ['credit strip, navy part', 0.6 * W, H - 2, NAVY],
      ['credit strip, orange part', 0.7 * W, H - 2, ORANGE],
      ['above the footer', W / 2, H - 27, [255, 255, 255]],
    ];
    for (const [name, x, y, rgb] of probes) assert.ok(near(px.at(x, y), rgb), `${orientation}: ${name} is ${px.at(x, y)}`);
    assert.equal(pdfImages(path).length, 5, 'product logo in the header, four logos in the footer');
    const credit = pdfWords(path).filter((w) => ['SAFE', 'DILIGENT'].includes(w.text));
    assert.equal(credit.length, 2);
    assert.ok(Math.abs(credit[0].x - 4) < 0.2 && Math.abs(credit[0].baseline - (H - 1.3)) < 0.2);
  }
});
