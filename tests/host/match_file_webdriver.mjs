// A match is never replaced or dropped without a word, in the real program
// (run by CTest in a virtual X server, driven by WebKitWebDriver with
// --own-dialogs, so the questions are the host's own boxes, answered with the
// keyboard): a match file chosen in the open dialog over an open match asks
// first, and a no keeps the open match; a stored last match that can no longer
// be read is named at the next start, over the page painted on the screen
// (that start runs on a loaded machine), and stays stored. PARCORA_SCREENSHOT
// names a file for a picture of the first question (the question about the
// match file first and the start's question beside it, with "-backup" and
// "-start" added to its name).
// usage: node match_file_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { colourAt, mainWindow, programEnv, removeWorkFolder, startDriver, topWindows, until, windowTitled } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-match-file-'));
const downloads = join(work, 'Downloads');
mkdirSync(downloads);
const shot = (suffix = '') => (process.env.PARCORA_SCREENSHOT
  ? process.env.PARCORA_SCREENSHOT.replace(/(\.png)?$/, `${suffix}.png`) : join(work, `question${suffix}.png`));

const driver = await startDriver(programEnv(work));
let app;
let endLoad = () => {};
after(async () => {
  endLoad();
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// While a box is open WebKitWebDriver runs no script; the page's state is read
// once it is answered. The box is a window "Parcora" beside the main window,
// smaller than it and larger than the 10 × 10 window every GTK program keeps
// hidden. A start on a loaded machine may take a minute to ask.
const messageBox = async (tries) => {
  await mainWindow(tries);
  return until('the message box', () => topWindows('Parcora').find((w) => w.width > 10 && w.width < 1100)?.id ?? null, tries);
};
const press = async (window, key) => execFileSync(pressKey, [window, key]);
const answerBox = async (key, picture, tries = 100) => {
  const box = await messageBox(tries);
  if (picture) execFileSync('import', ['-window', 'root', picture]);
  await press(box, key);
  await until('the box to close', () => !topWindows('Parcora').some((w) => w.id === box));
};
const openName = () => app.run('return state.match?.name ?? null');

// A busy process on every core until the function given back is called (or
// two minutes have passed, should the test not get there): on a loaded machine
// the window shows the page's first frame seconds after the page is ready, the
// moment a question asked too early stands over an empty, grey window.
function loadEveryCore() {
  const busy = Array.from({ length: availableParallelism() },
    () => spawn('timeout', ['120', 'sh', '-c', 'while :; do :; done'], { stdio: 'ignore' }));
  return () => busy.splice(0).forEach((p) => p.kill());
}

// What the page paints at a few places of the window (at the screen's corner)
// that no box covers: the sidebar's ground, the orange "+ Neues Match" button
// and the empty view area; each with the colour of the first element under it
// that has a ground of its own.
const PAINTED_PLACES = `const ground = (x, y) => {
    for (let el = document.elementFromPoint(x, y); el; el = el.parentElement) {
      const rgba = getComputedStyle(el).backgroundColor.match(/[\\d.]+/g).map(Number);
      if (rgba[3] !== 0) return rgba.slice(0, 3);
    }
    return null;
  };
  const rect = (css) => document.querySelector(css).getBoundingClientRect();
  const sidebar = rect('#sidebar');
  const button = rect('#btn-new-match');
  const main = rect('#main');
  return Object.fromEntries(Object.entries({
    sidebar: [sidebar.left + 3, sidebar.top + sidebar.height / 2],
    button: [button.left + 4, button.top + button.height / 2],
    view: [main.left + 20, main.bottom - 20],
  }).map(([what, [x, y]]) => [what, { at: [x, y], rgb: ground(x, y) }]));`;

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
  await answerBox('Escape', shot('-backup')); // no match file first
  await until('the match from the file', async () => (await openName()) === 'Aus der Datei');
});

test('a stored last match that cannot be read is named at the next start, over the page on the screen, and stays stored', async () => {
  const id = await app.run(`const broken = JSON.parse(JSON.stringify(state.match));
    broken.name = 'Altes Match';
    broken.stages[0].carriers = [{ id: 'c1', kind: 'PAPER_CARRIER', x: 5, y: 5, rotation: '45', slots: [] }];
    state.match = broken;
    return Promise.all([dbPut('matches', broken), dbPut('settings', { key: 'lastMatchId', value: broken.id })]).then(() => broken.id);`);
  await app.close();
  // The start waits for the answer; the driver's session is there once the
  // box is answered and the start has run.
  endLoad = loadEveryCore();
  const reopened = driver.openProgram(parcora, ['--own-dialogs']);
  await answerBox('Escape', shot('-start'), 600);
  endLoad();
  app = await reopened;
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  const kept = await app.runAsync(`const done = arguments[1]; dbGet('matches', arguments[0]).then((m) => done(m.name));`, [id]);
  assert.equal(kept, 'Altes Match');

  // The picture taken while the box was open shows the page under it, as it
  // is again once the wizard is closed.
  await app.click('#modal-new-match .modal-close');
  const unlike = [];
  for (const [what, { at, rgb }] of Object.entries(await app.run(PAINTED_PLACES))) {
    const seen = colourAt(...at, shot('-start'));
    if (!seen.every((v, i) => Math.abs(v - rgb[i]) <= 4)) unlike.push(`${what} at ${at.map(Math.round)}: the screen showed ${seen}, the page paints ${rgb}`);
  }
  assert.deepEqual(unlike, [], "under the start's question");
});
