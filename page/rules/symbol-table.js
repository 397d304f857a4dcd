// The symbol table that the designer's canvas and the stage sheet both draw
// from: target outlines and hard-cover bands, carrier slot layout, prop sizes,
// target numbering and the texts of badges and start positions. Only the
// painting (colours, line widths, least sizes on paper) belongs to each of them.

import { HEX_IT } from '../model/catalogues.js';
import { listOf, isRecord } from '../value-checks.js';
import { motionTypeOf, targetShort } from './stage-reading.js';

const centred = (unit, w, h) => unit.flatMap(({ x, y }) => [(x - 0.5) * w, (y - 0.5) * h]);

/** Flat outline points of the IPSC target, w × h, centred on the origin. */
export function hexOutline(w, h) {
  return centred(HEX_IT, w, h);
}

// The upper half of the IPSC outline, cut off flat below: the outline of a
// target twice as high, down to its middle.
const HALF_HEX = [
  { x: 0.10, y: 0 }, { x: 0.90, y: 0 }, { x: 1, y: 0.40 }, { x: 1, y: 1 }, { x: 0, y: 1 }, { x: 0, y: 0.40 },
];

/** Flat outline points of the half target, w × h (h being its own, half height), centred on the origin. */
export function halfHexOutline(w, h) {
  return centred(HALF_HEX, w, h);
}

/** The outline of a paper kind drawn w × h: the half target's own, else the IPSC outline. */
export function paperOutline(kind, w, h) {
  return kind?.shape === 'hex-half' ? halfHexOutline(w, h) : hexOutline(w, h);
}

// Hard-cover bands as parts of the target's width and height from its centre:
// one down the middle, or one down each side; both over the middle 80 % of the
// height, so that they stay inside the outline's cut corners.
const HARDCOVER_BANDS = {
  center: [{ x: -0.10, w: 0.20 }],
  sides: [{ x: -0.45, w: 0.30 }, { x: 0.15, w: 0.30 }],
};

/** The dark bands of a hard-cover kind drawn w × h, as boxes {x, y, w, h} from its centre; none for other kinds. */
export function hardcoverBands(kind, w, h) {
  const bands = typeof kind?.hardcover === 'string' && Object.hasOwn(HARDCOVER_BANDS, kind.hardcover) ? HARDCOVER_BANDS[kind.hardcover] : [];
  return bands.map((band) => ({ x: band.x * w, y: -0.4 * h, w: band.w * w, h: 0.8 * h }));
}

const MOTION_ABBREVIATIONS = { swinger: 'SWG', bobber: 'BOB', drop_turner: 'DT', reveal: 'RVL', max_trap: 'MAX' };

/** The badge's motion mark of a target, or '' for stationary, trolley and unknown motions. */
export function motionAbbreviation(target) {
  const type = motionTypeOf(target);
  return type !== null && Object.hasOwn(MOTION_ABBREVIATIONS, type) ? MOTION_ABBREVIATIONS[type] : '';
}

/** "IT3", "N/S1", "IP2·BOB": the badge text of a standalone target of this catalogue kind. */
export function targetBadgeText(target, kind, num) {
  const label = target.type === 'NS' || kind.isPenalty ? `N/S${num}` : `${kind.short}${num}`;
  const abbreviation = motionAbbreviation(target);
  return abbreviation ? `${label}·${abbreviation}` : label;
}

/**
 * The slot geometry of a carrier kind with n slots at s units per metre: the
 * pitch, the span between the outer slots, and the length of a trolley's rail
 * or of the bar of an ordinary carrier. A pitch of 0 (the swinger pair) draws
 * as 0.5 m, so the two slots never lie on top of each other; `minPitch` keeps
 * slots apart that are drawn larger than to scale.
 */
export function carrierLayout(kind, n, s, minPitch = 0) {
  const pitch = Math.max((kind?.spacing > 0 ? kind.spacing : 0.5) * s, minPitch);
  const span = Math.max(0, n - 1) * pitch;
  return {
    pitch,
    span,
    railLength: span + 2 * Math.max(s, 1.5 * pitch),
    barWidth: span + 2 * Math.max(0.15 * s, 0.35 * pitch),
  };
}

/** The height in metres a target kind takes for badge placement: its h, else its total height, else its diameter, else 0.3 m. */
export function catalogueHeight(kind) {
  const dim = kind?.dim ?? {};
  return dim.h ?? dim.totalH ?? dim.d ?? 0.3;
}

/** The props drawn on canvas and sheet: size in metres and the letter (or text) written on them. */
export const PROP_SYMBOLS = {
  PALLET: { w: 1.2, h: 0.8, letter: 'P' },
  BARREL: { w: 0.6, h: 0.6, letter: 'B', round: true },
  TABLE: { w: 1.4, h: 0.8, letter: 'T' },
  COLUMN: { w: 0.4, h: 0.4, letter: 'C' },
  CHAIR: { w: 0.5, h: 0.5, letter: 'Ch' },
  COOPER_TUNNEL: { w: 2.4, h: 0.7, letter: 'COOPER TUNNEL', crossbars: 7 },
};

/** The table entry of a prop type, or null for any other type. */
export function propSymbol(type) {
  return typeof type === 'string' && Object.hasOwn(PROP_SYMBOLS, type) ? PROP_SYMBOLS[type] : null;
}

function* numberedTargets(stage) {
  for (const target of listOf(stage?.targets)) if (isRecord(target)) yield target;
  for (const carrier of listOf(stage?.carriers)) {
    if (!isRecord(carrier)) continue;
    for (const slot of listOf(carrier.slots)) if (isRecord(slot)) yield slot;
  }
}

/**
 * Target numbers: one counter per short label over the standalone targets and
 * then every carrier slot, so kinds that share a label (the IT variants, all
 * plates, the no-shoots) share a counter. {numbers, counts, labels}: `numbers`
 * maps a target or slot id to {short, num}, its label and 1-based number
 * within it; `counts` maps each label to how many targets and slots carry it,
 * in the order labels were first met; `labels` maps each target and slot
 * record, with or without an id, to its text ("IT3"). A kind outside the
 * catalogue counts under its type key.
 */
export function countTargets(stage) {
  const numbers = Object.create(null);
  const counts = new Map();
  const labels = new Map();
  for (const target of numberedTargets(stage)) {
    const short = targetShort(target.type);
    const num = (counts.get(short) ?? 0) + 1;
    counts.set(short, num);
    labels.set(target, `${short}${num}`);
    if (target.id !== undefined && target.id !== null) numbers[target.id] = { short, num };
  }
  return { numbers, counts, labels };
}

/** "IT3 · IT4 · IT5": the numbered labels of a carrier's slots, without no-shoots and unnumbered slots. */
export function slotRowText(slots, numbers) {
  return listOf(slots)
    .filter((slot) => isRecord(slot) && slot.type !== 'NS' && numbers[slot.id])
    .map((slot) => `${numbers[slot.id].short}${numbers[slot.id].num}`)
    .join(' · ');
}

// A, B, … Z, then AA, AB, … as spreadsheet columns are named.
function placeLetters(index) {
  let n = index + 1;
  let letters = '';
  while (n > 0) {
    const rest = (n - 1) % 26;
    letters = String.fromCharCode(65 + rest) + letters;
    n = Math.floor((n - 1) / 26);
  }
  return letters;
}

/** The mark of the start position at `index` (from 0) of `count` by its place alone: "Start" when it is the only one, else its letter. */
export function startPosMark(index, count) {
  return count <= 1 ? 'Start' : placeLetters(index);
}

/**
 * The label of the start position at `index` (from 0) of `count`: its own
 * label when it is a text or number that is not empty, else its mark (a
 * labelled start position still uses up its letter).
 */
export function startPosLabel(startPos, index, count) {
  const own = startPos?.label;
  if ((typeof own === 'string' && own !== '') || (typeof own === 'number' && Number.isFinite(own))) return String(own);
  return startPosMark(index, count);
}
