// The stage's top view on the stage sheet: the range fitted into the sketch
// panel with a one-metre grid, backstop, walls, fault lines, targets, carriers,
// start positions, props and activator links, every target and slot marked by
// a numbered badge that keeps clear of the badges before it and of the pairs'
// marks. Sizes, outlines, numbers and texts come from the symbol table the
// canvas draws from; symbols never get smaller than a few millimetres, so a
// target stays visible on a large range.
import { resolveRange } from '../model/range-lookup.js';
import { findActivator } from '../designer/activators.js';
import { targetKind, carrierKind, activatorIdOf } from '../rules/stage-reading.js';
import {
  paperOutline, hardcoverBands, carrierLayout, countTargets, startPosMark, propSymbol,
} from '../rules/symbol-table.js';
import { placesAround, placeLabel, labelSpace } from '../rules/label-placement.js';
import { listOf, isObject, isRecord } from '../value-checks.js';
import {
  NAVY, ORANGE, WHITE, pdfFill, pdfStroke, pdfTextColor, pdfFont, pdfText, pdfPolygon,
} from './kit.js';

export const MIN_PAPER_W = 3.5;
export const MIN_CIRCLE_R = 1.5;
export const LINK_BLUE = [30, 100, 200];
const PAD = 4;
const GRID = [220, 228, 238];
const WALL = [80, 90, 110];
const NO_SHOOT_FILL = [40, 40, 40];
const BLACK = [0, 0, 0];
// A range so large that its grid would need more lines than this draws none:
// the lines would merge into a grey area anyway.
const MAX_GRID_LINES = 1000;
// Page positions are kept within 10 m of the page: what lies further is off
// the page anyway, and the numbers written stay numbers that a reader takes
// (the PDF writer spells 1e21 and more with an exponent and refuses infinity).
const FAR = 10_000;
const onPage = (v) => Math.min(FAR, Math.max(-FAR, v));
// The largest scale of the top view, in millimetres per metre (1:10): a range
// too small to fill the panel at it is drawn smaller, round the panel's
// middle. A range of any real stage fills its panel at a fraction of it; one
// of a hand-made file may be 1e-300 m, and filling the panel with that would
// draw every size, drawn to scale, beyond the numbers a reader takes.
const MAX_SCALE = 100;

/** Does the top view of a range `w` × `l` metres draw its one-metre grid? */
export const drawsGrid = (w, l) => Math.floor(w) + Math.floor(l) + 2 <= MAX_GRID_LINES;

const MINI_KINDS = new Set(['IMT', 'IMP', 'PL_RND_S', 'PL_SQ_S', 'PLR_RND_S', 'PLR_SQ_S']);

/** The fill of each prop the sketch draws; sizes and letters are the symbol table's. */
const PROP_FILLS = {
  PALLET: [200, 170, 120],
  BARREL: [60, 90, 150],
  TABLE: [150, 110, 70],
  COLUMN: [110, 110, 120],
  CHAIR: [160, 90, 60],
  COOPER_TUNNEL: [140, 110, 80],
};

/** "#c89668" → [200, 150, 104]. */
export function hexRGB(hex) {
  const digits = String(hex).replace('#', '');
  return [0, 2, 4].map((at) => parseInt(digits.slice(at, at + 2), 16));
}

const isSteel = (type) => {
  const def = targetKind(type);
  return def?.shape === 'popper' || def?.kind === 'metal';
};

// Steel first, then the rest, each group in its own order: paper drawn later
// covers steel at the same place.
const steelFirst = (list) => [...list.filter((t) => isSteel(t.type)), ...list.filter((t) => !isSteel(t.type))];

/**
 * The symbol of one target centred on (tx, ty). `def` is the type's catalogue
 * entry; a type the catalogue lacks (`def` empty or missing) draws nothing.
 * `minPaperW` and `minR` keep small targets visible; `dashed` marks a slot of
 * a moving carrier.
 */
export function drawPdfTarget(pdf, def, typeKey, tx, ty, scale, minPaperW, minR, dashed) {
  if (!def || !def.kind) return;
  const dim = def.dim ?? {};
  const mini = MINI_KINDS.has(typeKey) ? 0.7 : 1;
  const minW = minPaperW * mini;
  const minRad = minR * mini;
  if (dashed) pdf.setLineDashPattern([1, 0.8], 0);
  pdfFill(pdf, typeKey === 'NS' ? NO_SHOOT_FILL : hexRGB(def.color));
  pdfStroke(pdf, BLACK);
  pdf.setLineWidth(0.3);

  if (def.kind === 'paper') {
    const w = dim.w ?? 0.46;
    const h = dim.h ?? 0.58;
    const wm = Math.max(minW, w * scale);
    const hm = (wm * h) / w;
    const outline = paperOutline(def, wm, hm);
    const corners = [];
    for (let i = 0; i < outline.length; i += 2) corners.push([tx + outline[i], ty + outline[i + 1]]);
    pdfPolygon(pdf, corners, 'FD');
    pdfFill(pdf, NO_SHOOT_FILL);
    for (const band of hardcoverBands(def, wm, hm)) pdf.rect(tx + band.x, ty + band.y, band.w, band.h, 'F');
    if (typeKey === 'NS') {
      const [l, r, t, b] = [tx - wm / 2 + 0.3, tx + wm / 2 - 0.3, ty - hm / 2 + 0.3, ty + hm / 2 - 0.3];
      pdfStroke(pdf, WHITE);
      pdf.setLineWidth(0.7);
      pdf.line(l, t, r, b);
      pdf.line(l, b, r, t);
    }
  } else if (def.shape === 'popper') {
    const r = Math.max(0.7 * minRad, ((dim.headD ?? 0) / 2) * scale * 0.7);
    pdf.circle(tx, ty - 0.8 * r, r, 'FD');
    pdf.rect(tx - 0.3 * r, ty - 0.2 * r, 0.6 * r, 2.2 * r, 'FD');
    pdf.rect(tx - 0.7 * r, ty + 1.9 * r, 1.4 * r, 0.4 * r, 'FD');
  } else if (def.kind === 'special_activator') {
    const r = Math.max(minRad, 0.4 * scale);
    pdfFill(pdf, WHITE);
    pdfPolygon(pdf, [[tx, ty - r], [tx + r, ty], [tx, ty + r], [tx - r, ty]], 'FD');
    pdfFont(pdf, 'bold', 4);
    pdfTextColor(pdf, hexRGB(def.color));
    pdfText(pdf, def.short || '?', tx, ty + 0.5, 'center');
  } else if (dim.d) {
    pdf.circle(tx, ty, Math.max(minRad, (dim.d / 2) * scale), 'FD');
  } else if (dim.w) {
    const w = Math.max(0.7 * minW, dim.w * scale);
    const h = Math.max(0.7 * minW, (dim.h ?? dim.w) * scale);
    pdf.rect(tx - w / 2, ty - h / 2, w, h, 'FD');
  }
  if (dashed) pdf.setLineDashPattern([], 0);
}

/** Width of a badge with this text. */
const badgeWidth = (text) => Math.max(4, 1.15 * Array.from(text).length + 1.5);
const BADGE_H = 2.6;

/** One number badge: white, orange outline and text, centred on (x, y). */
export function drawPdfNumberBadge(pdf, text, x, y) {
  const w = badgeWidth(text);
  pdfFill(pdf, WHITE);
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.2);
  pdf.roundedRect(x - w / 2, y - BADGE_H / 2, w, BADGE_H, 0.3, 0.3, 'FD');
  pdfFont(pdf, 'bold', 5);
  pdfTextColor(pdf, ORANGE);
  pdfText(pdf, text, x, y + 0.8, 'center');
  pdf.setFont('helvetica', 'normal');
}

/**
 * Draws the badge `text` for the symbol at (ax, ay) at the first of six places
 * around it (above, below, right, left, upper right, upper left) whose box is
 * clear of every box in `placed` (a `labelSpace` of the badges before it and
 * the pairs' marks), or above when none is; adds its box to `placed`. One
 * `placed` space belongs to one sheet; `s` is that sheet's scale.
 */
export function placeBadgeNoOverlap(pdf, placed, s, text, ax, ay) {
  const up = Math.max(4, 0.6 * s);
  const places = placesAround(ax, ay, { up, side: Math.max(5, 0.7 * s), rise: Math.max(3, 0.5 * s) });
  const chosen = placeLabel(placed, badgeWidth(text) + 0.6, BADGE_H + 0.6, places);
  drawPdfNumberBadge(pdf, text, chosen.x, chosen.y);
}

// Lines between consecutive page points [x, y].
function polyline(pdf, points) {
  for (let i = 1; i < points.length; i += 1) pdf.line(...points[i - 1], ...points[i]);
}

// The mark under a target pair ("RP", "SP") in bold 5.5, centred on (x, y);
// its box keeps the badges off it.
function pairMark(pdf, text, x, y, placed) {
  pdfFont(pdf, 'bold', 5.5);
  pdfTextColor(pdf, LINK_BLUE);
  pdfText(pdf, text, x, y, 'center');
  placed.add({ x, y: y - 0.7, w: pdf.getTextWidth(text) + 0.4, h: 2.4 });
}

function drawRange(pdf, m) {
  const { ox, oy, s, w, l } = m;
  if (drawsGrid(w, l)) {
    pdfStroke(pdf, GRID);
    pdf.setLineWidth(0.1);
    for (let x = 0; x <= w; x += 1) pdf.line(ox + x * s, oy, ox + x * s, oy + l * s);
    for (let y = 0; y <= l; y += 1) pdf.line(ox, oy + y * s, ox + w * s, oy + y * s);
  }
  pdfStroke(pdf, NAVY);
  pdf.setLineWidth(0.4);
  pdf.rect(ox, oy, w * s, l * s, 'S');
  pdfFill(pdf, NAVY);
  pdf.rect(ox, oy, w * s, Math.max(2, 0.5 * s), 'F');
}

// Walls and fault lines, in page millimetres.
function drawLines(pdf, stg, m) {
  const toPage = (line) => listOf(line?.points).filter(isObject).map(m.at);
  pdfStroke(pdf, WALL);
  pdf.setLineWidth(0.8);
  for (const wall of listOf(stg.walls)) polyline(pdf, toPage(wall));
  pdfStroke(pdf, ORANGE);
  pdf.setLineWidth(0.5);
  pdf.setLineDashPattern([1.5, 1], 0);
  for (const fault of listOf(stg.faultLines)) polyline(pdf, toPage(fault));
  pdf.setLineDashPattern([], 0);
}

// Targets, steel first; each asks for its badge.
function drawTargets(pdf, targets, m, badges) {
  for (const target of steelFirst(targets)) {
    const [tx, ty] = m.at(target);
    drawPdfTarget(pdf, targetKind(target.type), target.type, tx, ty, m.s, MIN_PAPER_W, MIN_CIRCLE_R, false);
    badges.push({ element: target, x: tx, y: ty });
  }
}

// Carriers: slots side by side, then the pair marks or the bracket.
function drawCarriers(pdf, carriers, m, badges, placed) {
  for (const carrier of carriers) {
    const kind = carrierKind(carrier.kind);
    const [cx, cy] = m.at(carrier);
    const slots = listOf(carrier.slots).filter(isRecord);
    const n = slots.length;
    const d = carrierLayout(kind, n, m.s, 1.6 * MIN_PAPER_W).pitch;
    const slotX = (i) => cx + (i - (n - 1) / 2) * d;
    const pair = kind?.isRevealPair || kind?.isSwingerPair;
    for (const slot of steelFirst(slots)) {
      const x = slotX(slots.indexOf(slot));
      drawPdfTarget(pdf, targetKind(slot.type), slot.type, x, cy, m.s, MIN_PAPER_W, MIN_CIRCLE_R, !pair);
      badges.push({ element: slot, x, y: cy });
    }
    if (kind?.isRevealPair) {
      pdfStroke(pdf, LINK_BLUE);
      pdf.setLineWidth(0.5);
      pdf.setLineDashPattern([1.2, 0.9], 0);
      pdf.line(slotX(0) + 0.8, cy + 3.85, slotX(1) - 0.8, cy + 3.85);
      pdf.setLineDashPattern([], 0);
      pairMark(pdf, 'RP', (slotX(0) + slotX(1)) / 2, cy + 6.85, placed);
    } else if (kind?.isSwingerPair) {
      pairMark(pdf, 'SP', cx, cy + 4.9, placed);
    } else {
      const e = ((n - 1) * d) / 2 + 2.1;
      pdfStroke(pdf, ORANGE);
      pdf.setLineWidth(0.4);
      pdf.setLineDashPattern([1, 0.6], 0);
      pdf.line(cx - e, cy + 2.8, cx + e, cy + 2.8);
      pdf.setLineDashPattern([], 0);
    }
  }
}

// Start positions: a trapezoid, "Start" alone or lettered in list order.
function drawStartPositions(pdf, stg, m) {
  const starts = listOf(stg.startPositions).filter(isObject);
  starts.forEach((start, i) => {
    const [sx, sy] = m.at(start);
    const tw = Math.max(8, 1.2 * m.s);
    const th = Math.max(5, 0.7 * m.s);
    const bw = 0.75 * tw;
    pdfFill(pdf, WHITE);
    pdfStroke(pdf, ORANGE);
    pdf.setLineWidth(0.6);
    pdfPolygon(pdf, [[sx - tw / 2, sy - th / 2], [sx + tw / 2, sy - th / 2], [sx + bw / 2, sy + th / 2], [sx - bw / 2, sy + th / 2]], 'FD');
    pdfFont(pdf, 'bold', starts.length <= 1 ? 6 : 8);
    pdfTextColor(pdf, ORANGE);
    pdfText(pdf, startPosMark(i, starts.length), sx, sy + 1, 'center');
  });
}

// Props of the table's types.
function drawProps(pdf, stg, m) {
  for (const prop of listOf(stg.props).filter(isObject)) {
    const symbol = propSymbol(prop.type);
    if (!symbol) continue;
    const [px, py] = m.at(prop);
    const wm = Math.max(2, symbol.w * m.s);
    const hm = Math.max(2, symbol.h * m.s);
    pdfFill(pdf, PROP_FILLS[prop.type]);
    if (symbol.crossbars) {
      pdf.setDrawColor(160, 120, 80);
      pdf.setLineWidth(0.3);
      pdf.setLineDashPattern([1.5, 1], 0);
      pdf.rect(px - wm / 2, py - hm / 2, wm, hm, 'FD');
      pdf.setLineDashPattern([], 0);
      pdf.setDrawColor(180, 140, 100);
      pdf.setLineWidth(0.2);
      for (let k = 1; k <= symbol.crossbars; k += 1) {
        const x = px - wm / 2 + (k * wm) / (symbol.crossbars + 1);
        pdf.line(x, py - hm / 2, x, py + hm / 2);
      }
    } else {
      pdf.setDrawColor(40, 40, 40);
      pdf.setLineWidth(0.25);
      if (symbol.round) pdf.circle(px, py, Math.max(1, wm / 2), 'FD');
      else pdf.rect(px - wm / 2, py - hm / 2, wm, hm, 'FD');
    }
    pdfFont(pdf, 'bold', symbol.crossbars ? Math.min(4, 0.4 * hm) : 5);
    pdfTextColor(pdf, WHITE);
    pdfText(pdf, symbol.letter, px, py + 1, 'center');
  }
}

// Activator links, shortened at both ends so they end beside the symbols.
function drawActivatorLinks(pdf, stg, movers, m) {
  pdfStroke(pdf, LINK_BLUE);
  pdf.setLineWidth(0.6);
  pdf.setLineDashPattern([1.5, 1.1], 0);
  for (const mover of movers) {
    const activator = findActivator(stg, activatorIdOf(mover));
    if (!activator) continue;
    const [x1, y1] = m.at(activator);
    const [x2, y2] = m.at(mover);
    const length = Math.hypot(x2 - x1, y2 - y1);
    if (length < 1) continue;
    const cut = Math.min(3.5, 0.2 * length) / length;
    const [dx, dy] = [(x2 - x1) * cut, (y2 - y1) * cut];
    pdf.line(x1 + dx, y1 + dy, x2 - dx, y2 - dy);
  }
  pdf.setLineDashPattern([], 0);
}

/**
 * Draws the top view of `stg` into the rectangle (rx, ry, rw, rh) and gives
 * the scale in millimetres per metre. The badges come last, placed clear of
 * each other and of the pairs' marks, so that no symbol covers them.
 */
export function drawStageTopView(pdf, stg, rx, ry, rw, rh) {
  const { wide: w, long: l } = resolveRange(stg);
  const s = Math.min(MAX_SCALE, (rw - 2 * PAD) / w, (rh - 2 * PAD) / l);
  const ox = rx + PAD + (rw - 2 * PAD - w * s) / 2;
  const oy = ry + PAD + (rh - 2 * PAD - l * s) / 2;
  const m = { ox, oy, s, w, l, at: (p) => [onPage(ox + p.x * s), onPage(oy + p.y * s)] };
  const targets = listOf(stg.targets).filter(isRecord);
  const carriers = listOf(stg.carriers).filter(isRecord);
  const badges = [];
  const placed = labelSpace(10);

  drawRange(pdf, m);
  drawLines(pdf, stg, m);
  drawTargets(pdf, targets, m, badges);
  drawCarriers(pdf, carriers, m, badges, placed);
  drawStartPositions(pdf, stg, m);
  drawProps(pdf, stg, m);
  drawActivatorLinks(pdf, stg, [...targets, ...carriers], m);
  const { labels } = countTargets(stg);
  for (const { element, x, y } of badges) placeBadgeNoOverlap(pdf, placed, s, labels.get(element) ?? '?', x, y);
  return s;
}
