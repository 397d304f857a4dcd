// Number badges that would cover each other are moved apart: each badge keeps
// its own place when that is free, else takes the first free place around its
// symbol (the placement routine the stage sheet uses too). Badges keep their
// size on screen, so the places are worked out in screen pixels about the
// element's position; a badge stays a part of its element's node, moved within it.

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

/** Moves the badges of `nodes` (the layer's nodes, in drawing order) apart at zoom `z`; the first placed keep their places. */
export function spreadBadges(nodes, z) {
  const space = labelSpace(48 / z);
  for (const node of nodes) {
    const parts = node.getAttr('parts');
    if (!Array.isArray(parts)) continue;
    const badges = parts.filter((p) => p.type === 'group' && p.badge);
    if (badges.length === 0) continue;
    const body = partsBox(parts.filter((p) => p.type !== 'group' && p.type !== 'text'));
    const reach = Number.isFinite(body.x1) ? Math.max(-body.x1, body.x2, -body.y1, body.y2) : 0;
    const nx = node.x();
    const ny = node.y();
    const rotation = node.rotation();
    // A turned badge takes the room of the box round it.
    const cos = Math.abs(Math.cos((rotation * Math.PI) / 180));
    const sin = Math.abs(Math.sin((rotation * Math.PI) / 180));
    for (const badge of badges) {
      const bw = (badge.badge.width + GAP) / z;
      const bh = (badge.badge.height + GAP) / z;
      const w = bw * cos + bh * sin;
      const h = bw * sin + bh * cos;
      const own = turn(badge.x, badge.y + badge.badge.centre / z, rotation);
      const up = Math.max(Math.hypot(own.x, own.y), reach + h / 2);
      const side = reach + w / 2;
      // Its own place, then the places around the symbol, then the same
      // places a badge's height further out, twice: a crowd of symbols
      // pushes the later badges outwards instead of on top of each other.
      const places = [[nx + own.x, ny + own.y]];
      for (let ring = 0; ring < RINGS; ring++) {
        const out = ring * (h + w) / 2;
        places.push(...placesAround(nx, ny, { up: up + ring * h, side: side + out, rise: up + ring * h }));
      }
      const chosen = placeLabel(space, w, h, places);
      if (chosen.x === nx + own.x && chosen.y === ny + own.y) continue;
      const moved = turn(chosen.x - nx, chosen.y - ny, -rotation);
      badge.x = moved.x;
      badge.y = moved.y - badge.badge.centre / z;
    }
  }
}
