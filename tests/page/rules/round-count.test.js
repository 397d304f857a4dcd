import test from 'node:test';
import assert from 'node:assert/strict';
import { hitsForTarget, stageRounds, totalRounds } from '../../../page/rules/round-count.js';
import { state } from '../../../page/model/state.js';
import { stageFixtures, stageOf } from './fixtures.js';

test('round count of every fixture stage', () => {
  for (const f of stageFixtures) assert.equal(stageRounds(f.stage), f.rounds, f.name);
});

test('hits of one target', () => {
  const cases = [
    ['no target', undefined, 0],
    ['paper no-shoot, own hits ignored', { type: 'NS', customHits: 5 }, 0],
    ['paper with own hits', { type: 'IT', customHits: 5 }, 5],
    ['paper with own hits 0', { type: 'IT', customHits: 0 }, 2],
    ['paper without own hits', { type: 'IT_HALF' }, 2],
    ['mini target with 9', { type: 'IMT', customHits: 9 }, 9],
    ['popper, own hits ignored', { type: 'IP', customHits: 3 }, 1],
    ['plate', { type: 'PLR_SQ_S' }, 1],
    ['clay', { type: 'CLAY' }, 1],
    ['no-shoot plate', { type: 'NSP_RND' }, 0],
    ['special activator', { type: 'TRITTPLATTE' }, 0],
    ['unknown type', { type: 'XYZ', customHits: 4 }, 0],
    ['inherited object key', { type: 'constructor' }, 0],
    ['own hits as text (hand-edited file)', { type: 'IT', customHits: '5' }, 2],
    ['own hits as a fraction (hand-edited file)', { type: 'IT', customHits: 2.5 }, 2],
  ];
  for (const [name, target, hits] of cases) assert.equal(hitsForTarget(target), hits, name);
});

test('round count of small stages', () => {
  const carrier = (kind, types) => ({ id: kind, kind, x: 5, y: 5, slots: types.map((type) => ({ type, role: 'slot' })) });
  const cases = [
    ['no stage', null, 0],
    ['empty stage', stageOf([]), 0],
    ['one no-shoot plate and one IT', stageOf(['NSP_RND', 'IT']), 2],
    ['paper carrier IT, NS, IT', stageOf([], { carriers: [carrier('PAPER_CARRIER', ['IT', 'NS', 'IT'])] }), 4],
    ['reveal pair', stageOf([], { carriers: [carrier('REVEAL_PAIR', ['IMP', 'IT'])] }), 3],
    ['swinger pair', stageOf([], { carriers: [carrier('SWINGER_PAIR', ['NS', 'IT'])] }), 2],
    ['lists absent', { discipline: 'handgun' }, 0],
    ['lists that are no lists', { targets: {}, carriers: 'x' }, 0],
  ];
  for (const [name, stage, rounds] of cases) assert.equal(stageRounds(stage), rounds, name);
});

test('round count of the current match', (t) => {
  t.after(() => { state.match = null; });
  state.match = null;
  assert.equal(totalRounds(), 0);
  const twelve = stageOf(['IT', 'IT', 'IT', 'IT', 'IT', 'IP', 'IP']);
  const nine = stageOf(['IT', 'IT', 'IT', 'IP', 'IP', 'IP']);
  state.match = { id: 'm', stages: [twelve, nine] };
  assert.equal(totalRounds(), 21);
  state.match = { id: 'm' };
  assert.equal(totalRounds(), 0);
});
