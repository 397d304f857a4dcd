import test from 'node:test';
import assert from 'node:assert/strict';
import { elementsInside } from '../../../page/designer/selection.js';
import { lookupNode } from '../../../page/designer/stage-elements.js';

const STAGE = {
  props: [{ id: 'p', type: 'PALLET', x: 4, y: 4 }],
  startPositions: [{ id: 'sp', x: 2, y: 6, label: '' }],
  carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 6, y: 2, slots: [{ id: 'slot', type: 'IT' }] }],
  targets: [{ id: 't1', type: 'IT', x: 2, y: 2 }, { id: 't2', type: 'IP', x: 3, y: 3 }, { id: 'far', type: 'IT', x: 9, y: 9 }, null],
  walls: [
    { id: 'across', points: [{ x: 1, y: 5 }, { x: 9, y: 5 }] },
    { id: 'inside', points: [{ x: 2, y: 7 }, { x: 6, y: 7 }] },
    { id: 'empty', points: [] },
  ],
  faultLines: [{ id: 'f', points: [{ x: 2, y: 2 }, { x: 2, y: 3 }] }],
};

test('a window selection picks the elements whose position, or every point, lies inside it, in list order', () => {
  const cases = [
    ['two targets, not the wall that crosses', [1, 1, 4, 4.5], ['t1', 't2', 'p', 'f']],
    ['edges included', [2, 2, 3, 3], ['t1', 't2', 'f']],
    ['a wall wholly inside', [1, 5.5, 7, 8], ['sp', 'inside']],
    ['a carrier by its position, not its slots', [5.5, 1.5, 6.5, 2.5], ['c']],
    ['nothing', [10, 10, 12, 12], []],
  ];
  for (const [name, [x1, y1, x2, y2], ids] of cases) assert.deepEqual(elementsInside(STAGE, x1, y1, x2, y2), ids, name);
});

test('an element is looked up by id in the order targets, carriers, walls, fault lines, start positions, props', () => {
  const stage = {
    targets: [{ id: 'x', type: 'IT' }],
    walls: [{ id: 'x', points: [] }, { id: 'w' }],
    props: [{ id: 'p' }],
    carriers: 'damaged',
  };
  assert.deepEqual(lookupNode(stage, 'x'), { kind: 'target', data: stage.targets[0] });
  assert.equal(lookupNode(stage, 'w').kind, 'wall');
  assert.equal(lookupNode(stage, 'p').data, stage.props[0], 'the record itself');
  assert.equal(lookupNode(stage, 'none'), null);
  assert.equal(lookupNode(null, 'x'), null);
});
