// The stage's top view read back from the written PDF: fitting the range,
// symbol sizes, badge places, carriers, start positions and activator links.
import test from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { libRangeCache } from '../../../page/model/range-lookup.js';
import { pdfInfo, pdfWords, pdfPixels, textIn, near } from './poppler.js';
import { sheetPdf, stageOf, motion, pileOf, everyElement } from './sheets.js';

const LINK_BLUE = [30, 100, 200];
const ORANGE = [255, 107, 0];
const WHITE = [255, 255, 255];
const GRID = [220, 228, 238];
const PAPER = [200, 150, 104];

const centre = (w) => (w.x + w.right) / 2;

/** Start marks at the range's corners give the drawn scale and origin of the range. */
function fitOf(path, w, l) {
  const words = pdfWords(path);
  const [a, b] = ['A', 'B'].map((t) => words.find((word) => word.text === t && word.baseline > 36));
  const s = (centre(b) - centre(a)) / w;
  return { s, ox: centre(a), oy: a.baseline - 1, sy: (b.baseline - a.baseline) / l };
}

test('the range is fitted into the sketch panel, centred, whatever its recorded size', () => {
  libRangeCache.wide50 = { id: 'wide50', name: 'Halle', wide: 50, long: 20 };
  const corners = (w, l) => [{ id: 'a', x: 0, y: 0, label: '' }, { id: 'b', x: w, y: l, label: '' }];
  const cases = [
    // [name, stage fields, orientation, drawn w × l, s, ox, oy]
    ['25 × 30, portrait', { rangeFallback: { wide: 25, long: 30 } }, 'portrait', [25, 30], 5.08, 73, 49.3],
    ['25 × 30, landscape', { rangeFallback: { wide: 25, long: 30 } }, 'landscape', [25, 30], 4.4, 101.5, 46],
    ['a library range', { rangeId: 'wide50' }, 'portrait', [50, 20], 2.54, 73, 100.1],
    ['zero and negative sizes', { rangeFallback: { wide: 0, long: -5 } }, 'portrait', [25, 30], 5.08, 73, 49.3],
    ['sizes as text', { rangeFallback: { wide: '25', long: 'abc' } }, 'portrait', [25, 30], 5.08, 73, 49.3],
    ['infinite size', { rangeFallback: { wide: Infinity, long: 30 } }, 'landscape', [25, 30], 4.4, 101.5, 46],
  ];
  try {
    for (const [name, fields, orientation, [w, l], s, ox, oy] of cases) {
      const stage = stageOf([], { ...fields, startPositions: corners(w, l) });
      const fit = fitOf(sheetPdf(stage, { orientation }), w, l);
      assert.ok(Math.abs(fit.s - s) < 0.02 && Math.abs(fit.sy - s) < 0.02, `${name}: scale ${fit.s}`);
      assert.ok(Math.abs(fit.ox - ox) < 0.1 && Math.abs(fit.oy - oy) < 0.1, `${name}: origin (${fit.ox}, ${fit.oy})`);
    }
  } finally {
    delete libRangeCache.wide50;
  }
});

test('grid and backstop: one line per metre, the backstop at least 2 deep, no endless grid', () => {
  // 25.5 × 30 m on portrait: s = 127 / 25.5; lines at 0 … 25 m, the border at 25.5 m.
  const path = sheetPdf(stageOf([], { rangeFallback: { wide: 25.5, long: 30 } }));
  const s = 127 / 25.5;
  const oy = 46 + (159 - 30 * s) / 2;
  const px = pdfPixels(path, 1, 508, [95, 45, 110, 65]);
  const rowY = oy + 10.5 * s;
  assert.ok(near(px.at(73 + 25 * s, rowY), GRID, 25), 'grid line at 25 m');
  assert.ok(near(px.at(73 + 25.25 * s, rowY), WHITE, 3), 'nothing between 25 and 25.5 m');
  assert.ok(near(px.at(73 + 25.5 * s, rowY), [13, 19, 34], 40), 'border at 25.5 m');
  assert.ok(near(px.at(100.3, oy + 0.5 * s - 0.2), [13, 19, 34]), 'backstop 0.5 × s deep');
  assert.ok(!near(px.at(100.3, oy + 0.5 * s + 0.2), [13, 19, 34], 40), 'and no deeper');

  // Landscape 50 × 30: s = 111 / 50, the backstop takes its minimum of 2.
  const top = 46 + (132 - 30 * (111 / 50)) / 2;
  const land = pdfPixels(sheetPdf(stageOf([], { rangeFallback: { wide: 50, long: 30 } }), { orientation: 'landscape' }), 1, 508, [155, top - 2, 10, 6]);
  assert.ok(near(land.at(160.3, top + 1.8), [13, 19, 34]) && !near(land.at(160.3, top + 2.2), [13, 19, 34], 40), 'backstop 2 deep');

  // A range of a million metres square still gives a small, finished page.
  const huge = sheetPdf(stageOf(['IT'], { rangeFallback: { wide: 1e6, long: 1e6 } }));
  assert.equal(pdfInfo(huge).pages, 1);
  assert.ok(statSync(huge).size < 200_000, `size ${statSync(huge).size}`);
});

/** Width and height in mm of the ink around (x, y): neither white nor grid. */
function inkSize(px, x, y) {
  const ink = (a, b) => !near(px.at(a, b), WHITE, 30) && !near(px.at(a, b), GRID, 20);
  const step = 0.05;
  const reach = (dx, dy) => {
    let d = 0;
    while (ink(x + (d + step) * dx, y + (d + step) * dy) && d < 20) d += step;
    return d;
  };
  return [reach(-1, 0) + reach(1, 0), reach(0, -1) + reach(0, 1)];
}

test('symbols keep their least sizes: paper, half target, plates', () => {
  // One target per stage at (12.5, 15.5) m of a 25 × 30 range: s = 5.08, so at
  // (136.5, 128.04) mm; the measured ink includes the 0.3 outline.
  const cases = [
    // [type, width, height]
    ['IT', 3.5, 4.41],
    ['IMT', 2.45, 3.0],
    ['IT_HALF', 3.5, 2.21],
    ['PL_RND_L', 3.0, 3.0],
    ['PL_RND_S', 2.1, 2.1],
    ['PL_SQ_S', 1.715, 1.715],
    ['PLR_SQ_L', 2.45, 2.45],
  ];
  for (const [type, w, h] of cases) {
    const px = pdfPixels(sheetPdf(pileOf(type, 1, 12.5, 15.5)), 1, 508, [126.5, 118, 20, 20]);
    const [mw, mh] = inkSize(px, 136.5, 49.3 + 15.5 * 5.08);
    assert.ok(Math.abs(mw - 0.3 - w) < 0.12 && Math.abs(mh - 0.3 - h) < 0.12, `${type}: ${mw - 0.3} × ${mh - 0.3}, not ${w} × ${h}`);
  }
});

test('steel is drawn first, paper over it; a type the catalogue lacks draws only its badge', () => {
  const stage = stageOf([], {
    targets: [
      { id: 't1', type: 'IT', x: 12.5, y: 15.5, motion: motion() },
      { id: 't2', type: 'PL_RND_L', x: 12.5, y: 15.5, motion: motion() },
      { id: 't3', type: 'WOBBLER', x: 6.5, y: 15.5, motion: motion() },
    ],
  });
  const path = sheetPdf(stage);
  const px = pdfPixels(path, 1, 254, [100, 120, 45, 15]);
  const y = 49.3 + 15.5 * 5.08;
  assert.ok(near(px.at(136.5, y + 0.5), PAPER), `paper on top: ${px.at(136.5, y + 0.5)}`);
  assert.deepEqual(inkSize(px, 73 + 6.5 * 5.08, y), [0, 0], 'no symbol for an unknown type');
  const labels = pdfWords(path).map((w) => w.text);
  assert.ok(labels.includes('WOBBLER1') && labels.includes('IT1') && labels.includes('PL1'), labels.join(' '));
});

/** Is the badge `label` centred at (ax + dx, ay + dy), its text's baseline 0.8 lower? */
function assertBadge(words, label, [ax, ay], [dx, dy], name = label) {
  const w = words.find((word) => word.text === label);
  assert.ok(w, `${name}: badge ${label}`);
  const [ox, oy] = [centre(w) - ax, w.baseline - 0.8 - ay];
  assert.ok(Math.abs(ox - dx) < 0.15 && Math.abs(oy - dy) < 0.15, `${name}: ${label} at (${ox.toFixed(2)}, ${oy.toFixed(2)}), not (${dx}, ${dy})`);
}

test('badges go above, below, right, left, upper right, upper left, else above', () => {
  const cases = [
    // [name, stage, anchor, labels and offsets]
    ['seven at one place, s = 5.08', pileOf('IT', 7, 12.5, 15), [136.5, 125.5],
      [['IT1', 0, -4], ['IT2', 0, 4], ['IT3', 5, 0], ['IT4', -5, 0], ['IT5', 0, -4], ['IT6', 0, -4], ['IT7', 0, -4]]],
    ['seven at one place, s = 12.7', pileOf('IT', 7, 5, 6, { rangeFallback: { wide: 10, long: 12 } }), [136.5, 125.5],
      [['IT1', 0, -7.62], ['IT2', 0, 7.62], ['IT3', 8.89, 0], ['IT4', -8.89, 0], ['IT5', 8.89, -6.35], ['IT6', -8.89, -6.35], ['IT7', 0, -7.62]]],
  ];
  for (const [name, stage, anchor, expected] of cases) {
    const words = pdfWords(sheetPdf(stage));
    for (const [label, dx, dy] of expected) assertBadge(words, label, anchor, [dx, dy], name);
  }

  // Two targets 3 mm apart: the first badge above, the second below.
  const dx = 3 / 5.08;
  const pair = stageOf([], {
    targets: [{ id: 'a', type: 'IP', x: 12.5, y: 15, motion: motion() }, { id: 'b', type: 'IP', x: 12.5 + dx, y: 15, motion: motion() }],
  });
  const words = pdfWords(sheetPdf(pair));
  assertBadge(words, 'IP1', [136.5, 125.5], [0, -4]);
  assertBadge(words, 'IP2', [139.5, 125.5], [0, 4]);
});

test('badge labels count per short code over targets, then carrier slots', () => {
  const { stage, match } = everyElement;
  const labels = new Set(pdfWords(sheetPdf(stage, { match })).map((w) => w.text));
  const expected = ['IT1', 'IT2', 'IT3', 'IT4', 'IMT1', 'N/S1', 'IP1', 'IMP1', 'PL1', 'PL2', 'N/S2', 'TP1', 'RK1', 'BOGUS_TYPE1',
    'IT5', 'N/S3', 'IT6', 'PL3', 'PL4', 'IMP2', 'IT7', 'N/S4', 'IT8', 'IT9', 'IT10'];
  for (const label of expected) assert.ok(labels.has(label), `badge ${label}`);
  assert.ok(!labels.has('IT11') && !labels.has('N/S5'));
});

test('carriers: slots side by side, bracket, and the pairs\' marks', () => {
  const slot = (id, type, role = 'slot') => ({ id, type, role });
  const stage = stageOf([], {
    carriers: [
      { id: 'c1', kind: 'PAPER_CARRIER', x: 6.5, y: 10.5, motion: motion(), slots: [slot('a', 'IT'), slot('b', 'IT'), slot('c', 'IT')] },
      { id: 'c2', kind: 'SWINGER_PAIR', x: 12.5, y: 10.5, motion: motion('swinger'), slots: [slot('d', 'NS', 'cover'), slot('e', 'IT', 'revealed')] },
      { id: 'c3', kind: 'REVEAL_PAIR', x: 18.5, y: 10.5, motion: motion('reveal'), slots: [slot('f', 'IMP', 'activator'), slot('g', 'IT', 'revealed')] },
    ],
  });
  const path = sheetPdf(stage);
  const words = pdfWords(path);
  const cy = 49.3 + 10.5 * 5.08;
  const cx = (x) => 73 + x * 5.08;
  // The paper carrier's three slots at the least spacing of 5.6, badges above each.
  for (const [label, dx] of [['IT1', -5.6], ['IT2', 0], ['IT3', 5.6]]) {
    assertBadge(words, label, [cx(6.5), cy], [dx, -4]);
  }
  const px = pdfPixels(path, 1, 508, [90, 95, 110, 25]);
  const bracket = cy + 2.8;
  assert.ok(near(px.at(cx(6.5) - 7.5, bracket), ORANGE, 40), 'bracket starts at −7.7');
  assert.ok(!near(px.at(cx(6.5) - 7.95, bracket), ORANGE, 60), 'and not before');
  assert.ok(near(px.at(cx(6.5) + 7.5, bracket), ORANGE, 40), 'bracket ends at +7.7');
  assert.ok(!near(px.at(cx(6.5) + 7.95, bracket), ORANGE, 60), 'and not after');
  // The swinger pair 5.6 apart with "SP" below; the reveal pair with "RP" below.
  assertBadge(words, 'N/S1', [cx(12.5) - 2.8, cy], [0, -4]);
  const sp = words.find((w) => w.text === 'SP');
  assert.ok(Math.abs(centre(sp) - cx(12.5)) < 0.1 && Math.abs(sp.baseline - (cy + 4.9)) < 0.1, 'SP');
  const rp = words.find((w) => w.text === 'RP');
  assert.ok(Math.abs(centre(rp) - cx(18.5)) < 0.1 && Math.abs(rp.baseline - (cy + 6.85)) < 0.1, 'RP');
  // Its dashed blue line runs from 0.8 right of the popper to 0.8 left of the target.
  assert.ok(near(px.at(cx(18.5) - 1.4, cy + 3.85), LINK_BLUE, 40), 'the reveal pair\'s blue line');
  assert.ok(!near(px.at(cx(18.5) - 2.3, cy + 3.85), LINK_BLUE, 60), 'starting 0.8 right of the popper');
});

test('start positions: "Start" alone, else A, B, C in list order, whatever their labels', () => {
  const starts = (labels) => labels.map((label, i) => ({ id: `p${i}`, x: 4 + 6 * i, y: 27.5, label }));
  const cases = [
    ['one', ['Box'], ['Start']],
    ['three', ['Box', '', 'Tür'], ['A', 'B', 'C']],
  ];
  for (const [name, labels, shown] of cases) {
    const path = sheetPdf(stageOf([], { startPositions: starts(labels) }));
    const y = 49.3 + 27.5 * 5.08;
    const marks = shown.map((_, i) => textIn(path, [73 + (4 + 6 * i) * 5.08 - 4, y - 2.5, 8, 5]));
    assert.deepEqual(marks, shown, name);
  }
});


test('activator links end short of both symbols; very short ones are left out', () => {
  // Unknown types draw no symbol, so only the line is there to see. At
  // s = 5.08 a link of L mm is drawn from min(3.5, 0.2 L) after its start.
  const y = 10.5;
  const targets = [];
  const link = (id, x, mm) => {
    targets.push({ id: `${id}a`, type: 'X', x, y, motion: motion() });
    targets.push({ id: `${id}m`, type: 'X', x: x + mm / 5.08, y, motion: motion('swinger', `${id}a`) });
  };
  link('l20', 2, 20);
  link('l4', 12, 4);
  link('l09', 18, 0.9);
  targets.push({ id: 'gone', type: 'X', x: 22, y: 14.5, motion: motion('swinger', 'nobody') });
  const px = pdfPixels(sheetPdf(stageOf([], { targets })), 1, 508, [60, 95, 150, 35]);
  const row = 49.3 + y * 5.08;
  const blue = (x) => near(px.at(x, row), LINK_BLUE, 45);
  const blueIn = (from, to) => {
    for (let x = from; x <= to; x += 0.05) if (blue(x)) return true;
    return false;
  };
  const at = (m) => 73 + m * 5.08;
  // 20 mm: drawn from 3.5 to 16.5 (dashes 1.5 on, 1.1 off from its start).
  assert.ok(!blueIn(at(2) - 1, at(2) + 3.35) && blue(at(2) + 4), '20 mm: starts 3.5 in');
  assert.ok(blue(at(2) + 3.5 + 10.6) && !blueIn(at(2) + 16.6, at(2) + 21), '20 mm: ends 3.5 short');
  // 4 mm: from 0.8 to 3.2.
  assert.ok(!blueIn(at(12) - 1, at(12) + 0.65) && blue(at(12) + 1.5) && !blueIn(at(12) + 2.4, at(12) + 5), '4 mm: 2.4 long');
  // 0.9 mm: nothing; a link to an activator that is gone: nothing.
  assert.ok(!blueIn(at(18) - 1, at(18) + 2), '0.9 mm: not drawn');
  const goneRow = 49.3 + 14.5 * 5.08;
  let any = false;
  for (let x = 60; x < 210 && !any; x += 0.2) any = near(px.at(x, goneRow), LINK_BLUE, 45);
  assert.equal(any, false, 'no line from a missing activator');
});

test('a pair\'s mark and the badges keep clear of each other, two-digit numbers too', () => {
  // Twelve IPSC targets far away make the swinger pair's target IT13, whose
  // badge is wider than the gap between the pair's slots.
  const far = Array.from({ length: 12 }, (_, i) => ({ id: `t${i}`, type: 'IT', x: 2 + i * 1.8, y: 25, motion: motion() }));
  const slot = (id, type, role) => ({ id, type, role });
  const stage = stageOf([], {
    targets: far,
    carriers: [
      { id: 'sp', kind: 'SWINGER_PAIR', x: 12.5, y: 10.5, motion: motion('swinger'), slots: [slot('d', 'NS', 'cover'), slot('e', 'IT', 'revealed')] },
      { id: 'rp', kind: 'REVEAL_PAIR', x: 18.5, y: 10.5, motion: motion('reveal'), slots: [slot('f', 'IMP', 'activator'), slot('g', 'IT', 'revealed')] },
    ],
  });
  const words = pdfWords(sheetPdf(stage)).filter((w) => ['SP', 'RP', 'N/S1', 'IT13', 'IMP1', 'IT14'].includes(w.text));
  assert.equal(words.length, 6, words.map((w) => w.text).join(' '));
  // Text boxes from the baseline up by 0.7 of the font size (in mm).
  const box = (w) => ({ x1: w.x, x2: w.right, y1: w.baseline - 0.7 * w.size * 0.3528, y2: w.baseline });
  const apart = (a, b) => a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
  for (const [i, a] of words.entries()) {
    for (const b of words.slice(i + 1)) assert.ok(apart(box(a), box(b)), `${a.text} and ${b.text} overlap`);
  }
});
