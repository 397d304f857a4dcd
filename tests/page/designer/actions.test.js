import { resetCalls, seen, lastToast } from './page-stub.js';
import test, { beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { newMatch } from '../../../page/model/match.js';
import { newStage } from '../../../page/model/stage.js';
import { apply, undo } from '../../../page/designer/actions.js';
import { undoStack, HISTORY_LIMIT } from '../../../page/designer/undo-history.js';
import { deleteStage } from '../../../page/designer/stage-operations.js';

function threeStages() {
  const match = newMatch({ name: 'Actions' });
  match.stages = [1, 2, 3].map((n) => ({ ...newStage(n, 'handgun'), name: `S${n}` }));
  match.activeStageId = match.stages[1].id;
  state.match = match;
  return match;
}

beforeEach(() => resetCalls());

test('a change that finds nothing to do is neither kept nor shown; one that changes nothing is shown but is no undo step', () => {
  threeStages();
  assert.equal(apply(() => false), false);
  assert.deepEqual(seen(), { inspector: false, toolbox: false, undo: 0 });
  assert.equal(apply(() => true), true);
  assert.deepEqual(seen(), { inspector: true, toolbox: true, undo: 0 });
  apply((stg) => { stg.designer = 'Ann'; });
  assert.equal(seen().undo, 1);
});

test('undo takes back one change at a time, across stages, and a deleted stage comes back at its place, active', () => {
  const match = threeStages();
  const [first, second] = match.stages;
  apply((stg) => { stg.designer = 'Ann'; });
  match.activeStageId = first.id;
  apply((stg) => { stg.designer = 'Bob'; });
  globalThis.confirm = () => true;
  deleteStage();
  assert.deepEqual(match.stages.map((s) => [s.name, s.number]), [['S2', 1], ['S3', 2]]);
  assert.equal(match.activeStageId, second.id);

  undo();
  assert.deepEqual(match.stages.map((s) => [s.name, s.number, s.designer]), [['S1', 1, 'Bob'], ['S2', 2, 'Ann'], ['S3', 3, '']]);
  assert.equal(match.activeStageId, first.id);
  assert.deepEqual(lastToast(), ['Rückgängig', 'ok']);
  undo();
  assert.equal(match.stages[0].designer, '');
  undo();
  assert.equal(match.stages[1].designer, '', 'the other stage\'s change, though it is not active');
  undo();
  assert.deepEqual(lastToast(), ['Nichts rückgängig zu machen', 'error']);
});

test('the history keeps the newest 30 steps', () => {
  threeStages();
  for (let i = 0; i < HISTORY_LIMIT + 5; i++) apply((stg) => { stg.designer = `D${i}`; });
  assert.equal(undoStack.length, HISTORY_LIMIT);
  assert.equal(JSON.parse(undoStack[0].snapshot).designer, 'D4');
});
