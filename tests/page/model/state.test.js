import test from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import * as model from '../../../page/model/index.js';

test('the UI state starts with its defaults, in field order', () => {
  assert.deepEqual(Object.entries(state), [
    ['match', null], ['view', 'dashboard'], ['phase', 1], ['activeTool', null],
    ['selectedNodeId', null], ['selectedNodeIds', []], ['marquee', null], ['inspectorTab', 'props'],
    ['trolleyPlacement', null], ['trolleySlotCount', 3], ['linkPending', null], ['cursorM', null],
    ['snap', true], ['zoomScale', 1],
  ]);
});

test('there is one state record, reached the same through the subsystem index', () => {
  assert.equal(model.state, state);
  state._targetNumbers = { a: { short: 'IT', num: 1 } };
  assert.equal(model.state._targetNumbers.a.num, 1);
});
