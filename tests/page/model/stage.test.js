import test from 'node:test';
import assert from 'node:assert/strict';
import { newStage, newMotion } from '../../../page/model/stage.js';

const ISO = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

test('newStage builds a stage with its defaults, in field order', () => {
  const s = newStage(3, 'rifle');
  assert.deepEqual(Object.keys(s), [
    'id', 'number', 'name', 'designer', 'discipline', 'targets', 'carriers', 'props', 'walls',
    'faultLines', 'startPositions', 'paperHits', 'ammoType', 'briefing', 'rangeId', 'rangeFallback',
    'createdAt', 'updatedAt',
  ]);
  assert.match(s.id, /^[0-9a-z]{1,12}$/);
  const { id, createdAt, updatedAt, ...rest } = s;
  assert.deepEqual(rest, {
    number: 3, name: 'Stage 3', designer: '', discipline: 'rifle',
    targets: [], carriers: [], props: [], walls: [], faultLines: [], startPositions: [],
    paperHits: 2, ammoType: '',
    briefing: {
      handgunReady: 'loaded_holstered', longarmOption: 1, startPositionMode: 'anywhere',
      timeStarts: 'audible', procedureExtras: '',
    },
    rangeId: null,
    rangeFallback: { wide: 25, long: 30 },
  });
  assert.match(createdAt, ISO);
  assert.equal(updatedAt, createdAt);
  assert.equal(Object.hasOwn(s.briefing, 'startPositionCustom'), false);
});

test('newStage takes a range id; null and omitted give null', () => {
  assert.equal(newStage(1, 'handgun', 'r1').rangeId, 'r1');
  assert.equal(newStage(1, 'handgun', null).rangeId, null);
  assert.equal(newStage(1, 'handgun', undefined).rangeId, null);
});

test('two stages share no id, list or sub-record', () => {
  const a = newStage(1, 'handgun');
  const b = newStage(2, 'handgun');
  assert.notEqual(a.id, b.id);
  a.targets.push({ id: 't' });
  a.briefing.procedureExtras = 'x';
  a.rangeFallback.wide = 10;
  assert.deepEqual(b.targets, []);
  assert.equal(b.briefing.procedureExtras, '');
  assert.equal(b.rangeFallback.wide, 25);
});

test('newMotion: stationary unless a type is given', () => {
  for (const [arg, type] of [[undefined, 'stationary'], ['trolley', 'trolley'], ['reveal', 'reveal']]) {
    assert.deepEqual(newMotion(arg), { type, visibleAtRest: true, activatorTargetId: null });
  }
  assert.notEqual(newMotion(), newMotion());
});
