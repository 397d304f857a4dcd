import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addSlot } from '../../../page/forms/schedule.js';
import { LIST_LIMITS } from '../../../page/store/match-check.js';

test('addSlot appends on the first match day, up to as many slots as a match file may hold', () => {
  const match = { matchDate: '2026-05-01', schedule: { slots: Array(LIST_LIMITS.slots - 1).fill({ day: '', time: '', label: '' }) } };
  assert.equal(addSlot(match), true);
  assert.deepEqual(match.schedule.slots.at(-1), { day: '2026-05-01', time: '', label: '' });
  assert.equal(addSlot(match), false, 'the list is full');
  assert.equal(match.schedule.slots.length, LIST_LIMITS.slots);
});
