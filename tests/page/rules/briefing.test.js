import test from 'node:test';
import assert from 'node:assert/strict';
import { generateBriefing, generateBriefingItems } from '../../../page/rules/briefing.js';
import { motion, stageFixtures, stageOf } from './fixtures.js';

const valueOf = (stage, label) => generateBriefingItems(stage).find((item) => item.label === label)?.value;
const readyItems = (stage) => generateBriefingItems(stage).filter((item) => /ready condition/i.test(item.label));

test('briefing items of every fixture stage', () => {
  for (const f of stageFixtures) assert.deepEqual(generateBriefingItems(f.stage), f.briefing, f.name);
});

test('the briefing text is the items as lines, without a closing line feed', () => {
  for (const f of stageFixtures) {
    const expected = f.briefing.map((item) => `${item.label}: ${item.value}`).join('\n');
    assert.equal(generateBriefing(f.stage), expected, f.name);
  }
});

test('every stage has the labels the stage sheet looks up, and at most one ready condition', () => {
  for (const f of stageFixtures) {
    const labels = generateBriefingItems(f.stage).map((item) => item.label);
    for (const label of ['Targets', 'Start position', 'Time starts', 'Procedure']) {
      assert.equal(labels.filter((l) => l === label).length, 1, `${f.name}: ${label}`);
    }
    assert.ok(readyItems(f.stage).length <= 1, f.name);
  }
});

test('an empty stage, and no stage', () => {
  assert.deepEqual(generateBriefingItems(stageOf([])), [
    { label: 'Targets', value: '—' },
    { label: 'Number of rounds to be scored', value: '0' },
    { label: 'Start position', value: 'Standing on the defined Start Position marker, as demonstrated' },
    { label: 'Time starts', value: 'audible signal' },
    { label: 'Procedure', value: 'Engage all targets.' },
  ]);
  assert.deepEqual(generateBriefingItems(null), []);
  assert.equal(generateBriefing(undefined), '');
});

test('targets item: no-shoot plates sort with the steel, the paper no-shoot last', () => {
  const slots = (types) => types.map((type, i) => ({ id: `s${i}`, type, role: 'slot' }));
  const cases = [
    [stageOf(['NSP_RND', 'NS', 'IT']), '1× IPSC Target (IT), 1× No-Shoot Plate (rund) (N/S), 1× No-Shoot (N/S)'],
    [stageOf(['TUERE', 'XYZ', 'IP']), '1× IPSC Popper (IP), 1× XYZ (XYZ), 1× Türe (TU)'],
    [stageOf(['NSP_RND', 'IT']), '1× IPSC Target (IT), 1× No-Shoot Plate (rund) (N/S)'],
    [stageOf(['NS', 'IP', 'IT', 'IT']), '2× IPSC Target (IT), 1× IPSC Popper (IP), 1× No-Shoot (N/S)'],
    // Slots count after the standalone targets, the no-shoot slot still last.
    [stageOf(['IT_HC_CENTER'], { carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 5, y: 5, motion: motion(), slots: slots(['IT', 'NS', 'IT']) }] }),
      '1× IT (Hardcover mittig) (IT), 2× IPSC Target (IT), 1× No-Shoot (N/S)'],
  ];
  for (const [stage, expected] of cases) assert.equal(valueOf(stage, 'Targets'), expected);
});

test('round items by discipline', () => {
  const cases = [
    ['shotgun without ammunition', { discipline: 'shotgun', paperHits: 1 },
      [['Minimum number of rounds', '4'], ['Number of scoring hits for paper targets', '1']]],
    ['shotgun of an old file without paper hits', { discipline: 'shotgun', paperHits: undefined, ammoType: 'Any' },
      [['Minimum number of rounds', '4'], ['Number of scoring hits for paper targets', '2'], ['Ammunition type', 'Any']]],
    ['pcc', { discipline: 'pcc' }, [['Minimum number of rounds', '4']]],
    ['mini rifle', { discipline: 'mini_rifle' }, [['Number of rounds to be scored', '4']]],
    ['handgun kk', { discipline: 'handgun_kk' }, [['Number of rounds to be scored', '4']]],
  ];
  for (const [name, fields, expected] of cases) {
    const items = generateBriefingItems(stageOf(['IT', 'IT'], fields));
    const roundItems = items.slice(1, 1 + expected.length).map((item) => [item.label, item.value]);
    assert.deepEqual(roundItems, expected, name);
    assert.ok(!/rounds|hits|Ammunition/.test(items[1 + expected.length].label), name);
  }
});

test('ready condition by discipline', () => {
  const cases = [
    ['handgun holstered', 'handgun', { handgunReady: 'loaded_holstered' }, null],
    ['handgun chamber empty', 'handgun', { handgunReady: 'loaded_chamber_empty' },
      ['The handgun ready condition', 'Loaded — magazine inserted, chamber empty']],
    ['handgun kk unloaded', 'handgun_kk', { handgunReady: 'unloaded_empty' },
      ['The handgun ready condition', 'Unloaded — empty chamber, empty magwell']],
    ['handgun unknown value', 'handgun', { handgunReady: 'cocked' }, null],
    ['mini rifle option 3', 'mini_rifle', { longarmOption: 3 }, ['The rifle ready condition', 'Unloaded — Option 3']],
    ['rifle option 2', 'rifle', { longarmOption: 2 }, ['The rifle ready condition', 'Loaded — Option 2']],
    ['shotgun option 1', 'shotgun', { longarmOption: 1 }, ['The shotgun ready condition', 'Loaded — Option 1']],
    ['pcc option 3', 'pcc', { longarmOption: 3 }, ['The firearm ready condition', 'Unloaded — Option 3']],
    ['unknown discipline, option outside 1 to 3', 'archery', { longarmOption: 7 }, ['The rifle ready condition', 'Loaded — Option 1']],
  ];
  for (const [name, discipline, briefing, expected] of cases) {
    const stage = stageOf(['IT'], { discipline, briefing: { ...stageOf([]).briefing, ...briefing } });
    assert.deepEqual(readyItems(stage).map((item) => [item.label, item.value]), expected ? [expected] : [], name);
  }
});

test('start position sentence', () => {
  const markers = (n) => Array.from({ length: n }, (_, i) => ({ id: `p${i}`, x: i, y: 25, label: '' }));
  const cases = [
    ['anywhere, no marker', 'anywhere', 0, undefined, 'Standing anywhere, as demonstrated'],
    ['anywhere, one marker', 'anywhere', 1, undefined, 'Standing on the defined Start Position marker, as demonstrated'],
    ['anywhere, three markers', 'anywhere', 3, undefined, 'Standing on one of the 3 defined Start Position markers, as demonstrated'],
    ['no mode, two markers', undefined, 2, undefined, 'Standing on one of the 2 defined Start Position markers, as demonstrated'],
    ['unknown mode, no marker', 'floating', 0, undefined, 'Standing anywhere, as demonstrated'],
    ['inherited key as mode', 'toString', 0, undefined, 'Standing anywhere, as demonstrated'],
    ['sitting, three markers', 'sitting', 3, undefined, 'Sitting on chair, hands relaxed on knees'],
    ['position A', 'positionA', 0, undefined, 'Standing on position A, one foot touching the mark, as demonstrated'],
    ['lying', 'lying', 0, undefined, 'Lying on bench, both hands flat on bench'],
    ['prone', 'prone', 2, undefined, 'Prone behind cover, firearm placed on prop, as demonstrated'],
    ['hands on head', 'handsHead', 0, undefined, 'Standing, hands on head, wrists crossed'],
    ['hands on shoulders', 'handsShoulders', 0, undefined, 'Standing, hands on shoulders, wrists crossed'],
    ['facing downrange', 'facingDownrange', 0, undefined, 'Standing, facing downrange, hands relaxed at sides'],
    ['facing uprange', 'facingUprange', 0, undefined, 'Standing, facing uprange, hands relaxed at sides'],
    ['other, own text trimmed', 'other', 2, '  Seated at the table ', 'Seated at the table'],
    ['other, only blanks', 'other', 0, '   ', 'See stage layout'],
    ['other, no text', 'other', 0, undefined, 'See stage layout'],
  ];
  for (const [name, mode, n, custom, expected] of cases) {
    const briefing = { timeStarts: 'audible', startPositionMode: mode, startPositionCustom: custom };
    assert.equal(valueOf(stageOf([], { briefing, startPositions: markers(n) }), 'Start position'), expected, name);
  }
});

test('procedure extras lose a closing run of full stops, nothing else', () => {
  const cases = [
    ['no extras', '', 'Engage all targets.'],
    ['one closing stop', 'Start facing uprange.', 'Engage all targets. Start facing uprange.'],
    ['two stops and two blanks', 'Start facing uprange..  ', 'Engage all targets. Start facing uprange.'],
    ['blanks without a stop', 'Start facing uprange  ', 'Engage all targets. Start facing uprange  .'],
    ['stops inside the text', 'Plate 1 activates IT 3. Then reload', 'Engage all targets. Plate 1 activates IT 3. Then reload.'],
    ['not a text', 42, 'Engage all targets.'],
  ];
  for (const [name, extras, expected] of cases) {
    const briefing = { ...stageOf([]).briefing, procedureExtras: extras };
    assert.equal(valueOf(stageOf(['IT'], { briefing }), 'Procedure'), expected, name);
  }
});

test('activators: links by id only, a mover without motion type named "mover"', () => {
  const stage = stageOf([], {
    targets: [
      { id: 'tp', type: 'TRITTPLATTE', x: 1, y: 1, motion: motion() },
      { id: 'm1', type: 'IT', x: 2, y: 1, motion: { activatorTargetId: 'tp' } },
      // Neither names an activator: an activator without an id must not claim them.
      { type: 'IP', x: 3, y: 1, motion: motion() },
      { id: 'm2', type: 'IT', x: 4, y: 1, motion: motion('swinger') },
    ],
  });
  assert.equal(valueOf(stage, 'Activators'), 'TP activates: IT mover');
  assert.equal(valueOf(stage, 'Procedure'), 'Engage all targets, including moving targets: IT (swinger).');
});

test('a popper names the swinger pair it starts, after its targets', () => {
  const stage = stageOf([], {
    targets: [{ id: 'pop', type: 'IP', x: 1, y: 1, motion: motion() }, { id: 'sw', type: 'IT', x: 2, y: 1, motion: motion('swinger', 'pop') }],
    carriers: [{ id: 'sp', kind: 'SWINGER_PAIR', x: 8, y: 5, motion: motion('swinger', 'pop'), slots: [{ type: 'NS' }, { type: 'IT' }] }],
  });
  assert.ok(valueOf(stage, 'Activators').startsWith('IP activates: IT swinger, SWG (swinger)  ·  '), valueOf(stage, 'Activators'));
});

test('a swinger pair names the targets before the carriers it activates', () => {
  const stage = stageOf([], {
    targets: [{ id: 'b', type: 'IT', x: 2, y: 1, motion: motion('bobber', 'sp') }],
    carriers: [
      { id: 'pc', kind: 'PLATE_CARRIER', x: 5, y: 5, motion: motion('swinger', 'sp'), slots: [{ type: 'PL_RND_L' }] },
      { id: 'sp', kind: 'SWINGER_PAIR', x: 8, y: 5, motion: motion('swinger'), slots: [{ type: 'NS' }, { type: 'IT' }] },
    ],
  });
  assert.equal(valueOf(stage, 'Activators'),
    'Carrier PLMT: 1 target(s) in swinger motion  ·  Swinger-Pair (SP): the IT swings into view when triggered. Also activates: IT bobber, PLMT (swinger)');
  assert.equal(valueOf(stage, 'Procedure'), 'Engage all targets, including moving targets: IT (bobber), PLMT (swinger), Swinger-Pair (SP).');
});

test('a stationary plate carrier adds no activator and no mover', () => {
  const stage = stageOf([], { carriers: [{ id: 'c', kind: 'PLATE_CARRIER', x: 5, y: 5, motion: motion(), slots: [{ type: 'PL_RND_L' }] }] });
  assert.equal(valueOf(stage, 'Activators'), undefined);
  assert.equal(valueOf(stage, 'Procedure'), 'Engage all targets.');
});
