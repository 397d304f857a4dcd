// One stage sheet: header with the match and stage identity, the information
// rail with the stage's briefing, the top view, the targets and props legends
// and the footer with the safety note and signature lines. Every position comes
// from the page's width W and height H, so the sheet fills an A4 portrait page
// (the stage exports) as well as an A4 landscape page (the stage plans of the
// sanction request). The sheet's own texts are English.
import { state } from '../model/state.js';
import { TARGET_TYPES, DISCIPLINE_LABELS, PROPS } from '../model/catalogues.js';
import { stageRounds } from '../rules/round-count.js';
import { generateBriefingItems } from '../rules/briefing.js';
import { keyOf } from '../rules/stage-reading.js';
import { listOf, isObject } from '../value-checks.js';
import { formatDate } from '../forms/format-date.js';
import { VERSION } from '../version.js';
import {
  NAVY, ORANGE, WHITE, LIGHT_TEXT, HEADER_H, pdfFill, pdfStroke, pdfTextColor, pdfFont, pdfText, pdfWrap,
  pdfSafeText, pdfLineHeight, cutChars, pdfPageSize, addPdfImage, drawHeaderBand, drawFooterBand, footerTop,
} from './kit.js';
import { drawStageTopView, drawPdfTarget } from './stage-sketch.js';

const LIGHT = [248, 247, 243];
const TEXT = [25, 30, 45];
const MUTED = [125, 130, 145];

const MARGIN = 6;
const RAIL_W = 60;
const LEGEND_H = 50;

/** The sheet's frame on a page of W × H millimetres. */
export function sheetGeometry(W, H) {
  const bodyTop = HEADER_H + 4;
  const bodyBottom = H - 28;
  const rightX = MARGIN + RAIL_W + 3;
  const rightW = W - 75;
  const sketchH = bodyBottom - bodyTop - 60;
  const targetsW = 0.62 * rightW;
  return {
    bodyTop, bodyBottom, rightX, rightW, sketchH,
    legendTop: bodyTop + sketchH + 4,
    targetsW,
    propsX: rightX + targetsW + 3,
    propsW: rightW - targetsW - 3,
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

// ------------------------------------------------------------------ header

/** The header's date: the start, and " — " and the end when that is another day; empty without a start. */
export function matchDateText(match) {
  if (!match.matchDate) return '';
  const start = formatDate(match.matchDate);
  return match.matchEndDate && match.matchEndDate !== match.matchDate
    ? `${start} — ${formatDate(match.matchEndDate)}`
    : start;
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
  const discipline = Object.hasOwn(DISCIPLINE_LABELS, match.discipline ?? '') ? DISCIPLINE_LABELS[match.discipline] : '—';
  pdfTextColor(pdf, WHITE);
  drawHeaderValue(pdf, matchDateText(match), c1 + 9, c2);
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

function drawClubLogo(pdf, match, W) {
  if (!match.clubLogoDataUrl) return;
  pdfFill(pdf, WHITE);
  pdf.roundedRect(W - 45, 9, 14, 14, 1.2, 1.2, 'F');
  addPdfImage(pdf, match.clubLogoDataUrl, W - 44, 10, 12, 12);
}

// ---------------------------------------------------------------- the rail

const RAIL_X = 8;
const RAIL_TEXT_W = 56;
// The value font steps down until the rail fits above the footer.
const VALUE_SIZES = [8, 7, 6];
const POSITION_SUFFIX = '  (per IPSC Rules 8.3 & Appendix D)';
const ACTIVATOR_SEPARATOR = '  ·  ';

/** The rail's texts, taken from the briefing items by their labels. */
export function railTexts(stg) {
  const items = generateBriefingItems(stg);
  const item = (label) => items.find((it) => it.label === label)?.value;
  const ready = items.find((it) => it.label.toLowerCase().includes('ready condition'))?.value;
  return {
    name: stg.name ?? '',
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
 * value font at `size` points, and the y where its last step ends.
 */
function layOutRail(pdf, texts, top, size) {
  const ops = [];
  const f = size / 8;
  const valueLines = (text, y, width, pt) => {
    pdfFont(pdf, 'normal', pt);
    const lines = pdfWrap(pdf, text, width);
    const step = pdfLineHeight(pdf);
    lines.forEach((line, i) => ops.push({ kind: 'value', y: y + i * step, line, size: pt, width }));
    return lines.length;
  };
  const section = (y, title) => {
    ops.push({ kind: 'bar', y, title });
    return y + 6;
  };
  const field = (y, label, value) => {
    ops.push({ kind: 'label', y, text: label });
    const n = valueLines(value, y + 5.5, RAIL_TEXT_W - 2, size);
    return y + 5.5 + Math.max(1, n) * 3.8 * f + 3;
  };

  let y = section(top, 'STAGE INFORMATION') + 2;
  y = field(y + 2, 'STAGE NAME / CODE:', texts.name);
  y = field(y, 'ROUNDS TO BE SCORED:', texts.rounds);
  y = field(y, 'TARGETS:', texts.targets);
  y = field(y, 'READY CONDITION:', texts.ready);
  y = section(y + 2, 'START POSITION') + 2;
  y = field(y, 'POSITION:', texts.position);
  y = field(y, 'START SIGNAL:', texts.signal);
  y = section(y + 2, 'STAGE PROCEDURE') + 2;
  y += valueLines(texts.procedure, y + 3, RAIL_TEXT_W, size) * 3.8 * f + 6;
  if (texts.activators) {
    y = section(y, 'ACTIVATORS') + 2;
    for (const part of texts.activators) {
      y += valueLines(`• ${part}`, y + 3, RAIL_TEXT_W, 7.5 * f) * 3.6 * f + 1.5;
    }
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
 * notes lines give way first, and alone they leave no "…".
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

function drawRail(pdf, stg, g) {
  pdfFill(pdf, LIGHT);
  pdf.rect(MARGIN, g.bodyTop, RAIL_W, g.bodyBottom - g.bodyTop, 'F');
  const texts = railTexts(stg);
  let layout;
  for (const size of VALUE_SIZES) {
    layout = layOutRail(pdf, texts, g.bodyTop, size);
    if (layout.bottom <= g.bodyBottom) break;
  }
  const ops = layout.bottom <= g.bodyBottom ? layout.ops : cutRail(pdf, layout.ops, g.bodyBottom);
  for (const op of ops) {
    if (op.kind === 'bar') {
      drawSection(pdf, MARGIN, op.y, RAIL_W, op.title);
    } else if (op.kind === 'label') {
      pdfFont(pdf, 'bold', 6.5);
      pdfTextColor(pdf, NAVY);
      pdfText(pdf, op.text, RAIL_X, op.y);
    } else if (op.kind === 'value') {
      pdfFont(pdf, 'normal', op.size);
      pdfTextColor(pdf, TEXT);
      pdfText(pdf, op.line, RAIL_X, op.y);
    } else {
      pdfStroke(pdf, MUTED);
      pdf.setLineWidth(0.15);
      for (const dy of [4, 8, 12]) pdf.line(RAIL_X, op.y + dy, RAIL_X + RAIL_TEXT_W, op.y + dy);
    }
  }
}

// ------------------------------------------------------------- sketch panel

function drawSketchPanel(pdf, stg, g) {
  drawSection(pdf, g.rightX, g.bodyTop, g.rightW, 'STAGE PLAN (TOP VIEW)');
  pdfFont(pdf, 'bold', 6.5);
  pdfTextColor(pdf, WHITE);
  pdfText(pdf, 'SCALE: 1 SQUARE = 1 m', g.rightX + g.rightW - 2, g.bodyTop + 4, 'right');
  const top = g.bodyTop + 6;
  const h = g.sketchH - 6;
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.4);
  pdf.rect(g.rightX, top, g.rightW, h, 'FD');
  return drawStageTopView(pdf, stg, g.rightX, top, g.rightW, h);
}

// ------------------------------------------------------------------ legends

// The order in which the targets legend lists the types; others are left out.
const LEGEND_TYPES = [
  'IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'IP', 'IMP', 'PL_RND_L', 'PL_RND_S', 'PL_SQ_L',
  'PL_SQ_S', 'PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'CLAY', 'TRITTPLATTE', 'SEILZUG',
  'ROLLENDE_KUGEL', 'TUERE', 'NS', 'NSP_RND', 'NSP_SQ',
];
const LEGEND_COLUMNS = 5;
const PROP_ROWS = 5;
const LEGEND_PROPS = ['PALLET', 'BARREL', 'TABLE', 'COLUMN', 'CHAIR', 'COOPER_TUNNEL'];

/** German name of a prop type in the legend; a type outside the toolbox shows its key. */
export const propLabel = (type) => (LEGEND_PROPS.includes(type) ? PROPS[type] : keyOf(type));

/** The legend's name of a type: without a parenthesised end, cut to `max` characters with "…". */
function legendName(label, max) {
  const name = label.replace(/\([^()]*\)\s*$/, '').trim();
  const chars = Array.from(name);
  return chars.length > max ? `${chars.slice(0, max - 1).join('')}…` : name;
}

function drawTargetsLegend(pdf, stg, g, s) {
  const L = g.legendTop;
  const T = g.targetsW;
  drawSection(pdf, g.rightX, L, T, 'TARGETS');
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.3);
  pdf.rect(g.rightX, L + 6, T, 44, 'FD');

  const all = [
    ...listOf(stg.targets).filter(isObject),
    ...listOf(stg.carriers).filter(isObject).flatMap((c) => listOf(c.slots).filter(isObject)),
  ];
  const counts = new Map();
  for (const t of all) counts.set(t.type, (counts.get(t.type) ?? 0) + 1);
  const types = LEGEND_TYPES.filter((type) => counts.has(type));
  const c = (T - 4) / Math.max(1, Math.min(LEGEND_COLUMNS, types.length));
  const py = L + 14;
  types.slice(0, LEGEND_COLUMNS).forEach((type, i) => {
    const def = TARGET_TYPES[type];
    const px = g.rightX + 2 + i * c + c / 2;
    drawPdfTarget(pdf, def, type, px, py, 0.7 * s, 4.9, 2.1, false);
    pdfFont(pdf, 'bold', 6.5);
    pdfTextColor(pdf, NAVY);
    pdfText(pdf, def.short || type, px, py + 10, 'center');
    pdfFont(pdf, 'normal', 5.5);
    pdfTextColor(pdf, MUTED);
    pdfText(pdf, legendName(def.label || type, Math.floor(c / 1.4)), px, py + 13, 'center');
    pdfFont(pdf, 'bold', 8);
    pdfTextColor(pdf, ORANGE);
    pdfText(pdf, `× ${counts.get(type)}`, px, py + 18, 'center');
  });
  pdfFont(pdf, 'bold', 7);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, `TOTAL TARGETS: ${all.filter((t) => t.type !== 'NS').length}`, g.rightX + 2, L + 48);
}

function drawPropsLegend(pdf, stg, g) {
  const L = g.legendTop;
  const P = g.propsX;
  drawSection(pdf, P, L, g.propsW, 'PROPS / OBSTACLES');
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.3);
  pdf.rect(P, L + 6, g.propsW, 44, 'FD');

  const props = listOf(stg.props).filter(isObject);
  const counts = new Map();
  for (const prop of props) counts.set(keyOf(prop.type), (counts.get(keyOf(prop.type)) ?? 0) + 1);
  [...counts].slice(0, PROP_ROWS).forEach(([type, n], j) => {
    const y = L + 14 + 5 * j;
    pdfFont(pdf, 'bold', 7);
    pdfTextColor(pdf, NAVY);
    pdfText(pdf, propLabel(type), P + 3, y);
    pdfTextColor(pdf, ORANGE);
    pdfText(pdf, `×${n}`, P + 21, y);
  });
  pdfFont(pdf, 'bold', 7);
  pdfTextColor(pdf, NAVY);
  pdfText(pdf, `TOTAL PROPS: ${props.length}`, P + 2, L + 48);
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
  const g = sheetGeometry(W, H);
  drawHeaderBand(pdf);
  drawHeaderTexts(pdf, match, stg, W);
  drawClubLogo(pdf, match, W);
  drawRail(pdf, stg, g);
  const s = drawSketchPanel(pdf, stg, g);
  drawTargetsLegend(pdf, stg, g, s);
  drawPropsLegend(pdf, stg, g);
  drawFooterBand(pdf);
  drawFooterTexts(pdf, W, H);
}
