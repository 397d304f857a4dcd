import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkMatchValue, checkMatchFile, checkStorable, MatchFileError, LIST_LIMITS, TEXT_LIMIT } from '../../../page/store/match-check.js';
import { decodeUtf8 } from '../../../page/store/file-reading.js';
import { newMatch } from '../../../page/model/match.js';
import { newStage, newMotion } from '../../../page/model/stage.js';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'fixtures');
const fixture = (name) => readFileSync(join(FIXTURES, name));
const parseFixture = (name) => JSON.parse(decodeUtf8(fixture(name)));

const minimal = (more = {}) => ({ id: 'm1', name: 'Cup', level: 'level2', stages: [], ...more });
const withStage = (stage, more = {}) => minimal({ stages: [{ id: 's1', ...stage }], ...more });

test('a match written by the program reads back unchanged, key order included', () => {
  const match = newMatch({ name: 'Bayern Open 2026', stageCount: 2, discipline: 'pcc' });
  match.stages[1].targets.push({ id: 't1', type: 'IT', x: 3, y: 4, rotation: 0, topHeightM: 1.4,
    motion: { type: 'stationary', visibleAtRest: true, activatorTargetId: null } });
  match.stages[1].walls.push({ id: 'w1', points: [{ x: 0, y: 0 }, { x: 2, y: 0 }] });
  match.activeStageId = match.stages[1].id;
  const text = JSON.stringify(match, null, 2);
  assert.equal(JSON.stringify(checkMatchValue(JSON.parse(text)), null, 2), text);
});

// Each row: a value, and a piece of the cause that must name what is wrong.
const REFUSED = [
  ['a list', [1, 2, 3], 'kein Match'],
  ['a text', 'match', 'kein Match'],
  ['null', null, 'kein Match'],
  ['the library file', 'match-files/library.json', '"id", "name", "level", "stages"'],
  ['no stages list', minimal({ stages: 'Stage 1' }), '"stages"'],
  ['an empty id', minimal({ id: '' }), '"id"'],
  ['a numeric name', minimal({ name: 42 }), '"name"'],
  ['a stage that is no record', minimal({ stages: [null] }), 'Stage 1 ist kein Datensatz'],
  ['the bank as a text', 'match-files/bank-as-text.parcora.json', '"bank"'],
  ['a bank field as a record', minimal({ bank: { iban: { x: 1 } } }), '"bank.iban"'],
  ['divisions as a number', minimal({ divisions: 3 }), '"divisions"'],
  ['a numeric date', minimal({ matchDate: 20260509 }), '"matchDate"'],
  ['a fee as a list', minimal({ feeMain: [40] }), '"feeMain"'],
  ['schedule slots that are no records', minimal({ schedule: { slots: ['09:00'] } }), 'Ablauf, Eintrag 1'],
  ['an extra account of no known type', minimal({ extraAccounts: [{ type: 'crypto' }] }), 'Weitere Konten'],
  ['a target without a position', 'match-files/target-without-position.parcora.json', 'Stage 1, targets 1: "x" und "y"'],
  ['a wall with one point', 'match-files/wall-with-one-point.parcora.json', 'Stage 1, walls 1: "points"'],
  ['a target motion as a text', withStage({ targets: [{ id: 't', type: 'IT', x: 1, y: 1, motion: 'swinger' }] }), '"motion"'],
  ['a carrier without a kind', withStage({ carriers: [{ id: 'c', x: 1, y: 1 }] }), 'carriers 1: "kind"'],
  ['a slot without a type', withStage({ carriers: [{ id: 'c', kind: 'PLATE_CARRIER', x: 1, y: 1, slots: [{}] }] }), 'Slot 1'],
  ['an element that is no record', withStage({ props: ['BARREL'] }), 'props 1 ist kein Datensatz'],
  ['a stage name as a number', withStage({ name: 7 }), 'Stage 1: "name"'],
  ['a briefing as a list', withStage({ briefing: [] }), '"briefing"'],
  // Values the canvas computes or prints with: a text or a record there made
  // every redraw fail or placed the element at NaN.
  ['a rotation as text', 'match-files/rotation-as-text.parcora.json', 'Stage 1, targets 1: "rotation" muss eine Zahl sein'],
  ['a rotation as a record', 'match-files/rotation-object.parcora.json', 'Stage 1, carriers 1: "rotation" muss eine Zahl sein'],
  ['a start label as a record', 'match-files/start-label-object.parcora.json', 'Stage 1, startPositions 1: "label" muss ein Text sein'],
  ['a rotation "abc"', withStage({ targets: [{ id: 't', type: 'IT', x: 1, y: 1, rotation: 'abc' }] }), '"rotation"'],
  ['a rotation "-Infinity"', withStage({ carriers: [{ id: 'c', kind: 'PLATE_CARRIER', x: 1, y: 1, rotation: '-Infinity' }] }), '"rotation"'],
  ['a position as text', withStage({ props: [{ id: 'p', type: 'BARREL', x: '3', y: 1 }] }), '"x" und "y"'],
  ['paper hits as text', withStage({ targets: [{ id: 't', type: 'IT', x: 1, y: 1, customHits: '3' }] }), '"customHits"'],
  ['slot hits as text', withStage({ carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 1, y: 1, slots: [{ type: 'IT', customHits: 'x' }] }] }),
    'Slot 1: "customHits"'],
  ['a rail end without y', withStage({ carriers: [{ id: 'c', kind: 'TROLLEY', x: 1, y: 1, railEnd: { x: 2 } }] }), '"railEnd"'],
  ['an activator id as a record', withStage({ targets: [{ id: 't', type: 'IT', x: 1, y: 1,
    motion: { type: 'swinger', activatorTargetId: { toString: 1 } } }] }), '"motion.activatorTargetId"'],
];

const inputOf = (input) => (typeof input === 'string' && input.includes('/') ? parseFixture(input) : structuredClone(input));

for (const [name, input, cause] of REFUSED) {
  test(`refuses ${name}, and will not store it either`, () => {
    assert.throws(() => checkMatchValue(inputOf(input)), (e) => {
      assert.ok(e instanceof MatchFileError, `${e}`);
      assert.ok(e.message.includes(cause), `cause "${e.message}" should name ${cause}`);
      return true;
    });
    const value = inputOf(input);
    const before = structuredClone(value);
    const message = checkStorable(value);
    assert.match(String(message), /^Nicht gespeichert: /);
    assert.ok(message.includes(cause), `message "${message}" should name ${cause}`);
    assert.deepEqual(value, before, 'checking changes nothing');
  });
}

test('what the reader takes back may be stored as it is, holes and older shapes included', () => {
  const program = newMatch({ name: 'Cup', stageCount: 2 });
  program.stages[0].targets.push({ id: 't1', type: 'IT', x: 3, y: 4, rotation: 15, topHeightM: 1.4, customHits: 3,
    motion: { type: 'swinger', visibleAtRest: true, activatorTargetId: 'p1' } });
  program.stages[0].carriers.push({ id: 'c1', kind: 'TROLLEY', x: 2, y: 2, rotation: 0, motion: { type: 'trolley' },
    railStart: { x: 1, y: 2 }, railEnd: { x: 3, y: 2 }, slots: [{ id: 'sl', type: 'IT', role: 'slot', customHits: 1 }] });
  program.stages[0].startPositions.push({ id: 'sp', x: 1, y: 1, label: 'A' });
  const cases = [
    ['a match the program made', program],
    ['a file of an older version', parseFixture('model/old-match.json')],
    ['a match with missing fields and records', minimal({ bank: null, stages: [{}, { name: 'Finale', targets: [{ type: 'IT', x: 1, y: 1 }] }] })],
  ];
  for (const [name, value] of cases) {
    const before = structuredClone(value);
    assert.equal(checkStorable(value), null, name);
    assert.deepEqual(value, before, `${name}: checking changes nothing`);
    checkMatchValue(structuredClone(value));
  }
});

test('a number that is not finite, as the designer could make one, is not stored', () => {
  const match = newMatch({ name: 'Cup' });
  match.stages[0].targets.push({ id: 't1', type: 'IT', x: 3, y: 4, rotation: 0, motion: newMotion() });
  for (const bad of [NaN, Infinity, -Infinity]) {
    match.stages[0].targets[0].x = bad;
    assert.equal(checkStorable(match), 'Nicht gespeichert: Stage 1, targets 1: "x" und "y" müssen Zahlen sein', String(bad));
  }
});

test('text that is not JSON or not UTF-8 fails before any checking', () => {
  assert.throws(() => JSON.parse(decodeUtf8(fixture('match-files/truncated.parcora.json'))), SyntaxError);
  assert.throws(() => decodeUtf8(fixture('match-files/latin1.parcora.json')), /kein UTF-8-Text/);
});

test('a byte-order mark is dropped and the match reads as if it had none', () => {
  const match = checkMatchValue(parseFixture('match-files/with-bom.parcora.json'));
  assert.equal(match.name, 'München Cup');
  assert.equal(match.discipline, 'pcc');
});

test('missing fields and records are completed from the defaults of a new match and stage', () => {
  const match = checkMatchValue(minimal({ bank: null, contact: { city: 'Ulm' }, stages: [{}, { name: 'Finale' }] }));
  const fresh = newMatch();
  for (const key of Object.keys(fresh)) assert.ok(Object.hasOwn(match, key), `match lacks ${key}`);
  assert.deepEqual(match.bank, fresh.bank);
  assert.deepEqual(match.contact, { ...fresh.contact, city: 'Ulm' });
  assert.deepEqual(match.sanction, fresh.sanction);
  assert.equal(match.discipline, 'handgun');

  const stageKeys = Object.keys(newStage(1, 'handgun'));
  for (const stage of match.stages) {
    for (const key of stageKeys) assert.ok(Object.hasOwn(stage, key), `stage lacks ${key}`);
  }
  const [first, second] = match.stages;
  assert.match(first.id, /^[0-9a-z]+$/);
  assert.notEqual(first.id, second.id);
  assert.deepEqual([first.number, first.name, second.number, second.name], [1, 'Stage 1', 2, 'Finale']);
  assert.deepEqual(first.rangeFallback, { wide: 25, long: 30 });
  assert.equal(match.activeStageId, first.id, 'an active stage that names no stage becomes the first');
});

test('a match without stages gets one new stage in its own discipline', () => {
  const match = checkMatchValue(minimal({ discipline: 'shotgun' }));
  assert.equal(match.stages.length, 1);
  assert.equal(match.stages[0].discipline, 'shotgun');
  assert.equal(match.activeStageId, match.stages[0].id);
});

test('a file of an older version reads in the current layout', () => {
  const match = checkMatchValue(parseFixture('model/old-match.json'));
  assert.deepEqual(match.divisions, ['Open', 'Standard', 'Production']);
  assert.deepEqual(match.categories, ['Lady', 'Overall']);
  const [stage1] = match.stages;
  assert.deepEqual([stage1.walls, stage1.props, stage1.faultLines], [[], [], []]);
  assert.deepEqual(stage1.rangeFallback, { wide: 20, long: 40 });
  assert.deepEqual(match.bank, { eurBank: 'Sparkasse', paypal: 'kasse@example.org', holder: '', iban: '', bic: '', paypalNote: '' });
  assert.equal(match.activeStageId, 'stage1');
});

test('nulls that mean "none" stay null', () => {
  const match = checkMatchValue(withStage({ rangeId: null }, { clubLogoDataUrl: null, locationId: null }));
  assert.equal(match.clubLogoDataUrl, null);
  assert.equal(match.locationId, null);
  assert.equal(match.stages[0].rangeId, null);
});

test('only PNG and JPEG data addresses are kept as club logo; anything else is dropped', () => {
  const cases = [
    // [name, address in the file, address kept]
    ['a PNG', 'data:image/png;base64,iVBORw0KGgo=', 'data:image/png;base64,iVBORw0KGgo='],
    ['a JPEG', 'data:image/jpeg;base64,/9j/4AAQ', 'data:image/jpeg;base64,/9j/4AAQ'],
    ['a web address', 'https://example.invalid/logo.png', null],
    ['a relative address', 'logo.png', null],
    ['an SVG image', 'data:image/svg+xml,<svg/>', null],
    ['a script address', 'javascript:alert(1)', null],
    ['a PNG after blanks', ' data:image/png;base64,iVBORw0KGgo=', null],
    ['an empty text', '', null],
    ['none', null, null],
  ];
  for (const [name, address, kept] of cases) {
    assert.equal(checkMatchFile(minimal({ clubLogoDataUrl: address })).clubLogoDataUrl, kept, name);
  }
});

// Lists at their limit are taken from a file; one entry more refuses the file
// with the limit named. A match the page stored itself is read whatever its lists.
const slot = { day: '', time: '', label: 'x' };
const target = (i) => ({ id: `t${i}`, type: 'IT', x: 1, y: 1 });
const LONG_LISTS = [
  // [name, the match for a list of n entries, limit, cause]
  ['schedule slots', (n) => minimal({ schedule: { slots: Array(n).fill(slot) } }), LIST_LIMITS.slots, 'Ablauf'],
  ['extra accounts', (n) => minimal({ extraAccounts: Array(n).fill({ type: 'paypal', email: '' }) }), LIST_LIMITS.extraAccounts, 'Weitere Konten'],
  ['stages', (n) => minimal({ stages: Array.from({ length: n }, () => ({})) }), LIST_LIMITS.stages, 'Stages'],
  ['divisions', (n) => minimal({ divisions: Array(n).fill('Open') }), LIST_LIMITS.names, 'Match: "divisions"'],
  ['targets of a stage', (n) => withStage({ targets: Array.from({ length: n }, (_, i) => target(i)) }), LIST_LIMITS.elements, 'Stage 1, targets'],
  ['slots of a carrier', (n) => withStage({ carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 1, y: 1, slots: Array(n).fill({ type: 'IT' }) }] }),
    LIST_LIMITS.carrierSlots, 'Stage 1, carriers 1: "slots"'],
  ['points of a wall', (n) => withStage({ walls: [{ id: 'w', points: Array(n).fill({ x: 1, y: 2 }) }] }), LIST_LIMITS.points, 'Stage 1, walls 1: "points"'],
];

for (const [name, matchOf, limit, cause] of LONG_LISTS) {
  test(`${name}: ${limit} are read, ${limit + 1} refuse the file naming the limit`, () => {
    checkMatchFile(structuredClone(matchOf(limit)));
    assert.throws(() => checkMatchFile(structuredClone(matchOf(limit + 1))),
      (e) => e instanceof MatchFileError && e.message === `${cause}: ${limit + 1} Einträge – höchstens ${limit} möglich`);
    checkMatchValue(structuredClone(matchOf(limit + 1)));
  });
}

test('a match file refused as a match is refused with its own cause, not with a list length', () => {
  assert.throws(() => checkMatchFile({ stages: Array(LIST_LIMITS.stages).fill(null) }), /kein Match/);
  assert.throws(() => checkMatchFile(minimal({ schedule: 'Ablauf', extraAccounts: {} })), /"extraAccounts" muss eine Liste sein/);
});

// A match as the program writes it, with one element of every kind, a
// schedule slot and an extra account: each row below spoils one value of it.
function fullMatch() {
  const match = newMatch({ name: 'Cup', stageCount: 2 });
  const stage = match.stages[0];
  stage.targets.push({ id: 't1', type: 'IT', x: 3, y: 4, rotation: 15, topHeightM: 1.4, motion: newMotion('swinger') });
  stage.carriers.push({ id: 'c1', kind: 'PAPER_CARRIER', x: 2, y: 2, rotation: 0, motion: newMotion(),
    slots: [{ id: 'sl1', type: 'IT', role: 'slot' }, { id: 'sl2', type: 'NS', role: 'slot' }] });
  stage.props.push({ id: 'p1', type: 'BARREL', x: 5, y: 5 });
  stage.startPositions.push({ id: 'sp1', x: 1, y: 1, label: 'A' });
  stage.walls.push({ id: 'w1', points: [{ x: 0, y: 0 }, { x: 2, y: 0 }] });
  stage.faultLines.push({ id: 'f1', points: [{ x: 0, y: 8 }, { x: 6, y: 8 }] });
  match.schedule.slots.push({ day: 'Pre-Match', time: '08:00', label: 'Aufbau' });
  match.extraAccounts.push({ type: 'paypal', email: 'kasse@example.org', note: '' });
  return match;
}

const long = (n) => 'x'.repeat(n);
// What JSON.parse makes of 1e400 and -1e400.
const HUGE = JSON.parse('1e400');
const TINY = JSON.parse('-1e400');

// Each row: how a value of the match is spoilt (`s` its first stage), and the
// exact cause. A file, a stored match and a save are refused alike.
const WRONG_VALUES = [
  ['targets written as a record', (m, s) => { s.targets = { 0: s.targets[0] }; }, 'Stage 1: "targets" muss eine Liste sein'],
  ['walls as a text', (m, s) => { s.walls = 'kaputt'; }, 'Stage 1: "walls" muss eine Liste sein'],
  ['a top height as a text', (m, s) => { s.targets[0].topHeightM = '1.8'; }, 'Stage 1, targets 1: "topHeightM" muss eine Zahl sein'],
  ['a schedule as a text', (m) => { m.schedule = 'früh'; }, 'Match: "schedule" muss ein Datensatz sein'],
  ['schedule slots as a record', (m) => { m.schedule.slots = { 0: m.schedule.slots[0] }; }, 'Ablauf: "slots" muss eine Liste sein'],
  ['an old schedule field as a record', (m) => { m.schedule = { am: { time: '09:00' } }; }, 'Ablauf: "am" muss ein Text sein'],
  ['a motion seen at rest as a text', (m, s) => { s.targets[0].motion.visibleAtRest = 'ja'; },
    'Stage 1, targets 1: "motion.visibleAtRest" muss true oder false sein'],
  ['a range fallback size as a text', (m, s) => { s.rangeFallback.wide = '25'; }, 'Stage 1: "rangeFallback.wide" muss eine Zahl sein'],
  ['a legacy range size as a record', (m, s) => { s.range = { wide: { m: 20 }, long: 40 }; }, 'Stage 1: "range.wide" muss eine Zahl sein'],
  ['a procedure as a number', (m, s) => { s.briefing.procedureExtras = 3; }, 'Stage 1: "briefing.procedureExtras" muss ein Text sein'],
  // Numbers that are not finite, where the program reads them and where it does not.
  ['1e400 as a prop\'s rotation', (m, s) => { s.props[0].rotation = HUGE; }, 'Stage 1, props 1: "rotation" muss eine endliche Zahl sein'],
  ['1e400 as a range fallback size', (m, s) => { s.rangeFallback.long = HUGE; }, 'Stage 1: "rangeFallback.long" muss eine endliche Zahl sein'],
  ['1e400 as a motion seen at rest', (m, s) => { s.targets[0].motion.visibleAtRest = HUGE; },
    'Stage 1, targets 1: "motion.visibleAtRest" muss true oder false sein'],
  ['1e400 as a custom start position', (m, s) => { s.briefing.startPositionCustom = HUGE; },
    'Stage 1: "briefing.startPositionCustom" muss ein Text sein'],
  ['1e400 as a target\'s rotation', (m, s) => { s.targets[0].rotation = HUGE; }, 'Stage 1, targets 1: "rotation" muss eine endliche Zahl sein'],
  ['-1e400 as a fee', (m) => { m.feeMain = TINY; }, 'Match: "feeMain" muss eine endliche Zahl sein'],
  ['1e400 in the bank record', (m) => { m.bank.iban = HUGE; }, 'Match: "bank.iban" muss eine endliche Zahl sein'],
  ['1e400 in an extra account', (m) => { m.extraAccounts[0].note = HUGE; }, 'Weitere Konten, Eintrag 1: "note" muss eine endliche Zahl sein'],
  ['1e400 beside a wall point', (m, s) => { s.walls[0].points[1].z = HUGE; }, 'Stage 1, walls 1: "points[1].z" muss eine endliche Zahl sein'],
  ['1e400 deep in a field the program does not know', (m, s) => { s.carriers[0].notes = { marks: [{ at: 1 }, { at: HUGE }] }; },
    'Stage 1, carriers 1: "notes.marks[1].at" muss eine endliche Zahl sein'],
  ['-1e400 in a match field the program does not know', (m) => { m.export = { scale: [1, TINY] }; },
    'Match: "export.scale[1]" muss eine endliche Zahl sein'],
  // Texts that would stop the page that lays them out.
  ['a name of 1.6 million characters', (m) => { m.name = long(1_600_004); }, 'Match: "name" hat 1600004 Zeichen – höchstens 10000 möglich'],
  ['a long discipline', (m) => { m.discipline = long(TEXT_LIMIT + 1); }, 'Match: "discipline" hat 10001 Zeichen – höchstens 10000 möglich'],
  ['a long stage name', (m, s) => { s.name = long(TEXT_LIMIT + 1); }, 'Stage 1: "name" hat 10001 Zeichen – höchstens 10000 möglich'],
  ['a long target type', (m, s) => { s.targets[0].type = long(20_000); }, 'Stage 1, targets 1: "type" hat 20000 Zeichen – höchstens 10000 möglich'],
  ['a long carrier kind', (m, s) => { s.carriers[0].kind = long(20_000); }, 'Stage 1, carriers 1: "kind" hat 20000 Zeichen – höchstens 10000 möglich'],
  ['a long division', (m) => { m.divisions = ['Open', long(TEXT_LIMIT + 1)]; },
    'Match: "divisions[1]" hat 10001 Zeichen – höchstens 10000 möglich'],
  ['a long schedule label', (m) => { m.schedule.slots[0].label = long(TEXT_LIMIT + 1); },
    'Ablauf, Eintrag 1: "label" hat 10001 Zeichen – höchstens 10000 möglich'],
  // The slot's label puts "Vormittag: " before it.
  ['an old schedule field too long for its slot', (m) => { m.schedule = { am: long(TEXT_LIMIT - 10) }; },
    'Ablauf: "am" hat 9990 Zeichen – höchstens 9989 möglich'],
  ['a long text in a field the program does not know', (m, s) => { s.notes = ['kurz', long(TEXT_LIMIT + 1)]; },
    'Stage 1: "notes[1]" hat 10001 Zeichen – höchstens 10000 möglich'],
  ['a long field name', (m, s) => { s.props[0][`${long(TEXT_LIMIT + 1)}`] = 1; },
    `Stage 1, props 1: "${long(40)}…" ist ein Feldname mit 10001 Zeichen – höchstens 10000 möglich`],
  // Only a stored match can hold itself: the object store copies cycles.
  ['a stage holding itself', (m, s) => { s.self = s; }, 'Stage 1: "self" enthält sich selbst'],
  ['a motion holding its target', (m, s) => { s.targets[0].motion.target = s.targets[0]; },
    'Stage 1, targets 1: "motion.target" enthält sich selbst'],
  ['a record deep in a field the program does not know holding the match', (m) => { m.meta = { seen: [{ match: m }] }; },
    'Match: "meta.seen[0].match" enthält sich selbst'],
  ['a record holding itself deep in a field the program does not know', (m, s) => {
    s.notes = { list: [{}] };
    s.notes.list[0].up = s.notes;
  }, 'Stage 1: "notes.list[0].up" enthält sich selbst'],
];

for (const [name, spoil, cause] of WRONG_VALUES) {
  test(`refuses ${name}, read from a file, stored or about to be saved`, () => {
    const spoilt = () => {
      const match = fullMatch();
      spoil(match, match.stages[0]);
      return match;
    };
    for (const check of [checkMatchFile, checkMatchValue]) {
      const value = spoilt();
      const before = structuredClone(value);
      assert.throws(() => check(value), (e) => e instanceof MatchFileError && e.message === cause, check.name);
      assert.deepEqual(value, before, `${check.name} changes nothing it refuses`);
    }
    assert.equal(checkStorable(spoilt()), `Nicht gespeichert: ${cause}`);
  });
}

// Each row: a value beside those refused above that an older or hand-made
// file holds as the program reads it, and what it reads as; the match read is
// one the program may store. (The older shapes of a whole file are read in
// "a file of an older version reads in the current layout".)
const READ_VALUES = [
  ['element lists that are null or absent', (m, s) => { s.walls = null; delete s.props; }, (m, s) => {
    assert.deepEqual([s.walls, s.props], [[], []]);
  }],
  ['a top height and a motion that are null or absent', (m, s) => {
    s.targets[0].topHeightM = null;
    s.targets[0].motion = null;
    s.targets.push({ id: 't2', type: 'IT', x: 1, y: 1 });
  }, (m, s) => {
    assert.deepEqual(s.targets.map((t) => [t.topHeightM, t.motion.type]), [[1.4, 'stationary'], [1.4, 'stationary']]);
  }],
  ['old schedule fields, the longest that fit', (m) => { m.schedule = { signin: '07:30', am: long(TEXT_LIMIT - 'Vormittag: '.length) }; }, (m) => {
    assert.deepEqual(m.schedule.slots.map((slot) => slot.label.length), ['Standblatt: 07:30'.length, TEXT_LIMIT]);
  }],
  ['range sizes that are no number above 0', (m, s) => { s.rangeFallback = { wide: 0, long: -5 }; }, (m, s) => {
    assert.deepEqual(s.rangeFallback, { wide: 0, long: -5 });
  }],
  ['nulls that mean "none" or "absent"', (m, s) => {
    s.name = null;
    s.rangeId = null;
    m.bank = null;
    s.targets[0].motion.activatorTargetId = null;
  }, (m, s) => {
    assert.deepEqual([s.name, s.rangeId, m.bank.iban, s.targets[0].motion.activatorTargetId], ['Stage 1', null, '', null]);
  }],
  ['texts of the longest length and a club logo beyond it', (m, s) => {
    m.name = long(TEXT_LIMIT);
    s.briefing.procedureExtras = long(TEXT_LIMIT);
    m.clubLogoDataUrl = `data:image/png;base64,${'A'.repeat(3 * TEXT_LIMIT)}`;
  }, (m, s) => {
    assert.deepEqual([m.name.length, s.briefing.procedureExtras.length, m.clubLogoDataUrl.length], [TEXT_LIMIT, TEXT_LIMIT, 3 * TEXT_LIMIT + 22]);
  }],
  ['a record that two fields share', (m, s) => {
    const shared = { note: 'beide' };
    m.meta = { first: shared, second: [shared] };
    s.carriers[0].motion = s.targets[0].motion;
  }, (m, s) => {
    assert.equal(m.meta.first, m.meta.second[0]);
    assert.equal(s.carriers[0].motion, s.targets[0].motion);
  }],
];

for (const [name, spoil, expect] of READ_VALUES) {
  test(`reads ${name}`, () => {
    for (const check of [checkMatchFile, checkMatchValue]) {
      const match = fullMatch();
      spoil(match, match.stages[0]);
      assert.equal(check(match), match);
      expect(match, match.stages[0]);
      assert.equal(checkStorable(match), null, `${check.name}: the match read may be stored`);
    }
  });
}

test('a value nested 100,000 deep is walked without running out of stack, and a fault at its bottom is named', () => {
  const deep = (bottom) => {
    let value = [bottom];
    for (let i = 1; i < 100_000; i++) value = [value];
    return value;
  };
  const match = fullMatch();
  match.stages[0].notes = deep('Grund');
  assert.equal(checkMatchValue(match), match);
  assert.equal(checkStorable(match), null);
  match.stages[0].notes = deep(HUGE);
  assert.equal(checkStorable(match), 'Nicht gespeichert: Stage 1: "notes[0][0][0][0][0][0]…[0][0][0][0][0]" muss eine endliche Zahl sein');
});
