// The stage fixtures of the rules tests: each holds a stage and its expected
// round count, briefing items and findings. They are frozen, so a function
// that changed the stage it reads would throw.
import { readFileSync, readdirSync } from 'node:fs';

const dir = new URL('../../fixtures/rules/', import.meta.url);

function deepFreeze(value) {
  if (value && typeof value === 'object') {
    Object.values(value).forEach(deepFreeze);
    Object.freeze(value);
  }
  return value;
}

export const stageFixtures = readdirSync(dir)
  .filter((name) => name.endsWith('.json'))
  .sort()
  .map((name) => ({ name, ...deepFreeze(JSON.parse(readFileSync(new URL(name, dir), 'utf8'))) }));

export const fixture = (name) => stageFixtures.find((f) => f.name === `${name}.json`);

const motion = (type = 'stationary', activatorTargetId = null) => ({ type, visibleAtRest: true, activatorTargetId });

/** A tidy stage of the given target types: on a range, with a start marker, everything inside. */
export function stageOf(types, fields = {}) {
  return {
    id: 's', number: 1, name: 'Stage 1', discipline: 'handgun',
    targets: types.map((type, i) => ({ id: `t${i + 1}`, type, x: 1 + i * 0.5, y: 5, motion: motion() })),
    carriers: [], props: [], walls: [], faultLines: [],
    startPositions: [{ id: 'p1', x: 5, y: 25, label: '' }],
    paperHits: 2, ammoType: '',
    briefing: { handgunReady: 'loaded_holstered', longarmOption: 1, startPositionMode: 'anywhere', timeStarts: 'audible', procedureExtras: '' },
    rangeId: 'r1', rangeFallback: { wide: 25, long: 30 },
    ...fields,
  };
}

export { motion };
