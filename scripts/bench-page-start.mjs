// The page's own start in Chromium, against a trivial page loaded the same way.
// Each run opens a fresh browser context, stores a match of 30 stages as the
// last one (a first visit of the page, whose start-up is not counted), then
// opens the page again and takes the time from the navigation's start to the
// end of the page's start-up (the moment it sets window.__parcoraStarted: library seeded,
// range cache and last match loaded, texts, sidebar and dashboard filled). The
// trivial page (one paragraph, no script) is taken to the end of its load
// event, in the same context. Prints the medians and their ratio, and the size
// of the script the page reads at its start (app.js).
//
//   node scripts/bench-page-start.mjs [RUNS] [DIST ...]     (after bash scripts/build.sh)
//
// DIST defaults to dist/. With several, the runs go round them in turn, so that
// a builds compared with each other share the machine's load alike.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] ?? 15);
const dists = process.argv.length > 3 ? process.argv.slice(3) : [join(ROOT, 'dist')];

// Notes, on the page's own clock, when the start-up marks its end, and says so
// on the console: the script waits for that message instead of asking the page
// (an evaluation while the page starts would take the page's main thread).
const NOTE_START_END = `
  Object.defineProperty(window, '__parcoraStarted', {
    configurable: true,
    set(value) {
      window.__startEnd = performance.now();
      Object.defineProperty(window, '__parcoraStarted', { value });
      console.debug('parcora-started');
    },
  });
`;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const folder = mkdtempSync(join(tmpdir(), 'parcora-bench-'));
const trivialUrl = pathToFileURL(join(folder, 'trivial.html')).href;
writeFileSync(join(folder, 'trivial.html'), '<!DOCTYPE html><html lang="de"><head><meta charset="UTF-8"><title>x</title></head><body><p>x</p></body></html>');

async function oneRun(browser, pageUrl) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  try {
    await context.addInitScript(NOTE_START_END);
    const first = await context.newPage();
    await first.goto(pageUrl);
    await first.waitForFunction(() => window.__startEnd !== undefined);
    await first.evaluate(async () => {
      state.match = newMatch({ name: 'Bench Cup', stageCount: 30 });
      await persistMatch();
    });
    await first.close();

    const page = await context.newPage();
    const ended = page.waitForEvent('console', { predicate: (message) => message.text() === 'parcora-started' });
    await page.goto(pageUrl);
    await ended;
    const started = await page.evaluate(() => ({ at: window.__startEnd, match: state.match?.name }));
    if (started.match !== 'Bench Cup') throw new Error('the saved match was not loaded');

    const trivial = await context.newPage();
    await trivial.goto(trivialUrl);
    const trivialAt = await trivial.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
    return { page: started.at, trivial: trivialAt };
  } finally {
    await context.close();
  }
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
const results = dists.map(() => ({ page: [], trivial: [] }));
try {
  for (let i = 0; i < runs; i++) {
    for (const [k, dist] of dists.entries()) {
      const r = await oneRun(browser, pathToFileURL(join(resolve(dist), 'index.html')).href);
      results[k].page.push(r.page);
      results[k].trivial.push(r.trivial);
    }
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
for (const [k, dist] of dists.entries()) {
  const pageMs = median(results[k].page);
  const trivialMs = median(results[k].trivial);
  const scriptKb = statSync(join(resolve(dist), 'app.js')).size / 1024;
  console.log(`${dist}: script at start ${scriptKb.toFixed(0)} KB; start-up with a saved match ${pageMs.toFixed(1)} ms, `
    + `trivial page ${trivialMs.toFixed(1)} ms, ratio ${(pageMs / trivialMs).toFixed(1)} (medians of ${runs})`);
}
