// Opens the built page (dist/) in Debian's Chromium through playwright-core.
// One browser serves every test of a file (each file runs in a process of its
// own); each `openApp` gets a fresh browser context, so no test sees another's
// storage. Browser mode by default; with `host` the page gets a mock page API
// object (window.__PARCORA__) whose calls are answered by the given node function.
import { after } from 'node:test';
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const PAGE_URL = pathToFileURL(join(ROOT, 'dist', 'index.html')).href;

const ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

// Generous: only a page that never starts should ever reach it.
const START_TIMEOUT_MS = 60_000;

// Page API object that forwards to the exposed node binding. Rejections are
// plain strings, as the real host gives them.
const MOCK_HOST_SCRIPT = `
  window.__PARCORA__ = {
    invoke(cmd, args) {
      return window.__parcoraMockInvoke(cmd, args === undefined ? {} : args).then((r) =>
        r.ok ? r.value : Promise.reject(r.error));
    },
  };
  window.__PARCORA_IPC__ = window.__PARCORA__;
`;

let browser = null;

function sharedBrowser() {
  browser ??= chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ARGS });
  return browser;
}

/**
 * Closes the file's browser. A test file's run does it after its last test;
 * a script that opens pages outside a test run calls it when it is done, or
 * the open browser would keep the script from ending.
 */
export async function closeBrowser() {
  const open = browser;
  browser = null;
  if (open) await (await open).close();
}

// Only a test file's run closes the browser after its last test: a script
// that opens pages (a benchmark) closes it itself and must not end with a test
// report of its own.
if (/\.test\.[cm]?js$/.test(process.argv[1] ?? '')) after(closeBrowser);

/**
 * Opens the page in a fresh context of the file's browser. `reopen()` closes
 * the page and opens it again in the same context, as a restart of the program
 * does: the object store and local storage are kept.
 * @param {object} [o]
 * @param {(cmd: string, args: object) => any} [o.host] answers host commands; throw a string to reject
 * @param {boolean} [o.waitForStart] wait until the page's start-up has run (default true)
 * @param {boolean} [o.pausedClock] the page's timers stand still until the test moves the clock
 * @param {{width:number,height:number}} [o.viewport]
 * @param {string} [o.url] the page to open instead of the built dist/index.html (a benchmark compares builds)
 */
export async function openApp(o = {}) {
  const context = await (await sharedBrowser()).newContext({
    viewport: o.viewport ?? { width: 1400, height: 900 },
    acceptDownloads: true,
  });
  // Host calls by page, so that a reopened page starts with an empty list.
  const callsOf = new Map();
  if (o.host) {
    await context.exposeBinding('__parcoraMockInvoke', async (source, cmd, args) => {
      callsOf.get(source.page)?.push({ cmd, args });
      try {
        return { ok: true, value: (await o.host(cmd, args)) ?? null };
      } catch (e) {
        return { ok: false, error: typeof e === 'string' ? e : String(e?.message ?? e) };
      }
    });
    await context.addInitScript(MOCK_HOST_SCRIPT);
  }

  const open = async (more) => {
    const page = await context.newPage();
    const calls = [];
    callsOf.set(page, calls);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    if (more.pausedClock) await pauseClock(page);
    await page.goto(more.url ?? PAGE_URL);
    if (more.waitForStart !== false) await waitForStart(page);
    return {
      context, page, calls, errors,
      /** Closes the page and opens it again on the same storage. */
      async reopen(again = {}) {
        // A closing tab drops a write still under way, where the program's
        // window waits for its page's save: the saves started so far settle
        // first, as a read behind them does.
        await settleSaves(page);
        await page.close();
        return open({ ...o, ...again });
      },
      async close() {
        await context.close();
      },
    };
  };

  try {
    return await open(o);
  } catch (e) {
    // A page that never starts must not leave its context open.
    await context.close();
    throw e;
  }
}

/**
 * Installs the page's fake clock and pauses it: no timer of the page fires
 * until the test runs the clock (`page.clock.runFor`), however slow the machine.
 */
export async function pauseClock(page) {
  const now = Date.now();
  await page.clock.install({ time: now });
  await page.clock.pauseAt(now + 1000);
}

/** Resolves once the page's start-up sequence has finished (window.__parcoraStarted). */
export async function waitForStart(page) {
  await page.waitForFunction(() => window.__parcoraStarted === true, null, { timeout: START_TIMEOUT_MS });
}

/**
 * The current match as the object store holds it once every save the page has
 * started so far has completed. Nothing needs to wait for it: a change starts
 * its save in the same turn as it changes the match, and the store runs this
 * read only after the writes to the same records made before it (IndexedDB
 * starts transactions whose stores overlap in the order they were made). So
 * a test that has seen a change in the page reads it here as saved, or not
 * at all when the page did not save it.
 */
export function storedMatch(page) {
  return page.evaluate(() => dbGet('matches', state.match.id));
}

// Waits for the saves the page has started (see `storedMatch`); a page
// without a match or without its store has none to wait for.
function settleSaves(page) {
  return page.evaluate(() => (window.state?.match ? dbGet('matches', state.match.id) : null)).catch(() => null);
}

/**
 * Answers the confirm dialogs of a page, or of every page of a context, from
 * `answers` in turn (true accepts, false or none left dismisses) and records
 * their texts in the returned list.
 */
export function answerConfirms(target, answers) {
  const asked = [];
  target.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    if (answers.shift()) await dialog.accept();
    else await dialog.dismiss();
  });
  return asked;
}

/** The wizard opens by itself after an empty start; closes it so the frame can be clicked. */
export async function closeStartWizard(page) {
  await page.waitForSelector('#modal-new-match.open');
  await page.click('#modal-new-match .modal-close');
  await page.waitForSelector('#modal-new-match:not(.open)', { state: 'attached' });
}

/**
 * Answers to the file commands for `openApp({ host })`: the Downloads folder
 * "/home/u/Downloads"; the save and open dialogs through `answers.save(args)`
 * and `answers.open(args)` (null when not given; a string thrown there is the
 * dialog's failure); `save_pdf` keeps the bytes by path in the map `written`
 * and refuses paths under "/ro/" as the host does for a read-only folder, and
 * answers with the path, or with what `answers.written(path)` gives when it is
 * given; `read_file_bytes` gives the bytes kept under a path; opening a path
 * answers null; other names are unknown.
 */
export function fileCommands(written, answers = {}) {
  return (cmd, args) => {
    switch (cmd) {
      case 'downloads_dir': return '/home/u/Downloads';
      case 'plugin:dialog|save': return answers.save?.(args) ?? null;
      case 'plugin:dialog|open': return answers.open?.(args) ?? null;
      case 'save_pdf':
        if (args.path.startsWith('/ro/')) throw 'IO error: Permission denied (os error 13)';
        written.set(args.path, args.bytes);
        return answers.written ? answers.written(args.path) : args.path;
      case 'read_file_bytes':
        if (!written.has(args.path)) throw 'IO error: No such file or directory (os error 2)';
        return written.get(args.path);
      case 'plugin:shell|open': return null;
      default: throw `Command ${cmd} not found`;
    }
  };
}

/** Page count, page size in points and the text of a PDF's bytes, read by poppler. */
export function readPdf(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'parcora-e2e-pdf-'));
  try {
    const file = join(dir, 'out.pdf');
    writeFileSync(file, Buffer.from(bytes));
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    const [, width, height] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info);
    return {
      pages: Number(/Pages:\s+(\d+)/.exec(info)[1]),
      landscape: Number(width) > Number(height),
      text: execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }),
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Clears the message, clicks `button`, and gives the message it leads to: {text, button, error}. */
export async function messageAfter(page, button) {
  await page.evaluate(() => {
    const t = document.getElementById('toast');
    t.textContent = '';
    t.className = 'toast';
  });
  await page.click(button);
  await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
  return shownMessage(page);
}

/** The message as it stands: {text, button, error}, text null when none is shown. */
export function shownMessage(page) {
  return page.evaluate(() => {
    const t = document.getElementById('toast');
    if (!t.classList.contains('show')) return { text: null, button: null, error: false };
    return {
      text: t.querySelector('span')?.textContent ?? t.textContent,
      button: t.querySelector('button')?.textContent ?? null,
      error: t.classList.contains('error'),
    };
  });
}
