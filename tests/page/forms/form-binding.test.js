import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFieldValue, setPath, getPath } from '../../../page/forms/form-binding.js';
import { TEXT_LIMIT } from '../../../page/store/match-check.js';

test('readFieldValue: number fields store a number in their range (a whole one for a count, 0 for "-0"), or say why not; other fields their text up to the limit', () => {
  const number = { number: '' };
  const fee = { number: '', min: '0' };
  const count = { number: '', min: '0', whole: '' };
  const cases = [
    // [name, field type, data attributes, field text, what it gives]
    ['whole euros', 'text', fee, '45', { value: 45 }],
    ['decimal point', 'text', fee, '22.5', { value: 22.5 }],
    ['decimal comma', 'text', fee, '12,5', { value: 12.5 }],
    ['blanks around', 'text', fee, ' 7,5 ', { value: 7.5 }],
    ['the minimum itself', 'text', fee, '0', { value: 0 }],
    ['emptied', 'text', fee, '', { value: 0 }],
    ['only blanks', 'text', fee, '  ', { value: 0 }],
    ['below the minimum', 'text', fee, '-20', { problem: 'mindestens 0' }],
    ['negative without a minimum', 'text', number, '-3', { value: -3 }],
    // deepEqual tells -0 from 0; stored, -0 would print as "-0,00 €".
    ['minus zero', 'text', fee, '-0', { value: 0 }],
    ['minus zero with decimals', 'text', fee, '-0,00', { value: 0 }],
    ['minus zero without a minimum', 'text', number, '-0e5', { value: 0 }],
    ['minus zero count', 'text', count, '-0', { value: 0 }],
    ['unreadable', 'text', fee, 'abc', { problem: 'keine Zahl' }],
    ['unit after the number', 'text', fee, '12 €', { problem: 'keine Zahl' }],
    ['overflow', 'text', fee, '1e400', { problem: 'keine Zahl' }],
    ['count', 'text', count, '120', { value: 120 }],
    ['count with a fraction', 'text', count, '7,5', { problem: 'keine ganze Zahl' }],
    ['count with a small fraction', 'text', count, '0.25', { problem: 'keine ganze Zahl' }],
    ['count with zero decimals', 'text', count, '8,0', { value: 8 }],
    ['count as an exponent', 'text', count, '1e3', { value: 1000 }],
    ['emptied count', 'text', count, '', { value: 0 }],
    ['negative count', 'text', count, '-3', { problem: 'mindestens 0' }],
    ['unreadable count', 'text', count, '7 Leute', { problem: 'keine Zahl' }],
    ['text keeps blanks', 'text', {}, '  SSV  ', { value: '  SSV  ' }],
    ['text that looks like a number', 'text', {}, '007', { value: '007' }],
    ['text with a comma', 'text', {}, '12,5', { value: '12,5' }],
    ['text as long as a match holds', 'text', {}, 'x'.repeat(TEXT_LIMIT), { value: 'x'.repeat(TEXT_LIMIT) }],
    ['text longer than a match holds', 'textarea', {}, ` ${'x'.repeat(TEXT_LIMIT)}`, { problem: 'höchstens 10000 Zeichen' }],
    ['date', 'date', {}, '2026-03-28', { value: '2026-03-28' }],
    ['emptied date', 'date', {}, '', { value: '' }],
    ['list', 'select-one', {}, 'level3', { value: 'level3' }],
  ];
  for (const [name, type, dataset, value, want] of cases) {
    assert.deepEqual(readFieldValue({ type, dataset, value }), want, name);
  }
});

test('setPath: creates a missing or unusable record on the way, keeps the others', () => {
  const cases = [
    // [name, match before, path, value, match after]
    ['top level', { name: 'a' }, 'name', 'b', { name: 'b' }],
    ['existing record', { officials: { md: 'x', rm: '' } }, 'officials.rm', 'y', { officials: { md: 'x', rm: 'y' } }],
    ['absent record', {}, 'officials.md', 'x', { officials: { md: 'x' } }],
    ['null record', { bank: null }, 'bank.iban', 'DE', { bank: { iban: 'DE' } }],
    ['zero in place of a record', { sanction: 0 }, 'sanction.costs', 5, { sanction: { costs: 5 } }],
    ['text in place of a record', { contact: 'Max' }, 'contact.name', 'Max', { contact: { name: 'Max' } }],
    ['two levels missing', {}, 'a.b.c', 1, { a: { b: { c: 1 } } }],
  ];
  for (const [name, before, path, value, after] of cases) {
    setPath(before, path, value);
    assert.deepEqual(before, after, name);
    assert.equal(getPath(before, path), value, `${name}: read back`);
  }
  assert.equal(getPath({ bank: 'x' }, 'bank.iban'), undefined, 'a path through a plain value reads as absent');
});
