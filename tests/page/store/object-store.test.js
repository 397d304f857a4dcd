import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory, IDBDatabase, IDBObjectStore } from 'fake-indexeddb';
import { state } from '../../../page/model/state.js';
import { newMatch } from '../../../page/model/match.js';
import { libRangeCache, replaceRangeCache } from '../../../page/model/range-lookup.js';

// Every test gets an empty database and its own copy of the store module, whose
// kept opening would otherwise carry over from one test to the next.
let store;
let logged;
// The page's one message element, as persistMatch shows a refusal in it.
const toastEl = { textContent: '', className: '', classList: { remove() {} } };
globalThis.document ??= { getElementById: (id) => (id === 'toast' ? toastEl : null) };
const realError = console.error;
let fresh = 0;

async function freshStore(factory = new IDBFactory()) {
  globalThis.indexedDB = factory;
  store = await import(`../../../page/store/object-store.js?fresh=${++fresh}`);
  return store;
}

beforeEach(async () => {
  state.match = null;
  toastEl.textContent = '';
  toastEl.className = '';
  logged = [];
  console.error = (...args) => logged.push(args.map(String).join(' '));
  await freshStore();
});

afterEach(() => {
  console.error = realError;
  state.match = null;
  delete globalThis.localStorage;
});

// The page's local storage, kept in memory.
function memoryStorage(entries = {}) {
  const items = new Map(Object.entries(entries));
  return { items, getItem: (key) => items.get(key) ?? null, setItem: (key, value) => items.set(key, String(value)) };
}

test('a first start creates the five stores and seeds the example facility once', async () => {
  await store.seedLibrary();
  const db = await store.openDB();
  assert.equal(db.name, 'parcora_v09');
  assert.equal(db.version, 1);
  assert.deepEqual([...db.objectStoreNames].sort(), ['locations', 'matches', 'ranges', 'settings', 'stage_templates']);

  const [location, ...more] = await store.dbAll('locations');
  assert.equal(more.length, 0);
  assert.equal(location.name, 'SG Beispielhausen');
  assert.equal(location.address, 'Schießstandweg 1, 12345 Beispielhausen');
  assert.match(location.createdAt, /^\d{4}-\d\d-\d\dT/);
  const ranges = (await store.dbAll('ranges')).map((r) => [r.name, r.wide, r.long, r.locationId]);
  assert.deepEqual(ranges.sort(), [
    ['Range 1', 25, 30, location.id],
    ['Range 2', 15, 25, location.id],
  ]);

  await store.seedLibrary();
  assert.equal((await store.dbAll('locations')).length, 1, 'a library with a facility is not seeded again');
});

test('the example ranges are listed in their own order, whichever ids they draw', async (t) => {
  // Each row: the random numbers behind the ids of the location and the two ranges.
  const draws = [
    [0.5, 0.9, 0.1],
    [0.5, 0.1, 0.9],
    [0.9, 0.6, 0.3],
  ];
  for (const row of draws) {
    await freshStore();
    const queue = [...row];
    t.mock.method(Math, 'random', () => queue.shift() ?? 0.42);
    await store.seedLibrary();
    t.mock.restoreAll();
    const listed = (await store.dbAll('ranges')).map((r) => [r.name, r.wide, r.long]);
    assert.deepEqual(listed, [['Range 1', 25, 30], ['Range 2', 15, 25]], `draws ${row.join(', ')}`);
  }
});

test('a library whose facilities were all deleted is seeded again, even with ranges left', async () => {
  await store.dbPut('ranges', { id: 'orphan', locationId: 'gone', name: 'Alt', wide: 10, long: 10 });
  await store.seedLibrary();
  assert.equal((await store.dbAll('locations')).length, 1);
  assert.equal((await store.dbAll('ranges')).length, 3);
});

test('record operations: put gives the record, get of a missing key gives null, deleting a missing key is fine', async () => {
  const rec = { id: 'a', name: 'Halle Nord', address: '' };
  assert.equal(await store.dbPut('locations', rec), rec);
  assert.deepEqual(await store.dbGet('locations', 'a'), rec);
  assert.equal(await store.dbGet('locations', 'nope'), null);
  assert.deepEqual(await store.dbAll('matches'), []);
  await store.dbDelete('locations', 'nope');
  await store.dbDelete('locations', 'a');
  assert.equal(await store.dbGet('locations', 'a'), null);
  await assert.rejects(store.dbPut('locations', { name: 'ohne id' }), 'a record without its key is refused');
});

test('a stored record is a copy taken when the write is issued', async () => {
  const rec = { id: 'r', name: 'vorher' };
  const write = store.dbPut('locations', rec);
  rec.name = 'nachher';
  await write;
  assert.equal((await store.dbGet('locations', 'r')).name, 'vorher');
});

test('a trial write says whether the store takes a record and stores nothing either way', async () => {
  const stored = { id: 'm', name: 'Gespeichert' };
  await store.dbPut('matches', stored);
  await store.storeWouldTake('matches', { id: 'm', name: 'Neu' });
  await store.storeWouldTake('matches', { id: 'n', name: 'Neu' });
  await assert.rejects(store.storeWouldTake('matches', { id: 'm', note: () => 'no copy' }), { name: 'DataCloneError' });
  assert.deepEqual(await store.dbAll('matches'), [stored]);
});

test('persistMatch without a match writes nothing', async () => {
  assert.equal(await store.persistMatch(), false);
  assert.deepEqual(await store.dbAll('matches'), []);
  assert.deepEqual(await store.dbAll('settings'), []);
});

test('persistMatch stores the match whole and remembers it as the last one', async () => {
  globalThis.localStorage = memoryStorage();
  state.match = newMatch({ name: 'Bayern Open 2026', stageCount: 2 });
  const before = '2026-01-01T00:00:00.000Z';
  state.match.updatedAt = before;
  assert.equal(await store.persistMatch(), true);
  const stored = await store.dbGet('matches', state.match.id);
  assert.deepEqual(stored, state.match);
  assert.ok(stored.updatedAt > before, 'updatedAt is renewed on every save');
  assert.deepEqual(await store.dbGet('settings', 'lastMatchId'), { key: 'lastMatchId', value: state.match.id });
  assert.equal(localStorage.getItem('parcora_last_match'), state.match.id, 'the next start may ask for it at once');
});

for (const opened of [false, true]) {
  test(`of two saves in quick succession the later one wins, each holding the match as it was at its call${opened ? ' (store open)' : ''}`, async () => {
    if (opened) await store.openDB();
    state.match = newMatch({ name: 'Erste Fassung' });
    const first = store.persistMatch();
    state.match.name = 'Zweite Fassung';
    const second = store.persistMatch();
    state.match.name = 'nicht gespeichert';
    assert.deepEqual(await Promise.all([first, second]), [true, true]);
    const stored = await store.dbGet('matches', state.match.id);
    assert.equal(stored.name, 'Zweite Fassung');
    assert.equal((await store.dbAll('matches')).length, 1);
  });
}

test('on the open store a save copies the match once, through the put', async (t) => {
  await store.openDB();
  const clone = t.mock.method(globalThis, 'structuredClone');
  state.match = newMatch({ name: 'Einmal kopiert', stageCount: 3 });
  assert.equal(await store.persistMatch(), true);
  // This store copies each put with structuredClone: the match once, as it
  // is in memory, and the setting; no copy of a copy.
  const copied = clone.mock.calls.map((call) => call.arguments[0]);
  assert.equal(copied.length, 2);
  assert.equal(copied.filter((value) => value === state.match).length, 1);
  assert.equal((await store.dbGet('matches', state.match.id)).name, 'Einmal kopiert');
});

// Each row: a change the reader would refuse at the next start, and the cause
// the message names. The stored match stays the one saved before.
const NOT_STORABLE = [
  ['a position that is not a number', (m) => { m.stages[0].targets[0].x = NaN; }, 'Stage 1, targets 1: "x" und "y" müssen Zahlen sein'],
  ['a rotation as text', (m) => { m.stages[0].targets[0].rotation = 'NaN'; }, 'Stage 1, targets 1: "rotation" muss eine Zahl sein'],
  ['a start label as a record', (m) => { m.stages[0].startPositions.push({ id: 'sp', x: 1, y: 1, label: { toString: 1 } }); },
    'Stage 1, startPositions 1: "label" muss ein Text sein'],
  ['a wall point at infinity', (m) => { m.stages[0].walls.push({ id: 'w', points: [{ x: 0, y: 0 }, { x: Infinity, y: 0 }] }); },
    'Stage 1, walls 1: "points"'],
];

for (const [name, spoil, cause] of NOT_STORABLE) {
  test(`a match with ${name} is not stored: the user is told, the stored match stays`, async () => {
    state.match = newMatch({ name: 'Gut' });
    state.match.stages[0].targets.push({ id: 't1', type: 'IT', x: 3, y: 4, rotation: 0, motion: { type: 'stationary' } });
    assert.equal(await store.persistMatch(), true);
    const good = await store.dbGet('matches', state.match.id);
    state.match.name = 'Verdorben';
    spoil(state.match);
    assert.equal(await store.persistMatch(), false);
    assert.deepEqual(await store.dbGet('matches', state.match.id), good);
    assert.equal(state.match.updatedAt, good.updatedAt, 'a refused save leaves the match as it was saved');
    assert.ok(toastEl.textContent.startsWith('Nicht gespeichert: '), toastEl.textContent);
    assert.ok(toastEl.textContent.includes(cause), toastEl.textContent);
    assert.match(toastEl.className, /error/);
    assert.equal(logged.length, 1);
    assert.ok(await store.readLastMatch(), 'the stored match still opens at the next start');
  });
}

test('a match the store cannot copy is refused with the logged failure, and the stored match stays', async () => {
  for (const opened of [false, true]) {
    await freshStore();
    if (opened) await store.openDB();
    logged = [];
    state.match = newMatch({ name: 'Gut' });
    assert.equal(await store.persistMatch(), true);
    const good = await store.dbGet('matches', state.match.id);
    state.match.briefing = { note: () => 'a function cannot be stored' };
    assert.equal(await store.persistMatch(), false);
    assert.deepEqual(await store.dbGet('matches', state.match.id), good);
    assert.equal(logged.length, 1);
    assert.match(logged[0], /^Match konnte nicht gespeichert werden: DataCloneError/, `opened ${opened}`);
  }
});

test('a failed save is logged, reported as false, and does not name the match as the last one', async () => {
  globalThis.localStorage = memoryStorage();
  state.match = newMatch({ name: 'X' });
  delete state.match.id; // the store refuses a record without its key
  assert.equal(await store.persistMatch(), false);
  assert.deepEqual(await store.dbAll('settings'), []);
  assert.equal(localStorage.getItem('parcora_last_match'), null);
  assert.equal(logged.length, 1);
});

test('persistMatch writes the match and the last-match key in one transaction, the match first', async (t) => {
  const opened = [];
  const transaction = IDBDatabase.prototype.transaction;
  t.mock.method(IDBDatabase.prototype, 'transaction', function (...args) {
    opened.push(args.slice(0, 2));
    return transaction.apply(this, args);
  });
  const written = [];
  const put = IDBObjectStore.prototype.put;
  t.mock.method(IDBObjectStore.prototype, 'put', function (...args) {
    written.push(this.name);
    return put.apply(this, args);
  });
  state.match = newMatch({ name: 'Einmal' });
  assert.equal(await store.persistMatch(), true);
  assert.deepEqual(opened, [[['matches', 'settings'], 'readwrite']]);
  assert.deepEqual(written, ['matches', 'settings']);
});

test('the last-match key is written when it changes: not again for the same match, again after any other settings write', async (t) => {
  const written = [];
  const put = IDBObjectStore.prototype.put;
  t.mock.method(IDBObjectStore.prototype, 'put', function (...args) {
    written.push(this.name);
    return put.apply(this, args);
  });
  const first = newMatch({ name: 'Eins' });
  const second = newMatch({ name: 'Zwei' });
  const steps = [
    // [what happens, the stores written by it]
    ['first match', async () => { state.match = first; await store.persistMatch(); }, ['matches', 'settings']],
    ['first match again', () => store.persistMatch(), ['matches']],
    ['second match', async () => { state.match = second; await store.persistMatch(); }, ['matches', 'settings']],
    ['settings written elsewhere', () => store.dbPut('settings', { key: 'lastMatchId', value: first.id }), ['settings']],
    ['second match again', () => store.persistMatch(), ['matches', 'settings']],
  ];
  for (const [name, act, stores] of steps) {
    written.length = 0;
    await act();
    assert.deepEqual(written, stores, name);
  }
  assert.equal((await store.dbGet('settings', 'lastMatchId')).value, second.id);
});

test('quick saves of two matches leave the last one named, even when an earlier naming write fails', async (t) => {
  await store.openDB();
  const first = newMatch({ name: 'Eins' });
  const second = newMatch({ name: 'Zwei' });
  const saves = [];
  for (const match of [first, second, first]) {
    state.match = match;
    saves.push(store.persistMatch());
  }
  assert.deepEqual(await Promise.all(saves), [true, true, true]);
  assert.equal((await store.dbGet('settings', 'lastMatchId')).value, first.id);

  // The save that would name the second match fails; one issued while it runs
  // names the match itself.
  const put = IDBObjectStore.prototype.put;
  let failing = true;
  t.mock.method(IDBObjectStore.prototype, 'put', function (...args) {
    if (this.name === 'settings' && failing) {
      failing = false;
      throw new DOMException('the settings refuse', 'DataError');
    }
    return put.apply(this, args);
  });
  state.match = second;
  const failed = store.persistMatch();
  const later = store.persistMatch();
  assert.deepEqual([await failed, await later], [false, true]);
  assert.equal((await store.dbGet('settings', 'lastMatchId')).value, second.id);
});

test('when the last-match key cannot be written, the match is not stored either', async (t) => {
  const put = IDBObjectStore.prototype.put;
  t.mock.method(IDBObjectStore.prototype, 'put', function (...args) {
    if (this.name === 'settings') throw new DOMException('the settings refuse', 'DataError');
    return put.apply(this, args);
  });
  state.match = newMatch({ name: 'Halb' });
  assert.equal(await store.persistMatch(), false);
  t.mock.restoreAll();
  assert.deepEqual(await store.dbAll('matches'), []);
  assert.deepEqual(await store.dbAll('settings'), []);
  assert.equal(logged.length, 1);
});

test('loadLastMatch restores the last saved match, normalised', async () => {
  const match = newMatch({ name: 'Alt', stageCount: 1 });
  match.divisions = 'Open, Standard';
  delete match.stages[0].walls;
  await store.dbPut('matches', match);
  await store.dbPut('settings', { key: 'lastMatchId', value: match.id });
  await store.loadLastMatch();
  assert.equal(state.match.name, 'Alt');
  assert.deepEqual(state.match.divisions, ['Open', 'Standard']);
  assert.deepEqual(state.match.stages[0].walls, []);
});

// Each row: a stored state after which the page must start without a match,
// how many failures are logged, and the cause the start-up names for a last
// match that does not open (null where there is none to name).
const NO_MATCH_CASES = [
  ['an empty store', async () => {}, 0, null],
  ['a last id naming a match no longer stored', async () => {
    await store.dbPut('settings', { key: 'lastMatchId', value: 'weg' });
  }, 1, 'Die Einstellung "lastMatchId" nennt die Match-Id "weg", unter der kein Match gespeichert ist'],
  ['a stored match without stages', async () => {
    await store.dbPut('matches', { id: 'm1', name: 'Kaputt', level: 'level2', stages: null });
    await store.dbPut('settings', { key: 'lastMatchId', value: 'm1' });
  }, 1, 'Die Datei enthält kein Match (es fehlt "stages")'],
  ['a stored match without a name', async () => {
    const m = newMatch({});
    delete m.name;
    await store.dbPut('matches', m);
    await store.dbPut('settings', { key: 'lastMatchId', value: m.id });
  }, 1, 'Die Datei enthält kein Match (es fehlt "name")'],
  ['a stored stage that is no record', async () => {
    const m = newMatch({});
    m.stages.push(null);
    await store.dbPut('matches', m);
    await store.dbPut('settings', { key: 'lastMatchId', value: m.id });
  }, 1, 'Stage 2 ist kein Datensatz'],
  ['a stored carrier turned by a text', async () => {
    const m = newMatch({ name: 'Alt gespeichert' });
    m.stages[0].carriers.push({ id: 'c1', kind: 'PLATE_CARRIER', x: 6, y: 4, rotation: '45', slots: [] });
    await store.dbPut('matches', m);
    await store.dbPut('settings', { key: 'lastMatchId', value: m.id });
  }, 1, 'Stage 1, carriers 1: "rotation" muss eine Zahl sein'],
  ['a stored stage holding itself', async () => {
    const m = newMatch({ name: 'Im Kreis' });
    m.stages[0].self = m.stages[0];
    await store.dbPut('matches', m);
    await store.dbPut('settings', { key: 'lastMatchId', value: m.id });
  }, 1, 'Stage 1: "self" enthält sich selbst'],
  ['a last id that is no valid key', async () => {
    await store.dbPut('settings', { key: 'lastMatchId', value: { not: 'a key' } });
  }, 1, 'Die Einstellung "lastMatchId" nennt keine Match-Id'],
];

for (const [name, arrange, logs, cause] of NO_MATCH_CASES) {
  test(`loadLastMatch with ${name} starts without a match`, async () => {
    await arrange();
    await store.loadLastMatch();
    assert.equal(state.match, null);
    assert.equal(logged.length, logs);
  });

  test(`the start-up's reads with ${name} give no match but still the library`, async () => {
    await arrange();
    const setting = await store.dbGet('settings', 'lastMatchId');
    const stored = setting && (await store.dbGet('matches', setting.value).catch(() => null));
    const { match, refused } = await store.loadStartRecords();
    assert.equal(match, null);
    // A refused match is handed over as it is stored, and stays stored so.
    assert.deepEqual(refused, cause === null ? null : { record: stored, cause });
    if (stored) assert.deepEqual(await store.dbGet('matches', stored.id), stored);
    assert.equal(logged.length, logs);
    assert.deepEqual(Object.values(libRangeCache).map((r) => r.name), ['Range 1', 'Range 2']);
  });
}

test('a returning start reads the library, the ranges and the last match in one transaction', async (t) => {
  await store.seedLibrary();
  const match = newMatch({ name: 'Alt', stageCount: 2 });
  match.divisions = 'Open, Standard';
  await store.dbPut('matches', match);
  await store.dbPut('settings', { key: 'lastMatchId', value: match.id });
  await store.dbPut('ranges', { id: 'zz', locationId: 'x', name: 'Range 3', wide: 10, long: 12 });
  replaceRangeCache([]);

  const modes = [];
  const transaction = IDBDatabase.prototype.transaction;
  t.mock.method(IDBDatabase.prototype, 'transaction', function (...args) {
    modes.push(args[1]);
    return transaction.apply(this, args);
  });
  const { match: loaded } = await store.loadStartRecords();
  assert.deepEqual(modes, ['readonly']);
  assert.equal(loaded.name, 'Alt');
  assert.deepEqual(loaded.divisions, ['Open', 'Standard'], 'the match is normalised');
  assert.deepEqual(Object.values(libRangeCache).map((r) => r.name), ['Range 1', 'Range 2', 'Range 3']);
  assert.equal((await store.dbAll('locations')).length, 1, 'a library with a facility is not seeded again');
});

test("the page's script takes over the opening and the read its head began: one opening, one read", async (t) => {
  await store.seedLibrary();
  const match = newMatch({ name: 'Früh gelesen', stageCount: 2 });
  await store.dbPut('matches', match);
  await store.dbPut('settings', { key: 'lastMatchId', value: match.id });
  replaceRangeCache([]);

  // A new page: its head begins the opening and the read before the script arrives.
  const factory = globalThis.indexedDB;
  const opens = t.mock.method(factory, 'open');
  const reads = t.mock.method(IDBDatabase.prototype, 'transaction');
  const { beginStartRead } = await import('../../../page/store/start-read.js');
  beginStartRead();
  await freshStore(factory);
  assert.equal(globalThis.parcoraStartRead, undefined, 'what the head began is taken over once');

  const { match: loaded } = await store.loadStartRecords();
  assert.equal(loaded.name, 'Früh gelesen');
  assert.deepEqual(Object.values(libRangeCache).map((r) => r.name), ['Range 1', 'Range 2']);
  assert.equal(opens.mock.callCount(), 1);
  assert.equal(reads.mock.callCount(), 1);
  state.match = loaded;
  assert.equal(await store.persistMatch(), true, 'saves use the connection the head opened');
  assert.equal(opens.mock.callCount(), 1);
});

// Each row: the page's local storage beside a store whose last match is "A"
// (another match "B" is stored too), and whether the start-up may ask for the
// match in its first turn, beside the setting.
const HINT_CASES = [
  ['a hint naming the last match', ({ a }) => memoryStorage({ parcora_last_match: a.id }), true],
  ['a hint naming another stored match', ({ b }) => memoryStorage({ parcora_last_match: b.id }), false],
  ['a hint naming no stored match', () => memoryStorage({ parcora_last_match: 'weg' }), false],
  ['no hint', () => memoryStorage(), false],
  ['a storage that cannot be read or written', () => ({
    getItem() {
      throw new Error('storage disabled');
    },
    setItem() {
      throw new Error('storage disabled');
    },
  }), false],
];

for (const [name, storage, atOnce] of HINT_CASES) {
  test(`a returning start with ${name} loads the last match${atOnce ? ', asked for in its first turn' : ''}`, async (t) => {
    await store.seedLibrary();
    const a = newMatch({ name: 'A' });
    const b = newMatch({ name: 'B' });
    await store.dbPut('matches', a);
    await store.dbPut('matches', b);
    await store.dbPut('settings', { key: 'lastMatchId', value: a.id });
    globalThis.localStorage = storage({ a, b });
    await store.openDB();

    const asked = [];
    const get = IDBObjectStore.prototype.get;
    t.mock.method(IDBObjectStore.prototype, 'get', function (key) {
      asked.push([this.name, key]);
      return get.call(this, key);
    });
    const loading = store.loadStartRecords();
    const firstTurn = asked.filter(([storeName]) => storeName === 'matches');
    const { match: loaded } = await loading;

    assert.equal(loaded.name, 'A');
    assert.equal(logged.length, 0);
    assert.equal(firstTurn.some(([, key]) => key === a.id), atOnce);
    // A storage kept in memory holds, after the start, the hint for the next one.
    if (localStorage.items) assert.equal(localStorage.items.get('parcora_last_match'), a.id);
  });
}

test('a hint without the setting gives no last match, and says nothing', async () => {
  await store.seedLibrary();
  const a = newMatch({ name: 'A' });
  await store.dbPut('matches', a);
  globalThis.localStorage = memoryStorage({ parcora_last_match: a.id });
  assert.deepEqual(await store.loadStartRecords(), { match: null, refused: null });
  assert.equal(logged.length, 0);
});

// Each row: the hint beside a setting that names a match the store does not
// hold (another match "B" is stored), read beside the setting or after it.
const MISSING_HINT_CASES = [
  ['a hint naming the missing match', () => memoryStorage({ parcora_last_match: 'weg' })],
  ['a hint naming another stored match', ({ b }) => memoryStorage({ parcora_last_match: b.id })],
  ['no hint', () => memoryStorage()],
];

for (const [name, storage] of MISSING_HINT_CASES) {
  test(`a setting naming a match the store does not hold is named, with ${name}`, async () => {
    await store.seedLibrary();
    const b = newMatch({ name: 'B' });
    await store.dbPut('matches', b);
    await store.dbPut('settings', { key: 'lastMatchId', value: 'weg' });
    globalThis.localStorage = storage({ b });
    const before = { matches: await store.dbAll('matches'), settings: await store.dbAll('settings') };

    assert.deepEqual(await store.loadStartRecords(), {
      match: null,
      refused: { record: null, cause: 'Die Einstellung "lastMatchId" nennt die Match-Id "weg", unter der kein Match gespeichert ist' },
    });
    assert.deepEqual({ matches: await store.dbAll('matches'), settings: await store.dbAll('settings') }, before, 'the store is as it was');
  });
}

test('a setting naming a missing match of a long id quotes the id cut', async () => {
  const id = 'x'.repeat(20_000);
  await store.dbPut('settings', { key: 'lastMatchId', value: id });
  const { refused } = await store.loadStartRecords();
  assert.equal(refused.cause, `Die Einstellung "lastMatchId" nennt die Match-Id "${'x'.repeat(80)}…", unter der kein Match gespeichert ist`);
  assert.equal((await store.dbGet('settings', 'lastMatchId')).value, id);
});

test('the start-up cannot read the store: it fails and keeps the range cache', async () => {
  await freshStore({
    open() {
      throw new Error('storage disabled');
    },
  });
  replaceRangeCache([{ id: 'r', name: 'Kept' }]);
  await assert.rejects(store.loadStartRecords(), /storage disabled/);
  assert.deepEqual(Object.keys(libRangeCache), ['r']);
});

test('a store that cannot be opened keeps failing; saving and loading only log it', async () => {
  let opens = 0;
  await freshStore({
    open() {
      opens++;
      throw new Error('storage disabled');
    },
  });
  await assert.rejects(store.seedLibrary(), /storage disabled/);
  await assert.rejects(store.dbAll('ranges'), /storage disabled/);
  await assert.rejects(store.dbPut('locations', { id: 'x' }), /storage disabled/);
  state.match = newMatch({});
  assert.equal(await store.persistMatch(), false);
  state.match = null;
  await store.loadLastMatch();
  assert.equal(state.match, null);
  assert.equal(opens, 1, 'the failed opening is kept, not retried');
  assert.equal(logged.length, 2);
});
