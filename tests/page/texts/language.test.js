// Text lookup with its fallbacks, and the language remembered in local storage.
import test from 'node:test';
import assert from 'node:assert/strict';
import { I18N, LANG_STORAGE_KEY, readStoredLang, rememberLang, t } from '../../../page/texts/language.js';
import * as language from '../../../page/texts/language.js';
import { exposeGlobals } from '../../../page/page-globals.js';

// As on the page, where templates read the language as a global.
exposeGlobals([language]);

/** A local storage holding `entries`; `failRead` / `failWrite` make it throw. */
function fakeStorage(entries = {}, { failRead = false, failWrite = false } = {}) {
  const data = new Map(Object.entries(entries));
  return {
    data,
    getItem(k) {
      if (failRead) throw new Error('SecurityError');
      return data.has(k) ? data.get(k) : null;
    },
    setItem(k, v) {
      if (failWrite) throw new Error('QuotaExceededError');
      data.set(k, String(v));
    },
  };
}
const quiet = () => fakeStorage();

test('t falls back from the current language to German, the given text, the key', (t0) => {
  // A German-only entry and an empty English one, to show both rules at work.
  I18N.de.__only_de = 'nur deutsch';
  I18N.en.__empty = '';
  I18N.de.__empty = 'leer';
  t0.after(() => {
    delete I18N.de.__only_de;
    delete I18N.en.__empty;
    delete I18N.de.__empty;
    rememberLang('de', quiet);
  });
  const cases = [
    ['de', 'nav_dashboard', undefined, 'Übersicht'],
    ['en', 'nav_dashboard', undefined, 'Overview'],
    ['en', 'nav_help', undefined, 'Hilfe'],
    ['en', 'sec_stages', undefined, 'Stages'],
    ['en', '__only_de', 'fallback', 'nur deutsch'],
    ['en', '__empty', 'fallback', ''],
    ['de', '__empty', 'fallback', 'leer'],
    ['en', 'save_pdf_title', 'Save PDF as…', 'Save PDF as…'],
    ['de', 'save_pdf_title', 'PDF speichern unter…', 'PDF speichern unter…'],
    ['de', 'start_position', 'Start Position', 'Start Position'],
    ['en', 'no_such_key', undefined, 'no_such_key'],
    ['de', 'no_such_key', null, 'no_such_key'],
    ['en', 'no_such_key', '', ''],
    ['en', 'constructor', undefined, 'constructor'],
    ['de', 'toString', 'x', 'x'],
  ];
  for (const [lang, key, fallback, expected] of cases) {
    rememberLang(lang, quiet);
    assert.equal(t(key, fallback), expected, `${lang}: t(${key}, ${fallback})`);
  }
});

test('the stored language: "en" only when exactly that was stored', () => {
  const cases = [
    ['en stored', () => fakeStorage({ [LANG_STORAGE_KEY]: 'en' }), 'en'],
    ['de stored', () => fakeStorage({ [LANG_STORAGE_KEY]: 'de' }), 'de'],
    ['nothing stored', () => fakeStorage(), 'de'],
    ['empty text', () => fakeStorage({ [LANG_STORAGE_KEY]: '' }), 'de'],
    ['unknown language', () => fakeStorage({ [LANG_STORAGE_KEY]: 'fr' }), 'de'],
    ['reading throws', () => fakeStorage({ [LANG_STORAGE_KEY]: 'en' }, { failRead: true }), 'de'],
    ['storage itself throws', () => { throw new Error('SecurityError'); }, 'de'],
    ['no storage', () => undefined, 'de'],
  ];
  for (const [name, getStorage, expected] of cases) {
    assert.equal(readStoredLang(getStorage), expected, name);
  }
});

test('switching stores the language, and a refused write still switches', (t0) => {
  t0.after(() => rememberLang('de', quiet));
  const storage = fakeStorage();
  assert.equal(rememberLang('en', () => storage), true);
  assert.equal(language.LANG, 'en');
  assert.equal(globalThis.LANG, 'en');
  assert.equal(storage.data.get('parcora_lang'), 'en');
  assert.equal(readStoredLang(() => storage), 'en');

  const refusing = fakeStorage({}, { failWrite: true });
  const warn = t0.mock.method(console, 'warn', () => {});
  assert.equal(rememberLang('de', () => refusing), true);
  assert.equal(rememberLang('en', () => refusing), true);
  assert.equal(language.LANG, 'en');
  assert.equal(t('nav_general'), 'General');
  assert.equal(warn.mock.callCount(), 2);
  // Nothing reached the storage, so the next start is German again.
  assert.equal(readStoredLang(() => refusing), 'de');
});

test('an unknown language changes nothing', () => {
  const storage = fakeStorage();
  rememberLang('de', () => storage);
  for (const bad of ['fr', 'EN', '', undefined, null]) {
    assert.equal(rememberLang(bad, () => storage), false);
    assert.equal(language.LANG, 'de');
    assert.equal(storage.data.get('parcora_lang'), 'de');
  }
});

test('the language is read from local storage when the script loads', async (t0) => {
  const saved = Object.getOwnPropertyDescriptor(globalThis, 'localStorage');
  t0.after(() => {
    if (saved) Object.defineProperty(globalThis, 'localStorage', saved);
    else delete globalThis.localStorage;
  });
  const load = async (tag) => import(`../../../page/texts/language.js?load=${tag}`);
  const setStorage = (value) => Object.defineProperty(globalThis, 'localStorage', { configurable: true, ...value });

  setStorage({ value: fakeStorage({ parcora_lang: 'en' }) });
  const english = await load('en');
  assert.equal(english.LANG, 'en');
  assert.equal(english.t('nav_ausschreibung'), 'Match Announcement');

  setStorage({ get() { throw new Error('SecurityError'); } });
  const locked = await load('locked');
  assert.equal(locked.LANG, 'de');
  assert.equal(locked.t('nav_ausschreibung'), 'Ausschreibung');
});
