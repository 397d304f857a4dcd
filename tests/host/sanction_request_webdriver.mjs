// The sanction request in the real program, driven by WebKitWebDriver (run by
// CTest in a virtual X server): "PDFs + Mail öffnen" asks for a folder, writes the
// three PDFs into it and hands them to the mail program, a stand-in on
// PARCORA_MAIL_PROGRAM that records its arguments. When the mail program fails,
// the page opens the mail link, which reaches the system's mail handler (a
// stand-in too).
// usage: node sanction_request_webdriver.mjs PARCORA PRESS_KEY_TOOL
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, startDriver, until, windowTitled } from './webdriver_session.mjs';

const [parcora, pressKey] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-sanction-'));
const downloads = join(work, 'Downloads');
mkdirSync(downloads);
const mailArgs = join(work, 'mail-args');
const failMail = join(work, 'fail-mail');
const mailLinks = join(work, 'mail-links.txt');

// The mail program: records its arguments, one per NUL, or fails while the marker file exists.
const env = programEnv(work, { PARCORA_MAIL_PROGRAM: join(work, 'mail.sh') });
writeFileSync(env.PARCORA_MAIL_PROGRAM,
  `#!/bin/sh\nif [ -e '${failMail}' ]; then echo 'no mail program here' >&2; exit 3; fi\nprintf '%s\\0' "$@" > '${mailArgs}'\n`);
chmodSync(env.PARCORA_MAIL_PROGRAM, 0o755);

// The system's handler of mail links.
const handler = join(work, 'mail-handler.sh');
writeFileSync(handler, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${mailLinks}'\n`);
chmodSync(handler, 0o755);
mkdirSync(join(work, 'data', 'applications'), { recursive: true });
writeFileSync(join(work, 'data', 'applications', 'parcora-test-mail.desktop'),
  `[Desktop Entry]\nType=Application\nName=Test mail\nExec=${handler} %u\nNoDisplay=true\nMimeType=x-scheme-handler/mailto;\n`);
mkdirSync(join(work, 'config'), { recursive: true });
writeFileSync(join(work, 'config', 'mimeapps.list'), '[Default Applications]\nx-scheme-handler/mailto=parcora-test-mail.desktop\n');

const driver = await startDriver(env);
const session = await driver.openProgram(parcora);
after(async () => {
  await session.close().catch(() => {});
  await driver.stop();
  rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

const NAMES = ['Ausschreibung_bayern_open_2026.pdf', 'Sanktionierungsantrag_bayern_open_2026.pdf', 'StagePlan_bayern_open_2026.pdf'];
const PATHS = NAMES.map((name) => join(downloads, name));
const TITLE = 'PDFs in Ordner speichern…';
// The office the club filled in the sanction form, which becomes the recipient.
const OFFICE = 'sanktion@landesverband.example';

const message = () => session.run("return document.getElementById('toast').textContent");

/** Clicks "PDFs + Mail öffnen" and takes the folder the dialog opens in (Downloads) with Return. */
async function sendIntoDownloads() {
  await session.run("document.getElementById('toast').textContent = ''");
  await session.click('#view-permivo .btn-emerald');
  execFileSync(pressKey, [await windowTitled(TITLE), 'Return']);
}

test('the three PDFs are written into the chosen folder and attached, in order, to the mail', async () => {
  // The wizard opens by itself at the first start; close it as a user would.
  const wizardOpen = () => session.run("return document.getElementById('modal-new-match').classList.contains('open')");
  await until('the wizard', wizardOpen);
  await session.click('#modal-new-match .modal-close');
  await until('the closed wizard', async () => !(await wizardOpen()));
  await session.run(`
    const m = newMatch({ name: 'Bayern Open 2026', stageCount: 3, dateFrom: '2026-05-02' });
    m.stages.forEach((stg) => stg.targets.push({ id: 't', type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion: newMotion() }));
    Object.assign(m.sanction, { office: '${OFFICE}', bankBDS: 'BDS e.V. · Sparkasse · IBAN DE12 3456 7890 1234 5678 90' });
    state.match = m;
    goto('permivo');`);
  await sendIntoDownloads();
  await until('the mail message', async () => (await message()) === 'Mail-Client geöffnet · PDFs angehängt ✓', 300);

  for (const [i, path] of PATHS.entries()) {
    assert.ok(existsSync(path), path);
    const info = execFileSync('pdfinfo', [path], { encoding: 'utf8' });
    assert.match(info, new RegExp(`Pages:\\s+${i === 2 ? 3 : 1}\\n`), path);
  }
  const args = readFileSync(mailArgs, 'utf8').split('\0').slice(0, -1);
  assert.deepEqual(args.slice(0, 7), ['--utf8', '--attach', PATHS[0], '--attach', PATHS[1], '--attach', PATHS[2]]);
  assert.equal(args.length, 8);
  const link = args[7];
  assert.match(link, /^mailto:sanktion%40landesverband\.example\?subject=Sanktionierungsantrag%20Bayern%20Open%202026%20/);
  const body = decodeURIComponent(link.split('&body=')[1]);
  assert.match(body, /^Sehr geehrte Damen und Herren,\n[\s\S]*  Stages:       3\n[\s\S]*Diese Ausschreibung wurde mit Parcora erstellt\./);
});

test('a failing mail program: the files stay, and the mail link goes to the system mail handler', async () => {
  writeFileSync(failMail, '');
  await sendIntoDownloads();
  await until('the manual message', async () => (await message()) === 'Mail-Client geöffnet · PDFs bitte manuell anhängen', 300);
  await until('the mail handler', () => existsSync(mailLinks) && readFileSync(mailLinks, 'utf8').includes('mailto:'), 300);
  const [link] = readFileSync(mailLinks, 'utf8').trim().split('\n');
  assert.match(link, /^mailto:sanktion%40landesverband\.example\?subject=Sanktionierungsantrag%20Bayern%20Open%202026/);
  assert.match(decodeURIComponent(link.split('&body=')[1]), /Diese Ausschreibung wurde mit Parcora erstellt\./);
  for (const path of PATHS) assert.ok(existsSync(path), path);
});
