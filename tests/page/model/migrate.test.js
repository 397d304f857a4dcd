import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { migrateMatch } from '../../../page/model/migrate.js';
import { newMatch } from '../../../page/model/match.js';

const oldMatch = () => JSON.parse(readFileSync(new URL('../../fixtures/model/old-match.json', import.meta.url), 'utf8'));
const STATIONARY = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };

test('an old-shaped match is brought into the current shape', () => {
  const m = oldMatch();
  migrateMatch(m);
  assert.deepEqual(m.divisions, ['Open', 'Standard', 'Production']);
  assert.deepEqual(m.categories, ['Lady', 'Overall']);
  assert.equal(m.clubLogoDataUrl, null);
  assert.deepEqual(m.schedule, {
    slots: [
      { day: '2026-05-02', time: '', label: 'Standblatt: 07:30' },
      { day: 'Pre-Match', time: '', label: 'Freitag' },
      { day: '2026-05-02', time: '', label: 'Verpflegung: Grill' },
    ],
  });
  const [s1, s2] = m.stages;
  for (const list of ['carriers', 'walls', 'faultLines', 'startPositions', 'props', 'targets']) {
    assert.ok(Array.isArray(s1[list]), list);
  }
  assert.deepEqual(s1.walls, []);
  assert.deepEqual(s1.targets.map((t) => [t.id, t.topHeightM, t.motion]), [
    ['t1', 1.4, STATIONARY],
    ['t2', 2.5, { type: 'swinger', visibleAtRest: true, activatorTargetId: 't9' }],
    ['t3', 1.4, STATIONARY],
  ]);
  assert.deepEqual(s1.carriers[0].motion, STATIONARY);
  assert.deepEqual(s1.carriers[0].slots, [{ id: 's1', type: 'PL_RND_L', role: 'slot' }]);
  assert.deepEqual(s1.rangeFallback, { wide: 20, long: 40 });
  assert.deepEqual(s1.range, { wide: 20, long: 40 });
  assert.deepEqual(s2.rangeFallback, { wide: 15, long: 25 });
  assert.deepEqual(s2.range, { wide: 20, long: 40 });
});

test('fields the normalisation does not name stay as they were; nothing is added', () => {
  const before = oldMatch();
  const m = oldMatch();
  migrateMatch(m);
  for (const field of ['id', 'name', 'level', 'discipline', 'organizingClub', 'matchDate', 'matchCity', 'activeStageId', 'bank', 'createdAt', 'updatedAt']) {
    assert.deepEqual(m[field], before[field], field);
  }
  for (const field of ['rangeIds', 'locationId', 'extraAccounts', 'officials', 'contact', 'sanction']) {
    assert.equal(Object.hasOwn(m, field), false, field);
  }
  assert.equal(Object.hasOwn(m.stages[0], 'briefing'), false);
  const { targets, carriers, props, walls, faultLines, startPositions, rangeFallback, ...stageRest } = m.stages[0];
  const { targets: t0, carriers: c0, walls: w0, ...beforeRest } = before.stages[0];
  assert.deepEqual(stageRest, beforeRest);
});

test('divisions and categories: text, list and other values', () => {
  const cases = [
    ['Open, Standard;Production', ['Open', 'Standard', 'Production']],
    ['Open ,Standard', ['Open ', 'Standard']],
    ['Open,', ['Open']],
    [' Open;;  Classic ', [' Open', 'Classic ']],
    ['', []],
    [null, []],
    [undefined, []],
    [7, []],
    [{ Open: true }, []],
    [['Open', 42, ''], ['Open', 42, '']],
  ];
  for (const [value, expected] of cases) {
    const m = { divisions: value, categories: value, schedule: { slots: [] } };
    migrateMatch(m);
    assert.deepEqual(m.divisions, expected, `divisions ${JSON.stringify(value)}`);
    assert.deepEqual(m.categories, expected, `categories ${JSON.stringify(value)}`);
  }
});

test('only the exact category "Regional" becomes "Overall", in place', () => {
  const categories = ['regional', 'Regional', 'Junior', 'Regional '];
  const m = { categories };
  migrateMatch(m);
  assert.equal(m.categories, categories);
  assert.deepEqual(categories, ['regional', 'Overall', 'Junior', 'Regional ']);
});

test('the club logo field: absent becomes null, a present value stays', () => {
  for (const [m, expected] of [[{}, null], [{ clubLogoDataUrl: null }, null], [{ clubLogoDataUrl: 'data:image/png;base64,AA' }, 'data:image/png;base64,AA']]) {
    migrateMatch(m);
    assert.equal(m.clubLogoDataUrl, expected);
  }
});

test('schedules: old fields, missing date, missing schedule, damaged slots', () => {
  const old = { signin: '07:30', am: '', pm: 'Finale', pre: 'Freitag', food: 'Grill' };
  const cases = [
    ['old fields with a date', { matchDate: '2026-05-02', schedule: { ...old } }, [
      ['2026-05-02', 'Standblatt: 07:30'], ['2026-05-02', 'Nachmittag: Finale'], ['Pre-Match', 'Freitag'], ['2026-05-02', 'Verpflegung: Grill'],
    ]],
    ['old fields without a date', { schedule: { signin: '07:30', pre: 'Freitag', food: 'Grill' } }, [
      ['', 'Standblatt: 07:30'], ['Pre-Match', 'Freitag'], ['', 'Verpflegung: Grill'],
    ]],
    ['an old field holding a number', { matchDate: '', schedule: { am: 9 } }, [['', 'Vormittag: 9']]],
    ['an old field holding a record', { matchDate: '', schedule: { am: { t: 1 } } }, []],
    ['no schedule', {}, []],
    ['a schedule that is text', { schedule: 'früh' }, []],
    ['slots that are no list', { schedule: { slots: 'x', am: 'Quali' } }, [['', 'Vormittag: Quali']]],
  ];
  for (const [name, m, expected] of cases) {
    migrateMatch(m);
    assert.deepEqual(Object.keys(m.schedule), ['slots'], name);
    assert.deepEqual(m.schedule.slots.map((s) => [s.day, s.label]), expected, name);
    for (const slot of m.schedule.slots) assert.equal(slot.time, '', name);
  }
  const kept = { slots: [], am: 'stays' };
  const m = { schedule: kept };
  migrateMatch(m);
  assert.equal(m.schedule, kept);
  assert.deepEqual(kept, { slots: [], am: 'stays' });
});

test('targets and carriers: motion and top height', () => {
  const swinger = { type: 'swinger', visibleAtRest: true, activatorTargetId: 'a' };
  const m = {
    stages: [{
      targets: [{ id: 'a' }, { id: 'b', topHeightM: 0, motion: swinger }, { id: 'c', topHeightM: null }],
      carriers: [{ id: 'c1' }, { id: 'c2', motion: { type: 'reveal' } }],
    }],
  };
  migrateMatch(m);
  const [a, b, c] = m.stages[0].targets;
  assert.deepEqual([a.topHeightM, b.topHeightM, c.topHeightM], [1.4, 0, 1.4]);
  assert.deepEqual(a.motion, STATIONARY);
  assert.equal(b.motion, swinger);
  assert.notEqual(a.motion, c.motion);
  assert.deepEqual(m.stages[0].carriers.map((x) => x.motion), [STATIONARY, { type: 'reveal' }]);
});

test('a present list or top height of another type is left as it is, for the match reader to refuse', () => {
  const target = { id: 't', topHeightM: '1.8' };
  const stage = { targets: [target], walls: 'kaputt', props: { 0: { id: 'p' } } };
  migrateMatch({ stages: [stage] });
  assert.deepEqual([stage.walls, stage.props, target.topHeightM], ['kaputt', { 0: { id: 'p' } }, '1.8']);
  assert.deepEqual([stage.carriers, stage.faultLines], [[], []], 'absent lists are still made');
});

test('the legacy range fills a missing or null rangeFallback only', () => {
  const cases = [
    ['no fallback', { range: { wide: 20, long: 40, note: 'x' } }, { wide: 20, long: 40 }],
    ['a null fallback', { range: { wide: 20, long: 40 }, rangeFallback: null }, { wide: 20, long: 40 }],
    ['both present', { range: { wide: 20, long: 40 }, rangeFallback: { wide: 15, long: 25 } }, { wide: 15, long: 25 }],
    ['a range that is no record', { range: 20 }, undefined],
    ['no range', {}, undefined],
  ];
  for (const [name, stage, expected] of cases) {
    const range = stage.range;
    migrateMatch({ stages: [stage] });
    assert.deepEqual(stage.rangeFallback, expected, name);
    assert.equal(stage.range, range, name);
    if (expected) assert.notEqual(stage.rangeFallback, range, name);
  }
});

test('a record without stages gets none; a missing record is left alone', () => {
  const m = {};
  migrateMatch(m);
  assert.equal(Object.hasOwn(m, 'stages'), false);
  assert.doesNotThrow(() => migrateMatch(null));
  assert.doesNotThrow(() => migrateMatch(undefined));
  assert.doesNotThrow(() => migrateMatch('text'));
});

test('a stage, target or carrier that is no record stops the normalisation with an error naming it', () => {
  const fine = () => ({ id: 's', targets: [{ id: 't' }], carriers: [{ id: 'c' }] });
  const cases = [
    ['a null stage', [fine(), null], 'Stage 2 ist kein Datensatz'],
    ['a stage that is a number', [5], 'Stage 1 ist kein Datensatz'],
    ['a stage that is a list', [[]], 'Stage 1 ist kein Datensatz'],
    ['a null target', [{ targets: [{ id: 't' }, null] }], 'Stage 1, targets 2 ist kein Datensatz'],
    ['a target that is text', [fine(), { targets: ['IT'] }], 'Stage 2, targets 1 ist kein Datensatz'],
    ['a null carrier', [{ carriers: [null] }], 'Stage 1, carriers 1 ist kein Datensatz'],
  ];
  for (const [name, stages, message] of cases) {
    const m = { categories: 'Regional', stages };
    assert.throws(() => migrateMatch(m), (e) => e instanceof TypeError && e.message === message, name);
    // Steps before the damaged entry have run; nothing was skipped silently.
    assert.deepEqual(m.categories, ['Overall'], name);
  }
  const m = { stages: [fine(), null] };
  assert.throws(() => migrateMatch(m));
  assert.deepEqual(m.stages[0].targets[0], { id: 't', motion: STATIONARY, topHeightM: 1.4 });
});

test('a current record and an already normalised one stay unchanged', () => {
  const fresh = newMatch({ stageCount: 2 });
  const copy = structuredClone(fresh);
  migrateMatch(fresh);
  assert.deepEqual(fresh, copy);

  const m = oldMatch();
  migrateMatch(m);
  const once = structuredClone(m);
  migrateMatch(m);
  assert.deepEqual(m, once);
});
