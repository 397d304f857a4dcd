// The announcement and the sanction application written from the export view's
// cards and the forms' headers while a field that they print still holds a
// shipped placeholder: the file is written all the same and its message names
// the fields, as the sanction request's "Nur PDFs erzeugen" does; filled in,
// the message is the plain one.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, fileCommands, closeStartWizard, pauseClock, readPdf, messageAfter } from './harness.js';

const CARD = (title) => `.export-card:has(h3:text-is("${title}")) button`;
const FORM = (view) => `#view-${view} .view-actions button.btn-primary`;
const APPLICATION = 'Sanktionierungsantrag_bayern_open.pdf';
const ANNOUNCEMENT = 'Ausschreibung_bayern_open.pdf';
const ZERO_IBAN = 'DE00 0000 0000 0000 0000 00';
const SANCTION_FIELDS = '„Sanktionierungsstelle (E-Mail)“ (Sanktionierung), „BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)“ (Sanktionierung)';
const REAL = {
  sanction: { office: 'sanktion@lv-bayern.example', bankBDS: 'BDS e.V. · Sparkasse · IBAN DE12 3456 7890 1234 5678 90' },
  bank: { eurBank: 'Sparkasse', iban: 'DE89 3704 0044 0532 0130 00' },
  extraAccounts: [{ type: 'bank', bank: 'Volksbank', holder: 'SV Musterstadt', iban: 'DE02 1203 0000 0000 2020 51', bic: '' }],
};
const ZERO_IBANS = {
  bank: { eurBank: 'Sparkasse', iban: ZERO_IBAN },
  extraAccounts: [{ type: 'paypal', email: 'kasse@verein.example', note: '' }, { type: 'bank', bank: 'Volksbank', holder: '', iban: ZERO_IBAN, bic: '' }],
};

const CASES = [
  // [name, the match's data over a new match's, view, button, file, the fields the message names]
  ['application with the shipped sanction data, card', {}, 'export', CARD('Sanktionierung'), APPLICATION, SANCTION_FIELDS],
  ['application with the shipped sanction data, form', {}, 'sanktionierung', FORM('sanktionierung'), APPLICATION, SANCTION_FIELDS],
  // The announcement prints no sanction data: a new match's has nothing to name.
  ['announcement of a new match', {}, 'export', CARD('Ausschreibung'), ANNOUNCEMENT, null],
  ['announcement with zero IBANs, form', ZERO_IBANS, 'ausschreibung', FORM('ausschreibung'), ANNOUNCEMENT,
    '„IBAN“ (Ausschreibung), „IBAN (Bank #2)“ (Ausschreibung)'],
  ['application filled in', REAL, 'export', CARD('Sanktionierung'), APPLICATION, null],
  ['announcement filled in', REAL, 'ausschreibung', FORM('ausschreibung'), ANNOUNCEMENT, null],
];

/** A new match "Bayern Open" with `data` over its sanction data, bank and further accounts, in `view`. */
async function showMatch(page, data, view) {
  await page.evaluate(({ data, view }) => {
    const m = newMatch({ name: 'Bayern Open', stageCount: 2, dateFrom: '2026-05-02' });
    Object.assign(m.sanction, data.sanction);
    Object.assign(m.bank, data.bank);
    if (data.extraAccounts) m.extraAccounts = data.extraAccounts;
    state.match = m;
    goto(view);
  }, { data, view });
}

const withHint = (text, fields) => (fields ? `${text} · Noch Platzhalter – bitte ausfüllen: ${fields}` : text);

test('host mode: the file is written, the message names the placeholders it prints and still opens the file', async () => {
  const written = new Map();
  const app = await openApp({ host: fileCommands(written, { save: (args) => args.options.defaultPath }) });
  try {
    const { page, calls } = app;
    await closeStartWizard(page);
    // The message with "Öffnen" hides after 6 s of the page's time.
    await pauseClock(page);
    for (const [name, data, view, button, file, fields] of CASES) {
      written.clear();
      await showMatch(page, data, view);
      const path = `/home/u/Downloads/${file}`;
      assert.deepEqual(await messageAfter(page, button), {
        text: withHint('PDF in /home/u/Downloads gespeichert ✓', fields), button: 'Öffnen', error: false,
      }, name);
      assert.deepEqual([...written.keys()], [path], `${name}: written`);
      assert.equal(readPdf(written.get(path)).pages >= 1, true, name);
      await page.click('#toast button');
      assert.deepEqual(calls.at(-1), { cmd: 'plugin:shell|open', args: { path } }, `${name}: "Öffnen" opens the file`);
    }
    // In English the hint is English and still names the German form fields.
    await page.evaluate(() => setLang('en'));
    await showMatch(page, {}, 'export');
    assert.deepEqual(await messageAfter(page, CARD('Sanktionierung')), {
      text: `PDF saved to /home/u/Downloads ✓ · Still a placeholder – please fill in: ${SANCTION_FIELDS}`, button: 'Open', error: false,
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('browser mode: the document downloads and the message names the placeholders it prints', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    for (const [name, data, view, button, file, fields] of CASES) {
      await showMatch(page, data, view);
      const [download, message] = await Promise.all([page.waitForEvent('download'), messageAfter(page, button)]);
      assert.equal(download.suggestedFilename(), file, name);
      assert.ok(readPdf(readFileSync(await download.path())).pages >= 1, name);
      assert.deepEqual(message, { text: withHint('PDF erzeugt ✓', fields), button: null, error: false }, name);
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('"Nur PDFs erzeugen" names the announcement\'s zero IBANs only when it writes the announcement', async () => {
  const FOLDER = '/home/u/Sanktion';
  const written = new Map();
  const app = await openApp({ host: fileCommands(written, { open: () => FOLDER }) });
  try {
    const { page } = app;
    await closeStartWizard(page);
    await showMatch(page, { ...ZERO_IBANS, sanction: REAL.sanction }, 'permivo');
    await page.fill('#qv-to', REAL.sanction.office);
    const preview = '#view-permivo button:text-is("Nur PDFs erzeugen")';
    assert.deepEqual(await messageAfter(page, preview), {
      text: '3 PDFs gespeichert ✓ · Noch Platzhalter – bitte ausfüllen: „IBAN“ (Ausschreibung), „IBAN (Bank #2)“ (Ausschreibung)',
      button: 'Ordner öffnen', error: false,
    });
    await page.uncheck('#qv-att-aus');
    assert.deepEqual(await messageAfter(page, preview), { text: '2 PDFs gespeichert ✓', button: 'Ordner öffnen', error: false });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
