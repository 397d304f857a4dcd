// The match documents' frame read back from the PDF: the header's texts, date
// line and club logo on the first page, and "Seite i/n" with the version on
// every page, in both interface languages.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { rememberLang } from '../../../page/texts/language.js';
import { state } from '../../../page/model/state.js';
import { newA4Doc, loadPdfLibrary } from '../../../page/pdf/kit.js';
import { drawDocHeader, drawDocFooter, drawDocFooters } from '../../../page/pdf/doc-frame.js';
import { writePdf, pdfWords, pdfImages, pdfPixels, near } from './poppler.js';
import { docLines, assertFrame, headerText, W } from './documents.js';

await loadPdfLibrary();

const NAVY = [13, 19, 34];
const WHITE = [255, 255, 255];
const fixture = (name) => readFileSync(new URL(`../../fixtures/forms/${name}`, import.meta.url)).toString('base64');
const PNG_LOGO = `data:image/png;base64,${fixture('club-logo.png')}`;

/** A document of `pages` empty pages with the header on page 1 and every footer. */
function framed(match, pages = 1, title = 'Landesmeisterschaft 2026', subtitle = 'Handgun · level2') {
  state.match = match;
  const pdf = newA4Doc('portrait');
  drawDocHeader(pdf, title, subtitle);
  for (let i = 1; i < pages; i++) pdf.addPage('a4', 'portrait');
  drawDocFooters(pdf);
  return writePdf(pdf, 'frame');
}


test('three pages: the header on page 1 only, "Seite 1/3" to "Seite 3/3" and the version on every page', () => {
  for (const lang of ['de', 'en']) {
    rememberLang(lang, () => undefined);
    const path = framed({ matchDate: '' }, 3);
    assertFrame(path, 3);
  }
  rememberLang('de', () => undefined);
});

test('title and subtitle upper-cased at x 50, the suite line below them', () => {
  const path = framed({ matchDate: '' }, 1, 'Sanktionierungsantrag', 'Handgun · level2');
  const words = pdfWords(path);
  const title = words.find((w) => w.text === 'SANKTIONIERUNGSANTRAG');
  assert.ok(Math.abs(title.x - 50) < 0.5 && Math.abs(title.baseline - 13) < 0.5 && Math.abs(title.size - 16) < 1);
  assert.equal(headerText(path, 19.5), 'HANDGUN · LEVEL2');
  assert.equal(headerText(path, 24), 'IPSC STAGE DESIGN SUITE');
  const seite = words.find((w) => w.text === '1/1');
  assert.ok(Math.abs(seite.right - (W - 4)) < 0.5, 'page number right-aligned at W − 4');
});

test('the date line: both dates with their year, one date, or none; German in either interface language', () => {
  const cases = [
    ['two days', { matchDate: '2026-05-01', matchEndDate: '2026-05-02' }, 'Fr., 01.05.2026 – Sa., 02.05.2026'],
    ['end equals start', { matchDate: '2026-05-02', matchEndDate: '2026-05-02' }, 'Sa., 02.05.2026'],
    ['no end', { matchDate: '2026-05-02', matchEndDate: '' }, 'Sa., 02.05.2026'],
    ['no start', { matchDate: '', matchEndDate: '2026-05-02' }, undefined],
  ];
  try {
    for (const lang of ['de', 'en']) {
      rememberLang(lang, () => undefined);
      for (const [name, match, expected] of cases) assert.equal(headerText(framed(match), 28.5), expected, `${name} (${lang})`);
    }
  } finally {
    rememberLang('de', () => undefined);
  }
});

test('a long title is set smaller, then wrapped onto two lines, and ends before the club card and the orange block', () => {
  const cases = [
    // [name, title, logo, lines shown]
    ['fits at 16 pt', 'Sanktionierungsantrag', null, ['SANKTIONIERUNGSANTRAG']],
    ['the 52 characters of a state championship, with a club logo', 'LANDESMEISTERSCHAFT NORDRHEIN-WESTFALEN HANDGUN 2026', PNG_LOGO,
      ['LANDESMEISTERSCHAFT NORDRHEIN-WESTFALEN', 'HANDGUN 2026']],
    ['without a club logo it has the room up to the orange block', 'Landesmeisterschaft Nordrhein-Westfalen Handgun', null,
      ['LANDESMEISTERSCHAFT NORDRHEIN-WESTFALEN HANDGUN']],
    ['longer than two lines: the second ends with "…"', 'Internationale Landesmeisterschaft Handgun Bayern Süd 2026 '.repeat(3), PNG_LOGO, null],
  ];
  for (const [name, title, clubLogoDataUrl, expected] of cases) {
    const path = framed({ matchDate: '', clubLogoDataUrl }, 1, title);
    const lines = docLines(path).filter((l) => l.page === 1 && l.baseline < 15 && l.x > 45);
    if (expected) assert.deepEqual(lines.map((l) => l.text), expected, name);
    else assert.ok(lines.length === 2 && lines[1].text.endsWith('…'), `${name}: ${lines.map((l) => l.text)}`);
    const right = clubLogoDataUrl ? W - 56 : W - 36;
    for (const line of lines) assert.ok(line.words.at(-1).right <= right, `${name}: "${line.text}" ends at ${line.words.at(-1).right.toFixed(1)}`);
    assert.equal(headerText(path, 19.5), 'HANDGUN · LEVEL2', `${name}: the subtitle stays`);
  }
});

test('the club logo on its white card at the right, only when the match has one', () => {
  const cases = [
    ['PNG', PNG_LOGO, 'image', WHITE],
    ['JPEG', `data:image/jpeg;base64,${fixture('club-logo.jpg')}`, 'jpeg', WHITE],
    ['damaged: the card without the logo', 'data:image/jpeg;base64,AAAA', null, WHITE],
    ['none: no card', null, null, NAVY],
  ];
  for (const [name, clubLogoDataUrl, enc, cardColour] of cases) {
    const path = framed({ matchDate: '', clubLogoDataUrl });
    // The product logo in the header and four logos in the footer, all JPEG.
    const images = pdfImages(path);
    assert.equal(images.length, enc ? 6 : 5, name);
    if (enc) assert.equal(images.find((i) => i.width === 120)?.enc, enc, name);
    assert.ok(near(pdfPixels(path, 1, 127, [W - 60, 5, 10, 10]).at(W - 56 + 0.6, 7.6), cardColour), name);
    assert.ok(Math.abs(pdfWords(path).find((w) => w.text === 'LANDESMEISTERSCHAFT').x - 50) < 0.5, name);
  }
});

test('a footer drawn with its own index and count', () => {
  state.match = { matchDate: '' };
  const pdf = newA4Doc('portrait');
  drawDocFooter(pdf, 2, 7);
  assert.ok(pdfWords(writePdf(pdf, 'footer')).some((w) => w.text === '2/7'));
});
