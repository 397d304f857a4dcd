// Texts as long as a match file may hold them (10,000 characters) in the real
// program (run by CTest in a virtual X server, driven by WebKitWebDriver with
// --own-dialogs): a match whose name, discipline, stage name, target type and
// carrier kind are that long starts again and shows every view within a few
// seconds, and the question before "+ Neues Match" replaces it is the host's
// own box, on the screen within a couple of seconds, no larger than the
// screen, with the name cut so that the question and what the buttons do
// stay readable. PARCORA_SCREENSHOT names a file for a picture of that box
// ("-backup" added to its name for the second question).
// usage: node long_texts_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { mainWindow, programEnv, removeWorkFolder, startDriver, topWindows, until } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-long-texts-'));
const shot = (suffix = '') => (process.env.PARCORA_SCREENSHOT
  ? process.env.PARCORA_SCREENSHOT.replace(/(\.png)?$/, `${suffix}.png`) : join(work, `long-name${suffix}.png`));

const LONGEST = 10_000;
// Generous for a loaded machine; a view that chokes on a long text takes far longer.
const VIEW_LIMIT_MS = 5_000;
const BOX_LIMIT_MS = 3_000;
const SCREEN = { width: 1600, height: 1000 };
const VIEWS = ['dashboard', 'general', 'ausschreibung', 'sanktionierung', 'designer', 'library', 'export', 'permivo', 'help'];

const driver = await startDriver(programEnv(work));
let app;
after(async () => {
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// The box: a window "Parcora" beside the main window, larger than the 10 × 10
// window every GTK program keeps hidden; of any size, so that a box too large
// is seen and measured.
const boxBeside = (main) => topWindows('Parcora').find((w) => w.id !== main && w.width > 10) ?? null;
const press = (window, key) => execFileSync(pressKey, [window, key]);

// Waits for the box, keeps a picture of the screen, and answers it; gives how
// long the box took to show and its size.
async function answerBox(key, picture, since) {
  const main = await mainWindow();
  const box = await until('the message box', () => boxBeside(main), 600);
  const shownAfter = Date.now() - since;
  execFileSync('import', ['-window', 'root', picture]);
  press(box.id, key);
  await until('the box to close', () => !topWindows('Parcora').some((w) => w.id === box.id));
  return { shownAfter, width: box.width, height: box.height };
}

// Shows a view and waits until the window has drawn it: two frames of the page.
async function visit(view) {
  const since = Date.now();
  await app.click(`.nav-item[data-view="${view}"]`);
  await app.runAsync(`const done = arguments[0];
    requestAnimationFrame(() => requestAnimationFrame(() => done(state.view)));`);
  return Date.now() - since;
}

test('a match of the longest texts starts, shows every view, and its question is a readable box', async (t) => {
  app = await driver.openProgram(parcora, ['--own-dialogs']);
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  await app.click('#modal-new-match .modal-close');
  assert.equal(await app.runAsync(`const [n, done] = arguments;
    const m = newMatch({ name: 'N'.repeat(n), stageCount: 2 });
    m.discipline = 'D'.repeat(n);
    m.stages[0].name = 'S'.repeat(n);
    m.stages[0].targets.push({ id: 't1', type: 'T'.repeat(n), x: 5, y: 5, rotation: 0 });
    m.stages[0].carriers.push({ id: 'c1', kind: 'K'.repeat(n), x: 8, y: 5, rotation: 0, slots: [] });
    state.match = m;
    persistMatch().then(done);`, [LONGEST]), true);
  await app.close();

  let since = Date.now();
  app = await driver.openProgram(parcora, ['--own-dialogs']);
  const started = Date.now() - since;
  assert.equal(await app.run('return state.match.name.length'), LONGEST, 'the match opens again, its name whole');
  const took = { start: started };
  for (const view of VIEWS) took[view] = await visit(view);
  t.diagnostic(`ms to show: ${JSON.stringify(took)}`);
  const slow = Object.entries(took).filter(([what, ms]) => ms > (what === 'start' ? 2 : 1) * VIEW_LIMIT_MS);
  assert.deepEqual(slow, [], 'every view shows within the limit');

  // The question is asked from a timer: while a box is open the driver runs no script.
  since = Date.now();
  await app.run(`setTimeout(() => document.getElementById('btn-new-match').click(), 0);`);
  const first = await answerBox('Return', shot(), since);
  since = Date.now();
  const second = await answerBox('Escape', shot('-backup'), since);
  t.diagnostic(`the boxes: ${JSON.stringify({ first, second })}`);
  for (const [which, box] of Object.entries({ first, second })) {
    assert.ok(box.shownAfter < BOX_LIMIT_MS, `the ${which} box showed after ${box.shownAfter} ms`);
    assert.ok(box.width > 200 && box.height > 100 && box.width < SCREEN.width && box.height < SCREEN.height,
      `the ${which} box is ${box.width} × ${box.height}`);
  }
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  assert.equal(await app.run('return state.match.name.length'), LONGEST, 'what is stored is never cut');
});
