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

/**
 * Places one label of w × h: the first of its candidate centres [x, y] whose
 * box overlaps none of `placed`, else the first candidate. The chosen box is
 * added to `placed` (the labels placed before, and anything else they must
 * keep clear of) and returned.
 */
export function placeLabel(placed, w, h, candidates) {
  const boxes = candidates.map(([x, y]) => ({ x, y, w, h }));
  const chosen = boxes.find((box) => !placed.some((other) => boxesOverlap(box, other))) ?? boxes[0];
  placed.push(chosen);
  return chosen;
}
