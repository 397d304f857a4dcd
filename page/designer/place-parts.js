// The drawing parts of start positions and props. Pure, like the target parts.

import { MONO, SANS } from './symbol-paint.js';
import { propSymbol } from '../rules/symbol-table.js';

const BLACK = { stroke: '#000', strokeWidth: 0.4 };

/**
 * A start position's disc with its label, the label scaled by 1/zoom; `count`
 * is the number of start positions of the stage. The label lies on a pill of
 * the disc's green, so that it stays readable on the dark range when the disc
 * is drawn smaller than its label.
 */
export function startPosParts(text, count, s, z) {
  const size = count <= 1 ? 11 : 14;
  // 0.62 em per character estimates the text's width; a longer label is
  // narrowed to 48. The pill is centred on the text's line box.
  const width = Math.min(56, Math.max(2 * size, 0.62 * size * text.length + 10));
  return [
    { type: 'circle', x: 0, y: 0, r: 0.4 * s, fill: '#10b981', stroke: '#000', strokeWidth: 1.5 },
    {
      type: 'group', x: 0, y: 0, scale: 1 / z,
      parts: [
        { type: 'rect', x: -width / 2, y: -10, w: width, h: size + 6, radius: size / 2 + 3, fill: '#10b981', stroke: '#0d0f12', strokeWidth: 1 },
        { type: 'text', x: -24, y: -7, width: 48, align: 'center', text, size, bold: true, family: SANS, fill: '#0d0f12' },
      ],
    },
  ];
}

const TUNNEL = '#a0805a';

const centredRect = (w, h, style) => ({ type: 'rect', x: -w / 2, y: -h / 2, w, h, ...style });

function furniture({ w: wm, h: hm, letter, round }, s) {
  const w = wm * s;
  const h = hm * s;
  const style = { fill: '#3a3f4a', ...BLACK };
  const f = Math.max(8, Math.min(0.4 * w, 0.55 * h));
  return {
    body: [round ? { type: 'circle', x: 0, y: 0, r: w / 2, ...style } : centredRect(w, h, style)],
    // 0.6 em per character estimates the monospace width that centres the letter.
    letter: { type: 'text', x: -(letter.length * 0.6 * f) / 2, y: -0.55 * f, text: letter, size: f, bold: true, family: MONO, fill: '#ffffff' },
  };
}

function cooperTunnel({ w: wm, h: hm, letter, crossbars }, s) {
  const w = wm * s;
  const h = hm * s;
  const size = Math.min(0.45 * h, 14);
  const bars = Array.from({ length: crossbars }, (_, i) => {
    const x = -w / 2 + ((i + 1) * w) / (crossbars + 1);
    return { type: 'poly', points: [x, -h / 2, x, h / 2], stroke: TUNNEL, strokeWidth: 0.6, dash: [2, 2] };
  });
  return {
    body: [
      centredRect(w, h, { fill: 'rgba(58,63,74,0.5)', stroke: TUNNEL, strokeWidth: 1, dash: [4, 3] }),
      ...bars,
      { type: 'text', x: -w / 2, y: -0.55 * size, width: w, align: 'center', text: letter, size, bold: true, family: SANS, fill: '#ffffff' },
    ],
    letter: null,
  };
}

// Props of older stages, still drawn as they were placed.
const LEGACY = {
  START: (s) => ({
    body: [{ type: 'circle', x: 0, y: 0, r: 0.4 * s, fill: '#10b981', stroke: '#000', strokeWidth: 0.5 }],
    letter: { type: 'text', x: -8, y: -6, text: 'S', size: 14, bold: true, family: SANS, fill: '#0d0f12' },
  }),
  WALL: (s) => ({ body: [centredRect(1.2 * s, 0.15 * s, { fill: '#5a6172', ...BLACK })], letter: null }),
  FAULT: (s) => ({ body: [{ type: 'poly', points: [0, 0, 1.5 * s, 0], stroke: '#ff6b00', strokeWidth: 2, dash: [6, 4] }], letter: null }),
};

/**
 * {body, letter} of a prop of this type, around its position: the symbol's
 * parts and its letter (a text part, or null); null for special activators
 * and unknown types, which draw nothing.
 */
export function propParts(type, s) {
  const symbol = propSymbol(type);
  if (symbol) return symbol.crossbars ? cooperTunnel(symbol, s) : furniture(symbol, s);
  if (Object.hasOwn(LEGACY, type)) return LEGACY[type](s);
  return null;
}
