import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addAccount } from '../../../page/forms/extra-accounts.js';
import { LIST_LIMITS } from '../../../page/store/match-check.js';

test('addAccount appends an empty account, up to as many as a match file may hold', () => {
  const match = { extraAccounts: Array(LIST_LIMITS.extraAccounts - 1).fill({ type: 'bank' }) };
  assert.equal(addAccount(match, 'paypal'), true);
  assert.deepEqual(match.extraAccounts.at(-1), { type: 'paypal', email: '', note: '' });
  assert.equal(addAccount(match, 'bank'), false, 'the list is full');
  assert.equal(match.extraAccounts.length, LIST_LIMITS.extraAccounts);
});
