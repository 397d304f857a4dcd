// The sanction request with the shipped placeholder data of a new match: the
// send stops before anything is written and names the fields to fill, the
// forms mark them, the preview still writes the documents, and once the
// sanction form holds real data the mail goes out to the office filled in there.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, fileCommands, closeStartWizard, messageAfter, shownMessage } from './harness.js';

const PREVIEW = '#view-permivo button:text-is("Nur PDFs erzeugen")';
const SEND = '#view-permivo button:text-is("PDFs + Mail öffnen")';
const FOLDER = '/home/u/Sanktion';
const OFFICE = 'sanktion@landesverband.example';
const BANK = 'BDS e.V. · Sparkasse · IBAN DE12 3456 7890 1234 5678 90';
const ALL_THREE = 'Noch Platzhalter – bitte ausfüllen: „An (Sanktionierungsstelle)“, „Sanktionierungsstelle (E-Mail)“ (Sanktionierung), '
  + '„BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)“ (Sanktionierung)';

const marked = (page, view) => page.evaluate((id) => [...document.querySelectorAll(`#${id} .form-field.to-fill`)]
  .map((f) => f.querySelector('label').textContent), view);

test('placeholder data stops the send, names the fields and marks them; the preview goes on; filled in, the mail goes out', async () => {
  const files = new Map();
  const mails = [];
  const fileHost = fileCommands(files, { open: () => FOLDER });
  const host = (cmd, args) => {
    if (cmd !== 'open_mail_with_attachments') return fileHost(cmd, args);
    mails.push(args);
    return null;
  };
  const app = await openApp({ host });
  try {
    const { page, calls } = app;
    await closeStartWizard(page);
    await page.evaluate(() => {
      const m = newMatch({ name: 'Landesmeisterschaft 2026', stageCount: 1, dateFrom: '2026-05-02' });
      m.stages[0].targets.push({ id: 't1', type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion: newMotion() });
      state.match = m;
      goto('permivo');
    });
    assert.deepEqual(await marked(page, 'view-permivo'), ['An (Sanktionierungsstelle)']);

    // The send stops before the folder dialog: nothing written, no mail.
    assert.deepEqual(await messageAfter(page, SEND), { text: ALL_THREE, button: 'Zum Formular', error: true });
    assert.equal(calls.filter((c) => c.cmd === 'plugin:dialog|open' || c.cmd === 'save_pdf').length, 0);
    assert.deepEqual(mails, []);

    // The preview writes the documents and names the same fields.
    assert.deepEqual(await messageAfter(page, PREVIEW), { text: `3 PDFs gespeichert ✓ · ${ALL_THREE}`, button: 'Ordner öffnen', error: false });
    assert.equal(files.size, 3);

    // The message's button leads to the sanction form, where both fields are marked.
    await messageAfter(page, SEND);
    await page.click('#toast button');
    await page.waitForFunction(() => state.view === 'sanktionierung');
    assert.deepEqual(await marked(page, 'form-sanktionierung'), [
      'Sanktionierungsstelle (E-Mail)', 'BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)',
    ]);
    await page.fill('#form-sanktionierung [data-bind="sanction.bankBDS"]', BANK);
    await page.press('#form-sanktionierung [data-bind="sanction.bankBDS"]', 'Tab');
    assert.deepEqual(await marked(page, 'form-sanktionierung'), ['Sanktionierungsstelle (E-Mail)'], 'the filled field loses its mark');

    // Only the office is left; then, filled in, it becomes the recipient and the mail goes out.
    await page.evaluate(() => goto('permivo'));
    assert.deepEqual(await messageAfter(page, SEND), {
      text: 'Noch Platzhalter – bitte ausfüllen: „An (Sanktionierungsstelle)“, „Sanktionierungsstelle (E-Mail)“ (Sanktionierung)',
      button: 'Zum Formular', error: true,
    });
    await page.evaluate(() => goto('sanktionierung'));
    await page.fill('#form-sanktionierung [data-bind="sanction.office"]', OFFICE);
    await page.press('#form-sanktionierung [data-bind="sanction.office"]', 'Tab');
    assert.deepEqual(await marked(page, 'form-sanktionierung'), []);
    await page.evaluate(() => goto('permivo'));
    assert.equal(await page.inputValue('#qv-to'), OFFICE);
    assert.deepEqual(await marked(page, 'view-permivo'), []);
    assert.deepEqual(await messageAfter(page, SEND), { text: 'Mail-Client geöffnet · PDFs angehängt ✓', button: null, error: false });
    assert.equal(mails.length, 1);
    assert.equal(mails[0].to, OFFICE);

    // In English the message says the same, naming the German form fields.
    await page.evaluate(() => setLang('en'));
    await page.fill('#qv-to', 'sanktionierung@bds-ipsc.example');
    await page.evaluate(() => permivoSend());
    assert.deepEqual(await shownMessage(page), {
      text: 'Still a placeholder – please fill in: „An (Sanktionierungsstelle)“', button: null, error: true,
    });
    assert.equal(mails.length, 1);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
