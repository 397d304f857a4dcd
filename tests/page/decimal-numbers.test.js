import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseDecimal } from '../../page/decimal-numbers.js';

// [name, text, the number it holds]
const cases = [
  ['decimal comma', '12,5', 12.5],
  ['decimal point', '12.5', 12.5],
  ['blanks around', ' 7,25 ', 7.25],
  ['whole number', '30', 30],
  ['negative', '-20', -20],
  ['mark without leading digit', ',5', 0.5],
  ['mark without trailing digit', '5,', 5],
  ['exponent', '1e3', 1000],
  ['unit after the number', '12,5 m', Number.NaN],
  ['thousands mark', '1.000,5', Number.NaN],
  ['two commas', '1,2,3', Number.NaN],
  ['too large', '1e999', Number.NaN],
  ['Infinity', 'Infinity', Number.NaN],
  ['letters', 'abc', Number.NaN],
  ['only a mark', ',', Number.NaN],
  ['empty', '', Number.NaN],
  ['null', null, Number.NaN],
  ['object', { toString: () => '5' }, Number.NaN],
];

test('decimal numbers are read with a comma or a point as decimal mark', () => {
  for (const [name, text, number] of cases) assert.equal(parseDecimal(text), number, name);
});
