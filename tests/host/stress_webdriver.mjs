// The real program under load, driven by WebKitWebDriver (run by CTest in a
// virtual X server): rounds of a match written through the save dialog, bursts of page
// calls answered at once, from worker threads and with errors, and reloads of
// the page while calls are still waiting for their answers. The program must
// answer every call of the page that is still there and stay alive throughout.
// Every fifth round, starting with the first, leaves the page idle while calls
// wait long enough (over 20 s) for WebKit to drop the script context it had
// when they came in, and only then answers them: a save dialog and mail calls.
// PARCORA_STRESS_ROUNDS sets the number of rounds (2 by default; 40 or more
// for a local run, best several at once on a loaded machine).
// usage: node stress_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, sleep, startDriver, until, windowTitled } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const rounds = Number(process.env.PARCORA_STRESS_ROUNDS || 2);
const work = mkdtempSync(join(tmpdir(), 'parcora-stress-'));
const out = join(work, 'out');
mkdirSync(out, { recursive: true });
// A mail program that takes a moment and fails when the subject asks it to:
// its answers come from the mail command's worker threads, some of them errors.
const env = programEnv(work, { PARCORA_MAIL_PROGRAM: join(work, 'mail.sh') });
// A "slow" subject keeps the mail program busy past WebKit's idle time.
writeFileSync(env.PARCORA_MAIL_PROGRAM, '#!/bin/sh\ncase "$*" in *slow*) sleep 22;; *) sleep 0.$(( $$ % 4 ));; esac\n'
  + 'case "$*" in *fail*) exit 3;; esac\nexit 0\n');
chmodSync(env.PARCORA_MAIL_PROGRAM, 0o755);

const driver = await startDriver(env);
let app = await driver.openProgram(parcora);
after(async () => {
  // A program that ended on its own says why here (a crash of WebKit's heap, or a toolkit call off the main thread).
  const said = driver.errorOutput();
  if (/Parcora: |pas panic|Segmentation|Aborted|AddressSanitizer|runtime error/.test(said)) console.error(said);
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

const press = (windowId, key) => execFileSync(pressKey, [windowId, key]);

// Runs body (an async function's body, given args) in the page and waits for
// its result however long a loaded machine takes: WebDriver's own script
// timeout would cut a long run short.
async function inPage(body, args = []) {
  await app.run(`const args = arguments;
    window.__result = undefined;
    (async (...args) => { ${body} })(...args).then((r) => { window.__result = { r }; }, (e) => { window.__result = { r: String(e) }; });`, args);
  return (await until('the page to finish', () => app.run('return window.__result'), 6000)).r;
}

// Calls of every kind at once, each with the answer it must get.
const BURST = `const [n] = args;
  const call = (cmd, args) => window.__PARCORA__.invoke(cmd, args).then(
    (value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));
  const mail = (subject) => call('open_mail_with_attachments',
    { to: 'a@example.org', cc: null, subject, body: 'x', attachments: [] });
  const calls = [];
  for (let i = 0; i < n; i++) {
    calls.push(call('app_version', {}), call('no_such_command', {}), call('downloads_dir', {}),
      call('read_file_bytes', { path: '/no/such/file' }), mail('ok'), mail('fail'));
  }
  return Promise.all(calls);`;

// Many small calls after the slow answers: damage done to WebKit's script
// heap by a late answer shows once the heap is busy again.
const CHURN = `const [n] = args;
  for (let i = 0; i < n; i += 50) {
    const batch = Array.from({ length: 50 }, (_, k) => window.__PARCORA__.invoke('app_version', { n: i + k, pad: 'x'.repeat(k * 7) }));
    if ((await Promise.all(batch)).some((v) => v !== '0.8.0')) return 'a wrong answer';
  }
  return 'all answered';`;

function checkBurst(answers, n) {
  assert.equal(answers.length, 6 * n, JSON.stringify(answers).slice(0, 300));
  for (let i = 0; i < answers.length; i += 6) {
    const [version, unknown, downloads, missing, mailed, failed] = answers.slice(i, i + 6);
    assert.deepEqual(version, { ok: true, value: '0.8.0' });
    assert.deepEqual(unknown, { ok: false, error: 'Command no_such_command not found' });
    assert.equal(downloads.ok, true);
    assert.equal(missing.ok, false);
    assert.match(missing.error, /^IO error: /);
    assert.deepEqual(mailed, { ok: true, value: null });
    assert.equal(failed.ok, false);
    assert.match(failed.error, /^Mail-Open failed/);
  }
}

// The page reloaded, told from the old one by a mark the old one carries.
async function reloaded() {
  await until('the reloaded page', () => app.run('return window.__parcoraStarted === true && !window.__old')
    .catch(() => false), 300);
}

// WebKit drops the script context of its page calls after ten idle seconds,
// checked every ten seconds: past this time without calls it is gone.
const SCRIPT_CONTEXT_IDLE_MS = 21_000;

// The match written through the save dialog, as the export does it: the
// dialog is answered with Return, and with Return again when it asks whether
// to replace the file of an earlier round. A slow round leaves the dialog
// open, with mail calls waiting on worker threads, while the page is idle.
async function writeMatchThroughDialog(round, slow) {
  const title = `Stress ${round}`;
  const path = join(out, `match-${round % 2}.parcora.json`);
  const replacing = existsSync(path);
  await app.run(`const [path, title] = arguments;
    window.__written = undefined;
    const bytes = Array.from(new TextEncoder().encode(JSON.stringify(state.match, null, 2)));
    window.__PARCORA__.invoke('plugin:dialog|save', { options: { defaultPath: path, title,
        filters: [{ name: 'Parcora Match', extensions: ['json'] }] } })
      .then((chosen) => window.__PARCORA__.invoke('save_pdf', { path: chosen, bytes }))
      .then((written) => { window.__written = { ok: true, written }; },
        (error) => { window.__written = { ok: false, error: String(error) }; });`, [path, title]);
  if (slow) {
    await app.run(`window.__slow = [];
      for (const subject of ['slow', 'slow fail', 'slow', 'slow fail', 'slow', 'slow fail']) {
        window.__PARCORA__.invoke('open_mail_with_attachments',
          { to: 'a@example.org', cc: null, subject, body: 'x', attachments: [] })
          .then((value) => window.__slow.push({ ok: true, value }), (error) => window.__slow.push({ ok: false, error: String(error) }));
      }`);
  }
  const dialog = await windowTitled(title, 300);
  // Idle means no calls at all: not even WebDriver's, so the wait is a plain sleep.
  if (slow) await sleep(SCRIPT_CONTEXT_IDLE_MS);
  press(dialog, 'Return');
  if (replacing) {
    // The question whether to replace takes the focus; Return answers "Replace".
    await until('the question to replace the file', () => {
      try {
        press('focused', 'Return');
      } catch {
        return false;
      }
      return app.run('return window.__written');
    }, 100);
  }
  const result = await until('the written match', () => app.run('return window.__written'), 300);
  assert.deepEqual(result, { ok: true, written: path });
  assert.equal(JSON.parse(readFileSync(path, 'utf8')).name, `Stress ${round}`);
  if (slow) {
    const answers = await until('the slow mail answers', () => app.run('return window.__slow.length === 6 && window.__slow'), 600);
    assert.equal(answers.filter((a) => a.ok && a.value === null).length, 3, JSON.stringify(answers));
    assert.equal(answers.filter((a) => !a.ok && /^Mail-Open failed/.test(a.error)).length, 3, JSON.stringify(answers));
    assert.equal(await inPage(CHURN, [2000]), 'all answered');
  }
}

test('the program answers every call through dialogs, bursts and reloads, and stays alive', async () => {
  for (let round = 0; round < rounds; round++) {
    await app.run(`state.match = newMatch({ name: arguments[0] });`, [`Stress ${round}`]);
    await writeMatchThroughDialog(round, round % 5 === 0);

    checkBurst(await inPage(BURST, [4]), 4);

    // Reload while calls wait: some on worker threads, one on a save dialog.
    const title = `Pending ${round}`;
    await app.run(`const [title] = arguments;
      window.__old = true;
      for (let i = 0; i < 6; i++) {
        window.__PARCORA__.invoke('open_mail_with_attachments',
          { to: 'a@example.org', cc: null, subject: i % 2 ? 'fail' : 'ok', body: 'x', attachments: [] });
        window.__PARCORA__.invoke('app_version', {});
      }
      window.__PARCORA__.invoke('plugin:dialog|save', { options: { defaultPath: 'x.json', title } });
      setTimeout(() => location.reload(), 0);`, [title]);
    // The dialog outlives the page that asked for it; its answer goes nowhere.
    const dialog = await windowTitled(title, 300);
    await reloaded();
    press(dialog, 'Escape');
    checkBurst(await inPage(BURST, [2]), 2);
  }
  assert.equal(await app.run('return location.href'), 'parcora://app/index.html');
});
