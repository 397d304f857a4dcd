// Placing labels so that they keep clear of each other: the one routine with
// which the canvas and the stage sheet move colliding number badges apart.
// Boxes are {x, y, w, h} around their centres, in whatever unit the caller
// draws in (drawing pixels, millimetres).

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

/**
 * The boxes placed so far, kept in square cells of side `cell` so that a
 * look-up reads only the boxes near it: {add(box), overlaps(box)}. A box whose
 * place is not a finite number takes no room.
 */
export function labelSpace(cell) {
  const cells = new Map();
  const large = [];
  // Calls fn with the key of each cell the box covers until fn returns true.
  // Called for every candidate place of every label: it makes no arrays.
  const eachCell = (box, fn) => {
    const x1 = Math.floor((box.x - box.w / 2) / cell);
    const x2 = Math.floor((box.x + box.w / 2) / cell);
    const y1 = Math.floor((box.y - box.h / 2) / cell);
    const y2 = Math.floor((box.y + box.h / 2) / cell);
    if (!(Number.isFinite(x1) && Number.isFinite(x2) && Number.isFinite(y1) && Number.isFinite(y2))) return 'nowhere';
    if (x2 - x1 > MOST_CELLS || y2 - y1 > MOST_CELLS) return 'large';
    // One number per cell: rows of 2^21 cells, far more than any drawing spans.
    for (let x = x1; x <= x2; x++) for (let y = y1; y <= y2; y++) if (fn(x * 2097152 + y)) return 'stopped';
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
    overlaps(box) {
      const hit = (list) => list !== undefined && list.some((other) => boxesOverlap(box, other));
      if (hit(large)) return true;
      const where = eachCell(box, (key) => hit(cells.get(key)));
      return where === 'stopped' || (where === 'large' && [...cells.values()].some(hit));
    },
  };
}

/**
 * Places one label of w × h: the first of its candidate centres [x, y] whose
 * box overlaps nothing in `space` (a `labelSpace` holding the labels placed
 * before and anything else they must keep clear of), else the first
 * candidate. The chosen box is added to the space and returned.
 */
export function placeLabel(space, w, h, candidates) {
  let chosen = null;
  for (const [x, y] of candidates) {
    const box = { x, y, w, h };
    if (!space.overlaps(box)) {
      chosen = box;
      break;
    }
  }
  chosen ??= { x: candidates[0][0], y: candidates[0][1], w, h };
  space.add(chosen);
  return chosen;
}
