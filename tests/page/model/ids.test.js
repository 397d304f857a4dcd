import test from 'node:test';
import assert from 'node:assert/strict';
import { uid } from '../../../page/model/ids.js';

// Runs `fn` with a fixed clock and random fraction.
function withFixed(now, random, fn) {
  const realNow = Date.now;
  const realRandom = Math.random;
  Date.now = () => now;
  Math.random = () => random;
  try {
    return fn();
  } finally {
    Date.now = realNow;
    Math.random = realRandom;
  }
}

test('an id is 8 random base-36 characters and the last 4 digits of the clock', () => {
  for (let i = 0; i < 200; i++) assert.match(uid(), /^[0-9a-z]{12}$/);
  // 1,700,000,000,000 ms is loyw3v28 in base 36.
  // 0.123456789 is 0.4fzzzxjylrx in base 36.
  assert.equal(withFixed(1_700_000_000_000, 0.123456789, uid), '4fzzzxjy' + '3v28');
});

test('the clock part keeps its leading zeros and repeats after 36^4 ms', () => {
  const base = 36 ** 5 * 20; // a time whose last four base-36 digits are 0000
  assert.equal(withFixed(base + 1, 0.5, uid).slice(-4), '0001');
  assert.equal(withFixed(base + 1 + 36 ** 4, 0.25, uid).slice(-4), '0001');
});

test('ids of one millisecond share their clock part; a short random expansion gives a short id', () => {
  const realNow = Date.now;
  Date.now = () => 1_700_000_000_000;
  try {
    const a = uid();
    const b = uid();
    assert.notEqual(a, b);
    assert.equal(a.slice(-4), b.slice(-4));
  } finally {
    Date.now = realNow;
  }
  // 0.5 is 0.i in base 36; exactly 0 has no digits at all.
  assert.equal(withFixed(1_700_000_000_000, 0.5, uid), 'i3v28');
  assert.equal(withFixed(1_700_000_000_000, 0, uid), '3v28');
});
