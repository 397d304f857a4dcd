// Times the stage booklet of a 30-stage match with a club logo, one stage
// sheet, and the three attachments of the sanction request (announcement,
// application, landscape stage plans), from the first drawing step to the
// finished bytes, and prints the sizes. Each stage holds about 40 elements, as a real course of fire does.
// Beside the booklet it times a floor made in the same run: the bare PDF
// library writing as many pages, shapes, lines and text lines as the booklet
// draws, without anything of the sheet's own work.
// Run: node scripts/bench-stage-sheets.mjs
import { performance } from 'node:perf_hooks';
import { deflateSync } from 'node:zlib';
import { state } from '../page/model/state.js';
import { newMatch } from '../page/model/match.js';
import { newMotion } from '../page/model/stage.js';
import { newA4Doc, loadPdfLibrary } from '../page/pdf/kit.js';
import { drawStagePdfPage } from '../page/pdf/stage-sheet.js';
import { stageBookletPdf } from '../page/pdf/stage-export.js';
import { matchDocumentPdf } from '../page/pdf/export-steps.js';
import { buildAusschreibungPdf } from '../page/pdf/announcement.js';
import { buildSanctionPdf } from '../page/pdf/sanction-application.js';

await loadPdfLibrary();

const STAGES = 30;
const RUNS = 9;

// A club logo as a user would upload one: a 400 × 400 PNG with transparency.
function clubLogo() {
  const size = 400;
  const rows = [];
  for (let y = 0; y < size; y += 1) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; x += 1) {
      const inside = (x - 200) ** 2 + (y - 200) ** 2 < 190 ** 2;
      row.set([(x * 255) / size, (y * 255) / size, 120, inside ? 255 : 0], 1 + x * 4);
    }
    rows.push(row);
  }
  const crc = (buf) => {
    let c = ~0;
    for (const b of buf) {
      c ^= b;
      for (let k = 0; k < 8; k += 1) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
    }
    return ~c >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0)),
  ]);
  return `data:image/png;base64,${png.toString('base64')}`;
}

const PAPER = ['IT', 'IT', 'IT_HC_CENTER', 'IT', 'IMT', 'IT_HC_SIDES', 'IT'];
const STEEL = ['IP', 'PL_RND_L', 'PL_SQ_L', 'IMP', 'NSP_RND'];

// 14 targets, 4 carriers (10 slots), 8 walls, 2 fault lines, 2 start
// positions and 10 props: 40 elements, 24 targets and slots, with links.
function fillStage(stage, n) {
  const at = (i, row) => ({ x: 2 + ((i * 3 + n) % 21), y: 3 + row * 4 + (i % 2) });
  [...PAPER, 'NS', 'NS', ...STEEL].forEach((type, i) => {
    const motion = newMotion(i === 4 ? 'swinger' : 'stationary');
    if (i === 4) motion.activatorTargetId = 't9';
    stage.targets.push({ id: `t${i}`, type, ...at(i, i < 9 ? 0 : 1), rotation: 0, topHeightM: 1.4, motion });
  });
  const carriers = [
    ['PAPER_CARRIER', ['IT', 'NS', 'IT']],
    ['PLATE_CARRIER', ['PL_RND_L', 'PL_RND_S', 'PL_RND_L']],
    ['REVEAL_PAIR', ['IMP', 'IT']],
    ['SWINGER_PAIR', ['NS', 'IT']],
  ];
  carriers.forEach(([kind, slots], i) => {
    const motion = newMotion(i === 1 ? 'bobber' : 'stationary');
    if (i === 1) motion.activatorTargetId = 't10';
    stage.carriers.push({ id: `c${i}`, kind, ...at(i, 3), rotation: 0, motion, slots: slots.map((type, j) => ({ id: `c${i}s${j}`, type, role: 'slot' })) });
  });
  for (let i = 0; i < 8; i += 1) stage.walls.push({ id: `w${i}`, points: [{ x: 1 + i * 3, y: 18 }, { x: 1 + i * 3, y: 22 }, { x: 2 + i * 3, y: 22 }] });
  stage.faultLines.push({ id: 'f0', points: [{ x: 1, y: 26 }, { x: 24, y: 26 }] }, { id: 'f1', points: [{ x: 12, y: 24 }, { x: 12, y: 29 }] });
  stage.startPositions.push({ id: 'p0', x: 6, y: 28, label: 'A' }, { id: 'p1', x: 18, y: 28, label: 'B' });
  ['PALLET', 'BARREL', 'BARREL', 'TABLE', 'COLUMN', 'CHAIR', 'COOPER_TUNNEL', 'PALLET', 'BARREL', 'COLUMN']
    .forEach((type, i) => stage.props.push({ id: `r${i}`, type, x: 2 + i * 2.2, y: 24 }));
  stage.designer = 'Jürgen Müller';
  stage.briefing.procedureExtras = 'On the start signal, engage T1–T6 from Box A, move to Box B and engage the rest.';
}

const match = newMatch({ name: 'Landesmeisterschaft Handgun 2026', stageCount: STAGES, dateFrom: '2026-05-01', dateTo: '2026-05-03' });
match.clubLogoDataUrl = clubLogo();
match.stages.forEach((stage, i) => fillStage(stage, i));
state.match = match;

// What the booklet draws, counted by wrapping the drawing calls of one document.
function countDrawing(pdf) {
  const counts = { shapes: 0, lines: 0, texts: 0 };
  const wrap = (name, kind) => {
    const draw = pdf[name].bind(pdf);
    pdf[name] = (...args) => {
      counts[kind] += 1;
      return draw(...args);
    };
  };
  ['rect', 'roundedRect', 'circle', 'triangle', 'lines'].forEach((name) => wrap(name, 'shapes'));
  wrap('line', 'lines');
  wrap('text', 'texts');
  return counts;
}

function booklet(count) {
  const pdf = newA4Doc('portrait');
  const counts = count ? countDrawing(pdf) : null;
  match.stages.forEach((stage, i) => {
    if (i > 0) pdf.addPage('a4', 'portrait');
    drawStagePdfPage(pdf, stage);
  });
  if (counts) return counts;
  return pdf.output('arraybuffer');
}

// The floor: the same pages, shapes, lines and text lines, spread evenly, in
// plain jsPDF calls.
function floor(counts) {
  const pdf = newA4Doc('portrait');
  const per = (n) => Math.round(n / STAGES);
  for (let page = 0; page < STAGES; page += 1) {
    if (page > 0) pdf.addPage('a4', 'portrait');
    pdf.setFillColor(13, 19, 34);
    for (let i = 0; i < per(counts.shapes); i += 1) pdf.rect(5 + (i % 40) * 5, 5 + Math.floor(i / 40) * 5, 4, 4, 'F');
    pdf.setLineWidth(0.2);
    for (let i = 0; i < per(counts.lines); i += 1) pdf.line(5, 100 + (i % 150), 200, 101 + (i % 150));
    pdf.setFont('helvetica', 'normal');
    pdf.setFontSize(8);
    for (let i = 0; i < per(counts.texts); i += 1) pdf.text(`Line ${i} of the stage briefing`, 10, 20 + (i % 250));
  }
  return pdf.output('arraybuffer');
}

function sheet() {
  const pdf = newA4Doc('portrait');
  drawStagePdfPage(pdf, match.stages[0]);
  return pdf.output('arraybuffer');
}

// Each run times every one of `fns` once, in turn, so that a busy moment of a
// shared machine weighs on all of them alike; gives median, max and bytes of each.
function timeTogether(...fns) {
  const samples = fns.map(() => []);
  const bytes = fns.map(() => 0);
  for (let i = 0; i < RUNS; i += 1) {
    fns.forEach((fn, k) => {
      const start = performance.now();
      bytes[k] = fn().byteLength;
      samples[k].push(performance.now() - start);
    });
  }
  return samples.map((list, k) => {
    list.sort((a, b) => a - b);
    return { median: list[Math.floor(RUNS / 2)], max: list[RUNS - 1], bytes: bytes[k] };
  });
}

const time = (fn) => timeTogether(fn)[0];

const stage = match.stages[0];
const elements = ['targets', 'carriers', 'walls', 'faultLines', 'startPositions', 'props'].reduce((n, k) => n + stage[k].length, 0);
const firstStart = performance.now();
booklet();
const firstMs = performance.now() - firstStart;
const drawn = booklet(true);
const [b, f] = timeTogether(() => booklet(), () => floor(drawn));
const s = time(sheet);
const attachments = () => [
  matchDocumentPdf(buildAusschreibungPdf), matchDocumentPdf(buildSanctionPdf), stageBookletPdf(match, 'landscape'),
].reduce((bytes, pdf) => bytes + pdf.output('arraybuffer').byteLength, 0);
const a = time(() => ({ byteLength: attachments() }));
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`${STAGES} stages of ${elements} elements (${stage.carriers.reduce((n, c) => n + c.slots.length, 0)} carrier slots), club logo ${kb(match.clubLogoDataUrl.length * 0.75)} PNG`);
console.log(`booklet, first run (cold): ${firstMs.toFixed(0)} ms`);
console.log(`booklet, ${RUNS} runs: median ${b.median.toFixed(0)} ms, max ${b.max.toFixed(0)} ms, ${kb(b.bytes)} (${kb(b.bytes / STAGES)} per page)`);
console.log(`floor (bare jsPDF: ${STAGES} pages, ${drawn.shapes} shapes, ${drawn.lines} lines, ${drawn.texts} text lines), ${RUNS} runs: median ${f.median.toFixed(0)} ms, max ${f.max.toFixed(0)} ms, ${kb(f.bytes)}`);
console.log(`booklet ÷ floor: ${(b.median / f.median).toFixed(1)} ×`);
console.log(`one sheet, ${RUNS} runs: median ${s.median.toFixed(0)} ms, max ${s.max.toFixed(0)} ms, ${kb(s.bytes)}`);
console.log(`sanction request attachments (3 files), ${RUNS} runs: median ${a.median.toFixed(0)} ms, max ${a.max.toFixed(0)} ms, ${kb(a.bytes)}`);
