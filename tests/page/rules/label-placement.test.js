import test from 'node:test';
import assert from 'node:assert/strict';
import { boxesOverlap, placesAround, placeLabel, labelSpace } from '../../../page/rules/label-placement.js';
import { inWorker } from '../in-worker.js';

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

test('a label keeps clear of every box but those of its own element, its own labels included', () => {
  const fresh = () => {
    const space = labelSpace(3);
    space.add({ x: 0, y: 0, w: 10, h: 10, owner: 'a' });
    space.add({ x: 30, y: 0, w: 10, h: 10, owner: 'b' });
    space.add({ x: 0, y: 30, w: 10, h: 4 });
    return space;
  };
  const cases = [
    // [name, owner of the label, candidates, the place taken]
    ['touching its own body', 'a', [[0, -6], [0, -50]], [0, -6]],
    ['over its own body', 'a', [[2, 2], [0, -50]], [2, 2]],
    ['touching another element\'s body', 'b', [[0, -6], [0, -50]], [0, -50]],
    ['over another element\'s body', 'a', [[28, 0], [0, -50]], [0, -50]],
    ['over a label', 'a', [[0, 31], [0, -50]], [0, -50]],
    ['a label of no element', undefined, [[0, -6], [0, -50]], [0, -50]],
  ];
  for (const [name, owner, candidates, place] of cases) {
    const chosen = placeLabel(fresh(), 4, 2, candidates, owner);
    assert.deepEqual([chosen.x, chosen.y], place, name);
  }
  // A label placed for an element is no body of it: its next label keeps clear.
  const space = fresh();
  placeLabel(space, 4, 2, [[0, -6]], 'a');
  const next = placeLabel(space, 4, 2, [[0, -6], [0, -50]], 'a');
  assert.deepEqual([next.x, next.y], [0, -50]);
});

test('boxes at any finite place, however far, are found where they are and nowhere else', { concurrency: 4 }, async (t) => {
  const space = new URL('./label-space-answers.js', import.meta.url);
  const cases = [1e15, 1e17, 1e30, 1.7e308, -1e300].flatMap((v) => [['x', v, 0], ['y', 0, v]]);
  await Promise.all(cases.map(([axis, x, y]) => t.test(`a box at ${axis} = ${x || y}`, { timeout: 10_000 }, async (c) => {
    const far = { x, y, w: 5, h: 3 };
    const boxes = [{ x: 0, y: 0, w: 5, h: 3 }, far, { x: 50, y: 50, w: 1e300, h: 3 }];
    const probes = [
      { ...far, w: 1, h: 1 }, // where the far box is
      { x: axis === 'x' ? x : 100, y: axis === 'y' ? y : 100, w: 1, h: 1 }, // as far out, beside it
      { x: 0, y: 0, w: 1, h: 1 }, // the box at the origin
      { x: 0, y: 20, w: 1, h: 1 }, // nothing there
      { x: -4e299, y: 50, w: 1, h: 1 }, // on the wide box
    ];
    const answers = await inWorker(c.signal, space, 'overlapsAfter', 10, boxes, probes);
    assert.deepEqual(answers, [true, false, true, false, true]);
  })));
});
