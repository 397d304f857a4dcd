import test from 'node:test';
import assert from 'node:assert/strict';
import { validateMatch, validateStage } from '../../../page/rules/rule-check.js';
import { libRangeCache } from '../../../page/model/range-lookup.js';
import { motion, stageFixtures, stageOf } from './fixtures.js';

const messages = (stage) => validateStage(stage).map((f) => f.message);

const NO_TARGETS = { severity: 'error', message: 'Stage hat keine Wertungsziele.', source: 'BDS §1.1.2' };
const ONLY_NO_SHOOTS = { severity: 'error', message: 'Stage hat nur No-Shoots, keine Wertungsziele.', source: 'BDS §1.1.2' };
const NO_RANGE = { severity: 'warning', message: 'Keine Range zugewiesen — Default 25×30m wird verwendet.' };
const NO_START = { severity: 'info', message: 'Keine Startposition definiert.', source: 'BDS §3.2.1' };

test('findings of every fixture stage', () => {
  for (const f of stageFixtures) assert.deepEqual(validateStage(f.stage), f.findings, f.name);
});

test('no stage, and an empty stage without range and start position', () => {
  assert.deepEqual(validateStage(null), []);
  assert.deepEqual(validateStage(stageOf([], { rangeId: null, startPositions: [] })), [NO_TARGETS, NO_RANGE, NO_START]);
});

test('target mix rules', () => {
  const steelRule = 'Mehr Steel (3) als das Doppelte der Paper Targets (1). 3:2:1-Regel beachten.';
  const noShootRule = (ns, scoring) => `No-Shoots (${ns}) > 25% der Wertungsziele (${scoring}). Übermäßig?`;
  const cases = [
    ['one IT, three poppers', ['IT', 'IP', 'IP', 'IP'], [steelRule]],
    ['one IT, two poppers', ['IT', 'IP', 'IP'], []],
    ['steel only', ['IP', 'PL_RND_L', 'PL_SQ_S'], []],
    ['four scoring, two no-shoots', ['IT', 'IT', 'IT', 'IT', 'NS', 'NS'], [noShootRule(2, 4)]],
    ['five scoring, two no-shoots', ['IT', 'IT', 'IT', 'IT', 'IT', 'NS', 'NS'], []],
    ['five scoring, three no-shoots', ['IT', 'IT', 'IT', 'IT', 'IT', 'NS', 'NSP_SQ', 'NS'], [noShootRule(3, 5)]],
    ['one IT, one no-shoot plate', ['IT', 'NSP_RND'], []],
    ['no-shoots only', ['NS', 'NSP_RND'], [NO_TARGETS.message, ONLY_NO_SHOOTS.message]],
    ['a step plate only', ['TRITTPLATTE'], []],
    ['unknown types only', ['XYZ'], [NO_TARGETS.message]],
    ['own hits above 2', [], ['2× Paper-Target hat >2 Treffer eingestellt (3, 4). Standard ist 2 — Sonderfall?']],
  ];
  for (const [name, types, expected] of cases) {
    const stage = stageOf(types);
    if (types.length === 0) {
      stage.targets = [3, 2, 4].map((customHits, i) => ({ id: `h${i}`, type: 'IT', customHits, x: 2, y: 2, motion: motion() }));
    }
    assert.deepEqual(messages(stage), expected, name);
  }
});

test('movers without activator: pairs, carriers and targets', () => {
  const carrier = (kind, type, activatorTargetId = null) => ({ id: kind, kind, x: 5, y: 5, motion: motion(type, activatorTargetId), slots: [] });
  const cases = [
    ['unlinked swinger pair', { carriers: [carrier('SWINGER_PAIR', 'swinger')] },
      ['Carrier #1 (Swinger-Pair (NS vor IT)) hat Motion "swinger" aber keinen Aktivator verknüpft.']],
    ['reveal pair with a motion', { carriers: [carrier('REVEAL_PAIR', 'reveal')] }, []],
    ['linked trolley', { carriers: [carrier('TROLLEY_PLATE', 'trolley', 't1')] }, []],
    ['trolley linked to a deleted activator', { carriers: [carrier('TROLLEY_PLATE', 'trolley', 'gone')] },
      ['Carrier #1 (Trolley (Plates)) hat Motion "trolley" aber keinen Aktivator verknüpft.']],
    ['swinger linked to a swinger pair', {
      carriers: [carrier('SWINGER_PAIR', 'swinger', 't1')],
      targets: [{ id: 't1', type: 'IP', x: 1, y: 1, motion: motion() }, { id: 't2', type: 'IT', x: 1, y: 1, motion: motion('swinger', 'SWINGER_PAIR') }],
    }, []],
    ['target linked to a deleted activator', {
      targets: [{ id: 't1', type: 'IT', x: 1, y: 1, motion: motion('swinger', 'gone') }],
    }, ['Target IT-1 hat Motion "swinger" aber keinen Aktivator verknüpft.']],
    ['moving carrier of an unknown kind', { carriers: [carrier('GONE', 'trolley')] }, []],
    ['third target bobbing', {
      targets: ['IT', 'IP', 'IT'].map((type, i) => ({ id: `t${i}`, type, x: 1, y: 1, motion: motion(i === 2 ? 'bobber' : 'stationary') })),
    }, ['Target IT-3 hat Motion "bobber" aber keinen Aktivator verknüpft.']],
    ['motion without type', { targets: [{ id: 't', type: 'IT', x: 1, y: 1, motion: { activatorTargetId: null } }] }, []],
  ];
  for (const [name, fields, expected] of cases) {
    const findings = validateStage(stageOf(['IT'], fields)).filter((f) => f.source === 'BDS §1.1.7');
    assert.deepEqual(findings.map((f) => f.message), expected, name);
    assert.ok(findings.every((f) => f.severity === 'warning'), name);
  }
});

test('elements outside the range, the edge being inside', (t) => {
  t.after(() => { delete libRangeCache.lib; });
  libRangeCache.lib = { id: 'lib', locationId: 'l', name: 'Lib', wide: 40, long: 22.5, createdAt: '' };
  const at = (x, y) => ({ id: 'x', type: 'IT', x, y, motion: motion() });
  const outsideOnly = (stage) => validateStage(stage).filter((f) => f.message.includes('außerhalb'));
  const cases = [
    ['on the edges', { targets: [at(25, 30), at(0, 0)] }, []],
    ['half a metre beyond the width', { targets: [at(25.5, 3)] }, ['Target #1 (IT) liegt außerhalb der Range (25×30m).']],
    ['the library range of the stage', { rangeId: 'lib', targets: [at(30, 23)] }, ['Target #1 (IT) liegt außerhalb der Range (40×22.5m).']],
    ['the fallback size of the stage', { rangeFallback: { wide: 12.5, long: 20 }, targets: [at(1, -0.1)] },
      ['Target #1 (IT) liegt außerhalb der Range (12.5×20m).']],
    ['targets before carriers', {
      targets: [at(1, 1), at(-1, 1)],
      carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 26, y: 1, motion: motion(), slots: [] }],
    }, ['Target #2 (IT) liegt außerhalb der Range (25×30m).', 'Carrier #1 (ITMT) liegt außerhalb der Range (25×30m).']],
    ['walls, fault lines, props, markers and rail ends are not tested', {
      walls: [{ id: 'w', points: [{ x: -5, y: 0 }, { x: 40, y: 0 }] }],
      faultLines: [{ id: 'f', points: [{ x: 0, y: 31 }, { x: 5, y: 31 }] }],
      props: [{ id: 'p', type: 'BARREL', x: 99, y: 99 }],
      startPositions: [{ id: 's', x: -3, y: 40, label: '' }],
      carriers: [{ id: 'c', kind: 'TROLLEY_PAPER', x: 24, y: 5, railStart: { x: 22, y: 5 }, railEnd: { x: 27, y: 5 }, motion: motion('trolley', 't1'), slots: [] }],
    }, []],
  ];
  for (const [name, fields, expected] of cases) {
    const findings = outsideOnly(stageOf(['IT'], fields));
    assert.deepEqual(findings.map((f) => f.message), expected, name);
    assert.ok(findings.every((f) => f.severity === 'error' && !('source' in f)), name);
  }
});

test('match check: no match, no stages, and stages in order with their numbers', () => {
  assert.deepEqual(validateMatch(null), []);
  for (const match of [{ id: 'm' }, { id: 'm', stages: [] }]) {
    assert.deepEqual(validateMatch(match), [{ severity: 'error', message: 'Match hat keine Stages.' }]);
  }
  const first = stageOf([], { number: 1, rangeId: null });
  const second = stageOf(['IT', 'IP', 'IP', 'IP'], { number: 2 });
  assert.deepEqual(validateMatch({ id: 'm', stages: [first, null, second] }), [
    { ...NO_TARGETS, stage: 1 },
    { ...NO_RANGE, stage: 1 },
    { severity: 'warning', message: 'Mehr Steel (3) als das Doppelte der Paper Targets (1). 3:2:1-Regel beachten.', source: 'BDS §1.1.5', stage: 2 },
  ]);
});
