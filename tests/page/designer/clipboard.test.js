import test from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { pasteOffset, pastedElements } from '../../../page/designer/clipboard.js';

const RANGE = { wide: 25, long: 30 };
const near = (a, b) => Math.abs(a - b) < 1e-9;
const target = (id, x, y, link = null) => ({ id, type: 'IT', x, y, rotation: 0, motion: { type: 'swinger', visibleAtRest: true, activatorTargetId: link } });

test('the paste goes to the pointer on the range, or 3 m right and down of the copied elements', () => {
  const items = [
    { kind: 'target', data: target('t', 2, 2) },
    { kind: 'wall', data: { id: 'w', points: [{ x: 0, y: 0 }, { x: 4, y: 0 }] } },
    // Rails and slots do not count towards the centroid.
    { kind: 'carrier', data: { id: 'c', kind: 'TROLLEY_PAPER', x: 6, y: 4, railStart: { x: 0, y: 30 }, railEnd: { x: 25, y: 30 }, slots: [] } },
  ];
  // The centroid of (2, 2), (0, 0), (4, 0) and (6, 4) is (3, 1.5).
  const cases = [
    ['pointer on the range', { x: 10.2, y: 7.9 }, [7.2, 6.4, true]],
    ['pointer on the range\'s far corner', { x: 25, y: 30 }, [22, 28.5, true]],
    ['pointer never over the canvas', null, [3, 3, false]],
    ['pointer last in the margin', { x: -0.1, y: 5 }, [3, 3, false]],
    ['pointer below the range', { x: 5, y: 30.01 }, [3, 3, false]],
  ];
  for (const [name, cursor, [dx, dy, atCursor]] of cases) {
    const offset = pasteOffset(items, cursor, RANGE);
    assert.ok(near(offset.dx, dx) && near(offset.dy, dy) && offset.atCursor === atCursor, `${name}: ${JSON.stringify(offset)}`);
  }
});

test('pasted elements are moved, snapped and held on the range, with new ids for them and their slots', (t) => {
  t.after(() => { state.snap = true; });
  const stage = { targets: [], carriers: [] };
  const single = pastedElements([{ kind: 'target', data: target('t', 2, 2) }], 8.2, 5.9, RANGE, stage);
  assert.ok(near(single[0].data.x, 31 / 3) && near(single[0].data.y, 8), 'at (10.2, 7.9) with the grid on: (31/3, 8)');

  const wall = { id: 'w', points: [{ x: 20, y: 1 }, { x: 24, y: 1 }, { x: 24, y: 28.5 }] };
  const [moved] = pastedElements([{ kind: 'wall', data: wall }], 3, 3, RANGE, stage);
  assert.deepEqual(moved.data.points, [{ x: 23, y: 4 }, { x: 25, y: 4 }, { x: 25, y: 30 }], 'each point held on the range by itself');
  assert.deepEqual(wall.points[0], { x: 20, y: 1 }, 'the clipboard keeps its copy');

  const trolley = {
    id: 'c', kind: 'TROLLEY_PAPER', x: 3.5, y: 5, rotation: 30, railStart: { x: 2, y: 5 }, railEnd: { x: 5, y: 5 },
    motion: { type: 'trolley', visibleAtRest: true, activatorTargetId: null },
    slots: [{ id: 's1', type: 'IT', role: 'slot', customHits: 3 }, { id: 's2', type: 'NS', role: 'slot' }],
  };
  const [copy] = pastedElements([{ kind: 'carrier', data: trolley }], 1, 2, RANGE, stage);
  assert.notEqual(copy.data.id, 'c');
  assert.deepEqual([copy.data.x, copy.data.y, copy.data.railStart, copy.data.railEnd], [4.666666666666667, 7, { x: 3, y: 7 }, { x: 6, y: 7 }]);
  assert.deepEqual(copy.data.slots.map(({ id, ...slot }) => slot), [{ type: 'IT', role: 'slot', customHits: 3 }, { type: 'NS', role: 'slot' }]);
  assert.ok(copy.data.slots.every((slot) => !['s1', 's2', copy.data.id].includes(slot.id)), 'new slot ids');
  assert.equal(copy.data.rotation, 30);

  state.snap = false;
  const [free] = pastedElements([{ kind: 'startPos', data: { id: 'sp', x: 1.11, y: 2.22, label: 'Box' } }], 1, 1, RANGE, stage);
  assert.deepEqual(free.data, { id: free.data.id, x: 2.1100000000000003, y: 3.2200000000000002, label: 'Box' }, 'the grid off: not snapped');
});

test('a pasted mover follows its activator pasted with it, keeps one the stage holds, and loses any other', () => {
  const stage = { targets: [{ id: 'pop', type: 'IP', x: 1, y: 1 }], carriers: [{ id: 'rp', kind: 'REVEAL_PAIR', x: 5, y: 5 }] };
  const items = [
    { kind: 'target', data: { id: 'pl', type: 'PL_RND_L', x: 2, y: 2 } },
    { kind: 'target', data: target('with-copied', 3, 3, 'pl') },
    { kind: 'target', data: target('with-stage-target', 4, 4, 'pop') },
    { kind: 'carrier', data: { id: 'c', kind: 'PAPER_CARRIER', x: 6, y: 6, slots: [], motion: { type: 'stationary', activatorTargetId: 'rp' } } },
    { kind: 'target', data: target('with-missing', 7, 7, 'gone') },
    { kind: 'target', data: target('unlinked', 8, 8) },
  ];
  const pasted = pastedElements(items, 1, 1, RANGE, stage);
  const links = pasted.map(({ data }) => data.motion?.activatorTargetId);
  assert.deepEqual(links, [undefined, pasted[0].data.id, 'pop', 'rp', null, null]);
  assert.equal(items[1].data.motion.activatorTargetId, 'pl', 'the clipboard keeps its links');
});
