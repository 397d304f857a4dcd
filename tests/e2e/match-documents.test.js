// The announcement and the sanction application exported from the export
// view's cards and from the headers of their forms: a save dialog in Downloads
// with "Öffnen" in host mode, a download in browser mode, an error without a match.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, fileCommands, closeStartWizard, pauseClock, readPdf, messageAfter, shownMessage } from './harness.js';

const CARD = (title) => `.export-card:has(h3:text-is("${title}")) button`;
const DOCUMENTS = [
  // [card, form view, file name, a text of the document]
  ['Ausschreibung', 'ausschreibung', 'Ausschreibung_bayern_open.pdf', /BAYERN OPEN[\s\S]*MATCH-DETAILS/],
  ['Sanktionierung', 'sanktionierung', 'Sanktionierungsantrag_bayern_open.pdf', /SANKTIONIERUNGSANTRAG[\s\S]*STAGES-ÜBERSICHT/],
];

// A match whose sanction data is filled in, so that no message names a placeholder.
async function setUp(page, withMatch = true) {
  await closeStartWizard(page);
  await page.evaluate((make) => {
    state.match = make ? newMatch({ name: 'Bayern Open', stageCount: 2, dateFrom: '2026-05-02' }) : null;
    if (make) Object.assign(state.match.sanction, { office: 'sanktion@lv-bayern.example', bankBDS: 'BDS e.V. · IBAN DE12 3456 7890 1234 5678 90' });
    goto('export');
  }, withMatch);
}

test('host mode: the save dialog proposes the file in Downloads; the message opens the written file', async () => {
  const written = new Map();
  let answer = (args) => args.options.defaultPath;
  const app = await openApp({ host: fileCommands(written, { save: (args) => answer(args) }) });
  try {
    const { page, calls } = app;
    await setUp(page);
    // The message with "Öffnen" hides after 6 s of the page's time; reading
    // the PDF before clicking it may take longer than that on a busy machine.
    await pauseClock(page);
    for (const [card, view, fileName, content] of DOCUMENTS) {
      const path = `/home/u/Downloads/${fileName}`;
      answer = (args) => args.options.defaultPath;
      assert.deepEqual(await messageAfter(page, CARD(card)), { text: 'PDF in /home/u/Downloads gespeichert ✓', button: 'Öffnen', error: false });
      assert.equal(calls.filter((c) => c.cmd === 'plugin:dialog|save').at(-1).args.options.defaultPath, path);
      const pdf = readPdf(written.get(path));
      assert.match(pdf.text, content);
      assert.match(pdf.text, /Seite 1\/1/);
      await page.click('#toast button');
      assert.deepEqual(calls.at(-1), { cmd: 'plugin:shell|open', args: { path } });

      // The form's own button, in English; a cancelled dialog then says nothing.
      await page.evaluate((key) => { setLang('en'); goto(key); }, view);
      assert.deepEqual(await messageAfter(page, `#view-${view} .view-actions button.btn-primary`), { text: 'PDF saved to /home/u/Downloads ✓', button: 'Open', error: false });
      answer = () => null;
      await page.evaluate(() => { document.getElementById('toast').className = 'toast'; });
      await page.evaluate((key) => (key === 'ausschreibung' ? exportAusschreibung() : exportSanction()), view);
      assert.deepEqual(await shownMessage(page), { text: null, button: null, error: false });
      await page.evaluate(() => { setLang('de'); goto('export'); });
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('browser mode: each document downloads under its name; without a match an error and no file', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await setUp(page);
    for (const [card, , fileName, content] of DOCUMENTS) {
      const [download, message] = await Promise.all([page.waitForEvent('download'), messageAfter(page, CARD(card))]);
      assert.equal(download.suggestedFilename(), fileName);
      assert.match(readPdf(readFileSync(await download.path())).text, content);
      assert.deepEqual(message, { text: 'PDF erzeugt ✓', button: null, error: false });
    }
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.evaluate(() => { state.match = null; });
    for (const [card] of DOCUMENTS) {
      assert.deepEqual(await messageAfter(page, CARD(card)), { text: 'Kein Match', button: null, error: true });
    }
    assert.equal(downloads, 0);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
