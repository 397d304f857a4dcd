import test from 'node:test';
import assert from 'node:assert/strict';
import { boxesOverlap, placesAround, placeLabel, labelSpace } from '../../../page/rules/label-placement.js';

test('boxes overlap when they share any point, edges included', () => {
  const a = { x: 0, y: 0, w: 4, h: 2 };
  const cases = [
    ['same place', { x: 0, y: 0, w: 1, h: 1 }, true],
    ['edges touching', { x: 4, y: 0, w: 4, h: 2 }, true],
    ['a gap to the right', { x: 4.01, y: 0, w: 4, h: 2 }, false],
    ['a gap below', { x: 0, y: 2.01, w: 4, h: 2 }, false],
    ['corner on corner', { x: 4, y: 2, w: 4, h: 2 }, true],
  ];
  for (const [name, b, expected] of cases) {
    assert.equal(boxesOverlap(a, b), expected, name);
    assert.equal(boxesOverlap(b, a), expected, `${name}, the other way round`);
  }
});

test('each label takes the first free place, else its first, and then blocks it', () => {
  const places = placesAround(10, 10, { up: 4, side: 5, rise: 3 });
  assert.deepEqual(places, [[10, 6], [10, 14], [15, 10], [5, 10], [15, 7], [5, 7]]);
  const placed = labelSpace(3);
  placed.add({ x: 10, y: 14, w: 1000, h: 1 });
  const chosen = Array.from({ length: 6 }, () => placeLabel(placed, 4, 2, places));
  // Below is taken from the start; when all are taken the first comes again.
  assert.deepEqual(chosen.map(({ x, y }) => [x, y]), [[10, 6], [15, 10], [5, 10], [15, 7], [5, 7], [10, 6]]);
  // A small box under the large one, and one far from all others.
  assert.equal(placed.overlaps({ x: -300, y: 14, w: 1, h: 1 }), true);
  assert.equal(placed.overlaps({ x: 500, y: 500, w: 1, h: 1 }), false);
  // A box without a finite place takes no room and meets nothing.
  placed.add({ x: Infinity, y: 0, w: 1, h: 1 });
  assert.equal(placed.overlaps({ x: NaN, y: 0, w: 1, h: 1 }), false);
});
