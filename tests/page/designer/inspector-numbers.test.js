import test from 'node:test';
import assert from 'node:assert/strict';
import { readHits, oneDecimal } from '../../../page/designer/inspector-numbers.js';

test('required hits: a whole number from 1 to 9, and 2 for no number or 0', () => {
  const cases = [
    ['zero', '0', 2], ['twelve', '12', 9], ['no number', 'abc', 2], ['emptied', '', 2], ['blanks', '  ', 2],
    ['three', '3', 3], ['one', '1', 1], ['nine', '9', 9], ['negative', '-4', 1], ['a fraction', '3,7', 3],
    ['a fraction below one', '0.5', 2], ['with a unit', '3 Treffer', 2],
  ];
  for (const [name, typed, hits] of cases) assert.equal(readHits(typed), hits, name);
});

test('positions show one decimal; a value that is no number shows nothing', () => {
  assert.deepEqual([7.25, 3, -0.04, Number.NaN, '5', undefined].map(oneDecimal), ['7.3', '3.0', '0.0', '', '', '']);
});
