// The match documents drawn for the tests, and their pages read back through
// poppler as lines of words: the header, the body's sections with their rows,
// and the footer, so that tests compare what a reader of the PDF sees.
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { VERSION } from '../../../page/version.js';
import { newMatch } from '../../../page/model/match.js';
import { newMotion } from '../../../page/model/stage.js';
import { newA4Doc, loadPdfLibrary } from '../../../page/pdf/kit.js';
import { writePdf, pdfWords, pdfInfo, pdfPixels } from './poppler.js';

await loadPdfLibrary();

export const W = 210;
export const H = 297;
/** The lowest baseline of the body: 2 mm above the footer band, which begins at H − 26. */
export const BODY_BOTTOM = H - 28;
const FOOTER_ZONE = H - 12;

/** A fresh match with `stages` stages of two IPSC targets each (4 rounds a stage). */
export function matchWith(fields = {}, stages = 1) {
  const match = newMatch({ name: 'Landesmeisterschaft 2026', stageCount: stages, dateFrom: '2026-05-02' });
  match.stages.forEach((stg, i) => {
    stg.name = `Stage ${i + 1}`;
    for (const id of ['a', 'b']) stg.targets.push({ id, type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion: newMotion() });
  });
  return Object.assign(match, fields);
}

/** Draws the document of `match` with `build` into a new A4 portrait document; gives its path. */
export function documentPdf(build, match, name = 'document') {
  state.match = match;
  const pdf = newA4Doc('portrait');
  build(pdf);
  return writePdf(pdf, name);
}

/**
 * The words of a document as lines: {page, baseline, x (of the first word),
 * words, text}, in page order, top to bottom. Words within 1.2 mm of a line's
 * baseline belong to it (the Symbol font's Σ sits a little off).
 */
export function docLines(path) {
  const words = pdfWords(path).sort((a, b) => a.page - b.page || a.baseline - b.baseline);
  const lines = [];
  for (const word of words) {
    const line = lines.at(-1);
    if (line && line.page === word.page && Math.abs(word.baseline - line.baseline) < 1.2) line.words.push(word);
    else lines.push({ page: word.page, baseline: word.baseline, words: [word] });
  }
  for (const line of lines) {
    line.words.sort((a, b) => a.x - b.x);
    line.x = line.words[0].x;
    line.text = line.words.map((w) => w.text).join(' ');
  }
  return lines;
}

/** The text of page 1's line at `baseline` (the header's lines), or undefined. */
export function headerText(path, baseline) {
  return docLines(path).find((l) => l.page === 1 && Math.abs(l.baseline - baseline) < 0.8)?.text;
}

/** The body's lines: those below the header band of page 1 and above the footer zone. */
export function bodyLines(path) {
  return docLines(path).filter((l) => !(l.page === 1 && l.baseline < 32) && l.baseline < FOOTER_ZONE);
}

/**
 * The body as sections in order: {title, page, rows}, where a title is a line
 * starting at x 21 (after the orange square) and every other line is a row
 * {label, value, text, page, baseline, words}: label the words left of `valueX`,
 * value the words from there on.
 */
export function docSections(path, valueX) {
  const sections = [];
  for (const line of bodyLines(path)) {
    if (Math.abs(line.x - 21) < 0.6) {
      sections.push({ title: line.text, page: line.page, baseline: line.baseline, rows: [] });
      continue;
    }
    const words = (left) => line.words.filter((w) => (w.x < valueX - 1) === left).map((w) => w.text).join(' ');
    sections.at(-1)?.rows.push({ label: words(true), value: words(false), text: line.text, page: line.page, baseline: line.baseline, words: line.words });
  }
  return sections;
}

/** The section titled `title` (first found); fails when there is none. */
export function sectionOf(sections, title) {
  const section = sections.find((s) => s.title === title);
  assert.ok(section, `section ${title} in ${sections.map((s) => s.title).join(', ')}`);
  return section;
}

/** [label, value] of every row of a section. */
export const rowsOf = (section) => section.rows.map((r) => [r.label, r.value]);

/**
 * Asserts that the document has `pages` pages, the header only on page 1, a
 * footer "Seite i/n" on every page, and nothing of the body in the footer band.
 */
export function assertFrame(path, pages) {
  assert.equal(pdfInfo(path).pages, pages, 'page count');
  const lines = docLines(path);
  for (let page = 1; page <= pages; page++) {
    const on = lines.filter((l) => l.page === page);
    const footer = on.filter((l) => l.baseline >= FOOTER_ZONE).map((l) => l.text);
    assert.deepEqual(footer, [`Seite ${page}/${pages}`, `THE IPSC STAGE DESIGN SUITE Parcora v${VERSION}`, 'SAFE / FAIR / DILIGENT'], `footer of page ${page}`);
    const header = on.some((l) => l.text === 'IPSC STAGE DESIGN SUITE' && Math.abs(l.baseline - 24) < 1);
    assert.equal(header, page === 1, `header on page ${page}`);
    for (const line of on.filter((l) => l.baseline < FOOTER_ZONE)) {
      assert.ok(line.baseline <= BODY_BOTTOM + 0.3, `"${line.text}" on page ${page} at ${line.baseline.toFixed(1)} reaches the footer band`);
    }
  }
}

/**
 * The page rendered at 300 dpi, with `ink(word)`: the darkest pixel inside a
 * word's box, which is the colour its letters were drawn in.
 */
export function pageInk(path, page = 1) {
  const px = pdfPixels(path, page, 300);
  const step = 25.4 / 300;
  return {
    at: (x, y) => px.at(x, y),
    ink(word) {
      let darkest = [255, 255, 255];
      const top = word.baseline - (0.7 * word.size) / (72 / 25.4);
      for (let y = top; y <= word.baseline; y += step) {
        for (let x = word.x; x <= word.right; x += step) {
          const rgb = px.at(x, y);
          if (rgb[0] + rgb[1] + rgb[2] < darkest[0] + darkest[1] + darkest[2]) darkest = rgb;
        }
      }
      return darkest;
    },
  };
}
