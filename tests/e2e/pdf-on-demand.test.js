// The PDF modules are a second script (pdf.js) that the page reads at its first
// export, from dist/ beside index.html as a plain browser opens it: the start
// does not read it, and an export clicked right after the start reads it, writes
// its document and shows its message, in browser mode and in host mode.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, fileCommands, closeStartWizard, readPdf, messageAfter } from './harness.js';

const CARD = (title) => `.export-card:has(h3:text-is("${title}")) button`;

/** Whether the page has asked for pdf.js, and whether the PDF modules' own names are globals. */
const pdfState = (page) => page.evaluate(() => ({
  read: document.querySelector('script[src="pdf.js"]') !== null,
  modules: typeof window.drawStagePdfPage === 'function',
}));

// A match whose sanction data is filled in, so that no message names a placeholder.
async function exportViewWithMatch(page) {
  await closeStartWizard(page);
  await page.evaluate(() => {
    state.match = newMatch({ name: 'Bayern Open', stageCount: 2, dateFrom: '2026-05-02' });
    Object.assign(state.match.sanction, { office: 'sanktion@lv-bayern.example', bankBDS: 'BDS e.V. · IBAN DE12 3456 7890 1234 5678 90' });
    goto('export');
  });
}

const MODES = [
  {
    mode: 'browser',
    open: () => openApp(),
    async exportAndFile(app, card) {
      const [download, message] = await Promise.all([app.page.waitForEvent('download'), messageAfter(app.page, CARD(card))]);
      return { message, bytes: readFileSync(await download.path()) };
    },
    message: { text: 'PDF erzeugt ✓', button: null, error: false },
  },
  {
    mode: 'host',
    written: new Map(),
    open() { return openApp({ host: fileCommands(this.written, { save: (args) => args.options.defaultPath }) }); },
    async exportAndFile(app, card) {
      const message = await messageAfter(app.page, CARD(card));
      return { message, bytes: [...this.written.values()].at(-1) };
    },
    message: { text: 'PDF in /home/u/Downloads gespeichert ✓', button: 'Öffnen', error: false },
  },
];

for (const m of MODES) {
  test(`${m.mode} mode: the start leaves pdf.js unread; the first export reads it, writes the document and says so`, async () => {
    const app = await m.open();
    try {
      const { page } = app;
      await exportViewWithMatch(page);
      assert.deepEqual(await pdfState(page), { read: false, modules: false });

      const first = await m.exportAndFile(app, 'Ausschreibung');
      assert.deepEqual(first.message, m.message);
      assert.match(readPdf(first.bytes).text, /BAYERN OPEN[\s\S]*MATCH-DETAILS/);
      assert.deepEqual(await pdfState(page), { read: true, modules: true });

      // The next export runs on the modules already read: the script is read once.
      const second = await m.exportAndFile(app, 'Sanktionierung');
      assert.deepEqual(second.message, m.message);
      assert.match(readPdf(second.bytes).text, /SANKTIONIERUNGSANTRAG/);
      assert.equal(await page.evaluate(() => document.querySelectorAll('script[src="pdf.js"]').length), 1);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
}

test('the sanction request view is filled at once, before pdf.js is read, and its export reads it', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await exportViewWithMatch(page);
    await page.click(CARD('Permivo'));
    assert.match(await page.inputValue('#qv-subject'), /^Sanktionierungsantrag Bayern Open/);
    assert.equal((await pdfState(page)).read, false);

    await page.uncheck('#qv-att-sank');
    await page.uncheck('#qv-att-stages');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#view-permivo button:text-is("Nur PDFs erzeugen")')]);
    assert.equal(download.suggestedFilename(), 'Ausschreibung_bayern_open.pdf');
    assert.equal((await pdfState(page)).read, true);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('a pdf.js that cannot be read: an error message, and the next export reads it and writes its document', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await exportViewWithMatch(page);
    // The next script address set points to a file that is not there, once.
    await page.evaluate(() => {
      const src = Object.getOwnPropertyDescriptor(HTMLScriptElement.prototype, 'src');
      Object.defineProperty(HTMLScriptElement.prototype, 'src', {
        configurable: true,
        get: src.get,
        set(value) {
          Object.defineProperty(HTMLScriptElement.prototype, 'src', src);
          src.set.call(this, value.replace(/pdf\.js$/, 'no-such-file.js'));
        },
      });
    });
    assert.deepEqual(await messageAfter(page, CARD('Ausschreibung')),
      { text: 'Die PDF-Funktionen konnten nicht geladen werden', button: null, error: true });
    assert.deepEqual(await pdfState(page), { read: false, modules: false });

    const [download, message] = await Promise.all([page.waitForEvent('download'), messageAfter(page, CARD('Ausschreibung'))]);
    assert.equal(download.suggestedFilename(), 'Ausschreibung_bayern_open.pdf');
    assert.deepEqual(message, { text: 'PDF erzeugt ✓', button: null, error: false });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
