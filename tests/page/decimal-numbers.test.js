import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseDecimal, parseLeadingDecimal } from '../../page/decimal-numbers.js';

// [name, text, whole text, leading number]
const cases = [
  ['decimal comma', '12,5', 12.5, 12.5],
  ['decimal point', '12.5', 12.5, 12.5],
  ['blanks around', ' 7,25 ', 7.25, 7.25],
  ['whole number', '30', 30, 30],
  ['negative', '-20', -20, -20],
  ['mark without leading digit', ',5', 0.5, 0.5],
  ['mark without trailing digit', '5,', 5, 5],
  ['exponent', '1e3', 1000, 1000],
  ['unit after the number', '12,5 m', Number.NaN, 12.5],
  ['thousands mark', '1.000,5', Number.NaN, 1],
  ['two commas', '1,2,3', Number.NaN, 1.2],
  ['too large', '1e999', Number.NaN, Number.NaN],
  ['Infinity', 'Infinity', Number.NaN, Number.NaN],
  ['letters', 'abc', Number.NaN, Number.NaN],
  ['only a mark', ',', Number.NaN, Number.NaN],
  ['empty', '', Number.NaN, Number.NaN],
  ['null', null, Number.NaN, Number.NaN],
  ['object', { toString: () => '5' }, Number.NaN, Number.NaN],
];

test('decimal numbers are read with a comma or a point as decimal mark', () => {
  for (const [name, text, whole, leading] of cases) {
    assert.equal(parseDecimal(text), whole, `${name}: parseDecimal`);
    assert.equal(parseLeadingDecimal(text), leading, `${name}: parseLeadingDecimal`);
  }
});
