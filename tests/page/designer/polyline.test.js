import test from 'node:test';
import assert from 'node:assert/strict';
import { rememberLang } from '../../../page/texts/language.js';
import { polylineBannerText } from '../../../page/designer/polyline.js';

test('the drawing banner names the line and its points in both languages', (t) => {
  t.after(() => rememberLang('de', () => undefined));
  const cases = [
    ['de', 'WALL', 1, 'Wand · 1 Punkt'],
    ['de', 'WALL', 2, 'Wand · 2 Punkte'],
    ['de', 'FAULT', 3, 'Fault Line · 3 Punkte'],
    ['en', 'WALL', 1, 'Wall · 1 point'],
    ['en', 'FAULT', 3, 'Fault Line · 3 points'],
  ];
  for (const [lang, kind, n, text] of cases) {
    rememberLang(lang, () => undefined);
    assert.equal(polylineBannerText(kind, n), text, `${lang} ${kind} ${n}`);
  }
});
