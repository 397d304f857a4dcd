// The stage-sheet exports from the export view's cards, in host mode (a mock
// host answering the save dialog, the write and the opening) and in browser
// mode (a download), with their messages in both languages.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, fileCommands, closeStartWizard, pauseClock, readPdf, messageAfter, shownMessage } from './harness.js';

const SINGLE = '.export-card:has(h3:text-is("Stage-Plan (1)")) button';
const BOOKLET = '.export-card:has(h3:text-is("Alle Stages")) button';

/** Closes the new-match wizard that a start without a match opens, then sets up `stages` stages. */
async function setUp(page, stages = 2) {
  await closeStartWizard(page);
  await page.evaluate((count) => {
    if (count === null) {
      state.match = null;
    } else {
      const m = newMatch({ name: 'Landesmeisterschaft 2026', stageCount: count, dateFrom: '2026-05-01' });
      m.stages.forEach((stg, i) => {
        stg.name = ['Deckung links', 'Tür & Fenster', 'Finale'][i % 3];
        stg.targets.push({ id: `t${i}`, type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion: newMotion() });
      });
      m.activeStageId = m.stages[count - 1]?.id ?? null;
      state.match = m;
    }
    goto('export');
  }, stages);
}

test('host mode: save dialog in Downloads, the write, "Öffnen", a cancelled dialog and a refused write', async () => {
  const written = new Map();
  let answer = (args) => args.options.defaultPath;
  const app = await openApp({ host: fileCommands(written, { save: (args) => answer(args) }) });
  try {
    const { page, calls } = app;
    await setUp(page, 3);
    // The message with "Öffnen" hides after 6 s of the page's time; reading
    // the PDF before clicking it may take longer than that on a busy machine.
    await pauseClock(page);

    assert.deepEqual(await messageAfter(page, SINGLE), { text: 'PDF in /home/u/Downloads gespeichert ✓', button: 'Öffnen', error: false });
    const dialog = calls.find((c) => c.cmd === 'plugin:dialog|save');
    assert.deepEqual(dialog.args.options, {
      defaultPath: '/home/u/Downloads/Stage_3_finale.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }], title: 'PDF speichern unter…',
    });
    const sheet = readPdf(written.get('/home/u/Downloads/Stage_3_finale.pdf'));
    assert.equal(sheet.pages, 1);
    assert.match(sheet.text, /MATCH: LANDESMEISTERSCHAFT 2026/);
    assert.match(sheet.text, /Finale/);
    await page.click('#toast button');
    assert.deepEqual(calls.at(-1), { cmd: 'plugin:shell|open', args: { path: '/home/u/Downloads/Stage_3_finale.pdf' } });
    // A browser download starts from a timer of the page.
    await page.clock.resume();

    assert.deepEqual(await messageAfter(page, BOOKLET), { text: 'Stage-Booklet in /home/u/Downloads gespeichert ✓', button: 'Öffnen', error: false });
    const booklet = readPdf(written.get('/home/u/Downloads/landesmeisterschaft_2026_AllStages.pdf'));
    assert.equal(booklet.pages, 3);
    assert.match(booklet.text, /Deckung links[\s\S]*Tür & Fenster[\s\S]*Finale/);

    // A file saved elsewhere is announced with the folder it went to.
    answer = () => '/home/u/Projekte/LM 2026/Stage 3.pdf';
    assert.deepEqual(await messageAfter(page, SINGLE), { text: 'PDF in /home/u/Projekte/LM 2026 gespeichert ✓', button: 'Öffnen', error: false });

    // A cancelled dialog writes, downloads and says nothing.
    answer = () => null;
    const before = calls.length;
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    for (const run of ['exportCurrentStage', 'exportAllStages']) {
      await page.evaluate(() => { document.getElementById('toast').className = 'toast'; });
      await page.evaluate((name) => window[name](), run);
      assert.deepEqual(await shownMessage(page), { text: null, button: null, error: false }, run);
    }
    assert.equal(calls.slice(before).filter((c) => c.cmd === 'plugin:dialog|save').length, 2);
    assert.equal(calls.slice(before).some((c) => c.cmd === 'save_pdf'), false);

    // A refused write still goes to a browser download, but is not called saved.
    answer = () => '/ro/plan.pdf';
    const [download, message] = await Promise.all([page.waitForEvent('download'), messageAfter(page, SINGLE)]);
    assert.equal(download.suggestedFilename(), 'Stage_3_finale.pdf');
    assert.deepEqual(message, {
      text: 'Fehler: PDF nicht gespeichert (IO error: Permission denied (os error 13)); stattdessen als Download angeboten',
      button: null,
      error: true,
    });
    assert.equal(downloads, 1);

    // The messages follow the interface language of the moment.
    answer = (args) => args.options.defaultPath;
    await page.evaluate(() => setLang('en'));
    assert.deepEqual(await messageAfter(page, SINGLE), { text: 'PDF saved to /home/u/Downloads ✓', button: 'Open', error: false });
    assert.deepEqual(await messageAfter(page, BOOKLET), { text: 'Stage booklet saved to /home/u/Downloads ✓', button: 'Open', error: false });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('browser mode: the sheet and the booklet download under their names', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await setUp(page, 2);
    for (const [button, name, pages, message] of [
      [SINGLE, 'Stage_2_t_r_fenster.pdf', 1, 'PDF erzeugt ✓'],
      [BOOKLET, 'landesmeisterschaft_2026_AllStages.pdf', 2, 'Stage-Booklet erzeugt ✓'],
    ]) {
      const [download, shown] = await Promise.all([page.waitForEvent('download'), messageAfter(page, button)]);
      assert.equal(download.suggestedFilename(), name);
      assert.equal(readPdf(readFileSync(await download.path())).pages, pages);
      assert.deepEqual(shown, { text: message, button: null, error: false });
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('no match, or a match without stages: an error message and no file', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await setUp(page, null);
    assert.deepEqual(await messageAfter(page, SINGLE), { text: 'Kein Match', button: null, error: true });
    assert.deepEqual(await messageAfter(page, BOOKLET), { text: 'Kein Match', button: null, error: true });
    await page.evaluate(() => {
      state.match = newMatch({ name: 'Leer' });
      state.match.stages = [];
      state.match.activeStageId = null;
    });
    assert.deepEqual(await messageAfter(page, BOOKLET), { text: 'Das Match hat keine Stages', button: null, error: true });
    assert.deepEqual(await messageAfter(page, SINGLE), { text: 'Das Match hat keine Stages', button: null, error: true });
    assert.equal(downloads, 0);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
