import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';

globalThis.indexedDB = new IDBFactory();
const { state } = await import('../../page/model/state.js');
const { newMatch } = await import('../../page/model/match.js');
const { dbGet, persistMatch } = await import('../../page/store/object-store.js');
const { saveBeforeLeaving } = await import('../../page/close-guard.js');

// A document whose focused field commits like a bound form field: leaving it
// stores the typed text and starts a save that nobody waits for.
function documentTypingInto(path, text) {
  const body = {};
  const field = {
    blur() {
      state.match[path] = text;
      persistMatch().then(() => { doc.fieldSaved = true; });
      doc.activeElement = body;
    },
  };
  const doc = { body, activeElement: field, fieldSaved: false };
  return doc;
}

beforeEach(() => {
  state.match = newMatch({ name: 'Bayern Open' });
});

test('the field being typed in is committed and saved before the page goes away', async () => {
  const doc = documentTypingInto('matchCity', 'Garching');
  assert.equal(await saveBeforeLeaving(doc), true);
  assert.equal(doc.fieldSaved, true, 'the field\'s own save had settled');
  assert.equal(doc.activeElement, doc.body, 'the field was left');
  assert.equal((await dbGet('matches', state.match.id)).matchCity, 'Garching');
  assert.equal((await dbGet('settings', 'lastMatchId')).value, state.match.id);
});

test('without a field in focus the match is saved all the same', async () => {
  state.match.matchCity = 'Augsburg';
  const doc = { body: {}, activeElement: null };
  doc.activeElement = doc.body;
  assert.equal(await saveBeforeLeaving(doc), true);
  assert.equal((await dbGet('matches', state.match.id)).matchCity, 'Augsburg');
});

test('without a match there is nothing to save, and nothing fails', async () => {
  state.match = null;
  assert.equal(await saveBeforeLeaving({ body: {}, activeElement: null }), false);
});
