// Placing labels so that they keep clear of each other and of what they must
// not cover: the one routine with which the canvas and the stage sheet move
// colliding number badges apart. Boxes are {x, y, w, h} around their centres,
// in whatever unit the caller draws in (drawing pixels, millimetres); a box may
// name its `owner` (the element it belongs to), so that the element's own
// label can be let near it.

import { isPoint } from '../value-checks.js';

/** Do two boxes overlap? Boxes whose edges touch count as overlapping. */
export function boxesOverlap(a, b) {
  return !(
    a.x + a.w / 2 < b.x - b.w / 2 || b.x + b.w / 2 < a.x - a.w / 2
    || a.y + a.h / 2 < b.y - b.h / 2 || b.y + b.h / 2 < a.y - a.h / 2
  );
}

/**
 * The places around an anchor (ax, ay) in the order they are tried: above,
 * below, right, left, upper right, upper left; `up` and `down` are the
 * distances of the places above and below, `side` that of the places beside,
 * `rise` how far the upper side places lie above the anchor.
 */
export function placesAround(ax, ay, { up, down = up, side, rise }) {
  return [[ax, ay - up], [ax, ay + down], [ax + side, ay], [ax - side, ay], [ax + side, ay - rise], [ax - side, ay - rise]];
}

// More cells than this across a box keep it in a list of their own that every
// look-up reads, so that no box makes a look-up walk endless cells.
const MOST_CELLS = 64;
// Cells are numbered in rows of 2^21, so only cells less than 2^20 from the
// origin have a number of their own: far more than any drawing spans. A box
// beyond them (a position typed absurdly large) joins the large ones.
const ROW = 2 ** 21;
const FARTHEST_CELL = 2 ** 20;

const near = (cellNumber) => Math.abs(cellNumber) < FARTHEST_CELL;

/**
 * The boxes placed so far, kept in square cells of side `cell` so that a
 * look-up reads only the boxes near it: {add(box), overlaps(box, owner)}. A
 * box whose place or size is not a finite number takes no room.
 */
export function labelSpace(cell) {
  const cells = new Map();
  const large = [];
  // Calls fn with the key of each cell the box covers until fn returns true.
  // Called for every candidate place of every label: it makes no arrays.
  const eachCell = (box, fn) => {
    if (!(isPoint(box) && Number.isFinite(box.w) && Number.isFinite(box.h))) return 'nowhere';
    const x1 = Math.floor((box.x - box.w / 2) / cell);
    const x2 = Math.floor((box.x + box.w / 2) / cell);
    const y1 = Math.floor((box.y - box.h / 2) / cell);
    const y2 = Math.floor((box.y + box.h / 2) / cell);
    if (!(near(x1) && near(x2) && near(y1) && near(y2)) || x2 - x1 > MOST_CELLS || y2 - y1 > MOST_CELLS) return 'large';
    // The cells are counted, not stepped through: a step too small for its
    // number must never leave a walk without end.
    for (let i = 0; i <= x2 - x1; i++) {
      for (let j = 0; j <= y2 - y1; j++) if (fn((x1 + i) * ROW + y1 + j)) return 'stopped';
    }
    return 'done';
  };
  return {
    add(box) {
      const where = eachCell(box, (key) => {
        if (!cells.has(key)) cells.set(key, []);
        cells.get(key).push(box);
      });
      if (where === 'large') large.push(box);
    },
    /** Does `box` overlap a box placed so far, leaving out those of `owner` when one is given? */
    overlaps(box, owner) {
      const counts = (other) => owner === undefined || other.owner !== owner;
      const hit = (list) => list !== undefined && list.some((other) => counts(other) && boxesOverlap(box, other));
      if (hit(large)) return true;
      const where = eachCell(box, (key) => hit(cells.get(key)));
      return where === 'stopped' || (where === 'large' && [...cells.values()].some(hit));
    },
  };
}

/**
 * Places one label of w × h: the first of its candidate centres [x, y] whose
 * box overlaps nothing in `space` (a `labelSpace` holding the labels placed
 * before and anything else they must keep clear of) but the boxes of
 * `owner`, the label's own element, when one is given; else the first
 * candidate. The chosen box is added to the space, owned by no one, so that
 * the element's other labels keep clear of it too, and returned.
 */
export function placeLabel(space, w, h, candidates, owner) {
  let chosen = null;
  for (const [x, y] of candidates) {
    const box = { x, y, w, h };
    if (!space.overlaps(box, owner)) {
      chosen = box;
      break;
    }
  }
  chosen ??= { x: candidates[0][0], y: candidates[0][1], w, h };
  space.add(chosen);
  return chosen;
}
