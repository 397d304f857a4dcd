// The language switch rewrites the sidebar's texts and is remembered across a
// restart; the help view searches its topics in both languages.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, closeStartWizard } from './harness.js';

/** Text of every keyed element of the frame, by key. */
const keyedTexts = (page) => page.$$eval('[data-i18n]', (els) =>
  Object.fromEntries(els.map((el) => [el.getAttribute('data-i18n'), el.textContent])));

/** Category headings and topic titles that the help view shows. */
const helpShown = (page) => page.$eval('#form-help', (root) => ({
  categories: [...root.querySelectorAll('h4')].map((h) => h.textContent),
  titles: [...root.querySelectorAll('summary')].map((s) => s.textContent.replace(/^▸\s*/, '')),
  noHits: root.querySelector('p')?.textContent ?? null,
}));

const focusInSearch = (page) => page.evaluate(() => {
  const box = document.activeElement;
  return { id: box?.id, value: box?.value, caret: box?.selectionStart };
});

test('switching to English rewrites the static texts and survives a restart', async () => {
  const app = await openApp();
  let again;
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    assert.equal((await keyedTexts(page)).nav_dashboard, 'Übersicht');

    await page.click('#lang-en');
    const expectEnglish = async (p) => {
      const texts = await keyedTexts(p);
      assert.equal(texts.nav_dashboard, 'Overview');
      assert.equal(texts.nav_general, 'General');
      assert.equal(texts.nav_ausschreibung, 'Match Announcement');
      assert.equal(texts.sec_matchdata, 'Match Data');
      assert.equal(texts.sec_stages, 'Stages');
      assert.equal(texts.nav_help, 'Hilfe');
      assert.equal(texts.new_match, '+ New Match');
      assert.equal(texts.save_match, 'Save Match');
      // The label span changed, the badge beside it stayed.
      assert.equal(await p.textContent('#stage-count-badge'), '0');
      assert.equal(await p.textContent('#match-name'), '– no match –');
      assert.equal(await p.textContent('#match-meta'), 'Click "+ New Match"');
      assert.deepEqual(await p.$eval('#lang-en', (b) => b.classList.contains('active')), true);
      assert.deepEqual(await p.$eval('#lang-de', (b) => b.classList.contains('active')), false);
    };
    await expectEnglish(page);
    assert.equal(await page.evaluate(() => localStorage.getItem('parcora_lang')), 'en');
    // Templates read the page global, which must follow the switch.
    assert.equal(await page.evaluate(() => LANG), 'en');

    again = await app.reopen();
    await closeStartWizard(again.page);
    await expectEnglish(again.page);
    assert.equal(await again.page.evaluate(() => LANG), 'en');

    await again.page.click('#lang-de');
    const texts = await keyedTexts(again.page);
    assert.equal(texts.nav_dashboard, 'Übersicht');
    assert.equal(texts.new_match, '+ Neues Match');
    assert.equal(await again.page.evaluate(() => localStorage.getItem('parcora_lang')), 'de');
    assert.deepEqual([...errors, ...again.errors], []);
  } finally {
    await again?.close();
    await app.close();
  }
});

test('the help search narrows the topics in both languages and keeps the typing going', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await page.click('#lang-en');
    await page.click('.nav-item[data-view="help"]');

    let shown = await helpShown(page);
    assert.equal(shown.titles.length, 13);
    assert.deepEqual(shown.categories, ['Getting Started', 'Stage Designer', 'Stages', 'PDFs', 'Validation']);
    assert.equal(await page.getAttribute('#help-search-input', 'placeholder'), '🔍 Search help...');

    await page.click('#help-search-input');
    // Focused, the box gets the orange border of every other field (after its
    // short colour change) and no ring of the browser's.
    await page.waitForFunction(() => getComputedStyle(document.getElementById('help-search-input')).borderColor === 'rgb(255, 107, 0)');
    assert.equal(await page.$eval('#help-search-input', (el) => getComputedStyle(el).outlineStyle), 'none');
    await page.keyboard.type('reveal');
    assert.deepEqual(await focusInSearch(page), { id: 'help-search-input', value: 'reveal', caret: 6 });
    shown = await helpShown(page);
    assert.deepEqual(shown.categories, ['Stage Designer']);
    assert.deepEqual(shown.titles, ['What is a Reveal-Pair (RP)?']);

    // The search text stays through the switch; the German topics are filtered.
    await page.click('#lang-de');
    shown = await helpShown(page);
    assert.deepEqual(shown.categories, ['Stage-Designer']);
    assert.deepEqual(shown.titles, ['Was ist ein Reveal-Pair (RP)?']);
    assert.equal(await page.inputValue('#help-search-input'), 'reveal');
    assert.equal(await page.getAttribute('#help-search-input', 'placeholder'), '🔍 Hilfe durchsuchen...');

    await page.fill('#help-search-input', '');
    await page.click('#help-search-input');
    await page.keyboard.type('pdf');
    shown = await helpShown(page);
    assert.deepEqual(shown.categories, ['PDFs']);
    assert.deepEqual(shown.titles, ['Wie exportiere ich den Stage-Plan als PDF?', 'Wo lade ich das Club-Logo hoch?']);

    await page.keyboard.type('<"x');
    assert.deepEqual(await focusInSearch(page), { id: 'help-search-input', value: 'pdf<"x', caret: 6 });
    shown = await helpShown(page);
    assert.deepEqual(shown.categories, []);
    assert.equal(shown.noHits, 'Keine Treffer für "pdf<"x"');
    assert.match(await page.textContent('#form-help'), /Version: Parcora v0\.9\.51/);

    // A topic opens to show its answer.
    await page.fill('#help-search-input', 'reveal');
    await page.click('#form-help summary');
    assert.equal(await page.$eval('#form-help details', (d) => d.open), true);
    assert.match(await page.textContent('#form-help details'), /Mini-Popper/);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});
