import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { IDBFactory } from 'fake-indexeddb';

globalThis.indexedDB = new IDBFactory();
const { checkLibraryFile, storeLibraryRecords } = await import('../../../page/store/library-file.js');
const { parseRangeSize } = await import('../../../page/store/library-view.js');
const { dbAll, dbPut, dbDelete } = await import('../../../page/store/object-store.js');

beforeEach(async () => {
  for (const store of ['locations', 'ranges']) {
    for (const record of await dbAll(store)) await dbDelete(store, record.id);
  }
});

const loc = (id, name = id) => ({ id, name, address: '', createdAt: '2026-01-01T00:00:00.000Z' });
const range = (id, wide = 25, long = 30) => ({ id, locationId: 'l1', name: id, wide, long, createdAt: '2026-01-01T00:00:00.000Z' });

const NOT_A_LIBRARY = [
  ['a list', [loc('l1')], /keine Library-Datei/],
  ['null', null, /keine Library-Datei/],
  ['a match', { id: 'm1', name: 'Cup', level: 'level2', stages: [] }, /weder "locations" noch "ranges"/],
  ['an empty object', {}, /weder "locations" noch "ranges"/],
  ['locations as a text', { locations: 'SG Nord', ranges: [] }, /"locations" muss eine Liste sein/],
  ['ranges as a record', { ranges: { r1: range('r1') } }, /"ranges" muss eine Liste sein/],
];

for (const [name, value, cause] of NOT_A_LIBRARY) {
  test(`refuses ${name} as a library file`, () => {
    assert.throws(() => checkLibraryFile(value), cause);
  });
}

test('ranges without sizes above 0 are skipped and named by their place in the file', async () => {
  const skipped = await storeLibraryRecords(checkLibraryFile({
    locations: [loc('l1')],
    ranges: [range('r1'), range('r2', 0), range('r3', 25, -4), range('r4', '25'), { ...range('r5'), long: undefined }, range('r6', 12.5, 20)],
    exportedAt: 'ignored',
  }));
  assert.deepEqual((await dbAll('ranges')).map((r) => r.id), ['r1', 'r6']);
  assert.deepEqual(skipped, ['Range 2', 'Range 3', 'Range 4', 'Range 5'].map((r) => `${r} (Breite und Tiefe müssen Zahlen über 0 sein)`));
});

test('records whose shown fields have the wrong type are skipped and named; the file of the fault reads the rest', async () => {
  const file = JSON.parse(readFileSync(new URL('../../fixtures/library-files/name-not-text.json', import.meta.url), 'utf8'));
  const skipped = await storeLibraryRecords(checkLibraryFile(file));
  assert.deepEqual(skipped, ['Schießanlage 1 ("name" muss ein Text sein)', 'Range 1 ("name" muss ein Text sein)']);
  assert.deepEqual((await dbAll('locations')).map((l) => l.id), ['good1']);
  assert.deepEqual((await dbAll('ranges')).map((r) => r.id), ['goodr']);
});

const WRONG_TYPES = [
  // [name, location or range, the cause named]
  ['a name that is a number', { locations: [{ ...loc('l1'), name: 7 }] }, '"name" muss ein Text sein'],
  ['a missing name', { locations: [{ id: 'l1', address: '' }] }, '"name" muss ein Text sein'],
  ['an address that is a record', { locations: [{ ...loc('l1'), address: { street: 'Weg' } }] }, '"address" muss ein Text sein'],
  ['an address of null', { locations: [{ ...loc('l1'), address: null }] }, '"address" muss ein Text sein'],
  ['a creation time that is a number', { locations: [{ ...loc('l1'), createdAt: 1 }] }, '"createdAt" muss ein Text sein'],
  ['a range name that is a list', { ranges: [{ ...range('r1'), name: ['Bahn'] }] }, '"name" muss ein Text sein'],
  ['a facility id that is a number', { ranges: [{ ...range('r1'), locationId: 1 }] }, '"locationId" muss ein Text sein'],
];

for (const [name, file, cause] of WRONG_TYPES) {
  test(`${name} skips the record`, async () => {
    const skipped = await storeLibraryRecords(checkLibraryFile(file));
    assert.deepEqual(skipped, [`${file.locations ? 'Schießanlage' : 'Range'} 1 (${cause})`]);
    assert.deepEqual([...await dbAll('locations'), ...await dbAll('ranges')], []);
  });
}

test('optional fields may be absent', async () => {
  const skipped = await storeLibraryRecords(checkLibraryFile({
    locations: [{ id: 'l1', name: 'Nur Name' }],
    ranges: [{ id: 'r1', name: 'Ohne Anlage', wide: 10, long: 20 }],
  }));
  assert.deepEqual(skipped, []);
  assert.equal((await dbAll('ranges')).length, 1);
});

// A record that cannot be stored under an id stops the reading at its place:
// the records before it are stored, the ones after it are not.
const UNSTORABLE = [
  ['a location without an id', { locations: [loc('l1'), { name: 'ohne id' }, loc('l2')] }, 'Schießanlage 2 hat keine gültige id'],
  ['a location with an empty id', { locations: [loc('l1'), loc(''), loc('l2')] }, 'Schießanlage 2 hat keine gültige id'],
  ['a location with a numeric id', { locations: [loc('l1'), { ...loc('x'), id: 7 }, loc('l2')] }, 'Schießanlage 2 hat keine gültige id'],
  ['a location as a text', { locations: [loc('l1'), 'SG Süd', loc('l2')] }, 'Schießanlage 2 ist kein Datensatz'],
  ['a range without an id', { locations: [loc('l1')], ranges: [range('r1'), { ...range('x'), id: undefined }, range('r2')] }, 'Range 2 hat keine gültige id'],
];

for (const [name, file, cause] of UNSTORABLE) {
  test(`${name} stops the reading with its cause and keeps what came before`, async () => {
    await assert.rejects(storeLibraryRecords(checkLibraryFile(file)), (e) => e.message === cause);
    assert.deepEqual((await dbAll('locations')).map((l) => l.id), ['l1']);
    assert.deepEqual((await dbAll('ranges')).map((r) => r.id), file.ranges ? ['r1'] : []);
  });
}

test('reading merges by id, keeps the other records, and twice gives the same store as once', async () => {
  await dbPut('locations', loc('keep', 'Bleibt'));
  await dbPut('locations', loc('l1', 'Alter Name'));
  await dbPut('ranges', range('r1', 10, 10));
  const file = { locations: [loc('l1', 'Neuer Name'), { ...loc('l2'), extra: 'mit' }], ranges: [range('r1', 40, 50)] };

  await storeLibraryRecords(checkLibraryFile(structuredClone(file)));
  const once = { locations: await dbAll('locations'), ranges: await dbAll('ranges') };
  await storeLibraryRecords(checkLibraryFile(structuredClone(file)));
  assert.deepEqual({ locations: await dbAll('locations'), ranges: await dbAll('ranges') }, once);

  assert.deepEqual(once.locations.map((l) => [l.id, l.name]), [['keep', 'Bleibt'], ['l1', 'Neuer Name'], ['l2', 'l2']]);
  assert.equal(once.locations[2].extra, 'mit', 'a record is stored with every field it has');
  assert.deepEqual(once.ranges, [range('r1', 40, 50)]);
});

test('a range size typed into a prompt counts only as a finite number above 0', () => {
  const cases = [['25', 25], ['12,5', 12.5], ['7.5', 7.5], ['12,5 m', null], ['1.000,5', null], [' 3', 3], ['abc', null], ['0', null], ['-5', null],
    ['1e999', null], ['Infinity', null], ['', null], [null, null]];
  for (const [answer, expected] of cases) assert.equal(parseRangeSize(answer), expected, `answer ${answer}`);
});
