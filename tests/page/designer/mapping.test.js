import test from 'node:test';
import assert from 'node:assert/strict';
import { canvasMapping, stageMapping } from '../../../page/designer/mapping.js';
import { keepCanvas } from '../../../page/designer/canvas-root.js';

const close = (actual, expected, name) => {
  for (const key of Object.keys(expected)) {
    assert.ok(Math.abs(actual[key] - expected[key]) < 1e-9, `${name}: ${key} is ${actual[key]}, not ${expected[key]}`);
  }
};

test('the range is centred with 80 px margins at the largest scale that fits', () => {
  const cases = [
    ['depth limits', 1160, 860, { wide: 25, long: 30 }, { s: 700 / 30, ox: (1160 - 25 * 700 / 30) / 2, oy: 80 }],
    ['width limits', 660, 1000, { wide: 25, long: 30 }, { s: 20, ox: 80, oy: 200 }],
    ['fractional range', 1160, 860, { wide: 25.5, long: 10 }, { s: 1000 / 25.5, ox: 80, oy: (860 - 10 * 1000 / 25.5) / 2 }],
  ];
  for (const [name, cw, ch, range, expected] of cases) close(canvasMapping(cw, ch, range), expected, name);
  const m = canvasMapping(1160, 860, { wide: 25, long: 30 });
  assert.ok(Math.abs(860 - (m.oy + 30 * m.s) - 80) < 1e-9, 'the bottom edge lies 80 px above the canvas edge');
});

test('small canvases and bad range sizes still map to a positive, finite scale', () => {
  const cases = [
    ['canvas narrower than its margins', 150, 860, { wide: 25, long: 30 }, { s: 1, ox: 62.5, oy: 415, wide: 25, long: 30 }],
    ['canvas exactly its margins', 160, 160, { wide: 25, long: 30 }, { s: 1, ox: 67.5, oy: 65 }],
    ['no canvas yet', 0, 0, { wide: 25, long: 30 }, { s: 1, ox: 0, oy: 0 }],
    ['canvas size not a number', NaN, undefined, { wide: 25, long: 30 }, { s: 1, ox: 0, oy: 0 }],
    ['zero width range', 1160, 860, { wide: 0, long: 30 }, { s: 700 / 30, wide: 25, long: 30 }],
    ['negative range', 1160, 860, { wide: -5, long: 30 }, { s: 700 / 30, wide: 25, long: 30 }],
    ['infinite range', 1160, 860, { wide: Infinity, long: 30 }, { s: 700 / 30, wide: 25, long: 30 }],
    ['range size as text', 1160, 860, { wide: '25', long: 30 }, { s: 700 / 30, wide: 25, long: 30 }],
    ['no range', 1160, 860, undefined, { s: 700 / 30, wide: 25, long: 30 }],
  ];
  for (const [name, cw, ch, range, expected] of cases) {
    const m = canvasMapping(cw, ch, range);
    for (const v of Object.values(m)) assert.ok(Number.isFinite(v) && v >= 0, `${name}: ${JSON.stringify(m)}`);
    assert.ok(m.s > 0, name);
    close(m, expected, name);
  }
});

test('a stage maps on the canvas as it is now, with its own range', () => {
  let size = { width: 1160, height: 860 };
  keepCanvas({ width: () => size.width, height: () => size.height }, null, null);
  const stage = { rangeFallback: { wide: 20, long: 40 } };
  close(stageMapping(stage), { s: 700 / 40, ox: (1160 - 20 * 700 / 40) / 2, oy: 80 }, 'first size');
  size = { width: 400, height: 400 };
  close(stageMapping(stage), { s: 240 / 40, ox: (400 - 20 * 6) / 2, oy: 80 }, 'after a resize');
});

test('a range far too small for the canvas maps at life size in its middle, where a point metres away stays a number', () => {
  const life = 96 / 0.0254;
  const cases = [
    ['1e-300 m', { wide: 1e-300, long: 1e-300 }],
    ['5e-324 m, whose filling scale is infinite', { wide: 5e-324, long: 5e-324 }],
    ['1e-18 m', { wide: 1e-18, long: 1e-18 }],
    ['5 cm × 1e-300 m', { wide: 0.05, long: 1e-300 }],
  ];
  for (const [name, range] of cases) {
    const m = canvasMapping(1160, 860, range);
    close(m, { s: life, ox: (1160 - range.wide * life) / 2, oy: 430 }, name);
    assert.ok(Number.isFinite(m.ox + 30 * m.s) && Number.isFinite(m.oy - 1e300 * m.s), name);
  }
});
