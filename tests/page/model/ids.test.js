import test from 'node:test';
import assert from 'node:assert/strict';
import { uid } from '../../../page/model/ids.js';

// Runs `fn` with a fixed clock and, when given, a fixed random fraction.
function withFixed(now, random, fn) {
  const realNow = Date.now;
  const realRandom = Math.random;
  Date.now = () => now;
  if (random !== undefined) Math.random = () => random;
  try {
    return fn();
  } finally {
    Date.now = realNow;
    Math.random = realRandom;
  }
}

// 1,700,000,000,000 ms is loyw3v28 in base 36.
const NOW = 1_700_000_000_000;

test('an id is at most 8 random base-36 characters and the last 4 digits of the clock', () => {
  // A few fractions in a million write with fewer than 8 digits, so real
  // draws may give a shorter id; the clock part is always there.
  for (let i = 0; i < 200; i++) assert.match(withFixed(NOW, undefined, uid), /^[0-9a-z]{0,8}3v28$/);
  // 0.123456789 is 0.4fzzzxjylrx in base 36.
  assert.equal(withFixed(NOW, 0.123456789, uid), '4fzzzxjy' + '3v28');
});

test('the clock part keeps its leading zeros and repeats after 36^4 ms', () => {
  const base = 36 ** 5 * 20; // a time whose last four base-36 digits are 0000
  assert.equal(withFixed(base + 1, 0.5, uid).slice(-4), '0001');
  assert.equal(withFixed(base + 1 + 36 ** 4, 0.25, uid).slice(-4), '0001');
});

test('ids of one millisecond share their clock part', () => {
  const [a, b] = withFixed(NOW, undefined, () => [uid(), uid()]);
  assert.notEqual(a, b);
  assert.equal(a.slice(-4), b.slice(-4));
});

test('a fraction that writes with fewer than 8 base-36 digits gives a shorter id, never a padded one', () => {
  for (const [random, expected] of [
    [2 ** -14, '002uik9'], // 0.002uik9: seven digits, leading zeros kept
    [0.5, 'i'],
    [0, ''], // exactly 0 has no digits at all
  ]) {
    assert.equal(withFixed(NOW, random, uid), expected + '3v28', String(random));
  }
});
