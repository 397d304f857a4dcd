// Times the round count, the briefing and the rule check on a large stage
// (300 elements) and on a match of 30 such stages, and prints the time per
// stage. The designer runs all three on every render, so one stage must stay
// far below a frame (16 ms). Run: node scripts/bench-rules.mjs
import { performance } from 'node:perf_hooks';
import { state } from '../page/model/state.js';
import { newStage, newMotion } from '../page/model/stage.js';
import {
  stageRounds, totalRounds, generateBriefingItems, generateBriefing, validateStage, validateMatch,
} from '../page/rules/index.js';

const TARGET_MIX = ['IT', 'IT', 'IT_HC_CENTER', 'IMT', 'NS', 'IP', 'IMP', 'PL_RND_L', 'PL_SQ_S', 'NSP_RND', 'TRITTPLATTE'];
const CARRIER_MIX = [
  ['PAPER_CARRIER', ['IT', 'NS', 'IT']],
  ['PLATE_CARRIER', ['PL_RND_L', 'PL_RND_S']],
  ['REVEAL_PAIR', ['IMP', 'IT']],
  ['SWINGER_PAIR', ['NS', 'IT']],
  ['TROLLEY_PAPER', ['IT', 'IT', 'IT']],
];
const MOVES = ['swinger', 'bobber', 'drop_turner'];

// 150 targets (every fifth a mover, most linked to the popper before it),
// 60 carriers with slots (every third moving, linked to a target), 40 walls,
// 30 fault lines and 20 start positions and props: 300 elements.
function bigStage(number) {
  const stage = newStage(number, 'handgun', null);
  for (let i = 0; i < 150; i += 1) {
    const type = TARGET_MIX[i % TARGET_MIX.length];
    const motion = newMotion(i % 5 === 4 ? MOVES[i % 3] : 'stationary');
    if (i % 5 === 4 && i % 10 !== 9) motion.activatorTargetId = `t${i - 1}`;
    stage.targets.push({ id: `t${i}`, type, x: (i % 25) + 0.5, y: Math.floor(i / 25) * 4 + 1, rotation: 0, topHeightM: 1.4, motion, customHits: i % 7 === 0 ? 3 : undefined });
  }
  for (let i = 0; i < 60; i += 1) {
    const [kind, slots] = CARRIER_MIX[i % CARRIER_MIX.length];
    const motion = newMotion(i % 3 === 0 ? 'trolley' : 'stationary');
    if (i % 6 === 0) motion.activatorTargetId = `t${(i * 5) % 150}`;
    stage.carriers.push({ id: `c${i}`, kind, x: i % 24, y: 26 + (i % 3), rotation: 0, motion, slots: slots.map((type, j) => ({ id: `c${i}s${j}`, type, role: 'slot' })) });
  }
  for (let i = 0; i < 40; i += 1) stage.walls.push({ id: `w${i}`, points: [{ x: i % 25, y: 2 }, { x: i % 25, y: 6 }] });
  for (let i = 0; i < 30; i += 1) stage.faultLines.push({ id: `f${i}`, points: [{ x: 0, y: 28 }, { x: i % 25, y: 28 }] });
  for (let i = 0; i < 10; i += 1) stage.startPositions.push({ id: `p${i}`, x: i * 2, y: 29, label: String.fromCharCode(65 + i) });
  for (let i = 0; i < 10; i += 1) stage.props.push({ id: `r${i}`, type: 'BARREL', x: i * 2, y: 20 });
  stage.briefing.procedureExtras = 'Plate 1 activates IT 3.';
  return stage;
}

function time(label, runs, fn) {
  for (let i = 0; i < 20; i += 1) fn(); // warm up the JIT
  const samples = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    fn();
    samples.push(performance.now() - start);
  }
  samples.sort((a, b) => a - b);
  const mean = samples.reduce((s, v) => s + v, 0) / runs;
  return { label, mean, median: samples[Math.floor(runs / 2)], max: samples[runs - 1] };
}

const stage = bigStage(1);
const match = { id: 'bench', stages: Array.from({ length: 30 }, (_, i) => bigStage(i + 1)) };
state.match = match;

const elements = stage.targets.length + stage.carriers.length + stage.walls.length + stage.faultLines.length
  + stage.startPositions.length + stage.props.length;
console.log(`stage: ${elements} elements (${stage.carriers.reduce((n, c) => n + c.slots.length, 0)} carrier slots), `
  + `${stageRounds(stage)} rounds, ${generateBriefingItems(stage).length} briefing items, ${validateStage(stage).length} findings`);

const perStage = [
  time('stageRounds', 500, () => stageRounds(stage)),
  time('generateBriefingItems', 500, () => generateBriefingItems(stage)),
  time('generateBriefing', 500, () => generateBriefing(stage)),
  time('validateStage', 500, () => validateStage(stage)),
  time('all three (one render)', 500, () => { stageRounds(stage); generateBriefing(stage); validateStage(stage); }),
];
const matchRuns = [
  time('totalRounds (30 stages)', 100, () => totalRounds()),
  time('validateMatch (30 stages)', 100, () => validateMatch(match)),
  time('all three, every stage (30)', 100, () => {
    for (const s of match.stages) { stageRounds(s); generateBriefing(s); validateStage(s); }
  }),
];

const ms = (v) => `${v.toFixed(3).padStart(8)} ms`;
console.log('\nper stage of 300 elements     mean        median      max');
for (const r of perStage) console.log(`${r.label.padEnd(28)}${ms(r.mean)}${ms(r.median)}${ms(r.max)}`);
console.log('\nmatch of 30 stages            mean/match  per stage   max/match');
for (const r of matchRuns) console.log(`${r.label.padEnd(28)}${ms(r.mean)}${ms(r.mean / 30)}${ms(r.max)}`);
