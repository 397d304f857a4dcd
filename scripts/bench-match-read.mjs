// Benchmark (not a test): reading a match file of 30 stages, 40 elements a
// stage (`JSON.parse` and `checkMatchFile`, as "JSON laden" does), and the
// check every save runs (`checkStorable`) on the match read, in node. Several
// page folders (the page of another build, checked out beside this one) are
// timed in turn, one read of each per round, the first alternating, so that
// all meet the machine's load alike. Prints the medians and each folder's
// ratio to the first.
//
//   node scripts/bench-match-read.mjs [ROUNDS] [PAGE ...]
//
// PAGE defaults to this checkout's page/. Another commit's page to compare
// with: git archive COMMIT page package.json | tar -x -C /tmp/before, then
// /tmp/before/page (its package.json makes node read it as modules).
import { performance } from 'node:perf_hooks';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { newMatch } from '../page/model/match.js';
import { newMotion } from '../page/model/stage.js';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const rounds = Number(process.argv[2] ?? 400);
const pages = process.argv.length > 3 ? process.argv.slice(3).map((p) => resolve(p)) : [join(ROOT, 'page')];
const WARM_UP = 50;

// 20 targets, 5 carriers of 3 slots, 5 props, 3 start positions, 5 walls and
// 2 fault lines a stage, as the designer stores them.
function benchMatch() {
  let n = 0;
  const id = (prefix) => `${prefix}${++n}`;
  const types = ['IT', 'IT_HALF', 'IMT', 'PL_RND_L', 'PL_SQ_S', 'IP', 'NS'];
  const match = newMatch({ name: 'Bench Cup', stageCount: 30, discipline: 'handgun' });
  match.schedule.slots.push({ day: 'Pre-Match', time: '08:00', label: 'Aufbau' }, { day: '', time: '09:00', label: 'Squad 1' });
  match.divisions = ['Open', 'Standard', 'Production'];
  for (const [s, stage] of match.stages.entries()) {
    for (let i = 0; i < 20; i++) {
      stage.targets.push({ id: id('t'), type: types[i % types.length], x: 1 + (i % 8) * 2.5, y: 4 + Math.floor(i / 8) * 6,
        rotation: (i * 15) % 360, topHeightM: 1.4, motion: newMotion(i % 5 === 0 ? 'swinger' : 'stationary') });
    }
    for (let i = 0; i < 5; i++) {
      stage.carriers.push({ id: id('c'), kind: i % 2 ? 'PAPER_CARRIER' : 'PLATE_CARRIER', x: 3 + i * 4, y: 16, rotation: 0,
        motion: newMotion(), slots: [0, 1, 2].map(() => ({ id: id('sl'), type: i % 2 ? 'IT' : 'PL_RND_L', role: 'slot' })) });
    }
    for (let i = 0; i < 5; i++) stage.props.push({ id: id('p'), type: 'BARREL', x: 2 + i * 4, y: 24 });
    for (let i = 0; i < 3; i++) stage.startPositions.push({ id: id('sp'), x: 10 + i * 2, y: 28, label: 'ABC'[i] });
    for (let i = 0; i < 5; i++) {
      stage.walls.push({ id: id('w'), points: [{ x: i * 4, y: 20 }, { x: i * 4 + 3, y: 20 }, { x: i * 4 + 3, y: 22 }] });
    }
    for (let i = 0; i < 2; i++) stage.faultLines.push({ id: id('f'), points: [{ x: 0, y: 26 + i }, { x: 24, y: 26 + i }] });
    stage.briefing.procedureExtras = `Stage ${s + 1}: engage all targets from within the shooting area.`;
  }
  return match;
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const text = JSON.stringify(benchMatch(), null, 2);
const readers = [];
for (const page of pages) {
  const { checkMatchFile, checkStorable } = await import(pathToFileURL(join(page, 'store', 'match-check.js')).href);
  const read = () => checkMatchFile(JSON.parse(text));
  const stored = read();
  if (checkStorable(stored) !== null) throw new Error(`${page}: the bench match is not storable`);
  readers.push({ page, read, check: () => checkStorable(stored), times: { read: [], check: [], parse: [] } });
}

const timed = (list, fn) => {
  const t0 = performance.now();
  fn();
  list.push(performance.now() - t0);
};
for (let round = -WARM_UP; round < rounds; round++) {
  const order = round % 2 ? [...readers].reverse() : readers;
  for (const reader of order) {
    const { times } = reader;
    if (round < 0) {
      reader.read();
      reader.check();
      continue;
    }
    timed(times.parse, () => JSON.parse(text));
    timed(times.read, reader.read);
    // One check is a few hundredths of a millisecond: timed ten at a time.
    const t0 = performance.now();
    for (let k = 0; k < 10; k++) reader.check();
    times.check.push((performance.now() - t0) / 10);
  }
}

const first = readers[0].times;
console.log(`30 stages, 40 elements a stage, ${(text.length / 1024).toFixed(0)} KB; medians of ${rounds} rounds`);
for (const { page, times } of readers) {
  const ratio = (key) => (median(times[key]) / median(first[key])).toFixed(2);
  console.log(`${page}: JSON.parse alone ${median(times.parse).toFixed(3)} ms; JSON.parse + checkMatchFile ${median(times.read).toFixed(3)} ms`
    + ` (${ratio('read')}); checkStorable ${median(times.check).toFixed(4)} ms (${ratio('check')})`);
}
