// The page's globals follow the modules' live bindings.
import test from 'node:test';
import assert from 'node:assert/strict';
import { exposeGlobals } from '../../page/page-globals.js';
import * as language from '../../page/texts/language.js';

test('a global reads the live binding, and assigning it puts a stand-in in its place', (t) => {
  t.after(() => language.rememberLang('de', () => undefined));
  const page = {};
  exposeGlobals([language], page);
  language.rememberLang('de', () => undefined);
  assert.equal(page.LANG, 'de');
  language.rememberLang('en', () => undefined);
  assert.equal(page.LANG, 'en', 'changed in the module, current on the page');
  assert.equal(page.t, language.t);

  const standIn = () => 'stand-in';
  page.t = standIn;
  assert.equal(page.t, standIn);
  assert.equal(language.t('nav_general'), 'General', 'the module keeps its own function');
});
