// The match file end to end, in browser mode (download and file picker) and in
// host mode (a mock host answering the dialogs and file commands): written and
// read back byte for byte, and damaged files that leave the current match as
// it was.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, pauseClock, answerConfirms } from './harness.js';

const FIXTURES = join(ROOT, 'tests', 'fixtures', 'match-files');
const FILTERS = [{ name: 'Parcora Match', extensions: ['json'] }];

/** Makes a match with a little of everything the current, stored match. */
async function setUpMatch(page, name = 'Bayern Open 2026') {
  await page.evaluate(async (matchName) => {
    const m = newMatch({ name: matchName, stageCount: 2, discipline: 'handgun', city: 'München' });
    m.officials.md = 'Jürgen "JJ" <Müller>';
    m.divisions = ['Open', 'Standard'];
    m.schedule.slots.push({ day: 'Pre-Match', time: '08:00', label: 'Aufbau & Check' });
    m.stages[1].targets.push({ id: 't1', type: 'IT', x: 3.5, y: 4, rotation: 15, topHeightM: 1.4, motion: newMotion() });
    m.stages[1].walls.push({ id: 'w1', points: [{ x: 0, y: 0 }, { x: 2.25, y: 0 }] });
    m.activeStageId = m.stages[1].id;
    state.match = m;
    await persistMatch();
    renderHeader();
  }, name);
}

const matchText = (page) => page.evaluate(() => JSON.stringify(state.match, null, 2));
const withoutUpdatedAt = (text) => text.replace(/\n {2}"updatedAt": "[^"]*"/, '');
const stored = (page) => page.evaluate(async () => {
  const last = await dbGet('settings', 'lastMatchId');
  return { last: last?.value ?? null, match: last ? await dbGet('matches', last.value) : null };
});

/** Clears the message so that a test can see whether a new one came. */
const clearToast = (page) => page.evaluate(() => {
  const t = document.getElementById('toast');
  t.textContent = '';
  t.className = 'toast';
});
const waitToast = async (page) => {
  await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
  return page.evaluate(() => {
    const t = document.getElementById('toast');
    return { text: t.querySelector('span')?.textContent ?? t.textContent, button: t.querySelector('button')?.textContent ?? null,
      error: t.classList.contains('error') };
  });
};

async function pickInBrowser(page, trigger, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), trigger()]);
  await chooser.setFiles(file);
}

const exportButton = (page) => page.click('#view-export button:text("JSON speichern")');
const importButton = (page) => page.click('#view-export button:text("JSON laden")');

// Files that must never replace, damage or half-replace the current match.
const DAMAGED = [
  ['truncated.parcora.json', /^Fehler: .*JSON/],
  ['library.json', /^Fehler: Die Datei enthält kein Match/],
  ['bank-as-text.parcora.json', /^Fehler: Match: "bank" muss ein Datensatz sein$/],
  ['target-without-position.parcora.json', /^Fehler: Stage 1, targets 1: "x" und "y" müssen Zahlen sein$/],
  ['wall-with-one-point.parcora.json', /^Fehler: Stage 1, walls 1: "points"/],
  ['latin1.parcora.json', /^Fehler: Die Datei ist kein UTF-8-Text$/],
  // Loads, but the object store cannot copy a value nested 10,000 levels deep.
  ['deep-briefing.parcora.json', /^Fehler: Das Match lässt sich nicht speichern \(.+\)$/],
];

test('browser mode: a match is downloaded and read back byte for byte; damaged files change nothing', async () => {
  const app = await openApp();
  const dir = mkdtempSync(join(tmpdir(), 'parcora-match-'));
  try {
    const { page, errors } = app;
    // Reading over the open match is agreed to, without writing it first.
    const answers = [];
    const asked = answerConfirms(page, answers);
    await closeStartWizard(page);

    await page.evaluate(() => exportMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Kein Match', button: null, error: true });

    await setUpMatch(page);
    await page.click('.nav-item[data-view="export"]');
    const [download] = await Promise.all([page.waitForEvent('download'), exportButton(page)]);
    assert.equal(download.suggestedFilename(), 'bayern_open_2026.parcora.json');
    const file = join(dir, 'bayern_open_2026.parcora.json');
    await download.saveAs(file);
    assert.deepEqual(await waitToast(page), { text: 'JSON exportiert ✓', button: null, error: false });
    const written = readFileSync(file);
    const original = await matchText(page);
    assert.ok(written.equals(Buffer.from(original, 'utf8')), 'the file is the match as held in memory, UTF-8, no BOM');
    assert.ok(written.toString('utf8').includes('"md": "Jürgen \\"JJ\\" <Müller>"'));

    // Another match becomes current; reading the file brings the first back.
    await setUpMatch(page, 'Anderes Match');
    const id = await page.evaluate(() => state.match.id);
    await clearToast(page);
    answers.push(true, false);
    await pickInBrowser(page, () => importButton(page), file);
    assert.deepEqual(await waitToast(page), { text: 'Match geladen ✓', button: null, error: false });
    assert.equal(await page.evaluate(() => state.view), 'dashboard');
    assert.equal(await page.textContent('#match-name'), 'Bayern Open 2026');
    assert.equal(withoutUpdatedAt(await matchText(page)), withoutUpdatedAt(original));
    await page.waitForFunction(async () => (await dbGet('settings', 'lastMatchId'))?.value === state.match.id);
    const kept = await stored(page);
    assert.equal(withoutUpdatedAt(JSON.stringify(kept.match, null, 2)), withoutUpdatedAt(original));
    assert.ok(await page.evaluate((other) => dbGet('matches', other), id), 'the other match stays in the store');

    await page.click('.nav-item[data-view="export"]');
    const [again] = await Promise.all([page.waitForEvent('download'), exportButton(page)]);
    await again.saveAs(join(dir, 'again.json'));
    assert.equal(withoutUpdatedAt(readFileSync(join(dir, 'again.json'), 'utf8')), withoutUpdatedAt(original));

    for (const [name, expected] of DAMAGED) {
      const before = { text: await matchText(page), stored: await stored(page) };
      await clearToast(page);
      await pickInBrowser(page, () => importButton(page), join(FIXTURES, name));
      const message = await waitToast(page);
      assert.match(message.text, expected, name);
      assert.equal(message.error, true);
      assert.equal(await matchText(page), before.text, `${name} left the current match`);
      assert.deepEqual(await stored(page), before.stored, `${name} left the store`);
      assert.equal(await page.evaluate(() => state.view), 'export');
    }
    assert.equal(asked.length, 2, 'a refused file shows its error without a question');

    answers.push(true, false);
    await pickInBrowser(page, () => importButton(page), join(FIXTURES, 'with-bom.parcora.json'));
    await page.waitForFunction(() => document.getElementById('match-name').textContent === 'München Cup');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('lists far longer than a match needs are refused with their limit; the longest accepted ones show', async () => {
  const app = await openApp();
  const dir = mkdtempSync(join(tmpdir(), 'parcora-match-'));
  try {
    const { page, errors } = app;
    const answers = [];
    answerConfirms(page, answers);
    await closeStartWizard(page);
    await setUpMatch(page);
    await page.click('.nav-item[data-view="export"]');
    const slots = (n) => Array.from({ length: n }, (_, i) => ({ day: '', time: '09:00', label: `Squad ${i + 1}` }));
    const accounts = (n) => Array.from({ length: n }, () => ({ type: 'paypal', email: 'kasse@example.org', note: '' }));
    const file = (name, more) => {
      const path = join(dir, name);
      writeFileSync(path, JSON.stringify({ id: 'long1', name: 'Lang', level: 'level2', stages: [], ...more }));
      return path;
    };

    const refused = [
      [file('30000-slots.json', { schedule: { slots: slots(30000) } }), 'Fehler: Ablauf: 30000 Einträge – höchstens 100 möglich'],
      [file('21-accounts.json', { extraAccounts: accounts(21) }), 'Fehler: Weitere Konten: 21 Einträge – höchstens 20 möglich'],
    ];
    for (const [path, message] of refused) {
      const before = { text: await matchText(page), stored: await stored(page) };
      await clearToast(page);
      await pickInBrowser(page, () => importButton(page), path);
      assert.deepEqual(await waitToast(page), { text: message, button: null, error: true });
      assert.equal(await matchText(page), before.text);
      assert.deepEqual(await stored(page), before.stored);
    }

    answers.push(true, false);
    await pickInBrowser(page, () => importButton(page), file('longest.json', { schedule: { slots: slots(100) }, extraAccounts: accounts(20) }));
    await page.waitForFunction(() => document.getElementById('match-name').textContent === 'Lang');
    await page.click('.nav-item[data-view="ausschreibung"]');
    assert.equal(await page.locator('#schedule-tbody tr').count(), 100);
    assert.equal(await page.locator('#extra-accounts-list .account-card').count(), 20);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a club logo that is no PNG or JPEG data address is dropped when the file is read, and nothing is fetched', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    const requested = [];
    page.on('request', (r) => { if (!r.url().startsWith('file:') && !r.url().startsWith('data:')) requested.push(r.url()); });
    await closeStartWizard(page);
    await page.click('.nav-item[data-view="export"]');
    await pickInBrowser(page, () => importButton(page), join(FIXTURES, 'logo-web-address.parcora.json'));
    await page.waitForFunction(() => document.getElementById('match-name').textContent === 'Logo von außen');
    assert.equal(await page.evaluate(() => state.match.clubLogoDataUrl), null);
    await page.click('.nav-item[data-view="general"]');
    assert.equal(await page.locator('#form-general .club-logo img').count(), 0);
    assert.equal(await page.locator('#form-general .club-logo .logo-empty').count(), 1);
    assert.deepEqual(requested, []);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

/** A mock host with a disk of written files; `answers` steers the dialogs and failures. */
function mockHost() {
  const disk = new Map();
  const answers = {};
  const host = (cmd, args) => {
    switch (cmd) {
      case 'downloads_dir':
        if (answers.noDownloads) throw 'App data directory not found';
        return '/home/anna/Downloads';
      case 'plugin:dialog|save':
        return answers.savePath ?? null;
      case 'save_pdf':
        if (answers.writeFails) throw 'IO error: Permission denied (os error 13)';
        disk.set(args.path, Buffer.from(args.bytes));
        return args.path;
      case 'plugin:dialog|open':
        if (answers.openFails) throw 'invalid args `options` for command `open`: test';
        return answers.openPath ?? null;
      case 'read_file_bytes':
        if (!disk.has(args.path)) throw 'IO error: No such file or directory (os error 2)';
        return [...disk.get(args.path)];
      case 'plugin:shell|open':
        return null;
      default:
        throw `Command ${cmd} not found`;
    }
  };
  return { disk, answers, host };
}

test('host mode: saved through the dialog and save_pdf, read back through read_file_bytes, failures fall back', async () => {
  const mock = mockHost();
  const app = await openApp({ host: mock.host });
  try {
    const { page, errors, calls } = app;
    const answers = [];
    const asked = answerConfirms(page, answers);
    const downloads = [];
    const choosers = [];
    page.on('download', (d) => downloads.push(d.suggestedFilename()));
    page.on('filechooser', (c) => choosers.push(c));
    const callsOf = (cmd) => calls.filter((c) => c.cmd === cmd);
    await closeStartWizard(page);
    // "Ordner öffnen" stays until clicked, however slow the checks before the click.
    await pauseClock(page);
    await setUpMatch(page);
    const original = await matchText(page);

    // Written where the user chose; "Ordner öffnen" opens that folder.
    mock.answers.savePath = '/home/anna/Matches/bayern.parcora.json';
    await page.evaluate(() => exportMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Match exportiert ✓', button: 'Ordner öffnen', error: false });
    assert.deepEqual(callsOf('plugin:dialog|save').at(-1).args, { options: {
      defaultPath: '/home/anna/Downloads/bayern_open_2026.parcora.json', filters: FILTERS, title: 'Match speichern unter…' } });
    assert.ok(mock.disk.get('/home/anna/Matches/bayern.parcora.json').equals(Buffer.from(original, 'utf8')));
    await page.click('#toast button');
    await page.waitForFunction(() => !document.getElementById('toast').classList.contains('show'));
    assert.deepEqual(callsOf('plugin:shell|open').map((c) => c.args), [{ path: '/home/anna/Matches' }]);

    // A cancelled save dialog ends silently: nothing written, downloaded or shown.
    mock.answers.savePath = null;
    await clearToast(page);
    const writes = callsOf('save_pdf').length;
    await page.evaluate(() => exportMatchJSON()); // resolves once the export has ended
    assert.equal(callsOf('save_pdf').length, writes);
    assert.equal(await page.textContent('#toast'), '');
    assert.deepEqual(downloads, []);

    // Without a Downloads folder the bare name is proposed, and "Ordner öffnen" opens the folder written to.
    Object.assign(mock.answers, { noDownloads: true, savePath: '/home/anna/Elsewhere/cup.parcora.json' });
    await page.evaluate(() => exportMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Match exportiert ✓', button: 'Ordner öffnen', error: false });
    assert.equal(callsOf('plugin:dialog|save').at(-1).args.options.defaultPath, 'bayern_open_2026.parcora.json');
    await page.click('#toast button');
    await page.waitForFunction(() => !document.getElementById('toast').classList.contains('show'));
    assert.deepEqual(callsOf('plugin:shell|open').at(-1).args, { path: '/home/anna/Elsewhere' });

    // A refused write is not saved, and still goes to a download.
    Object.assign(mock.answers, { writeFails: true, savePath: '/ro/x.parcora.json' });
    const [download, written] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => exportMatchJSON())]);
    assert.equal(written, false);
    assert.equal(download.suggestedFilename(), 'bayern_open_2026.parcora.json');
    assert.equal(callsOf('plugin:dialog|save').at(-1).args.options.defaultPath, 'bayern_open_2026.parcora.json');
    assert.deepEqual(await waitToast(page), {
      text: 'Fehler: Match-Datei nicht gespeichert (IO error: Permission denied (os error 13)); stattdessen als Download angeboten',
      button: null,
      error: true,
    });
    Object.assign(mock.answers, { noDownloads: false, writeFails: false });

    // Reading: another match is current, the file brings the first back.
    await setUpMatch(page, 'Anderes Match');
    mock.answers.openPath = '/home/anna/Matches/bayern.parcora.json';
    await clearToast(page);
    answers.push(true, false);
    await page.evaluate(() => importMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Match geladen ✓', button: null, error: false });
    assert.deepEqual(callsOf('plugin:dialog|open').at(-1).args, { options: {
      directory: false, multiple: false, filters: FILTERS, title: 'Match-Datei öffnen…', defaultPath: '/home/anna/Downloads' } });
    assert.equal(withoutUpdatedAt(await matchText(page)), withoutUpdatedAt(original));
    assert.equal(await page.evaluate(() => state.view), 'dashboard');

    // Damaged files show their cause in host mode too, and change nothing.
    for (const [name, expected] of DAMAGED) {
      mock.disk.set(`/files/${name}`, readFileSync(join(FIXTURES, name)));
      mock.answers.openPath = `/files/${name}`;
      const before = { text: await matchText(page), stored: await stored(page) };
      await clearToast(page);
      await page.evaluate(() => importMatchJSON());
      const message = await waitToast(page);
      assert.match(message.text, expected, name);
      assert.equal(await matchText(page), before.text, `${name} left the current match`);
      assert.deepEqual(await stored(page), before.stored, `${name} left the store`);
    }
    assert.equal(choosers.length, 0, 'a file that was read is not asked for again');
    assert.equal(asked.length, 2, 'a refused file shows its error without a question');

    // A cancelled open dialog does nothing; a failed read opens the browser's picker.
    mock.answers.openPath = null;
    await clearToast(page);
    await page.evaluate(() => importMatchJSON()); // resolves once the reading has ended
    assert.equal(await page.textContent('#toast'), '');
    // A failed dialog opens the browser's picker without a message.
    mock.answers.openFails = true;
    await Promise.all([page.waitForEvent('filechooser'), page.evaluate(() => importMatchJSON())]);
    assert.equal(await page.textContent('#toast'), '');
    mock.answers.openFails = false;
    // A failed read of the chosen file also names its cause, since the web view
    // may not show a picker so long after the click.
    mock.answers.openPath = '/gone.parcora.json';
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.evaluate(() => importMatchJSON())]);
    assert.deepEqual(await waitToast(page),
      { text: 'Fehler: IO error: No such file or directory (os error 2)', button: null, error: true });
    await clearToast(page);
    await chooser.setFiles(join(FIXTURES, 'library.json'));
    assert.match((await waitToast(page)).text, /^Fehler: Die Datei enthält kein Match/);
    assert.equal(withoutUpdatedAt(await matchText(page)), withoutUpdatedAt(original));
    assert.deepEqual(downloads, ['bayern_open_2026.parcora.json']);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('in English the dialog titles and messages of the match file are English', async () => {
  const mock = mockHost();
  const app = await openApp({ host: mock.host });
  try {
    const { page, calls } = app;
    const answers = [];
    const asked = answerConfirms(page, answers);
    await closeStartWizard(page);
    await pauseClock(page);
    await page.evaluate(() => setLang('en'));
    await setUpMatch(page);
    mock.answers.savePath = 'C:\\Users\\anna\\Matches\\cup.parcora.json';
    await page.evaluate(() => exportMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Match exported ✓', button: 'Open folder', error: false });
    assert.equal(calls.find((c) => c.cmd === 'plugin:dialog|save').args.options.title, 'Export match as…');
    await page.click('#toast button');
    await page.waitForFunction(() => !document.getElementById('toast').classList.contains('show'));
    assert.deepEqual(calls.filter((c) => c.cmd === 'plugin:shell|open').map((c) => c.args.path), ['C:\\Users\\anna\\Matches']);

    // The file holds the open match itself: reading it overwrites the stored copy too.
    mock.answers.openPath = 'C:\\Users\\anna\\Matches\\cup.parcora.json';
    answers.push(true, false);
    await page.evaluate(() => importMatchJSON());
    assert.deepEqual(await waitToast(page), { text: 'Match loaded ✓', button: null, error: false });
    assert.deepEqual(asked, [
      'The match "Bayern Open 2026" in the file is the open match "Bayern Open 2026" and overwrites it together with its stored copy, which can then only be opened again from a match file. Load the match?',
      'Save the match "Bayern Open 2026" to a match file first?\n\nOK: save the match file, then replace the match.\nCancel: replace the match without a match file.',
    ]);
    assert.equal(calls.find((c) => c.cmd === 'plugin:dialog|open').args.options.title, 'Open match file…');
  } finally {
    await app.close();
  }
});
