// Sizes and texts of the element symbols, apart from the drawing itself.

import { HEX_IT } from '../model/catalogues.js';
import { listOf, isRecord } from '../value-checks.js';
import { motionTypeOf } from '../rules/stage-reading.js';

// The canvas fonts: the page's own monospace and sans-serif faces.
export const MONO = '"JetBrains Mono", monospace';
export const SANS = '"Inter Tight", sans-serif';

/** Flat outline points of the IPSC target, w × h pixels, centred on the origin. */
export function hexOutline(w, h) {
  return HEX_IT.flatMap(({ x, y }) => [(x - 0.5) * w, (y - 0.5) * h]);
}

// The upper half of the IPSC outline, cut off flat below: the outline of a
// target twice as high, down to its middle.
const HALF_HEX = [
  { x: 0.10, y: 0 }, { x: 0.90, y: 0 }, { x: 1, y: 0.40 }, { x: 1, y: 1 }, { x: 0, y: 1 }, { x: 0, y: 0.40 },
];

/** Flat outline points of the half target, w × h pixels (h being its own, half height), centred on the origin. */
export function halfHexOutline(w, h) {
  return HALF_HEX.flatMap(({ x, y }) => [(x - 0.5) * w, (y - 0.5) * h]);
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
 * The slot geometry of a carrier kind with n slots at s px/m: the pitch, the
 * span between the outer slots, and the length of a trolley's rail or of the
 * bar of an ordinary carrier. A pitch of 0 (the swinger pair) draws as 0.5 m,
 * so the two slots never lie on top of each other.
 */
export function carrierLayout(kind, n, s) {
  const pitch = (kind.spacing > 0 ? kind.spacing : 0.5) * s;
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

/**
 * The label of the start position at `index` (from 0) of `count`: its own
 * label when it has one; else "Start" when it is the only one; else the letter
 * of its place (a labelled start position still uses up its letter).
 */
export function startPosLabel(startPos, index, count) {
  const own = startPos?.label;
  if (own !== undefined && own !== null && own !== '') return String(own);
  return count <= 1 ? 'Start' : placeLetters(index);
}
