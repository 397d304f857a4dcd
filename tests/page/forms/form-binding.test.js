import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFieldValue, setPath, getPath } from '../../../page/forms/form-binding.js';

test('readFieldValue: number fields store a number, never NaN; other fields their text', () => {
  const cases = [
    // [name, field type, field text, stored]
    ['whole euros', 'number', '45', 45],
    ['decimal', 'number', '22.5', 22.5],
    ['negative', 'number', '-3', -3],
    ['emptied', 'number', '', 0],
    ['unreadable', 'number', 'abc', 0],
    ['overflow', 'number', '1e400', 0],
    ['text keeps blanks', 'text', '  SSV  ', '  SSV  '],
    ['text that looks like a number', 'text', '007', '007'],
    ['date', 'date', '2026-03-28', '2026-03-28'],
    ['emptied date', 'date', '', ''],
    ['list', 'select-one', 'level3', 'level3'],
  ];
  for (const [name, type, value, want] of cases) {
    assert.equal(readFieldValue({ type, value }), want, name);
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
