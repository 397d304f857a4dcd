// WebKitWebDriver driving the real program (the window tests run it in a
// virtual X server): a driver on a free port, and sessions that start the program with
// automation allowed and are ready once the page has started.
import { execFileSync, spawn } from 'node:child_process';
import { readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Polls check every 100 ms until it gives a true value, and gives that value. */
export async function until(what, check, tries = 100) {
  for (let i = 0; i < tries; i++) {
    const value = await check();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

/** The environment of a program run with its own home and data folders under work. */
export function programEnv(work, extra = {}) {
  return {
    ...process.env,
    HOME: work,
    XDG_CONFIG_HOME: join(work, 'config'),
    XDG_DATA_HOME: join(work, 'data'),
    XDG_CACHE_HOME: join(work, 'cache'),
    MESA_SHADER_CACHE_DISABLE: 'true',
    ...extra,
  };
}

/**
 * Removes a run's folder. The web process may still be writing its caches for
 * a moment; a leftover temporary folder is no failure, only reported.
 */
export function removeWorkFolder(work) {
  try {
    rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (err) {
    console.error(`could not remove ${work}: ${err.message}`);
  }
}

/**
 * The id of the top-level window with that title, as xwininfo lists it, once
 * there is one. xwininfo's output follows the locale, so it is asked in UTF-8
 * even when the tests run with LC_ALL=C.
 */
export function windowTitled(title, tries = 100) {
  return until(`a window "${title}"`, () => topWindows(title)[0]?.id ?? null, tries);
}

/** The program's main window once it is the only one on the screen (a program closed before may still be ending). */
export function mainWindow(tries = 100) {
  return until('the one main window', () => {
    const main = topWindows('Parcora').filter((w) => w.width >= 1100 && w.height >= 700);
    return main.length === 1 ? main[0].id : null;
  }, tries);
}

/** The top-level windows with that title: id, width and height. */
export function topWindows(title) {
  return windowTree().split('\n').filter((l) => l.includes(`"${title}": (`)).map((line) => {
    const [, width, height] = line.match(/\)\s+(\d+)x(\d+)\+/) ?? [];
    return { id: line.trim().split(/\s+/)[0], width: Number(width), height: Number(height) };
  });
}

// xwininfo's list of every window. It fails ("Bad Window") when a window
// closes while it walks the tree, as a box just answered does; it is then asked again.
function windowTree() {
  for (let tries = 1; ; tries++) {
    try {
      return execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' }, stdio: 'pipe' });
    } catch (err) {
      if (tries === 5) throw err;
    }
  }
}

/** The mean colour of a 3 × 3 pixel square of a screenshot around (x, y), 0 to 255. */
export function colourAt(x, y, picture) {
  const out = String(execFileSync('convert', [picture, '-crop', `3x3+${Math.round(x) - 1}+${Math.round(y) - 1}`,
    '-format', '%[fx:mean.r*255] %[fx:mean.g*255] %[fx:mean.b*255]', 'info:']));
  return out.trim().split(' ').map((v) => Math.round(Number(v)));
}

function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A request the driver never answers fails the check with what the driver and
// the program last wrote, rather than holding it until the test's own limit.
const REQUEST_LIMIT_MS = 60_000;

/**
 * Starts WebKitWebDriver with env and waits until it answers. openProgram
 * starts the program (with --automation and the given arguments) and gives its
 * session once the script `ready` gives true (by default: `window.__parcoraStarted` holds);
 * stop ends the driver; errorOutput gives the end of what the driver and the
 * programs it started wrote to their error output.
 */
export async function startDriver(env) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  // Read on, so a talkative program never blocks on a full pipe; the last 64 KiB are kept.
  let errorOutput = '';
  driver.stderr.setEncoding('utf8');
  driver.stderr.on('data', (text) => {
    errorOutput = (errorOutput + text).slice(-65536);
  });
  const base = `http://127.0.0.1:${port}`;

  async function request(method, path, body) {
    let res;
    try {
      res = await fetch(base + path, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(REQUEST_LIMIT_MS),
      });
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      throw new Error(`no answer to ${method} ${path} within ${REQUEST_LIMIT_MS / 1000} s; the driver and the program last wrote:\n${errorOutput.slice(-4000)}`);
    }
    const json = await res.json();
    if (!res.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
    return json.value;
  }

  await until('WebKitWebDriver', () => request('GET', '/status').then(() => true, () => false));

  // The driver's programs and their WebKit processes, still running: they
  // carry the driver's home in their environment.
  function programProcesses() {
    const mark = `HOME=${env.HOME}\0`;
    return readdirSync('/proc').filter((name) => /^\d+$/.test(name) && Number(name) !== driver.pid).filter((pid) => {
      try {
        return readFileSync(`/proc/${pid}/environ`, 'latin1').includes(mark) && !readFileSync(`/proc/${pid}/stat`, 'latin1').includes(') Z ');
      } catch {
        return false; // ended while we looked
      }
    });
  }

  async function openProgram(binary, args = [], ready = 'return window.__parcoraStarted === true') {
    const { sessionId } = await request('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] } } },
    });
    const session = {
      run: (script, args = []) => request('POST', `/session/${sessionId}/execute/sync`, { script, args }),
      runAsync: (script, args = []) => request('POST', `/session/${sessionId}/execute/async`, { script, args }),
      // Ends the session and waits until the program and its WebKit processes
      // have ended: a web process outlives its closed program for about a
      // second, and a program started meanwhile on the same virtual display
      // could at times not open it.
      close: async () => {
        await request('DELETE', `/session/${sessionId}`);
        await until('the closed program to end', () => programProcesses().length === 0, 200);
      },
      // The page's open alert, confirm or prompt, as WebKitWebDriver sees it.
      alertText: () => request('GET', `/session/${sessionId}/alert/text`),
      acceptAlert: () => request('POST', `/session/${sessionId}/alert/accept`, {}),
      dismissAlert: () => request('POST', `/session/${sessionId}/alert/dismiss`, {}),
      actions: (actions) => request('POST', `/session/${sessionId}/actions`, { actions }),
      // The window's size and place ({width, height, x, y}, each optional);
      // given to a minimised window, it shows the window again.
      setWindowRect: (rect) => request('POST', `/session/${sessionId}/window/rect`, rect),
      minimizeWindow: () => request('POST', `/session/${sessionId}/window/minimize`, {}),
      // The element a CSS selector finds, clicked or typed into through the
      // window's own input events, as a user would.
      find: async (css) => {
        const found = await request('POST', `/session/${sessionId}/element`, { using: 'css selector', value: css });
        return Object.values(found)[0];
      },
      click: async (css) => request('POST', `/session/${sessionId}/element/${await session.find(css)}/click`, {}),
      type: async (css, text) => request('POST', `/session/${sessionId}/element/${await session.find(css)}/value`, { text }),
    };
    await until('the page', () => session.run(ready).catch(() => false), 200);
    return session;
  }

  async function stop() {
    const ended = new Promise((resolve) => driver.once('exit', resolve));
    driver.kill();
    await ended;
  }

  return { openProgram, stop, errorOutput: () => errorOutput };
}
