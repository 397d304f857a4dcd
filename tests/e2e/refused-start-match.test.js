// A stored last match that the reader refuses (here a carrier turned by the
// text "45", as earlier builds took it from a file) is not dropped without a
// word: the start names it and the cause, keeps its record, and offers it as a
// match file exactly as it is stored; repaired, it reads back through "Match
// laden". In browser mode (download, picker) and in host mode (the host's
// dialogs and file commands).
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, answerConfirms, fileCommands } from './harness.js';

const RECORD = JSON.parse(readFileSync(join(ROOT, 'tests', 'fixtures', 'store', 'carrier-rotation-as-text.json'), 'utf8'));
const QUESTION = 'Das gespeicherte Match "Herbstcup 2025" lässt sich nicht öffnen: Stage 1, carriers 1: "rotation" muss eine Zahl sein. '
  + 'Es bleibt unverändert gespeichert. Jetzt als Match-Datei sichern, um es zu reparieren und über "Match laden" wieder einzulesen? '
  + '(Diese Frage kommt bei jedem Start, bis ein anderes Match angelegt oder geladen wird.)';
const SAVE_PATH = '/home/u/Matches/herbstcup_2025.parcora.json';

const storedRecord = (page) => page.evaluate((id) => dbGet('matches', id), RECORD.id);

// Each mode: how the record's file, offered at start, is caught (`catchFile`
// before the start; `caught(expected)` after it gives its text or null), and
// how a file is read through "Match laden".
const MODES = {
  browser: {
    open: () => openApp(),
    // The page has begun its download by the time the start ends, but the
    // browser tells of it later, the later the larger the file and the busier
    // the machine: an expected file is waited for.
    catchFile(app) {
      const downloads = [];
      let first;
      const begun = new Promise((resolve) => { first = resolve; });
      app.context.once('page', (page) => page.on('download', (d) => {
        downloads.push(d);
        first();
      }));
      return async (expected) => {
        if (expected) await begun;
        return downloads.length ? readFileSync(await downloads[0].path(), 'utf8') : null;
      };
    },
    async readFile(page, text, dir) {
      const path = join(dir, 'repariert.parcora.json');
      writeFileSync(path, text);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#view-export button:text("JSON laden")')]);
      await chooser.setFiles(path);
    },
  },
  host: {
    files: new Map(),
    open() {
      return openApp({ host: fileCommands(this.files, { save: () => SAVE_PATH, open: () => '/home/u/Matches/repariert.parcora.json' }) });
    },
    catchFile() {
      this.files.clear();
      return async () => {
        const bytes = this.files.get(SAVE_PATH);
        return bytes ? Buffer.from(bytes).toString('utf8') : null;
      };
    },
    async readFile(page, text) {
      this.files.set('/home/u/Matches/repariert.parcora.json', [...Buffer.from(text)]);
      await page.evaluate(() => importMatchJSON());
    },
  },
};

for (const [mode, steps] of Object.entries(MODES)) {
  test(`${mode} mode: a stored match the reader refuses is named at start, kept, and written to a file as it is stored`, async () => {
    const app = await steps.open();
    const dir = mkdtempSync(join(tmpdir(), 'parcora-refused-'));
    let current = app;
    try {
      await closeStartWizard(app.page);
      await app.page.evaluate(async (record) => {
        await dbPut('matches', record);
        await dbPut('settings', { key: 'lastMatchId', value: record.id });
      }, RECORD);
      const answers = [];
      const asked = answerConfirms(app.context, answers);

      // Declined: named with its cause; nothing written, the wizard opens, the record stays.
      answers.push(false);
      let caught = steps.catchFile(app);
      current = await current.reopen();
      assert.deepEqual(asked, [QUESTION]);
      assert.equal(await caught(false), null);
      await current.page.waitForSelector('#modal-new-match.open');
      assert.equal(await current.page.evaluate(() => state.match), null);
      assert.deepEqual(await storedRecord(current.page), RECORD);

      // Agreed, at the next start: the file holds the record as it is stored.
      asked.length = 0;
      answers.push(true);
      caught = steps.catchFile(app);
      current = await current.reopen();
      assert.deepEqual(asked, [QUESTION]);
      const text = await caught(true);
      assert.equal(text, JSON.stringify(RECORD, null, 2));
      assert.deepEqual(await storedRecord(current.page), RECORD);
      await current.page.waitForSelector('#modal-new-match.open');

      // Repaired, it reads back through "Match laden" (no match is open: no
      // question) and opens at the next start.
      const repaired = JSON.parse(text);
      repaired.stages[0].carriers[0].rotation = 45;
      await closeStartWizard(current.page);
      await current.page.click('.nav-item[data-view="export"]');
      await steps.readFile(current.page, JSON.stringify(repaired, null, 2), dir);
      await current.page.waitForFunction(() => document.getElementById('toast').textContent === 'Match geladen ✓');
      assert.deepEqual(asked, [QUESTION]);
      current = await current.reopen();
      assert.deepEqual(asked, [QUESTION], 'a match that opens is not asked about');
      assert.deepEqual(await current.page.evaluate(() => [state.match.name, state.match.stages[0].carriers[0].rotation]), ['Herbstcup 2025', 45]);
      assert.deepEqual(current.errors, []);
    } finally {
      await app.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
}

// A record the object store takes but the start cannot copy: lists nested this
// deep inside a target go into the store (up to some 3,600 in Chromium) but
// not through a copy of the record read back (some 2,000).
const DEEP = 3000;
function deepRecord(record, depth) {
  const deep = structuredClone(record);
  deep.stages[0].carriers[0].rotation = 45;
  let nested = [];
  for (let i = 0; i < depth; i++) nested = [nested];
  deep.stages[0].targets = [{ id: 't1', type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, extra: nested }];
  return deep;
}
const NOT_JSON = 'Fehler: Match-Datei nicht gespeichert (das Match enthält einen Wert, den JSON nicht fassen kann: ';
const MISSING = 'Das zuletzt gespeicherte Match lässt sich nicht öffnen: Die Einstellung "lastMatchId" nennt die Match-Id "no-such-match", '
  + 'unter der kein Match gespeichert ist. Im Speicher wird nichts geändert.';

// Each row: the damage, made in the page before a restart (the last match's
// record, or the setting naming it); whether it runs in host mode too (the
// deep record's file is the same there, and large); the start's question or
// message; and what answering yes gives: the file's text, or the box that
// says why there is none, answered before the wizard opens.
const START_CASES = [
  ['a record nested deeper than the start can copy', false,
    ({ record, depth, build }) => new Promise((resolve, reject) => {
      // The page's own put copies the record first, and a copy does not nest
      // that deep; the store's put, from a fresh turn, takes it.
      setTimeout(async () => {
        const deep = new Function(`return ${build}`)()(record, depth);
        const tx = (await openDB()).transaction(['matches', 'settings'], 'readwrite');
        tx.objectStore('matches').put(deep);
        tx.objectStore('settings').put({ key: 'lastMatchId', value: deep.id });
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
    }),
    /^Das gespeicherte Match "Herbstcup 2025" lässt sich nicht öffnen: .*Maximum call stack size exceeded\. Es bleibt unverändert gespeichert\./,
    { file: JSON.stringify(deepRecord(RECORD, DEEP), null, 2) }],
  ['a refused record holding a BigInt', true,
    async ({ record }) => {
      record.participants = 80n;
      await dbPut('matches', record);
      await dbPut('settings', { key: 'lastMatchId', value: record.id });
    },
    /^Das gespeicherte Match "Herbstcup 2025" lässt sich nicht öffnen: Match: "participants" muss eine Zahl sein\. /,
    { told: `${NOT_JSON}Do not know how to serialize a BigInt)` }],
  ['a refused record holding a cycle', true,
    async ({ record }) => {
      record.stages[0].carriers[0].stage = record.stages[0];
      await dbPut('matches', record);
      await dbPut('settings', { key: 'lastMatchId', value: record.id });
    },
    /^Das gespeicherte Match "Herbstcup 2025" lässt sich nicht öffnen: Stage 1, carriers 1: "rotation" muss eine Zahl sein\. /,
    { told: `${NOT_JSON}Converting circular structure to JSON)` }],
  ['a damaged setting of the last match', true,
    async ({ record }) => {
      await dbPut('matches', record);
      await dbPut('settings', { key: 'lastMatchId', value: { id: record.id } });
    },
    /^Das zuletzt gespeicherte Match lässt sich nicht öffnen: Die Einstellung "lastMatchId" nennt keine Match-Id\. Im Speicher wird nichts geändert\.$/,
    {}],
  ['a setting naming a match the store does not hold', true,
    async ({ record }) => {
      await dbPut('matches', record);
      await dbPut('settings', { key: 'lastMatchId', value: 'no-such-match' });
    },
    MISSING, {}],
  // The start asks for the hinted match beside the setting: it is not there either.
  ['a setting and the hint naming a match the store does not hold', true,
    async ({ record }) => {
      localStorage.setItem('parcora_last_match', 'no-such-match');
      await dbPut('matches', record);
      await dbPut('settings', { key: 'lastMatchId', value: 'no-such-match' });
    },
    MISSING, {}],
];

// The object store as the page reads it: every match and setting.
const storeContent = (page) => page.evaluate(async () => ({ matches: await dbAll('matches'), settings: await dbAll('settings') }));

// Notes "wizard" in `seen`, beside the texts of the boxes answered there, once
// the wizard opens in a page of the context opened from now on: a box shown
// before it is in the list before it. Gives `opened`, which resolves once it
// is noted.
async function noteWizard(context, seen) {
  let noted;
  const opened = new Promise((resolve) => { noted = resolve; });
  await context.exposeBinding('__parcoraWizardOpened', () => {
    seen.push('wizard');
    noted();
  });
  await context.addInitScript(() => {
    let noted = false;
    new MutationObserver(() => {
      if (noted || !document.getElementById('modal-new-match')?.classList.contains('open')) return;
      noted = true;
      window.__parcoraWizardOpened();
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
  });
  return { opened };
}

for (const [mode, steps] of Object.entries(MODES)) {
  for (const [name, inHost, damage, question, yes] of START_CASES) {
    if (mode === 'host' && !inHost) continue;
    test(`${mode} mode: ${name} is named at start; the start goes on and changes nothing`, async () => {
      const app = await steps.open();
      try {
        const asked = answerConfirms(app.context, [true]);
        const wizard = await noteWizard(app.context, asked);
        await closeStartWizard(app.page);
        const made = { record: structuredClone(RECORD), depth: DEEP, build: deepRecord.toString() };
        await app.page.evaluate(damage, made);
        // The deep record is too deep for the test's channel: the page compares it.
        const before = yes.file ? null : await storeContent(app.page);
        const caught = steps.catchFile(app);
        const current = await app.reopen();
        await wizard.opened;
        const [first, ...then] = asked;
        if (typeof question === 'string') assert.equal(first, question);
        else assert.match(first, question);
        assert.deepEqual(then, [...(yes.told ? [yes.told] : []), 'wizard'], 'why no file was written is shown in a box, answered before the wizard opens');
        assert.equal(await caught(Boolean(yes.file)), yes.file ?? null, 'the file');
        if (!yes.file) assert.equal(await current.page.evaluate(() => document.getElementById('toast').textContent), '', 'no passing message');
        assert.equal(await current.page.evaluate(() => state.match), null);
        if (before) {
          assert.deepEqual(await storeContent(current.page), before, 'the store is as it was');
        } else {
          assert.equal(await current.page.evaluate(async ({ record, depth, build }) => {
            const stored = await dbGet('matches', record.id);
            const made = new Function(`return ${build}`)()(record, depth);
            return JSON.stringify(stored) === JSON.stringify(made) && (await dbGet('settings', 'lastMatchId')).value === record.id;
          }, made), true, 'the store is as it was');
        }
        assert.deepEqual(current.errors, []);
      } finally {
        await app.close();
      }
    });
  }
}
