import test from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { snapM, snapToEndpoint, pixelToMeters } from '../../../page/designer/snapping.js';
import { setPolyline } from '../../../page/designer/polyline.js';
import { keepCanvas } from '../../../page/designer/canvas-root.js';

test('snapM rounds to thirds of a metre while the grid is on', () => {
  const cases = [
    ['2.15 rounds down to 2', 2.15, 2],
    ['2.2 rounds up to 7/3', 2.2, 7 / 3],
    ['a half goes up', 1 / 6, 1 / 3],
    ['just below zero is 0, not -0', -0.1, 0],
    ['a negative half goes up too', -1 / 6, 0],
    ['a grid point stays', 5, 5],
  ];
  state.snap = true;
  for (const [name, v, expected] of cases) assert.ok(Object.is(snapM(v), expected), `${name}: ${snapM(v)}`);
  state.snap = false;
  assert.equal(snapM(2.15), 2.15);
  state.snap = true;
});

const wall = (id, ...points) => ({ id, points: points.map(([x, y]) => ({ x, y })) });

test('snapToEndpoint finds the nearest line end strictly within 0.4 m', () => {
  const stage = {
    walls: [wall('w1', [1, 1], [5, 4]), wall('empty'), wall('dot', [10, 10]), wall('w0', [0, 0], [-3, -3])],
    faultLines: [wall('f1', [5.6, 4], [9, 9])],
  };
  const cases = [
    ['wall end beats an equally near fault start', [5.3, 4], { x: 5, y: 4 }],
    ['the nearer end wins', [5.5, 4], { x: 5.6, y: 4 }],
    ['exactly 0.4 m never snaps', [0.4, 0], null],
    ['0.39 m snaps', [1.39, 1], { x: 1, y: 1 }],
    ['a one-point line offers its point', [10.1, 10], { x: 10, y: 10 }],
    ['nothing near', [20, 20], null],
  ];
  setPolyline(null);
  for (const [name, [x, y], expected] of cases) assert.deepEqual(snapToEndpoint(x, y, stage, 'WALL'), expected, name);
  assert.equal(snapToEndpoint(1, 1, { walls: 'not a list', faultLines: [{ id: 'x' }] }, 'WALL'), null, 'damaged lists');
});

test('the line being drawn offers only its first point, and only to its own tool', () => {
  setPolyline({ kind: 'WALL', points: [{ x: 1, y: 1 }, { x: 4, y: 1 }] });
  assert.deepEqual(snapToEndpoint(1.2, 1.1, {}, 'WALL'), { x: 1, y: 1 });
  assert.equal(snapToEndpoint(1.2, 1.1, {}, 'FAULT'), null);
  assert.equal(snapToEndpoint(4.1, 1, {}, 'WALL'), null);
  setPolyline(null);
});

test('pixelToMeters inverts the canvas mapping of the active stage', () => {
  keepCanvas({ width: () => 1160, height: () => 860 }, null, null);
  state.match = null;
  assert.deepEqual(pixelToMeters(500, 500), { x: 0, y: 0 }, 'no active stage');
  state.match = { stages: [{ id: 'a', rangeFallback: { wide: 25, long: 30 } }], activeStageId: 'a' };
  const s = 700 / 30;
  const ox = (1160 - 25 * s) / 2;
  const near = (p, x, y) => Math.abs(p.x - x) < 1e-9 && Math.abs(p.y - y) < 1e-9;
  assert.ok(near(pixelToMeters(ox, 80), 0, 0));
  assert.ok(near(pixelToMeters(ox + 25 * s, 80 + 30 * s), 25, 30));
  assert.ok(near(pixelToMeters(ox - s, 80 - 2 * s), -1, -2), 'outside the range: negative metres');
  state.match = null;
});
