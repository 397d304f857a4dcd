// The plugin commands of the real program, driven by WebKitWebDriver (run by
// CTest in a virtual X server): the grant table refuses what it does not name, the
// file dialogs answer with the chosen path or null, and shell open hands
// written files, their folders and links to the default program, and nothing else.
// A fake default program records what it is given.
// usage: node plugins_webdriver.mjs PARCORA CLOSE_WINDOW_TOOL PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, sleep, startDriver, until, windowTitled } from './webdriver_session.mjs';

const [parcora, closeWindow, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-plugins-'));
const opened = join(work, 'opened.txt');
const env = programEnv(work);

// The fake default program for PDFs, folders and web links.
const opener = join(work, 'opener.sh');
writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${opened}'\n`);
chmodSync(opener, 0o755);
mkdirSync(join(work, 'data', 'applications'), { recursive: true });
writeFileSync(join(work, 'data', 'applications', 'parcora-test-open.desktop'),
  `[Desktop Entry]\nType=Application\nName=Test opener\nExec=${opener} %u\nNoDisplay=true\n` +
  'MimeType=application/pdf;inode/directory;x-scheme-handler/https;\n');
mkdirSync(join(work, 'config'), { recursive: true });
writeFileSync(join(work, 'config', 'mimeapps.list'), '[Default Applications]\n' +
  ['application/pdf', 'inode/directory', 'x-scheme-handler/https'].map((t) => `${t}=parcora-test-open.desktop\n`).join(''));

const driver = await startDriver(env);
const { run, runAsync, close } = await driver.openProgram(parcora);

after(async () => {
  await close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// invoke(cmd, args) in the page; how its promise settled.
const INVOKE = `const [cmd, args, done] = arguments;
  window.__PARCORA__.invoke(cmd, args).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error: String(error) }));`;
const invoke = (cmd, args) => runAsync(INVOKE, [cmd, args]);

// Starts a call whose answer waits for the user; its settling lands in window.__pending.
const startCall = (cmd, args) => run(`const [cmd, args] = arguments;
  window.__pending = undefined;
  window.__PARCORA__.invoke(cmd, args).then(
    (value) => { window.__pending = { ok: true, value }; },
    (error) => { window.__pending = { ok: false, error: String(error) }; });`, [cmd, args]);
const pendingAnswer = () => until('the dialog answer', () => run('return window.__pending'));

const openedLines = () => (existsSync(opened) ? readFileSync(opened, 'utf8').trim().split('\n') : []);
const OPEN_REFUSED = 'Scoped command argument at position 0 was found, but failed regex validation ' +
  '^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+';

test('plugin commands outside the grants, or granted but not carried, are refused', async () => {
  assert.deepEqual(await invoke('plugin:fs|write_file', { path: join(work, 'x'), data: [1] }),
    { ok: false, error: 'Command plugin:fs|write_file not allowed by ACL' });
  assert.equal(existsSync(join(work, 'x')), false);
  assert.deepEqual(await invoke('plugin:window|title', {}), { ok: false, error: 'Command plugin:window|title not found' });
  assert.deepEqual(await invoke('plugin:dialog|save', {}),
    { ok: false, error: 'invalid args `options` for command `save`: command save missing required key options' });
});

test('shell open takes written files, their folders and links, and nothing else', async () => {
  const path = join(work, 'out', 'sheet.pdf');
  const bytes = [...Buffer.from('%PDF-1.4\n%%EOF\n')];
  assert.deepEqual(await invoke('plugin:shell|open', { path }), { ok: false, error: OPEN_REFUSED });
  assert.deepEqual(await invoke('save_pdf', { path, bytes }), { ok: true, value: path });
  assert.deepEqual(await invoke('plugin:shell|open', { path }), { ok: true, value: null });
  assert.deepEqual(await invoke('plugin:shell|open', { path: join(work, 'out') }), { ok: true, value: null });
  assert.deepEqual(await invoke('plugin:shell|open', { path: 'https://example.org/x' }), { ok: true, value: null });
  for (const refused of [join(work, 'opener.sh'), work, 'mailto:a', 'file://' + path]) {
    assert.deepEqual(await invoke('plugin:shell|open', { path: refused }), { ok: false, error: OPEN_REFUSED }, refused);
  }
  const expected = [path, join(work, "out"), "https://example.org/x"];
  await until('the default program', () => openedLines().length >= 3);
  await sleep(300);
  assert.deepEqual(openedLines().sort(), expected.sort());
});

test('the save dialog answers with the chosen path', async () => {
  mkdirSync(join(work, 'plans'), { recursive: true });
  await startCall('plugin:dialog|save', {
    options: { defaultPath: join(work, 'plans', 'stage_1.pdf'), filters: [{ name: 'PDF', extensions: ['pdf'] }], title: 'PDF speichern unter…' },
  });
  const dialog = await windowTitled('PDF speichern unter…');
  if (process.env.PARCORA_SCREENSHOT) execFileSync('import', ['-window', 'root', process.env.PARCORA_SCREENSHOT]);
  execFileSync(pressKey, [dialog, 'Return']);
  assert.deepEqual(await pendingAnswer(), { ok: true, value: join(work, 'plans', 'stage_1.pdf') });
});

test('a closed or escaped dialog answers null', async () => {
  await startCall('plugin:dialog|open', {
    options: { defaultPath: work, directory: true, multiple: false, title: 'Zielordner wählen' },
  });
  execFileSync(closeWindow, [await windowTitled('Zielordner wählen')]);
  assert.deepEqual(await pendingAnswer(), { ok: true, value: null });

  await startCall('plugin:dialog|open', {
    options: { filters: [{ name: 'Parcora Match', extensions: ['json'] }], multiple: false, title: 'Match laden' },
  });
  execFileSync(pressKey, [await windowTitled('Match laden'), 'Escape']);
  assert.deepEqual(await pendingAnswer(), { ok: true, value: null });
});
