// Opens the built page (dist/) in Debian's Chromium through playwright-core.
// Browser mode by default; with `host` the page gets a mock page API object
// (window.__PARCORA__) whose calls are answered by the given node function.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const PAGE_URL = pathToFileURL(join(ROOT, 'dist', 'index.html')).href;

const ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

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

/**
 * Starts a browser with its own profile (so IndexedDB and local storage persist
 * across `reopen()`), and opens the page.
 * @param {object} [o]
 * @param {(cmd: string, args: object) => any} [o.host] answers host commands; throw a string to reject
 * @param {boolean} [o.waitForStart] wait until the page's start-up has run (default true)
 * @param {{width:number,height:number}} [o.viewport]
 */
export async function openApp(o = {}) {
  const userDataDir = o.userDataDir ?? mkdtempSync(join(tmpdir(), 'parcora-e2e-'));
  const ownsDir = !o.userDataDir;
  const calls = [];
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ARGS,
    viewport: o.viewport ?? { width: 1400, height: 900 },
    acceptDownloads: true,
  });
  if (o.host) {
    await context.exposeBinding('__parcoraMockInvoke', async (_src, cmd, args) => {
      calls.push({ cmd, args });
      try {
        return { ok: true, value: (await o.host(cmd, args)) ?? null };
      } catch (e) {
        return { ok: false, error: typeof e === 'string' ? e : String(e?.message ?? e) };
      }
    });
    await context.addInitScript(MOCK_HOST_SCRIPT);
  }
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  try {
    await page.goto(PAGE_URL);
    if (o.waitForStart !== false) await waitForStart(page);
  } catch (e) {
    // A page that never starts must not leave the browser (and the test process) running.
    await context.close();
    if (ownsDir) rmSync(userDataDir, { recursive: true, force: true });
    throw e;
  }
  return {
    context, page, calls, errors, userDataDir,
    /** Closes the browser and opens the page again on the same profile. */
    async reopen(more = {}) {
      await context.close();
      return openApp({ ...o, ...more, userDataDir });
    },
    async close() {
      await context.close();
      if (ownsDir) rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

/** Resolves once the page's start-up sequence has finished (window.__parcoraStarted). */
export async function waitForStart(page) {
  await page.waitForFunction(() => window.__parcoraStarted === true, null, { timeout: 15000 });
}

/**
 * Answers to the file commands for `openApp({ host })`: the Downloads folder
 * "/home/u/Downloads"; the save and open dialogs through `answers.save(args)`
 * and `answers.open(args)` (null when not given); `save_pdf` keeps the bytes
 * by path in the map `written` and refuses paths under "/ro/" as the host does
 * for a read-only folder; opening a path answers null; other names are unknown.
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
        return args.path;
      case 'plugin:shell|open': return null;
      default: throw `Command ${cmd} not found`;
    }
  };
}
