// Reads finished PDF documents the way a user's viewer does, through poppler:
// page count and size, words with their positions, text in a region, the
// embedded images, the colours of rendered pixels and the faults a reader
// finds. Positions are in millimetres from the page's top-left corner, as the
// drawing code uses them.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after } from 'node:test';

const PT = 72 / 25.4; // points per millimetre
const dir = mkdtempSync(join(tmpdir(), 'parcora-pdf-test-'));
after(() => rmSync(dir, { recursive: true, force: true }));
let written = 0;

const run = (tool, args) => execFileSync(tool, args, { encoding: 'latin1', maxBuffer: 64 * 1024 * 1024 });
const utf8 = (tool, args) => execFileSync(tool, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });

/** Writes a document (or its bytes) to a file of its own and gives the path. */
export function writePdf(docOrBytes, name = 'doc') {
  written += 1;
  const path = join(dir, `${name}-${written}.pdf`);
  const bytes = docOrBytes instanceof Uint8Array ? docOrBytes : new Uint8Array(docOrBytes.output('arraybuffer'));
  writeFileSync(path, bytes);
  return path;
}

/** {pages, width, height} of page 1 in millimetres, rounded to 0.1. */
export function pdfInfo(path) {
  const out = run('pdfinfo', [path]);
  const [, w, h] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(out);
  const round = (pt) => Math.round((Number(pt) / PT) * 10) / 10;
  return { pages: Number(/Pages:\s+(\d+)/.exec(out)[1]), width: round(w), height: round(h) };
}

/**
 * The file read whole: its text, each page ended by a form feed, and what
 * poppler reports of the file's faults on the way (empty for a sound file).
 */
export function pdfReading(path) {
  const { stdout, stderr } = spawnSync('pdftotext', [path, '-'], { encoding: 'utf8' });
  return { text: stdout, complaints: stderr };
}

// Poppler draws shapes of absurd size for minutes: a drawing that takes longer
// than this counts as a fault.
const DRAWING_TIMEOUT_MS = 20_000;

/**
 * What poppler reports of the file's faults while it draws every page at
 * `dpi`, as a viewer shows them (empty for a sound file), or that the drawing
 * did not end in time. Shapes too large to draw read as text without a fault.
 */
export function drawingComplaints(path, dpi = 50) {
  written += 1;
  const { stderr, error } = spawnSync('pdftoppm', ['-r', String(dpi), path, join(dir, `drawn-${written}`)], {
    encoding: 'utf8', timeout: DRAWING_TIMEOUT_MS,
  });
  return error ? `${stderr}${error.message}` : stderr;
}

/** The page's whole text, or the text of one page. */
export function pdfText(path, page) {
  const range = page ? ['-f', String(page), '-l', String(page)] : [];
  return utf8('pdftotext', [...range, path, '-']);
}

/** Text inside the rectangle (x, y, w, h) in millimetres on a page, in drawing order, blanks folded. */
export function textIn(path, [x, y, w, h], page = 1) {
  // At 254 dpi one pixel is a tenth of a millimetre.
  const px = (mm) => String(Math.round(mm * 10));
  return utf8('pdftotext', ['-raw', '-f', String(page), '-l', String(page), '-r', '254', '-x', px(x), '-y', px(y), '-W', px(w), '-H', px(h), path, '-'])
    .replace(/\s+/g, ' ').trim();
}

const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');

/**
 * Every word with its page, left and right edge and baseline in millimetres
 * and its font size in points (from the standard fonts' ascent and descent).
 */
export function pdfWords(path) {
  const words = [];
  let page = 0;
  for (const line of utf8('pdftotext', ['-bbox', path, '-']).split('\n')) {
    if (line.includes('<page ')) page += 1;
    const m = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)<\/word>/.exec(line);
    if (!m) continue;
    const [xMin, yMin, xMax, yMax] = m.slice(1, 5).map(Number);
    const height = yMax - yMin;
    words.push({
      text: unescape(m[5]), page,
      x: xMin / PT, right: xMax / PT, baseline: (yMax - 0.2238 * height) / PT, size: height / 0.925,
    });
  }
  return words;
}

/** The words of `pdfWords` whose middle lies in the rectangle [x, y, w, h], joined by blanks. */
export function wordsIn(words, [x, y, w, h], page = 1) {
  const inside = (word) => {
    const mx = (word.x + word.right) / 2;
    const my = word.baseline - (0.25 * word.size) / PT;
    return word.page === page && mx >= x && mx <= x + w && my >= y && my <= y + h;
  };
  return words.filter(inside).map((word) => word.text).join(' ');
}

/** The images of a document as `pdfimages -list` gives them: {page, width, height, enc}. */
export function pdfImages(path) {
  return run('pdfimages', ['-list', path]).split('\n').slice(2).filter(Boolean).map((line) => {
    const c = line.trim().split(/\s+/);
    return { page: Number(c[0]), width: Number(c[3]), height: Number(c[4]), enc: c[8] };
  });
}

/**
 * Renders a page at `dpi`, or only the rectangle `region` [x, y, w, h] in
 * millimetres of it, and gives `at(x, y)`, the [r, g, b] of the pixel at
 * (x, y) millimetres of the page.
 */
export function pdfPixels(path, page = 1, dpi = 127, region = null) {
  written += 1;
  const base = join(dir, `render-${written}`);
  const scale = dpi / 25.4;
  const [rx, ry] = region ? [Math.floor(region[0] * scale), Math.floor(region[1] * scale)] : [0, 0];
  const crop = region
    ? ['-x', String(rx), '-y', String(ry), '-W', String(Math.ceil(region[2] * scale)), '-H', String(Math.ceil(region[3] * scale))]
    : [];
  run('pdftoppm', ['-f', String(page), '-l', String(page), '-r', String(dpi), ...crop, '-singlefile', path, base]);
  const ppm = readFileSync(`${base}.ppm`);
  // P6 header: magic, width, height, maximum value, each followed by one blank.
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    let end = at;
    while (ppm[end] > 32) end += 1;
    fields.push(ppm.toString('latin1', at, end));
    at = end + 1;
  }
  const [width, height] = [Number(fields[1]), Number(fields[2])];
  const pixels = ppm.subarray(at);
  return {
    width, height, pixels,
    at(x, y) {
      const px = Math.max(0, Math.min(width - 1, Math.floor(x * scale) - rx));
      const py = Math.max(0, Math.min(height - 1, Math.floor(y * scale) - ry));
      const i = (py * width + px) * 3;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

/** Is the colour within `tolerance` of the expected one in every channel? */
export const near = (rgb, expected, tolerance = 12) => rgb.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
