import test from 'node:test';
import assert from 'node:assert/strict';
import { libRangeCache, resolveRange } from '../../../page/model/range-lookup.js';
import { reloadRangeCache } from '../../../page/store/object-store.js';

test('a failed read leaves the cache as it was and reaches the caller', async () => {
  // A database that cannot be opened; the store keeps that failure for good.
  globalThis.indexedDB = {
    open() {
      throw new Error('no database here');
    },
  };
  const kept = { id: 'r1', locationId: 'l', name: 'Kept', wide: 10, long: 20, createdAt: '' };
  libRangeCache.r1 = kept;
  await assert.rejects(reloadRangeCache(), /no database here/);
  assert.deepEqual(Object.keys(libRangeCache), ['r1']);
  assert.equal(libRangeCache.r1, kept);
  assert.deepEqual(resolveRange({ rangeId: 'r1' }), { wide: 10, long: 20, name: 'Kept', id: 'r1' });
});
