// The small vector icons of the target kinds on the toolbox's buttons, drawn
// in an icon box of their own and shown at a size based on 22 px.

import { TARGET_TYPES } from '../model/catalogues.js';
import { esc } from '../utils.js';

const BASE_PX = 22;
const OCTAGON = '2,0 15,0 17,4 17,16 14,20 3,20 0,16 0,4';
const HALF = '2,0 15,0 17,4 17,11 0,11 0,4';
const OUTLINE = 'stroke="#000" stroke-width="0.5"';
const BAND = '#1a1a1a';

// Bands of the hard-cover targets across the octagon's full height.
const BANDS = {
  IT_HC_CENTER: [[6.8, 3.4]],
  IT_HC_SIDES: [[0, 5.5], [11.5, 5.5]],
};

const px = (v) => Number(v.toFixed(2));

function svg(width, height, box, body) {
  return `<svg width="${px(width)}" height="${px(height)}" viewBox="0 0 ${box}" aria-hidden="true">${body}</svg>`;
}

// The short code written across a marked special activator.
const marking = (short) => `<text x="10" y="13" text-anchor="middle" font-family="monospace" font-weight="bold" font-size="8" fill="#fff">${esc(short)}</text>`;

/** The markup of a target kind's icon; empty text for a key that is not in the catalogue. */
export function targetIconSvg(key) {
  if (typeof key !== 'string' || !Object.hasOwn(TARGET_TYPES, key)) return '';
  const kind = TARGET_TYPES[key];
  const fill = `fill="${esc(kind.color)}"`;
  const paperWidth = BASE_PX * 0.85;
  if (key === 'NS') {
    return svg(paperWidth, BASE_PX, '17 20', `<polygon points="${OCTAGON}" fill="#1a1a1a" stroke="#fff" stroke-width="0.6"/>`
      + '<text x="8.5" y="14" text-anchor="middle" font-family="monospace" font-size="6" fill="#fff">N/S</text>');
  }
  if (key === 'IT_HALF') return svg(paperWidth, BASE_PX * 0.55, '17 11', `<polygon points="${HALF}" ${fill} ${OUTLINE}/>`);
  if (kind.kind === 'paper') {
    const bands = (BANDS[key] ?? []).map(([x, w]) => `<rect x="${x}" y="0" width="${w}" height="20" fill="${BAND}"/>`).join('');
    return svg(paperWidth, BASE_PX, '17 20', `<polygon points="${OCTAGON}" ${fill} ${OUTLINE}/>${bands}`);
  }
  if (kind.shape === 'popper') {
    return svg(BASE_PX * 0.7, BASE_PX * 1.1, '14 22',
      `<circle cx="7" cy="5" r="4" ${fill} ${OUTLINE}/><rect x="5" y="8" width="4" height="13" ${fill} ${OUTLINE}/>`);
  }
  const marked = kind.shape.endsWith('-marked') ? marking(kind.short) : '';
  const body = kind.shape.startsWith('circle')
    ? `<circle cx="10" cy="10" r="8" ${fill} ${OUTLINE}/>`
    : `<rect x="2" y="2" width="16" height="16" ${fill} ${OUTLINE}/>`;
  return svg(BASE_PX, BASE_PX, '20 20', body + marked);
}
