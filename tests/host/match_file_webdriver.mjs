// A match is never replaced or dropped without a word, in the real program
// (run by CTest in a virtual X server, driven by WebKitWebDriver with
// --own-dialogs, so the questions are the host's own boxes, answered with the
// keyboard): a match file chosen in the open dialog over an open match asks
// first, and a no keeps the open match; a stored last match that can no longer
// be read is named at the next start, and stays stored. PARCORA_SCREENSHOT
// names a file for a picture of the first question (the start's question
// beside it, with "-start" added to its name).
// usage: node match_file_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { mainWindow, programEnv, removeWorkFolder, startDriver, topWindows, until, windowTitled } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-match-file-'));
const downloads = join(work, 'Downloads');
mkdirSync(downloads);
const shot = (suffix = '') => (process.env.PARCORA_SCREENSHOT
  ? process.env.PARCORA_SCREENSHOT.replace(/(\.png)?$/, `${suffix}.png`) : join(work, `question${suffix}.png`));

const driver = await startDriver(programEnv(work));
let app;
after(async () => {
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// While a box is open WebKitWebDriver runs no script; the page's state is read
// once it is answered. The box is a window "Parcora" beside the main window,
// smaller than it and larger than the 10 × 10 window every GTK program keeps hidden.
const messageBox = async () => {
  await mainWindow();
  return until('the message box', () => topWindows('Parcora').find((w) => w.width > 10 && w.width < 1100)?.id ?? null);
};
const press = async (window, key) => execFileSync(pressKey, [window, key]);
const answerBox = async (key, picture) => {
  const box = await messageBox();
  if (picture) execFileSync('import', ['-window', 'root', picture]);
  await press(box, key);
  await until('the box to close', () => !topWindows('Parcora').some((w) => w.id === box));
};
const openName = () => app.run('return state.match?.name ?? null');

// Chooses Downloads/b.json, where the open dialog opens, by typing its name
// into the dialog's location field, as a user does.
async function chooseFile() {
  const dialog = await windowTitled('Match-Datei öffnen…');
  for (const key of ['Control+l', 'b', 'period', 'j', 's', 'o', 'n', 'Return']) await press(dialog, key);
}

test('a match file chosen over an open match asks first; a no keeps the open match', async () => {
  app = await driver.openProgram(parcora, ['--own-dialogs']);
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  await app.click('#modal-new-match .modal-close');
  await app.run(`state.match = newMatch({ name: 'Offenes Match' });
    refreshShell();
    goto('export');
    return persistMatch();`);
  const fromFile = await app.run(`return JSON.stringify(newMatch({ name: 'Aus der Datei' }), null, 2)`);
  writeFileSync(join(downloads, 'b.json'), fromFile);

  await app.click('.export-card:has(h3) button[onclick="importMatchJSON()"]');
  await chooseFile();
  await answerBox('Escape', shot());
  assert.equal(await openName(), 'Offenes Match', 'a no keeps the open match');

  await app.click('.export-card:has(h3) button[onclick="importMatchJSON()"]');
  await chooseFile();
  await answerBox('Return');
  await answerBox('Escape'); // no match file first
  await until('the match from the file', async () => (await openName()) === 'Aus der Datei');
});

test('a stored last match that cannot be read is named at the next start and stays stored', async () => {
  const id = await app.run(`const broken = JSON.parse(JSON.stringify(state.match));
    broken.name = 'Altes Match';
    broken.stages[0].carriers = [{ id: 'c1', kind: 'PAPER_CARRIER', x: 5, y: 5, rotation: '45', slots: [] }];
    state.match = broken;
    return Promise.all([dbPut('matches', broken), dbPut('settings', { key: 'lastMatchId', value: broken.id })]).then(() => broken.id);`);
  await app.close();
  // The start waits for the answer; the driver's session is there once the
  // box is answered and the start has run.
  const reopened = driver.openProgram(parcora, ['--own-dialogs']);
  await answerBox('Escape', shot('-start'));
  app = await reopened;
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  const kept = await app.runAsync(`const done = arguments[1]; dbGet('matches', arguments[0]).then((m) => done(m.name));`, [id]);
  assert.equal(kept, 'Altes Match');
});
