// One stage sheet: header with the match and stage identity, the information
// rail with the stage's briefing, the top view, the targets and props legends
// and the footer with the safety note and signature lines. Every position comes
// from the page's width W and height H, so the sheet fills an A4 portrait page
// (the stage exports) as well as an A4 landscape page (the stage plans of the
// sanction request). The sheet's own texts are English.
import { state } from '../model/state.js';
import { TARGET_TYPES, PROPS } from '../model/catalogues.js';
import { resolveRange } from '../model/range-lookup.js';
import { disciplineLabel } from '../match-labels.js';
import { LANG } from '../texts/language.js';
import { stageRounds } from '../rules/round-count.js';
import { generateBriefingItems } from '../rules/briefing.js';
import { keyOf } from '../rules/stage-reading.js';
import { listOf, isObject } from '../value-checks.js';
import { VERSION } from '../version.js';
import {
  NAVY, ORANGE, WHITE, LIGHT_TEXT, HEADER_H, pdfFill, pdfStroke, pdfTextColor, pdfFont, pdfText, pdfWrap,
  pdfSafeText, pdfLineHeight, cutChars, pdfPageSize, addPdfImage, drawHeaderBand, drawFooterBand, footerTop,
  orangeBlockLeft,
} from './kit.js';
import { drawStageTopView, drawPdfTarget, drawsGrid } from './stage-sketch.js';
import { matchDateValue } from '../forms/format-date.js';

const LIGHT = [248, 247, 243];
const TEXT = [25, 30, 45];
const MUTED = [125, 130, 145];

const MARGIN = 6;
const GAP = 3;
const LEGEND_H = 50;
// On a landscape page the legends stand in a column beside the top view, which
// then has the body's whole height, and the rail is wider, so that a stage with
// many targets and activators prints whole on the page's 146 mm of height.
const LANDSCAPE_RAIL_W = 88;
const LANDSCAPE_LEGEND_W = 72;
const LANDSCAPE_PROPS_H = 40;
// The notes box under the legends, for a rail too full to hold it: its bar and
// the three lines for handwritten notes.
const NOTES_BOX_H = 20;

/**
 * The sheet's frame on a page of W × H millimetres: the body's top and bottom,
 * the rail's width, and the rectangles {x, y, w, h} of the sketch panel and
 * the two legends (section bars included). With `notesBeside`, a landscape
 * page also gives the rectangle `notes` at the foot of the legends' column,
 * taken from the targets legend; a portrait page has no room for it.
 */
export function sheetGeometry(W, H, { notesBeside = false } = {}) {
  const bodyTop = HEADER_H + 4;
  const bodyBottom = H - 28;
  const bodyH = bodyBottom - bodyTop;
  if (W <= H) {
    const railW = 60;
    const rightX = MARGIN + railW + GAP;
    const rightW = W - rightX - MARGIN;
    const sketchH = bodyH - LEGEND_H - 10;
    const legendTop = bodyTop + sketchH + 4;
    const targetsW = 0.62 * rightW;
    return {
      bodyTop, bodyBottom, railW,
      sketch: { x: rightX, y: bodyTop, w: rightW, h: sketchH },
      targets: { x: rightX, y: legendTop, w: targetsW, h: LEGEND_H },
      props: { x: rightX + targetsW + GAP, y: legendTop, w: rightW - targetsW - GAP, h: LEGEND_H },
    };
  }
  const railW = LANDSCAPE_RAIL_W;
  const sketchX = MARGIN + railW + GAP;
  const legendX = W - MARGIN - LANDSCAPE_LEGEND_W;
  const notesH = notesBeside ? NOTES_BOX_H + GAP : 0;
  const targetsH = bodyH - LANDSCAPE_PROPS_H - GAP - notesH;
  return {
    bodyTop, bodyBottom, railW,
    sketch: { x: sketchX, y: bodyTop, w: legendX - GAP - sketchX, h: bodyH },
    targets: { x: legendX, y: bodyTop, w: LANDSCAPE_LEGEND_W, h: targetsH },
    props: { x: legendX, y: bodyTop + targetsH + GAP, w: LANDSCAPE_LEGEND_W, h: LANDSCAPE_PROPS_H },
    ...(notesBeside && { notes: { x: legendX, y: bodyBottom - NOTES_BOX_H, w: LANDSCAPE_LEGEND_W, h: NOTES_BOX_H } }),
  };
}

/** Navy bar with an orange marker and a white title; gives the y below it. */
function drawSection(pdf, x, y, w, title) {
  pdfFill(pdf, NAVY);
  pdf.rect(x, y, w, 6, 'F');
  pdfFill(pdf, ORANGE);
  pdf.rect(x + 2, y + 1.5, 3, 3, 'F');
  pdfFont(pdf, 'bold', 7.5);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, title, x + 7, y + 4);
  pdf.setFont('helvetica', 'normal');
  pdfTextColor(pdf, TEXT);
  return y + 6;
}

/** A section bar over a white box outlined in orange: a legend, or the notes beside them. */
function drawBox(pdf, { x, y, w, h }, title) {
  drawSection(pdf, x, y, w, title);
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.3);
  pdf.rect(x, y + 6, w, h - 6, 'FD');
}

// ------------------------------------------------------------------ header

/** The header's date in the interface language, with its year; empty without a start. */
export function matchDateText(match) {
  return match.matchDate ? matchDateValue(match, LANG) : '';
}

/**
 * A header value at (x, 27) in 7.5 pt, or smaller when it would run into the
 * next column's label at `next`: on a portrait page a two-day date with wide
 * weekdays, or a designer of 18 ordinary letters, is wider than its column.
 */
function drawHeaderValue(pdf, text, x, next) {
  pdfFont(pdf, 'normal', 7.5);
  const room = next - 1 - x;
  const width = pdf.getTextWidth(pdfSafeText(text));
  if (width > room) pdfFont(pdf, 'normal', Math.max(6, (7.5 * room) / width));
  pdfText(pdf, text, x, 27);
}

/**
 * The header's date: on one line like the other values, or, when even the
 * smallest size does not fit a two-day date, its end on a second line.
 */
function drawHeaderDate(pdf, match, x, next) {
  const text = matchDateText(match);
  pdfFont(pdf, 'normal', 6);
  const [start, end] = text.split(' – ');
  if (end === undefined || pdf.getTextWidth(pdfSafeText(text)) <= next - 1 - x) {
    drawHeaderValue(pdf, text, x, next);
    return;
  }
  pdfFont(pdf, 'normal', 6.5);
  pdfText(pdf, `${start} –`, x, 27);
  pdfText(pdf, end, x, 29.8);
}

function drawHeaderTexts(pdf, match, stg, W) {
  const m = W - 96;
  const [c1, c2, c3] = [50, 50 + 0.34 * m, 50 + 0.66 * m];
  pdfFont(pdf, 'bold', 15);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, 'Parcora', 50, 11);
  pdfFont(pdf, 'bolditalic', 13);
  pdfTextColor(pdf, ORANGE);
  pdfText(pdf, 'STAGE PLAN', 50, 17);
  pdfFont(pdf, 'normal', 5.5);
  pdfTextColor(pdf, LIGHT_TEXT);
  pdfText(pdf, 'IPSC STAGE DESIGN SUITE', 50, 21);

  pdfFont(pdf, 'bold', 6);
  pdfText(pdf, 'DATE:', c1, 27);
  pdfText(pdf, 'DESIGNER:', c2, 27);
  pdfText(pdf, 'DISCIPLINE:', c3, 27);
  const discipline = disciplineLabel(match.discipline) || '—';
  pdfTextColor(pdf, WHITE);
  drawHeaderDate(pdf, match, c1 + 9, c2);
  drawHeaderValue(pdf, cutChars(stg.designer || '—', 18), c2 + 14, c3);
  pdfFont(pdf, 'normal', 7.5);
  pdfText(pdf, cutChars(discipline, 16), c3 + 16, 27);

  pdfFont(pdf, 'bold', 9);
  pdfText(pdf, `MATCH: ${cutChars(match.name, 38).toUpperCase()}`, 50, 24);
  pdfFont(pdf, 'bold', 8);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, 'STAGE', W - 23, 11);
  pdfFont(pdf, 'bold', 24);
  pdfText(pdf, String(stg.number ?? '').padStart(2, '0'), W - 23, 25);
}

// The card stands clear of the orange block's slanted edge.
function drawClubLogo(pdf, match, W) {
  if (!match.clubLogoDataUrl) return;
  const x = orangeBlockLeft(W) - 2 - 14;
  pdfFill(pdf, WHITE);
  pdf.roundedRect(x, 9, 14, 14, 1.2, 1.2, 'F');
  addPdfImage(pdf, match.clubLogoDataUrl, x + 1, 10, 12, 12);
}

// ---------------------------------------------------------------- the rail

const RAIL_X = MARGIN + 2;
// The value font steps down until the rail fits above the footer.
const VALUE_SIZES = [8, 7, 6];
const POSITION_SUFFIX = '  (per IPSC Rules 8.3 & Appendix D)';
const ACTIVATOR_SEPARATOR = '  ·  ';
const MINIMUM_ROUNDS = 'Minimum number of rounds';

/** The rail's texts, taken from the briefing items by their labels. */
export function railTexts(stg) {
  const items = generateBriefingItems(stg);
  const item = (label) => items.find((it) => it.label === label)?.value;
  const ready = items.find((it) => it.label.toLowerCase().includes('ready condition'))?.value;
  return {
    name: stg.name ?? '',
    // The label the briefing gives the count: shotgun and PCC stages state a minimum.
    roundsLabel: item(MINIMUM_ROUNDS) === undefined ? 'ROUNDS TO BE SCORED:' : 'MINIMUM NUMBER OF ROUNDS:',
    rounds: String(stageRounds(stg)),
    targets: item('Targets') ?? '',
    ready: ready ?? 'Loaded (and holstered)',
    position: (item('Start position') ?? '') + POSITION_SUFFIX,
    signal: item('Time starts') ?? 'audible signal',
    procedure: item('Procedure') ?? 'Engage all targets.',
    activators: item('Activators')?.split(ACTIVATOR_SEPARATOR) ?? null,
  };
}

/**
 * The rail as a list of drawing steps {kind, y, …} from top to bottom, with the
 * value font at `size` points, and the y where its last step ends. Text lines
 * advance by their drawn spacing.
 */
function layOutRail(pdf, texts, top, size, railW) {
  const textW = railW - 4;
  const ops = [];
  const f = size / 8;
  const valueLines = (text, y, width, pt) => {
    pdfFont(pdf, 'normal', pt);
    const lines = pdfWrap(pdf, text, width);
    const step = pdfLineHeight(pdf);
    lines.forEach((line, i) => ops.push({ kind: 'value', y: y + i * step, line, size: pt, width }));
    return Math.max(1, lines.length) * step;
  };
  const section = (y, title) => {
    ops.push({ kind: 'bar', y, title });
    return y + 6;
  };
  const field = (y, label, value) => {
    ops.push({ kind: 'label', y, text: label });
    return y + 5.5 + valueLines(value, y + 5.5, textW - 2, size) + 3;
  };

  let y = section(top, 'STAGE INFORMATION') + 2;
  y = field(y + 2, 'STAGE NAME / CODE:', texts.name);
  y = field(y, texts.roundsLabel, texts.rounds);
  y = field(y, 'TARGETS:', texts.targets);
  y = field(y, 'READY CONDITION:', texts.ready);
  y = section(y + 2, 'START POSITION') + 2;
  y = field(y, 'POSITION:', texts.position);
  y = field(y, 'START SIGNAL:', texts.signal);
  y = section(y + 2, 'STAGE PROCEDURE') + 2;
  y += valueLines(texts.procedure, y + 3, textW, size) + 6;
  if (texts.activators) {
    y = section(y, 'ACTIVATORS') + 2;
    for (const part of texts.activators) y += valueLines(`• ${part}`, y + 3, textW, 7.5 * f) + 1.5;
    y += 3;
  }
  ops.push({ kind: 'bar', y, title: 'NOTES' });
  ops.push({ kind: 'notes', y: y + 6 });
  return { ops, bottom: y + 18 };
}

const opBottom = (op) => (op.kind === 'bar' ? op.y + 6 : op.kind === 'notes' ? op.y + 12 : op.y + 1);

/**
 * The steps that fit above `limit`: everything down to the last line of text
 * that fits, which then ends with "…" when text had to be left out. Only a
 * briefing that is too long even in the smallest value font comes to this; the
 * notes lines leave the rail first (a landscape sheet prints them under its
 * legends), and alone they leave no "…".
 */
function cutRail(pdf, ops, limit) {
  const end = ops.findIndex((op) => opBottom(op) > limit || op.kind === 'notes');
  const kept = ops.slice(0, end);
  const textLeftOut = ops.slice(end).some((op) => op.kind === 'value');
  while (kept.length > 0 && kept[kept.length - 1].kind !== 'value') kept.pop();
  const last = kept[kept.length - 1];
  if (last && textLeftOut) {
    pdfFont(pdf, 'normal', last.size);
    let line = last.line.trimEnd();
    while (line !== '' && pdf.getTextWidth(`${line}…`) > last.width) line = line.slice(0, -1).trimEnd();
    kept[kept.length - 1] = { ...last, line: `${line}…` };
  }
  return kept;
}

/**
 * The rail's drawing steps in the largest value font that fits the rail of
 * frame `g`, or cut to it in the smallest, and whether they hold the notes.
 */
function fitRail(pdf, stg, g) {
  const texts = railTexts(stg);
  let layout;
  for (const size of VALUE_SIZES) {
    layout = layOutRail(pdf, texts, g.bodyTop, size, g.railW);
    if (layout.bottom <= g.bodyBottom) return { ops: layout.ops, notes: true };
  }
  return { ops: cutRail(pdf, layout.ops, g.bodyBottom), notes: false };
}

/** Three lines for handwritten notes under a notes bar whose foot is at `y`. */
function drawNoteLines(pdf, x, y, w) {
  pdfStroke(pdf, MUTED);
  pdf.setLineWidth(0.15);
  for (const dy of [4, 8, 12]) pdf.line(x, y + dy, x + w, y + dy);
}

function drawRail(pdf, ops, g) {
  pdfFill(pdf, LIGHT);
  pdf.rect(MARGIN, g.bodyTop, g.railW, g.bodyBottom - g.bodyTop, 'F');
  for (const op of ops) {
    if (op.kind === 'bar') {
      drawSection(pdf, MARGIN, op.y, g.railW, op.title);
    } else if (op.kind === 'label') {
      pdfFont(pdf, 'bold', 6.5);
      pdfTextColor(pdf, NAVY);
      pdfText(pdf, op.text, RAIL_X, op.y);
    } else if (op.kind === 'value') {
      pdfFont(pdf, 'normal', op.size);
      pdfTextColor(pdf, TEXT);
      pdfText(pdf, op.line, RAIL_X, op.y);
    } else {
      drawNoteLines(pdf, RAIL_X, op.y, g.railW - 4);
    }
  }
}

/** The notes that the rail could not hold, boxed like the legends above them. */
function drawNotesBox(pdf, box) {
  drawBox(pdf, box, 'NOTES');
  drawNoteLines(pdf, box.x + 2, box.y + 6, box.w - 4);
}

// ------------------------------------------------------------- sketch panel

function drawSketchPanel(pdf, stg, g) {
  const { x, y, w, h } = g.sketch;
  drawSection(pdf, x, y, w, 'STAGE PLAN (TOP VIEW)');
  const { wide, long } = resolveRange(stg);
  if (drawsGrid(wide, long)) {
    pdfFont(pdf, 'bold', 6.5);
    pdfTextColor(pdf, WHITE);
    pdfText(pdf, 'SCALE: 1 SQUARE = 1 m', x + w - 2, y + 4, 'right');
  }
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.4);
  pdf.rect(x, y + 6, w, h - 6, 'FD');
  return drawStageTopView(pdf, stg, x, y + 6, w, h - 6);
}

// ------------------------------------------------------------------ legends

// The order in which the targets legend lists the types; a type the catalogue
// lacks follows them, named by its key.
const LEGEND_TYPES = [
  'IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'IP', 'IMP', 'PL_RND_L', 'PL_RND_S', 'PL_SQ_L',
  'PL_SQ_S', 'PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'CLAY', 'TRITTPLATTE', 'SEILZUG',
  'ROLLENDE_KUGEL', 'TUERE', 'NS', 'NSP_RND', 'NSP_SQ',
];
const LEGEND_COLUMNS = 5;
const MIN_COLUMN_W = 12;
// A legend cell at full size; more rows than fit at it make every cell smaller.
const CELL_H = 24;
// Millimetres per metre at most for a legend symbol at full size, so that a
// symbol of a small range's large scale stays inside its cell.
const MAX_SYMBOL_SCALE = 8;
const PROP_ROWS = 5;
const LEGEND_PROPS = ['PALLET', 'BARREL', 'TABLE', 'COLUMN', 'CHAIR', 'COOPER_TUNNEL'];

/** German name of a prop type in the legend; a type outside the toolbox shows its key. */
export const propLabel = (type) => (LEGEND_PROPS.includes(type) ? PROPS[type] : keyOf(type));

/**
 * Every type among the stage's targets and carrier slots, no-shoots included,
 * with its count: the catalogue's types in the legend's order, then the others.
 */
function legendCounts(stg) {
  const all = [
    ...listOf(stg.targets).filter(isObject),
    ...listOf(stg.carriers).filter(isObject).flatMap((c) => listOf(c.slots).filter(isObject)),
  ];
  const counts = new Map();
  for (const t of all) counts.set(keyOf(t.type), (counts.get(keyOf(t.type)) ?? 0) + 1);
  const known = LEGEND_TYPES.filter((type) => counts.has(type));
  const others = [...counts.keys()].filter((type) => !LEGEND_TYPES.includes(type));
  return {
    types: [...known, ...others].map((type) => ({ type, count: counts.get(type) })),
    total: all.filter((t) => t.type !== 'NS').length,
  };
}

/** Columns and rows of the targets legend for `n` types in a box `w` wide. */
function legendGrid(n, w) {
  const most = Math.max(1, Math.floor((w - 4) / MIN_COLUMN_W));
  const columns = Math.max(1, Math.min(n, most, Math.max(LEGEND_COLUMNS, Math.ceil(n / 2))));
  return { columns, rows: Math.max(1, Math.ceil(n / columns)) };
}

/**
 * One type of the targets legend in a cell `c` wide whose top is `top`: from
 * the cell's foot up the count, the type's whole name on two lines at most
 * (the hard-cover variants and the two no-shoot plates differ only in their
 * parenthesised part), its short code, and the symbol in the room left above,
 * never larger than that room.
 */
function drawLegendCell(pdf, entry, px, top, c, cellH, scale) {
  const def = TARGET_TYPES[entry.type];
  const full = cellH >= CELL_H;
  const countY = top + cellH - 1.2;
  pdfFont(pdf, 'normal', full ? 5 : 4.5);
  const lines = pdfWrap(pdf, def?.label || entry.type, c - 1).slice(0, 2);
  const nameY = countY - 2.8 - (lines.length - 1) * 1.8;
  const shortY = nameY - 2.1;
  const room = shortY - 2.4 - (top + 0.6);
  const k = Math.min(1, room / 7);
  drawPdfTarget(pdf, def, entry.type, px, top + 0.6 + room / 2, Math.min(scale, MAX_SYMBOL_SCALE * k), 4.9 * k, 2.1 * k, false);
  pdfFont(pdf, 'bold', full ? 6.5 : 6);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, def?.short || entry.type, px, shortY, 'center');
  pdfFont(pdf, 'normal', full ? 5 : 4.5);
  pdfTextColor(pdf, MUTED);
  lines.forEach((line, i) => pdfText(pdf, line, px, nameY + i * 1.8, 'center'));
  pdfFont(pdf, 'bold', full ? 8 : 7);
  pdfTextColor(pdf, ORANGE);
  pdfText(pdf, `× ${entry.count}`, px, countY, 'center');
}

function drawTargetsLegend(pdf, stg, g, s) {
  const { x, y, w, h } = g.targets;
  drawBox(pdf, g.targets, 'TARGETS');

  const { types, total } = legendCounts(stg);
  const { columns, rows } = legendGrid(types.length, w);
  const c = (w - 4) / columns;
  // Room for the cells between the box's top and the total line.
  const cellH = Math.min(CELL_H, (h - 6 - 7) / rows);
  types.forEach((entry, i) => {
    const px = x + 2 + (i % columns) * c + c / 2;
    const top = y + 6.5 + Math.floor(i / columns) * cellH;
    drawLegendCell(pdf, entry, px, top, c, cellH, 0.7 * s);
  });
  pdfFont(pdf, 'bold', 7);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, `TOTAL TARGETS: ${total}`, x + 2, y + h - 2);
}

function drawPropsLegend(pdf, stg, g) {
  const { x: P, y: L, w, h } = g.props;
  drawBox(pdf, g.props, 'PROPS / OBSTACLES');

  const props = listOf(stg.props).filter(isObject);
  const counts = new Map();
  for (const prop of props) counts.set(keyOf(prop.type), (counts.get(keyOf(prop.type)) ?? 0) + 1);
  const rows = [...counts].slice(0, PROP_ROWS);
  pdfFont(pdf, 'bold', 7);
  // The counts stand in one column, right of the longest name shown.
  const nameW = Math.max(0, ...rows.map(([type]) => pdf.getTextWidth(pdfSafeText(propLabel(type)))));
  const countX = Math.max(P + 21, P + 3 + nameW + 2);
  rows.forEach(([type, n], j) => {
    const y = L + 14 + 5 * j;
    pdfTextColor(pdf, NAVY);
    pdfText(pdf, propLabel(type), P + 3, y);
    pdfTextColor(pdf, ORANGE);
    pdfText(pdf, `×${n}`, countX, y);
  });
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, `TOTAL PROPS: ${props.length}`, P + 2, L + h - 2);
}

// ------------------------------------------------------------------- footer

function drawFooterTexts(pdf, W, H) {
  const t = footerTop(H) + 14;
  pdfFill(pdf, ORANGE);
  pdf.circle(8, t + 2.5, 2.8, 'F');
  pdfFont(pdf, 'bold', 7);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, '!', 8, t + 3.5, 'center');
  pdfFont(pdf, 'bold', 7.5);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, 'SAFETY FIRST', 13.5, t + 1.5);
  pdfFont(pdf, 'normal', 5.5);
  pdf.setTextColor(220, 200, 170);
  pdfText(pdf, 'Comply with IPSC rules & RO instructions.', 13.5, t + 5);
  pdfFont(pdf, 'bold', 6.5);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, 'RO:', W - 64, t + 1);
  pdfText(pdf, 'MD:', W - 64, t + 5);
  pdf.setDrawColor(180, 180, 195);
  pdf.setLineWidth(0.15);
  pdf.line(W - 59, t + 1.3, W - 6, t + 1.3);
  pdf.line(W - 59, t + 5.3, W - 6, t + 5.3);
  pdfFont(pdf, 'bold', 6);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, `v${VERSION}`, W - 4, H - 1.3, 'right');
}

/**
 * Draws the whole sheet of stage `stg` on the current page of `pdf`, laid out
 * for that page's size. Never adds a page.
 */
export function drawStagePdfPage(pdf, stg) {
  const match = state.match ?? {};
  const { W, H } = pdfPageSize(pdf);
  const rail = fitRail(pdf, stg, sheetGeometry(W, H));
  const g = sheetGeometry(W, H, { notesBeside: !rail.notes });
  drawHeaderBand(pdf);
  drawHeaderTexts(pdf, match, stg, W);
  drawClubLogo(pdf, match, W);
  drawRail(pdf, rail.ops, g);
  const s = drawSketchPanel(pdf, stg, g);
  drawTargetsLegend(pdf, stg, g, s);
  drawPropsLegend(pdf, stg, g);
  if (g.notes) drawNotesBox(pdf, g.notes);
  drawFooterBand(pdf);
  drawFooterTexts(pdf, W, H);
}
