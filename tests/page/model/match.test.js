import test from 'node:test';
import assert from 'node:assert/strict';
import { newMatch } from '../../../page/model/match.js';
import { SANCTION_BANK_TEXT, SANCTION_OFFICE_ADDRESS } from '../../../page/model/settings.js';

const ISO = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

test('newMatch without options: every field at its default, in field order', () => {
  for (const m of [newMatch(), newMatch({}), newMatch(null)]) {
    assert.deepEqual(Object.keys(m), [
      'id', 'name', 'level', 'discipline', 'organizingClub', 'clubLogoDataUrl', 'matchDate',
      'matchEndDate', 'matchCity', 'locationId', 'rangeIds', 'stages', 'activeStageId', 'feeMain',
      'feeJunior', 'feeAppeal', 'regOpen', 'regClose', 'payDeadline', 'participants', 'bank',
      'extraAccounts', 'officials', 'contact', 'schedule', 'terms', 'safety', 'media', 'divisions',
      'categories', 'sanction', 'createdAt', 'updatedAt',
    ]);
    const { id, stages, activeStageId, createdAt, updatedAt, ...rest } = m;
    assert.deepEqual(rest, {
      name: 'Neues Match', level: 'level2', discipline: 'handgun', organizingClub: '',
      clubLogoDataUrl: null, matchDate: '', matchEndDate: '', matchCity: '', locationId: null,
      rangeIds: [], feeMain: 0, feeJunior: 0, feeAppeal: 0, regOpen: '', regClose: '',
      payDeadline: '', participants: 0,
      bank: { eurBank: '', holder: '', iban: '', bic: '', paypal: '', paypalNote: '' },
      extraAccounts: [],
      officials: { md: '', rm: '', stats: '', scoring: '' },
      contact: { name: '', address: '', plz: '', city: '', email: '', phone: '' },
      schedule: { slots: [] }, terms: '', safety: '', media: '', divisions: [], categories: [],
      sanction: { office: SANCTION_OFFICE_ADDRESS, costs: 0, appDate: '', bankBDS: SANCTION_BANK_TEXT },
    });
    assert.equal(stages.length, 1);
    assert.equal(stages[0].number, 1);
    assert.equal(stages[0].discipline, 'handgun');
    assert.equal(stages[0].rangeId, null);
    assert.equal(activeStageId, stages[0].id);
    assert.notEqual(id, stages[0].id);
    assert.match(createdAt, ISO);
    assert.match(updatedAt, ISO);
    assert.ok(updatedAt >= createdAt && createdAt >= stages[0].createdAt);
  }
});

test('the sanction settings have their designed forms', () => {
  assert.match(SANCTION_OFFICE_ADDRESS, /^[^@\s]+@[^@\s]+\.[a-z]+$/);
  const parts = SANCTION_BANK_TEXT.split(' · ');
  assert.equal(parts.length, 3);
  assert.match(parts[2], /^IBAN [A-Z]{2}\d{2}( [0-9A-Z]{4})+( [0-9A-Z]{1,4})?$/);
});

test('newMatch takes every option into its field', () => {
  const m = newMatch({
    name: 'Frühjahrs-Cup', level: 'level3', discipline: 'shotgun', organizer: 'SV Musterstadt',
    dateFrom: '2026-05-02', dateTo: '2026-05-03', city: 'Musterstadt', locationId: 'loc1',
    rangeIds: ['r', 's'], stageCount: 3, defaultRangeId: 'r',
  });
  assert.equal(m.name, 'Frühjahrs-Cup');
  assert.equal(m.level, 'level3');
  assert.equal(m.discipline, 'shotgun');
  assert.equal(m.organizingClub, 'SV Musterstadt');
  assert.equal(m.matchDate, '2026-05-02');
  assert.equal(m.matchEndDate, '2026-05-03');
  assert.equal(m.matchCity, 'Musterstadt');
  assert.equal(m.locationId, 'loc1');
  assert.deepEqual(m.rangeIds, ['r', 's']);
  assert.deepEqual(m.stages.map((s) => [s.number, s.name, s.discipline, s.rangeId]), [
    [1, 'Stage 1', 'shotgun', 'r'], [2, 'Stage 2', 'shotgun', 'r'], [3, 'Stage 3', 'shotgun', 'r'],
  ]);
  assert.equal(new Set(m.stages.map((s) => s.id)).size, 3);
  assert.equal(m.activeStageId, m.stages[0].id);
});

test('an option that is empty, 0 or null takes its fallback', () => {
  const cases = [
    [{ name: '' }, 'name', 'Neues Match'],
    [{ level: null }, 'level', 'level2'],
    [{ discipline: '' }, 'discipline', 'handgun'],
    [{ dateFrom: '' }, 'matchDate', ''],
    [{ locationId: '' }, 'locationId', null],
    [{ rangeIds: null }, 'rangeIds', []],
  ];
  for (const [opts, field, value] of cases) assert.deepEqual(newMatch(opts)[field], value, field);
  for (const stageCount of [0, null, -2, 'drei', NaN]) {
    assert.equal(newMatch({ stageCount }).stages.length, 1, String(stageCount));
  }
  assert.equal(newMatch({ stageCount: 2.7 }).stages.length, 2);
});

test('newMatch checks nothing: level and discipline are stored as given', () => {
  const m = newMatch({ level: 'level9', discipline: 'air_rifle' });
  assert.equal(m.level, 'level9');
  assert.equal(m.discipline, 'air_rifle');
  assert.equal(m.stages[0].discipline, 'air_rifle');
});

test('the new match shares no list with the options it came from', () => {
  const rangeIds = ['r'];
  const m = newMatch({ rangeIds });
  m.rangeIds.push('s');
  assert.deepEqual(rangeIds, ['r']);
});
