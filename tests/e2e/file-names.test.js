// A match or stage name of a million characters gives file names that every
// system takes: the downloads arrive, cut, and only then is a file called
// written; the host's save dialog proposes the cut name too.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, closeStartWizard, answerConfirms, fileCommands, messageAfter } from './harness.js';

const NAME = 'Landesmeisterschaft '.repeat(50_000);
const SLUG = 'landesmeisterschaft_'.repeat(5);
const card = (title) => `.export-card:has(h3:text-is("${title}")) button`;

// Each row: the button, the file name, and how the message begins.
const EXPORTS = [
  [card('Match als JSON'), `${SLUG}.parcora.json`, 'JSON exportiert ✓'],
  [card('Ausschreibung'), `Ausschreibung_${SLUG}.pdf`, 'PDF erzeugt ✓'],
  [card('Sanktionierung'), `Sanktionierungsantrag_${SLUG}.pdf`, 'PDF erzeugt ✓'],
  [card('Stage-Plan (1)'), `Stage_1_${SLUG}.pdf`, 'PDF erzeugt ✓'],
  [card('Alle Stages'), `${SLUG}_AllStages.pdf`, 'Stage-Booklet erzeugt ✓'],
];

async function longNamedMatch(page) {
  await closeStartWizard(page);
  await page.evaluate(async (name) => {
    const m = newMatch({ name, stageCount: 1 });
    m.stages[0].name = name;
    replaceMatch(m);
    await persistMatch();
    refreshShell();
    goto('export');
  }, NAME);
}

test('browser mode: every file of a match named with a million characters downloads under a cut name', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await longNamedMatch(page);
    for (const [button, fileName, message] of EXPORTS) {
      const [download, shown] = await Promise.all([page.waitForEvent('download', { timeout: 20_000 }), messageAfter(page, button)]);
      assert.equal(download.suggestedFilename(), fileName);
      assert.ok(shown.text.startsWith(message), shown.text);
      assert.equal(shown.error, false);
      if (fileName.endsWith('.json')) assert.equal(JSON.parse(readFileSync(await download.path(), 'utf8')).name, NAME);
    }

    // The match file asked for before "+ Neues Match" arrives too, and the wizard opens.
    answerConfirms(page, [true, true]);
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20_000 }), page.click('#btn-new-match')]);
    assert.equal(download.suggestedFilename(), `${SLUG}.parcora.json`);
    await page.waitForSelector('#modal-new-match.open');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('host mode: the save dialog proposes the cut name', async () => {
  const written = new Map();
  const app = await openApp({ host: fileCommands(written, { save: (args) => args.options.defaultPath }) });
  try {
    const { page, calls } = app;
    await longNamedMatch(page);
    for (const [button, fileName] of EXPORTS) {
      await messageAfter(page, button);
      assert.equal(calls.filter((c) => c.cmd === 'plugin:dialog|save').at(-1).args.options.defaultPath, `/home/u/Downloads/${fileName}`);
      assert.ok(written.has(`/home/u/Downloads/${fileName}`), fileName);
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
