// The page's alert, confirm and prompt as the host's own message boxes in the
// real program (run by CTest in a virtual X server, driven by WebKitWebDriver with
// --own-dialogs): titled "Parcora", modal to the window, their buttons in the
// page's language, answered with the keyboard as a user would.
// PARCORA_SCREENSHOT names a file for a picture of an open confirm.
// usage: node dialogs_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, startDriver, topWindows, until } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-dialogs-'));
const driver = await startDriver(programEnv(work));
const app = await driver.openProgram(parcora, ['--own-dialogs']);
after(async () => {
  await app.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// The page asks; its script waits for the answer, so it asks from a timer and
// keeps the answer for later.
const ask = (question) => app.run(`window.__answer = undefined;
  setTimeout(() => { window.__answer = { value: ${question} }; }, 0);`);
// While a box is open WebKitWebDriver runs no script ("unexpected alert open").
const answer = () => until('the answer', () => app.run('return window.__answer').catch(() => undefined));
// The message box: a window titled "Parcora" smaller than the main window, and
// larger than the 10 × 10 window every GTK program keeps hidden.
const messageBox = () => until('the message box',
  () => topWindows('Parcora').find((w) => w.width > 10 && w.width < 1100)?.id ?? null);
const press = async (key) => execFileSync(pressKey, [await messageBox(), key]);

test('confirm and prompt are the host\'s own boxes, answered by Return and Escape', async () => {
  await ask(`confirm('Schießanlage löschen?')`);
  if (process.env.PARCORA_SCREENSHOT) {
    await messageBox();
    execFileSync('import', ['-window', 'root', process.env.PARCORA_SCREENSHOT]);
  }
  await press('Return');
  assert.deepEqual(await answer(), { value: true });

  await ask(`confirm('Range löschen?')`);
  await press('Escape');
  assert.deepEqual(await answer(), { value: false });

  await ask(`prompt('Breite (m):', '25')`);
  await press('End');
  await press('0');
  await press('Return');
  assert.deepEqual(await answer(), { value: '250' }, 'the prompt\'s field takes the typing');

  await ask(`prompt('Tiefe (m):', '30')`);
  await press('Escape');
  assert.deepEqual(await answer(), { value: null });

  await ask(`alert('Gespeichert')`);
  await press('Return');
  assert.deepEqual(await answer(), { value: null }, 'alert() gives undefined, which WebDriver hands over as null');
});

test('the buttons speak the language the page shows, also right after it changed', async () => {
  // Alt and the underlined letter press a button: "Abbrechen" in German, "Cancel" in English.
  await ask(`confirm('Schießanlage löschen?')`);
  await press('Alt+a');
  assert.deepEqual(await answer(), { value: false });

  await ask(`(setLang('en'), confirm('Delete facility?'))`);
  await press('Alt+c');
  assert.deepEqual(await answer(), { value: false });

  await ask(`(setLang('de'), confirm('Schießanlage löschen?'))`);
  await press('Alt+a');
  assert.deepEqual(await answer(), { value: false });
});
