import 'fake-indexeddb/auto';
import test from 'node:test';
import assert from 'node:assert/strict';
import { state, replaceMatch } from '../../../page/model/state.js';
import { newMatch } from '../../../page/model/match.js';
import { dbPut, loadLastMatch } from '../../../page/store/object-store.js';
import { totalRounds } from '../../../page/rules/round-count.js';

test('the UI state starts with its defaults, in field order', () => {
  assert.deepEqual(Object.entries(state), [
    ['match', null], ['view', 'dashboard'], ['phase', 1], ['activeTool', null],
    ['selectedNodeId', null], ['selectedNodeIds', []], ['marquee', null], ['inspectorTab', 'props'],
    ['trolleyPlacement', null], ['trolleySlotCount', 3], ['linkPending', null], ['cursorM', null],
    ['snap', true], ['zoomScale', 1],
  ]);
});

test('there is one state record: a match the store loads is the one the rules read', async () => {
  const record = state;
  const match = newMatch({ name: 'Geteilt', stageCount: 1 });
  match.stages[0].targets = [{ id: 't1', type: 'IT', x: 1, y: 1, rotation: 0, motion: { type: 'stationary' } }];
  await dbPut('matches', match);
  await dbPut('settings', { key: 'lastMatchId', value: match.id });
  await loadLastMatch();
  assert.equal(state, record, 'the record is never replaced');
  assert.equal(state.match.name, 'Geteilt');
  assert.equal(totalRounds(), 2);
});

test('a match that replaces the current one drops a pending activator link of the old one', () => {
  const before = state.match;
  state.linkPending = { kind: 'target', id: 'pop' };
  const match = newMatch({ name: 'Neu' });
  replaceMatch(match);
  assert.equal(state.match, match);
  assert.equal(state.linkPending, null);
  replaceMatch(before);
});
