// Number badges that would cover each other or another symbol are moved
// apart: each badge keeps its own place when that is free, else takes the
// first free place around its symbol (the placement routine the stage sheet
// uses too). Badges keep their size on screen, so the places are worked out
// for the zoom about the element's position; a badge stays a part of its
// element's node, moved within it.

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

/**
 * Moves the badges of `nodes` (the layer's nodes, in drawing order) apart at
 * zoom `z`, clear of each other and of the symbols' bodies; the first placed
 * keep their places.
 */
export function spreadBadges(nodes, z) {
  const space = labelSpace(48 / z);
  const symbols = [];
  for (const node of nodes) {
    const parts = node.getAttr('parts');
    if (!Array.isArray(parts) || !node.getAttr('qvId')) continue;
    const box = partsBox(parts.filter((p) => p.type !== 'group' && p.type !== 'text'));
    if (!Number.isFinite(box.x1)) continue;
    const centre = turn((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, node.rotation());
    const room = turnedRoom(box.x2 - box.x1, box.y2 - box.y1, node.rotation());
    space.add({ x: node.x() + centre.x, y: node.y() + centre.y, ...room });
    symbols.push({ node, parts, reach: Math.max(-box.x1, box.x2, -box.y1, box.y2) });
  }
  for (const { node, parts, reach } of symbols) {
    const nx = node.x();
    const ny = node.y();
    const rotation = node.rotation();
    for (const badge of badgesOf(parts)) {
      const { w, h } = turnedRoom((badge.badge.width + GAP) / z, (badge.badge.height + GAP) / z, rotation);
      const own = turn(badge.x, badge.y + badge.badge.centre / z, rotation);
      const up = Math.max(Math.hypot(own.x, own.y), reach + h / 2);
      const side = reach + w / 2;
      // Its own place, then the places around the symbol, then the same
      // places further out, twice: a crowd of symbols pushes the later
      // badges outwards instead of on top of each other. Each ring lies a
      // little more than a badge further, as touching boxes overlap.
      const places = [[nx + own.x, ny + own.y]];
      for (let ring = 0; ring < RINGS; ring++) {
        const out = up + 1.25 * ring * h;
        places.push(...placesAround(nx, ny, { up: out, side: side + 0.6 * ring * (h + w), rise: out }));
      }
      const chosen = placeLabel(space, w, h, places);
      if (chosen.x === nx + own.x && chosen.y === ny + own.y) continue;
      const moved = turn(chosen.x - nx, chosen.y - ny, -rotation);
      badge.x = moved.x;
      badge.y = moved.y - badge.badge.centre / z;
    }
  }
}
