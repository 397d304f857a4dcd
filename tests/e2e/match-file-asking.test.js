// Reading a match file over an open match asks first, as "+ Neues Match"
// does: replace the open match? write it to a match file first? A no keeps
// the open match and takes nothing from the file, in browser mode (picker and
// download) and in host mode (the host's dialogs and file commands).
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, closeStartWizard, answerConfirms, fileCommands, shownMessage } from './harness.js';

const OPEN_ID = 'herbst-2026';
const OTHER = { id: 'fruehjahr-2027', name: 'Frühjahrscup 2027', level: 'level2', stages: [] };
// A copy of the open match under its own id, as an older backup of it is.
const SAME = { id: OPEN_ID, name: 'Herbstcup 2026 (Mai)', level: 'level2', stages: [] };

const REPLACE = 'Das Match "Frühjahrscup 2027" aus der Datei ersetzt das offene Match "Herbstcup 2026", das sich danach nur über eine Match-Datei wieder öffnen lässt. Match laden?';
const OVERWRITE = 'Das Match "Herbstcup 2026 (Mai)" aus der Datei ist das offene Match "Herbstcup 2026" und überschreibt es samt seiner gespeicherten Fassung, die sich danach nur über eine Match-Datei wieder öffnen lässt. Match laden?';
const BACKUP = 'Das Match "Herbstcup 2026" vorher als Match-Datei sichern?\n\nOK: erst die Match-Datei sichern, dann das Match ersetzen.\nAbbrechen: das Match ohne Match-Datei ersetzen.';
const BACKUP_PATH = '/home/u/Matches/herbst.parcora.json';

// [case, the file's match, answers to the questions, whether a match is open,
//  whether the host's save dialog is cancelled (host mode only),
//  the questions asked, whether the file's match is taken, whether the open match is written first]
const CASES = [
  ['declined', OTHER, [false], true, false, [REPLACE], false, false],
  ['agreed without writing the open match first', OTHER, [true, false], true, false, [REPLACE, BACKUP], true, false],
  ['agreed, the open match written first', OTHER, [true, true], true, false, [REPLACE, BACKUP], true, true],
  ['a file of the open match, declined', SAME, [false], true, false, [OVERWRITE], false, false],
  ['a file of the open match, agreed', SAME, [true, false], true, false, [OVERWRITE, BACKUP], true, false],
  ['writing the open match first cancelled', OTHER, [true, true], true, true, [REPLACE, BACKUP], false, false],
  ['without an open match', OTHER, [], false, false, [], true, false],
];

/** Makes "Herbstcup 2026" the open, saved match (or leaves no match open), with no copy of the file's match stored and no message. */
async function arrange(page, open) {
  await page.evaluate(async ({ id, open }) => {
    await dbDelete('matches', 'fruehjahr-2027');
    const match = newMatch({ name: 'Herbstcup 2026', stageCount: 2 });
    match.id = id;
    replaceMatch(match);
    await persistMatch();
    if (!open) replaceMatch(null);
    refreshShell();
    const shown = document.getElementById('toast');
    shown.textContent = '';
    shown.className = 'toast';
  }, { id: OPEN_ID, open });
}

// The last match's setting and the records of both matches, as stored.
const storeSnapshot = (page) => page.evaluate(async (ids) => ({
  last: (await dbGet('settings', 'lastMatchId'))?.value ?? null,
  records: await Promise.all(ids.map((id) => dbGet('matches', id))),
}), [OPEN_ID, OTHER.id]);

const snapshot = async (page) => ({ current: await page.evaluate(() => JSON.stringify(state.match)), ...(await storeSnapshot(page)) });

const shownText = (page) => page.evaluate(() => document.getElementById('toast').textContent);

// The page runs again once its question was answered: a round through its
// timers waits for the reading that asked.
const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

async function waitUntil(check) {
  for (let i = 0; i < 200 && !check(); i++) await new Promise((resolve) => setTimeout(resolve, 25));
  assert.ok(check());
}

// Each mode reads `match` from a file as the user does and gives the open
// match's file, when one was written, as text; it resolves once the reading
// has ended.
const MODES = {
  browser: {
    open: () => openApp(),
    async read(app, dir, match, { asked, expectedAsked, taken, backup }) {
      const { page } = app;
      const path = join(dir, 'read.parcora.json');
      writeFileSync(path, JSON.stringify(match, null, 2));
      const download = backup ? page.waitForEvent('download') : null;
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#view-export button:text("JSON laden")')]);
      await chooser.setFiles(path);
      if (taken) {
        await page.waitForFunction(() => document.getElementById('toast').textContent === 'Match geladen ✓');
      } else {
        await waitUntil(() => asked.length === expectedAsked);
        await settled(page);
      }
      return download && readFileSync(await (await download).path(), 'utf8');
    },
  },
  host: {
    open(files, dialogs) {
      return openApp({ host: fileCommands(files, { save: () => dialogs.save, open: () => dialogs.open }) });
    },
    async read(app, dir, match, { files, dialogs }) {
      dialogs.open = '/home/u/Downloads/read.parcora.json';
      files.set(dialogs.open, [...Buffer.from(JSON.stringify(match, null, 2))]);
      await app.page.evaluate(() => importMatchJSON());
      const backup = files.get(BACKUP_PATH);
      return backup ? Buffer.from(backup).toString('utf8') : null;
    },
  },
};

for (const [mode, { open, read }] of Object.entries(MODES)) {
  test(`${mode} mode: a match file read over an open match asks first; a no takes nothing`, async () => {
    const files = new Map();
    const dialogs = {};
    const app = await open(files, dialogs);
    const dir = mkdtempSync(join(tmpdir(), 'parcora-asking-'));
    try {
      const { page, errors } = app;
      const downloads = [];
      page.on('download', (d) => downloads.push(d.suggestedFilename()));
      const answers = [];
      const asked = answerConfirms(page, answers);
      await closeStartWizard(page);
      await page.click('.nav-item[data-view="export"]');

      for (const [name, match, answer, openMatch, cancelled, questions, taken, backup] of CASES) {
        if (cancelled && mode === 'browser') continue; // a download cannot be cancelled
        await arrange(page, openMatch);
        const before = await snapshot(page);
        files.clear();
        dialogs.save = cancelled ? null : BACKUP_PATH;
        downloads.length = 0;
        asked.length = 0;
        answers.push(...answer);
        const written = await read(app, dir, match, { files, dialogs, asked, expectedAsked: questions.length, taken, backup });

        assert.deepEqual(asked, questions, name);
        if (backup) {
          const file = JSON.parse(written);
          assert.deepEqual([file.id, file.name], [OPEN_ID, 'Herbstcup 2026'], `${name}: the open match is written before it goes`);
        } else {
          assert.equal(written, null, `${name}: no file written`);
          assert.deepEqual(downloads, [], `${name}: nothing downloaded`);
        }
        const after = await snapshot(page);
        if (taken) {
          assert.deepEqual(await page.evaluate(() => [state.match.id, state.match.name]), [match.id, match.name], name);
          assert.equal(after.last, match.id, name);
          assert.equal(await shownText(page), 'Match geladen ✓', name);
          if (match.id !== OPEN_ID) assert.deepEqual(after.records[0], before.records[0], `${name}: the replaced match stays stored`);
        } else {
          assert.deepEqual(after, before, `${name}: the open match and the store are as they were`);
          assert.equal(await page.evaluate(() => state.view), 'export', name);
        }
        await page.click('.nav-item[data-view="export"]');
      }
      assert.deepEqual(errors, []);
    } finally {
      await app.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
}

test('host mode: "+ Neues Match" whose match file is cancelled keeps the wizard closed', async () => {
  const files = new Map();
  const app = await openApp({ host: fileCommands(files, { save: () => null }) });
  try {
    const { page, errors } = app;
    const asked = answerConfirms(page, [true, true]);
    await closeStartWizard(page);
    await arrange(page, true);
    await page.click('#btn-new-match');
    await waitUntil(() => asked.length === 2);
    await settled(page);
    assert.deepEqual(asked.at(-1), BACKUP);
    assert.equal(await page.$eval('#modal-new-match', (el) => el.classList.contains('open')), false);
    assert.equal(await page.evaluate(() => state.match.id), OPEN_ID);
    assert.equal(files.size, 0);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

// A match file that was asked for before the open match goes, and could not
// be written, keeps the open match, whatever was to replace it. Each mode:
// how the write fails (the host refuses the path; a browser cannot turn a
// BigInt into JSON) and the message that says so.
const FAILED_BACKUPS = {
  browser: {
    open: () => openApp(),
    spoil: (page) => page.evaluate(() => {
      state.match.participants = 80n;
    }),
    message: 'Fehler: Match-Datei nicht gespeichert (das Match enthält einen Wert, den JSON nicht fassen kann: Do not know how to serialize a BigInt). Das offene Match bleibt offen',
  },
  host: {
    open: (files) => openApp({ host: fileCommands(files, { save: () => '/ro/herbst.parcora.json', open: () => '/home/u/Downloads/read.parcora.json' }) }),
    spoil: () => {},
    message: 'Fehler: Match-Datei nicht gespeichert (IO error: Permission denied (os error 13)); stattdessen als Download angeboten. Das offene Match bleibt offen',
  },
};

for (const [mode, { open, spoil, message }] of Object.entries(FAILED_BACKUPS)) {
  test(`${mode} mode: a match file asked for first that cannot be written keeps the open match`, async () => {
    const files = new Map();
    const app = await open(files);
    const dir = mkdtempSync(join(tmpdir(), 'parcora-asking-'));
    try {
      const { page, errors } = app;
      const answers = [];
      const asked = answerConfirms(page, answers);
      await closeStartWizard(page);
      const path = join(dir, 'read.parcora.json');
      writeFileSync(path, JSON.stringify(OTHER, null, 2));
      files.set('/home/u/Downloads/read.parcora.json', [...Buffer.from(JSON.stringify(OTHER, null, 2))]);
      const replacements = [
        ['"+ Neues Match"', () => page.click('#btn-new-match')],
        ['reading a match file', async () => {
          await page.click('.nav-item[data-view="export"]');
          if (mode === 'host') return page.evaluate(() => importMatchJSON());
          const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#view-export button:text("JSON laden")')]);
          return chooser.setFiles(path);
        }],
      ];
      for (const [name, replace] of replacements) {
        await arrange(page, true);
        const before = await storeSnapshot(page);
        await spoil(page);
        asked.length = 0;
        answers.push(true, true);
        await replace();
        await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
        await settled(page);
        assert.deepEqual([asked.length, asked[1]], [2, BACKUP], name);
        assert.deepEqual(await shownMessage(page), { text: message, button: null, error: true }, name);
        assert.equal(await page.$eval('#modal-new-match', (el) => el.classList.contains('open')), false, `${name}: no wizard`);
        assert.equal(await page.evaluate(() => state.match.id), OPEN_ID, `${name}: the open match stays`);
        assert.deepEqual(await storeSnapshot(page), before, `${name}: the store is as it was`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await app.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
