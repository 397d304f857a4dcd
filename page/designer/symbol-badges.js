// The label badges of the symbols: a dark rounded box with a bold monospace
// text, in a group scaled by 1/zoom so that it keeps its size on screen.

import { MONO } from './symbol-paint.js';

/**
 * A badge group at (0, y) of its symbol: the box of width × height from
 * (−width/2, boxTop), the text centred across it with its line box from
 * textTop. The group is marked `badge`, with the box's size on screen, so
 * that the drawing can move colliding badges apart.
 */
export function badgePart({ y, z, width, height, boxTop, textTop, radius, stroke, strokeWidth, text, size, colour }) {
  return {
    type: 'group',
    x: 0,
    y,
    scale: 1 / z,
    // `look` names everything its picture depends on, for the painted bitmaps.
    badge: { width, height, centre: boxTop + height / 2, look: [width, height, boxTop, textTop, radius, stroke, strokeWidth, text, size, colour].join('|') },
    parts: [
      { type: 'rect', x: -width / 2, y: boxTop, w: width, h: height, radius, fill: '#0d0f12', stroke, strokeWidth },
      { type: 'text', x: -width / 2, y: textTop, width, align: 'center', text, size, bold: true, family: MONO, fill: colour },
    ],
  };
}
