import 'fake-indexeddb/auto';
import test from 'node:test';
import assert from 'node:assert/strict';
import { libRangeCache, resolveRange } from '../../../page/model/range-lookup.js';
import { dbPut, dbDelete, reloadRangeCache } from '../../../page/store/object-store.js';

const range2 = { id: 'r2', locationId: 'loc', name: 'Range 2', wide: 15, long: 25, createdAt: '2026-01-01T00:00:00.000Z' };
const NO_RANGE = '(keine Range zugewiesen)';

test('before the first reload every stage falls back, even one whose range is stored', async () => {
  await dbPut('ranges', range2);
  assert.deepEqual(resolveRange({ rangeId: 'r2', rangeFallback: { wide: 25, long: 30 } }), { wide: 25, long: 30, name: NO_RANGE });
});

test('a reload fills the cache from the store in key order, in place', async () => {
  const cache = libRangeCache;
  await dbPut('ranges', { id: 'r1', locationId: 'loc', name: 'Range 1', wide: 20, long: 50, createdAt: '' });
  await reloadRangeCache();
  assert.equal(libRangeCache, cache);
  assert.deepEqual(Object.keys(libRangeCache), ['r1', 'r2']);
  assert.deepEqual(libRangeCache.r2, range2);
});

test('the fallback chain of resolveRange', async () => {
  await reloadRangeCache();
  const cases = [
    ['a cached range', { rangeId: 'r2', rangeFallback: { wide: 25, long: 30 } }, { wide: 15, long: 25, name: 'Range 2', id: 'r2' }],
    ['no range id', { rangeId: null, rangeFallback: { wide: 25, long: 30 } }, { wide: 25, long: 30, name: NO_RANGE }],
    ['an empty range id', { rangeId: '', rangeFallback: { wide: 12, long: 18 } }, { wide: 12, long: 18, name: NO_RANGE }],
    ['a range id the library lacks', { rangeId: 'gone', rangeFallback: { wide: 25, long: 30 } }, { wide: 25, long: 30, name: NO_RANGE }],
    ['an inherited key is no range', { rangeId: 'constructor', rangeFallback: { wide: 25, long: 30 } }, { wide: 25, long: 30, name: NO_RANGE }],
    ['only a legacy range', { range: { wide: 20, long: 40 } }, { wide: 20, long: 40, name: NO_RANGE }],
    ['fallback before legacy range', { rangeFallback: { wide: 10, long: 11 }, range: { wide: 20, long: 40 } }, { wide: 10, long: 11, name: NO_RANGE }],
    ['the fixed name wins over a stored one', { rangeFallback: { wide: 10, long: 11, name: 'x', id: 'x' } }, { wide: 10, long: 11, name: NO_RANGE }],
    ['nothing at all', {}, { wide: 25, long: 30, name: '(Default)' }],
    ['no stage', null, { wide: 25, long: 30, name: '(Default)' }],
  ];
  for (const [name, stage, expected] of cases) assert.deepEqual(resolveRange(stage), expected, name);
});

test('a size that is not a finite number above 0 counts as absent', async () => {
  const bad = [0, -5, Infinity, NaN, '15', null, undefined];
  for (const wide of bad) {
    await dbPut('ranges', { id: 'rb', locationId: 'loc', name: 'Bad', wide, long: 25, createdAt: '' });
    await reloadRangeCache();
    const label = `wide ${String(wide)}`;
    assert.deepEqual(resolveRange({ rangeId: 'rb', rangeFallback: { wide: 12, long: 18 } }), { wide: 12, long: 18, name: NO_RANGE }, label);
    assert.deepEqual(resolveRange({ rangeFallback: { wide, long: 18 }, range: { wide: 20, long: 40 } }), { wide: 20, long: 40, name: NO_RANGE }, label);
    assert.deepEqual(resolveRange({ rangeFallback: { wide: 12, long: wide } }), { wide: 25, long: 30, name: '(Default)' }, label);
  }
  for (const fallback of ['25x30', 7, [25, 30]]) {
    assert.deepEqual(resolveRange({ rangeFallback: fallback }), { wide: 25, long: 30, name: '(Default)' });
  }
  await dbDelete('ranges', 'rb');
});

test('a stored name that is no text (an older damaged library file) is given as text', async (t) => {
  t.after(async () => {
    await dbDelete('ranges', 'rn');
    await reloadRangeCache();
  });
  await dbPut('ranges', { id: 'rn', locationId: 'loc', name: { toString: 1 }, wide: 10, long: 20, createdAt: '' });
  await reloadRangeCache();
  assert.deepEqual(resolveRange({ rangeId: 'rn' }), { wide: 10, long: 20, name: '{"toString":1}', id: 'rn' });
});

test('an edited or deleted library range is seen after the next reload; the stage keeps its id', async () => {
  await reloadRangeCache();
  const stage = { rangeId: 'r2', rangeFallback: { wide: 25, long: 30 } };
  await dbPut('ranges', { ...range2, wide: 17 });
  assert.equal(resolveRange(stage).wide, 15);
  await reloadRangeCache();
  assert.equal(resolveRange(stage).wide, 17);
  await dbDelete('ranges', 'r2');
  await reloadRangeCache();
  assert.deepEqual(resolveRange(stage), { wide: 25, long: 30, name: NO_RANGE });
  assert.equal(stage.rangeId, 'r2');
  assert.deepEqual(Object.keys(libRangeCache), ['r1']);
});

test('every lookup gives a new record, so callers cannot change the cache through it', async () => {
  await dbPut('ranges', range2);
  await reloadRangeCache();
  const stage = { rangeId: 'r2' };
  const size = resolveRange(stage);
  size.wide = 99;
  assert.equal(libRangeCache.r2.wide, 15);
  assert.notEqual(resolveRange({}), resolveRange({}));
  const fallback = { wide: 5, long: 6 };
  resolveRange({ rangeFallback: fallback }).wide = 1;
  assert.equal(fallback.wide, 5);
});
