// The library file in the real program, driven by WebKitWebDriver (run by CTest
// in a virtual X server): "Library exportieren" opens the save dialog at the
// Downloads folder that $HOME/.config/user-dirs.dirs names, and the message
// calls the file saved only when it is in the folder it names. A Downloads
// folder that takes no file (/proc/1) gets the failure named, with its cause;
// a writable one gets the file, whose bytes are the library.
// usage: node library_file_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, startDriver, until, windowTitled } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-library-file-'));
const config = join(work, '.config');
mkdirSync(config);
const downloadsIn = (folder) => writeFileSync(join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${folder}"\n`);

const driver = await startDriver(programEnv(work, { XDG_CONFIG_HOME: config }));
const app = await driver.openProgram(parcora);
after(async () => {
  await app.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

const message = () => app.run("return document.getElementById('toast').textContent");
// The host calls the page makes, without the bytes written.
const calls = () => app.run('return window.__hostCalls');

/** Clicks "Library exportieren", takes the proposed path in the save dialog with Return, and gives the message. */
async function exportThroughDialog() {
  await app.run("document.getElementById('toast').textContent = ''");
  await app.click('#view-library button[onclick="exportLibrary()"]');
  execFileSync(pressKey, [await windowTitled('Library speichern unter…'), 'Return']);
  return until('the message', message, 300);
}

// Every file under the home folder whose name starts with the library file's.
function libraryFilesUnder(folder) {
  return readdirSync(folder, { recursive: true }).filter((name) => /(^|\/)parcora-library[^/]*$/.test(name));
}

test('a Downloads folder that takes no file: the dialog proposes it, and the message names the failed write', async () => {
  downloadsIn('/proc/1');
  await until('the wizard', () => app.run("return document.getElementById('modal-new-match').classList.contains('open')"));
  await app.click('#modal-new-match .modal-close');
  await app.run(`window.__hostCalls = [];
    const core = window.__PARCORA__.core;
    const invoke = core.invoke;
    core.invoke = (cmd, args) => {
      window.__hostCalls.push({ cmd, args: cmd === 'save_pdf' ? { path: args.path } : args });
      return invoke(cmd, args);
    };
    goto('library');`);

  const text = await exportThroughDialog();
  assert.match(text, /^Fehler: Library nicht gespeichert \(IO error: [^)]+\(os error \d+\)\); stattdessen als Download angeboten$/);
  const sent = await calls();
  assert.equal(sent.find((c) => c.cmd === 'plugin:dialog|save').args.options.defaultPath, '/proc/1/parcora-library.json');
  assert.deepEqual(sent.filter((c) => c.cmd === 'save_pdf').map((c) => c.args.path), ['/proc/1/parcora-library.json']);
  assert.equal(existsSync('/proc/1/parcora-library.json'), false);
  assert.deepEqual(libraryFilesUnder(work), [], 'the download offered instead went nowhere either');
});

test('a writable Downloads folder gets the file, and the message names that folder', async () => {
  const folder = join(work, 'Ablage');
  downloadsIn(folder);
  assert.equal(await exportThroughDialog(), `Library in ${folder} gespeichert ✓`);
  const written = JSON.parse(readFileSync(join(folder, 'parcora-library.json'), 'utf8'));
  const store = await app.runAsync(`const done = arguments[0];
    Promise.all([dbAll('locations'), dbAll('ranges')]).then(([locations, ranges]) => done({ locations, ranges }));`);
  assert.deepEqual({ locations: written.locations, ranges: written.ranges }, store);
  assert.deepEqual(written.locations.map((l) => l.name), ['SG Beispielhausen']);
  assert.deepEqual(libraryFilesUnder(work), ['Ablage/parcora-library.json']);
});
