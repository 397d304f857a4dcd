// Pieces shared by the element symbols: the fonts, the label badges that keep
// one size on screen at any zoom, and the element node itself.

import { Group, Rect, Text } from './konva.js';
import { currentZoom } from './mapping.js';

export const MONO = 'JetBrains Mono, monospace';
export const SANS = 'Inter Tight, sans-serif';
export const OUTLINE = { stroke: '#000', strokeWidth: 0.4 };

/**
 * A group scaled by 1/zoom at (x, y) inside its element, so that what it holds
 * keeps its size on screen. It takes no pointer events.
 */
export function zoomCompensated(x, y) {
  const k = 1 / currentZoom();
  return new Group({ x, y, scaleX: k, scaleY: k, listening: false });
}

/**
 * A label badge: a dark rounded box of `width` × `height` from
 * (−width/2, boxTop) with the text centred across it from (−width/2, textTop),
 * in a zoom-compensated group at (0, y).
 */
export function badge({ y, width, height, boxTop, textTop, radius, stroke, strokeWidth, text, fontSize, colour }) {
  const group = zoomCompensated(0, y);
  group.add(new Rect({
    x: -width / 2, y: boxTop, width, height, fill: '#0d0f12', cornerRadius: radius, stroke, strokeWidth,
    perfectDrawEnabled: false,
  }));
  group.add(new Text({
    x: -width / 2, y: textTop, width, align: 'center', wrap: 'none', text, fontSize, fontFamily: MONO, fontStyle: 'bold', fill: colour,
  }));
  return group;
}

/** A text that takes no pointer events. */
export const label = (config) => new Text({ listening: false, ...config });
