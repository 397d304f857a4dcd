// Number badges that would cover each other or another symbol are moved
// apart: each badge keeps its own place unless it covers another badge or
// the body of another element (its own symbol may touch it), else takes the
// first free place around its symbol (the placement routine the stage sheet
// uses too). Badges keep their size on screen, so the places are worked out
// for the zoom about the element's position; a badge stays a part of its
// element's node, moved within it. A redraw in which no symbol or badge moved
// nor the zoom changed (a selection, a preview following the pointer) takes
// the places worked out before.

import { placesAround, placeLabel, labelSpace } from '../rules/label-placement.js';
import { partsBox } from './symbol-paint.js';

// Screen pixels between a badge and its symbol or another badge.
const GAP = 3;
// Rings of places tried round a symbol before a badge takes its own place anyway.
const RINGS = 3;

const turn = (x, y, degrees) => {
  const a = (degrees * Math.PI) / 180;
  return { x: x * Math.cos(a) - y * Math.sin(a), y: x * Math.sin(a) + y * Math.cos(a) };
};

// The box {x, y, w, h} round a w × h box centred at (x, y) of a node turned by `degrees`.
function turnedRoom(w, h, degrees) {
  const cos = Math.abs(Math.cos((degrees * Math.PI) / 180));
  const sin = Math.abs(Math.sin((degrees * Math.PI) / 180));
  return { w: w * cos + h * sin, h: w * sin + h * cos };
}

const badgesOf = (parts) => parts.filter((p) => p.type === 'group' && p.badge);

// What the last placement was worked out from (every number it read, in
// order), and the place it gave each badge, [x, y] in its node, in order.
let placedFrom = [];
let placed = [];

const sameNumbers = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

/**
 * Moves the badges of `nodes` (the layer's nodes, in drawing order) apart at
 * zoom `z`, clear of each other and of the other symbols' bodies; the first
 * placed keep their places.
 */
export function spreadBadges(nodes, z) {
  const symbols = [];
  const from = [z];
  for (const node of nodes) {
    const parts = node.getAttr('parts');
    if (!Array.isArray(parts) || !node.getAttr('qvId')) continue;
    const box = partsBox(parts.filter((p) => p.type !== 'group' && p.type !== 'text'));
    if (!Number.isFinite(box.x1)) continue;
    const badges = badgesOf(parts);
    symbols.push({ node, box, badges });
    from.push(node.x(), node.y(), node.rotation(), box.x1, box.y1, box.x2, box.y2, badges.length);
    for (const { x, y, badge } of badges) from.push(x, y, badge.width, badge.height, badge.centre);
  }
  if (sameNumbers(from, placedFrom)) {
    let i = 0;
    for (const { badges } of symbols) {
      for (const badge of badges) [badge.x, badge.y] = placed[i++];
    }
    return;
  }
  placedFrom = from;
  placed = place(symbols, z);
}

// Works the places out; returns them, [x, y] for each badge in order.
function place(symbols, z) {
  const space = labelSpace(48 / z);
  for (const { node, box } of symbols) {
    const centre = turn((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, node.rotation());
    const room = turnedRoom(box.x2 - box.x1, box.y2 - box.y1, node.rotation());
    space.add({ x: node.x() + centre.x, y: node.y() + centre.y, ...room, owner: node });
  }
  const places = [];
  for (const { node, box, badges } of symbols) {
    const nx = node.x();
    const ny = node.y();
    const rotation = node.rotation();
    const reach = Math.max(-box.x1, box.x2, -box.y1, box.y2);
    for (const badge of badges) {
      const { w, h } = turnedRoom((badge.badge.width + GAP) / z, (badge.badge.height + GAP) / z, rotation);
      const own = turn(badge.x, badge.y + badge.badge.centre / z, rotation);
      const ownBox = { x: nx + own.x, y: ny + own.y, w, h };
      // Most badges keep their own place; the others try the places around.
      if (!space.overlaps(ownBox, node)) {
        space.add(ownBox);
        places.push([badge.x, badge.y]);
        continue;
      }
      const up = Math.max(Math.hypot(own.x, own.y), reach + h / 2);
      const side = reach + w / 2;
      // Its own place, then the places around the symbol, then the same
      // places further out, twice: a crowd of symbols pushes the later
      // badges outwards instead of on top of each other. Each ring lies a
      // little more than a badge further, as touching boxes overlap.
      const candidates = [[ownBox.x, ownBox.y]];
      for (let ring = 0; ring < RINGS; ring++) {
        const out = up + 1.25 * ring * h;
        candidates.push(...placesAround(nx, ny, { up: out, side: side + 0.6 * ring * (h + w), rise: out }));
      }
      const chosen = placeLabel(space, w, h, candidates, node);
      if (chosen.x !== ownBox.x || chosen.y !== ownBox.y) {
        const moved = turn(chosen.x - nx, chosen.y - ny, -rotation);
        badge.x = moved.x;
        badge.y = moved.y - badge.badge.centre / z;
      }
      places.push([badge.x, badge.y]);
    }
  }
  return places;
}
