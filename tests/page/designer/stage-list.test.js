import test from 'node:test';
import assert from 'node:assert/strict';
import { renumberStages, moveStageInList, stageCopy } from '../../../page/designer/stage-list.js';

const stages = (n) => Array.from({ length: n }, (_, i) => ({ id: `s${i + 1}`, number: 99 }));
const ids = (list) => list.map((s) => s.id);

test('moving a stage takes the place of the target and renumbers 1..n', () => {
  const cases = [
    ['first onto third', 0, 2, ['s2', 's3', 's1', 's4']],
    ['fourth onto second', 3, 1, ['s1', 's4', 's2', 's3']],
    ['one to the right', 1, 2, ['s1', 's3', 's2', 's4']],
  ];
  for (const [name, from, to, expected] of cases) {
    const list = stages(4);
    moveStageInList(list, from, to);
    assert.deepEqual(ids(list), expected, name);
    assert.deepEqual(list.map((s) => s.number), [1, 2, 3, 4], name);
  }
  const list = stages(3);
  renumberStages(list);
  assert.deepEqual(list.map((s) => s.number), [1, 2, 3]);
});

const motion = (activatorTargetId, type = 'swinger') => ({ type, visibleAtRest: true, activatorTargetId });

test('a duplicated stage gets new target and prop ids, and its movers follow their copied activators', () => {
  const source = {
    id: 'src', number: 2, name: 'Stage 2', discipline: 'pcc', rangeId: 'r1', createdAt: 'c', updatedAt: 'u',
    briefing: { procedureExtras: 'x' },
    targets: [
      { id: 'pop', type: 'IP', x: 1, y: 1, motion: motion(null, 'stationary') },
      { id: 'sw', type: 'IT', x: 2, y: 2, motion: motion('pop') },
      { id: 'other', type: 'IT', x: 3, y: 3, motion: motion('rp') },
    ],
    carriers: [
      { id: 'rp', kind: 'REVEAL_PAIR', slots: [{ id: 'slot1', type: 'IMP' }], motion: motion(null, 'reveal') },
      { id: 'pc', kind: 'PAPER_CARRIER', slots: [], motion: motion('pop', 'stationary') },
    ],
    props: [{ id: 'pal', type: 'PALLET', x: 0, y: 0 }],
    walls: [{ id: 'w', points: [{ x: 0, y: 0 }, { x: 1, y: 0 }] }],
    faultLines: [{ id: 'f', points: [] }],
    startPositions: [{ id: 'st', x: 1, y: 1, label: '' }],
  };
  const before = structuredClone(source);
  const copy = stageCopy(source, 4);
  assert.deepEqual(source, before, 'the source stage is unchanged');
  assert.notEqual(copy.id, 'src');
  assert.equal(copy.number, 4);
  assert.equal(copy.name, 'Stage 2 (Kopie)');
  for (const key of ['discipline', 'rangeId', 'createdAt', 'updatedAt', 'briefing']) assert.deepEqual(copy[key], source[key], key);
  const [pop, sw, other] = copy.targets;
  assert.ok(![pop.id, sw.id, other.id, copy.props[0].id].some((id) => ['pop', 'sw', 'other', 'pal'].includes(id)), 'new target and prop ids');
  assert.deepEqual([copy.carriers[0].id, copy.carriers[0].slots[0].id, copy.walls[0].id, copy.faultLines[0].id, copy.startPositions[0].id],
    ['rp', 'slot1', 'w', 'f', 'st'], 'the other ids stay');
  assert.equal(sw.motion.activatorTargetId, pop.id, 'the swinger follows the copied popper');
  assert.equal(copy.carriers[1].motion.activatorTargetId, pop.id, 'so does the carrier');
  assert.equal(other.motion.activatorTargetId, 'rp', 'a link to a carrier stays');
  copy.targets[0].x = 9;
  assert.equal(source.targets[0].x, 1, 'a deep copy');
});
