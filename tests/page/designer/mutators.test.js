import { resetCalls, seen } from './page-stub.js';
import test, { beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { newMatch } from '../../../page/model/match.js';
import * as mutators from '../../../page/designer/mutators.js';

const motion = (type, activatorTargetId = null) => ({ type, visibleAtRest: true, activatorTargetId });
const slot = (id, type, more = {}) => ({ id, type, role: 'slot', ...more });

function activeStage() {
  const match = newMatch({ name: 'Mutators', discipline: 'handgun' });
  const stage = match.stages[0];
  stage.targets = [{ id: 'sw', type: 'IT', x: 3, y: 3, rotation: 0, topHeightM: 1.4, motion: motion('swinger', 'pop') },
    { id: 'pop', type: 'IP', x: 2, y: 2, rotation: 0, motion: motion('stationary') }, { id: 'bare', type: 'IT', x: 1, y: 1 }];
  stage.carriers = [
    { id: 'paper', kind: 'PAPER_CARRIER', x: 5, y: 5, rotation: 0, motion: motion('stationary'),
      slots: [slot('a', 'IT', { customHits: 4 }), slot('b', 'NS')] },
    { id: 'plates', kind: 'PLATE_CARRIER', x: 6, y: 5, rotation: 0, motion: motion('stationary'), slots: [] },
    { id: 'odd', kind: 'GONE', x: 7, y: 5 },
  ];
  stage.props = [{ id: 'pal', type: 'PALLET', x: 5, y: 5 }];
  stage.startPositions = [{ id: 'st', x: 5, y: 25, label: '' }];
  state.match = match;
  return stage;
}

beforeEach(() => resetCalls());

// Which panels a change renders again, and the undo entries it adds.
function run(change) {
  resetCalls();
  change();
  return seen();
}

test('values are stored as the panes give them, each as one undo step that every panel shows', () => {
  const stage = activeStage();
  const cases = [
    ['a position is not snapped', () => mutators.updateTarget('sw', 'x', 7.25), () => stage.targets[0].x === 7.25, 1],
    ['a prop position', () => mutators.updateProp('pal', 'y', 6.5), () => stage.props[0].y === 6.5, 1],
    ['a carrier rotation', () => mutators.updateCarrier('paper', 'rotation', 90), () => stage.carriers[0].rotation === 90, 1],
    ['a start position label', () => mutators.updateStartPos('st', 'label', '<b>"A"</b>'), () => stage.startPositions[0].label === '<b>"A"</b>', 1],
    ['a slot hit count over 9', () => mutators.updateCarrierSlotHits('paper', 0, 12), () => stage.carriers[0].slots[0].customHits === 9, 1],
    ['a slot kind drops its own hits', () => mutators.updateCarrierSlot('paper', 0, 'IT_HC_SIDES'),
      () => stage.carriers[0].slots[0].type === 'IT_HC_SIDES' && !('customHits' in stage.carriers[0].slots[0]), 1],
    // Undo keeps a stage's name, so a new name is no undo step.
    ['a name with blanks, as typed', () => mutators.updateStage('name', '  Neu  '), () => stage.name === '  Neu  ', 0],
    ['a briefing field', () => mutators.updateBriefing('timeStarts', 'visual'), () => stage.briefing.timeStarts === 'visual', 1],
    ['a motion type', () => mutators.updateTargetMotion('bare', 'type', 'bobber'),
      () => stage.targets[2].motion.type === 'bobber' && stage.targets[2].motion.activatorTargetId === null, 1],
    ['the same value again: shown, but no undo step', () => mutators.updateTarget('sw', 'x', 7.25), () => true, 0],
  ];
  for (const [name, change, stored, undo] of cases) {
    const rendered = run(change);
    assert.ok(stored(), name);
    assert.deepEqual(rendered, { inspector: true, toolbox: true, undo }, name);
  }
  assert.deepEqual(run(() => mutators.updateTarget('none', 'x', 1)), { inspector: false, toolbox: false, undo: 0 }, 'an unknown id changes nothing');
  assert.ok(!stage.updatedAt.startsWith('1970') && stage.updatedAt === new Date(stage.updatedAt).toISOString());
});

test('slots are added of the last slot\'s kind and removed down to the kind\'s limits', () => {
  const stage = activeStage();
  const paper = stage.carriers[0];
  const kinds = () => paper.slots.map((s) => s.type);
  for (let i = 0; i < 6; i++) mutators.addCarrierSlot('paper');
  assert.deepEqual(kinds(), ['IT', 'NS', 'NS', 'NS', 'NS', 'NS'], 'a paper carrier stops at 6');
  assert.equal(new Set(paper.slots.map((s) => s.id)).size, 6);
  assert.deepEqual(paper.slots.at(-1).role, 'slot');
  for (let i = 0; i < 7; i++) mutators.removeCarrierSlot('paper');
  assert.deepEqual(kinds(), ['IT'], 'and keeps 1');
  mutators.addCarrierSlot('plates');
  assert.deepEqual(stage.carriers[1].slots.map((s) => s.type), ['PL_RND_L'], 'without slots: the first allowed kind');
  mutators.addCarrierSlot('odd');
  assert.deepEqual(stage.carriers[2].slots.map((s) => s.type), ['IT'], 'a kind outside the catalogue: IT');
});

test('ranges join the match\'s list and never leave it', () => {
  const stage = activeStage();
  delete state.match.rangeIds;
  for (const id of ['A', 'B', '']) mutators.updateStageRange(id);
  assert.equal(stage.rangeId, null);
  assert.deepEqual(state.match.rangeIds, ['A', 'B']);
  mutators.updateStageRange('A');
  assert.deepEqual(state.match.rangeIds, ['A', 'B']);
});

test('deleting an element is one undo step and clears the single selection; motion changes keep the link', () => {
  const stage = activeStage();
  state.selectedNodeId = 'pal';
  state.selectedNodeIds = ['pal', 'st'];
  assert.deepEqual(run(() => mutators.deleteNode('pal', 'prop')), { inspector: true, toolbox: true, undo: 1 });
  assert.equal(stage.props.length, 0);
  assert.equal(state.selectedNodeId, null);
  assert.deepEqual(state.selectedNodeIds, ['pal', 'st'], 'the multi-selection stays');
  assert.deepEqual(run(() => mutators.deleteNode('pal', 'prop')), { inspector: false, toolbox: false, undo: 0 }, 'nothing to delete: no entry');
  mutators.deleteNode('st', 'startPos');
  mutators.deleteNode('sw', 'wall');
  assert.equal(stage.startPositions.length, 0);
  assert.equal(stage.targets.length, 3, 'looked up in the list of its kind only');

  mutators.updateTargetMotion('sw', 'type', 'stationary');
  mutators.updateTargetMotion('sw', 'type', 'swinger');
  assert.deepEqual(stage.targets[0].motion, motion('swinger', 'pop'));
  mutators.updateCarrierMotion('odd', 'type', 'bobber');
  assert.deepEqual(stage.carriers[2].motion, motion('bobber'));
});

test('a stage without briefing settings gets those of a new stage when one is changed', () => {
  const stage = activeStage();
  delete stage.briefing;
  mutators.updateBriefing('startPositionMode', 'other');
  assert.deepEqual(stage.briefing, {
    handgunReady: 'loaded_holstered', longarmOption: 1, startPositionMode: 'other', timeStarts: 'audible', procedureExtras: '',
  });
});
