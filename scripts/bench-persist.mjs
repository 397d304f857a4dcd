// Benchmark (not a test): saving the current match (`persistMatch`) against
// one bare IndexedDB put of the same match, in the same page of Chromium.
// The match has 30 stages, each drawn full (targets of every kind, carriers
// with slots, walls, fault lines, props, start positions) and saved once
// before the timing. The two are timed in turn, each to the completion of its
// transaction, so that both share the machine's load alike; the check that
// every save runs first (`checkStorable`) is timed on its own beside them.
// Prints the medians and the ratio.
//
//   node scripts/bench-persist.mjs [ROUNDS] [DIST ...]     (after bash scripts/build.sh)
//
// DIST defaults to dist/. With several, the rounds go round them in turn.
import { chromium } from 'playwright-core';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const rounds = Number(process.argv[2] ?? 300);
const dists = process.argv.length > 3 ? process.argv.slice(3) : [join(ROOT, 'dist')];
const WARM_UP = 20;
const BLOCK = 50;

/** Makes the 30-stage match current and saves it once; runs in the page. */
function makeMatch() {
  const ids = { n: 0 };
  const id = (prefix) => `${prefix}${++ids.n}`;
  const targetTypes = ['IT', 'IT_HALF', 'IMT', 'PL_RND_L', 'PL_SQ_S', 'IP', 'NS'];
  const match = newMatch({ name: 'Bench Cup', stageCount: 30, discipline: 'handgun' });
  match.stages.forEach((stage, s) => {
    for (let i = 0; i < 16; i++) {
      stage.targets.push({ id: id('t'), type: targetTypes[i % targetTypes.length], x: 1 + (i % 8) * 2.5, y: 4 + Math.floor(i / 8) * 6,
        rotation: (i * 15) % 360, topHeightM: 1.4, motion: newMotion(i % 5 === 0 ? 'swinger' : 'stationary') });
    }
    for (let i = 0; i < 4; i++) {
      stage.carriers.push({ id: id('c'), kind: i % 2 ? 'PAPER_CARRIER' : 'PLATE_CARRIER', x: 3 + i * 5, y: 16, rotation: 0,
        motion: newMotion(), slots: [0, 1, 2].map(() => ({ id: id('sl'), type: i % 2 ? 'IT' : 'PL_RND_L', role: 'slot' })) });
    }
    for (let i = 0; i < 5; i++) {
      stage.walls.push({ id: id('w'), points: [{ x: i * 4, y: 20 }, { x: i * 4 + 3, y: 20 }, { x: i * 4 + 3, y: 22 }] });
    }
    stage.faultLines.push({ id: id('f'), points: [{ x: 0, y: 26 }, { x: 24, y: 26 }] });
    for (let i = 0; i < 4; i++) stage.props.push({ id: id('p'), type: 'BARREL', x: 2 + i * 5, y: 24 });
    stage.startPositions.push({ id: id('sp'), x: 12, y: 28, label: 'A' }, { id: id('sp'), x: 14, y: 28, label: 'B' });
    stage.briefing.procedureExtras = `Stage ${s + 1}: engage all targets from within the shooting area.`;
  });
  state.match = match;
  return persistMatch();
}

/** Times `rounds` saves of each kind; runs in the page. */
async function timeSaves({ rounds, warmUp }) {
  const db = await openDB();
  const barePut = () => new Promise((resolve, reject) => {
    const tx = db.transaction('matches', 'readwrite');
    tx.objectStore('matches').put(state.match);
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });
  const persist = async () => {
    if (!(await persistMatch())) throw new Error('persistMatch failed');
  };
  const times = { persist: [], bare: [], check: [] };
  const timed = async (list, fn) => {
    const t0 = performance.now();
    await fn();
    list.push(performance.now() - t0);
  };
  for (let i = 0; i < warmUp; i++) {
    await persist();
    await barePut();
  }
  // In turns, the first of each pair alternating, so that neither meets more
  // of the machine's changing load or of the page's garbage collection.
  for (let i = 0; i < rounds; i++) {
    for (const kind of i % 2 ? ['bare', 'persist'] : ['persist', 'bare']) {
      await timed(times[kind], kind === 'persist' ? persist : barePut);
    }
  }
  // The page's clock counts in steps of 0.1 ms: the check is timed ten at a time.
  if (typeof checkStorable === 'function') {
    for (let i = 0; i < rounds; i++) {
      const t0 = performance.now();
      for (let k = 0; k < 10; k++) {
        if (checkStorable(state.match) !== null) throw new Error('the bench match is not storable');
      }
      times.check.push((performance.now() - t0) / 10);
    }
  }
  return { ...times, bytes: JSON.stringify(state.match).length };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
// The mean of the middle half: the page's clock counts in steps of 0.1 ms, which
// a median keeps and this mean smooths out.
const middleMean = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = sorted.slice(Math.floor(sorted.length / 4), Math.ceil((sorted.length * 3) / 4));
  return middle.reduce((sum, x) => sum + x, 0) / middle.length;
};

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  const pages = [];
  for (const dist of dists) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(resolve(dist), 'index.html')).href);
    await page.waitForFunction(() => window.__parcoraStarted === true);
    if (!(await page.evaluate(makeMatch))) throw new Error(`${dist}: the bench match could not be saved`);
    pages.push(page);
  }
  const results = dists.map(() => ({ persist: [], bare: [], check: [], bytes: 0 }));
  // The builds take turns, a block of rounds each, so that both meet the same load.
  for (let done = 0; done < rounds; done += BLOCK) {
    for (const [k, page] of pages.entries()) {
      const r = await page.evaluate(timeSaves, { rounds: Math.min(BLOCK, rounds - done), warmUp: done === 0 ? WARM_UP : 0 });
      for (const key of ['persist', 'bare', 'check']) results[k][key].push(...r[key]);
      results[k].bytes = r.bytes;
    }
  }
  for (const [k, dist] of dists.entries()) {
    const { persist, bare, check, bytes } = results[k];
    const check_ = check.length ? `, checkStorable alone ${median(check).toFixed(2)} ms` : '';
    console.log(`${dist}: persistMatch ${median(persist).toFixed(2)} ms, bare put ${median(bare).toFixed(2)} ms, `
      + `ratio ${(median(persist) / median(bare)).toFixed(2)} (medians of ${persist.length}); `
      + `means of the middle half ${middleMean(persist).toFixed(3)} / ${middleMean(bare).toFixed(3)} ms, `
      + `ratio ${(middleMean(persist) / middleMean(bare)).toFixed(2)}${check_}; 30 stages, ${(bytes / 1024).toFixed(0)} KB as JSON`);
  }
} finally {
  await browser.close();
}
