import { resetCalls, seen, lastToast } from './page-stub.js';
import test, { beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../page/model/state.js';
import { newMatch } from '../../../page/model/match.js';
import {
  handleLinkClick, cancelLinking, unlinkActivator, autoFillProcedureExtras,
} from '../../../page/designer/linking.js';
import { activatorLabel, activatorLabels } from '../../../page/designer/activators.js';

const motion = (type, activatorTargetId = null) => ({ type, visibleAtRest: true, activatorTargetId });
const target = (id, type, motionType = 'stationary') => ({ id, type, x: 1, y: 1, rotation: 0, motion: motion(motionType) });
const carrier = (id, kind, motionType = 'stationary') => ({ id, kind, x: 5, y: 5, rotation: 0, motion: motion(motionType), slots: [] });

/** A stage with an activator and a mover of every sort, made the active stage of a new match. */
function activeStage(briefingExtras = '') {
  const match = newMatch({ name: 'Links' });
  const stage = match.stages[0];
  stage.targets = [
    target('it', 'IT'), target('pop', 'IP'), target('sw', 'IT', 'swinger'), target('pl', 'PL_RND_L'),
    { id: 'bare', type: 'IT', x: 1, y: 1 },
  ];
  stage.carriers = [carrier('paper', 'PAPER_CARRIER'), carrier('rp', 'REVEAL_PAIR', 'reveal'), carrier('sp', 'SWINGER_PAIR', 'swinger'),
    { id: 'nomotion', kind: 'PLATE_CARRIER', x: 2, y: 2, slots: [] }];
  stage.briefing.procedureExtras = briefingExtras;
  state.match = match;
  state.linkPending = null;
  return stage;
}

const click = (stage, id) => {
  const t = stage.targets.find((e) => e.id === id);
  handleLinkClick(t ? { kind: 'target', id, target: t } : { kind: 'carrier', id, carrier: stage.carriers.find((e) => e.id === id) });
};
const linkOf = (stage, id) => [...stage.targets, ...stage.carriers].find((e) => e.id === id).motion?.activatorTargetId ?? null;

beforeEach(() => resetCalls());

const CHOSEN = ['Aktivator gewählt. Jetzt Mover anklicken.', 'ok'];
const PAIR_CHOSEN = ['RP/SP als Aktivator gewählt. Jetzt Mover anklicken.', 'ok'];
const LINKED = ['Verknüpft ✓', 'ok'];

test('the two clicks of a link, row by row', () => {
  // [name, pending before, clicked id, pending after, message, the mover linked to the activator]
  const rows = [
    ['a paper target is no activator', null, 'it', null,
      ['Nicht als Aktivator nutzbar. Wählen Sie einen Popper, Plate oder Sonderauslöser.', 'error']],
    ['a popper becomes the pending activator', null, 'pop', { kind: 'target', id: 'pop' }, CHOSEN],
    ['a plate does too', null, 'pl', { kind: 'target', id: 'pl' }, CHOSEN],
    ['a reveal pair as activator', null, 'rp', { kind: 'carrier', id: 'rp' }, PAIR_CHOSEN],
    ['a swinger pair as activator', null, 'sp', { kind: 'carrier', id: 'sp' }, PAIR_CHOSEN],
    ['a paper carrier is no activator', null, 'paper', null,
      ['Nur Aktivatoren (Popper, Plate, Trittplatte, Seilzug, RP, SP) können Aktivatoren sein.', 'error']],
    ['the pending popper again ends it silently', 'pop', 'pop', null, null],
    ['a stationary target needs a motion first', 'pop', 'it', { kind: 'target', id: 'pop' },
      ['Target muss zuerst einen Motion-Typ haben (Inspector → Properties → Motion-Typ).', 'error']],
    ['a target without a motion record likewise', 'pop', 'bare', { kind: 'target', id: 'pop' },
      ['Target muss zuerst einen Motion-Typ haben (Inspector → Properties → Motion-Typ).', 'error']],
    ['a swinger target is linked', 'pop', 'sw', null, LINKED, 'sw'],
    ['a stationary carrier is linked at once', 'pop', 'paper', null, LINKED, 'paper'],
    ['a carrier without motion gets one and is linked', 'pop', 'nomotion', null, LINKED, 'nomotion'],
    ['a swinger pair that is not pending is a mover', 'pop', 'sp', null, LINKED, 'sp'],
    ['a reveal pair takes no external link', 'pop', 'rp', null,
      ['Reveal-Pair hat internen Aktivator — keine externe Verknüpfung nötig.', 'error']],
    ['the pending reveal pair clicked again: the same refusal', 'rp', 'rp', null,
      ['Reveal-Pair hat internen Aktivator — keine externe Verknüpfung nötig.', 'error']],
    ['the pending swinger pair again ends it without a link', 'sp', 'sp', null, null],
    ['a swinger pair links a swinger target', 'sp', 'sw', null, LINKED, 'sw'],
  ];
  for (const [name, before, clicked, after, message, linked] of rows) {
    const stage = activeStage();
    if (before) state.linkPending = { kind: stage.targets.some((t) => t.id === before) ? 'target' : 'carrier', id: before };
    const pendingBefore = state.linkPending;
    resetCalls();
    click(stage, clicked);
    assert.deepEqual(state.linkPending, after, name);
    assert.deepEqual(lastToast(), message, name);
    for (const mover of [...stage.targets, ...stage.carriers]) {
      assert.equal(linkOf(stage, mover.id), mover.id === linked ? before : null, `${name}: ${mover.id}`);
    }
    // The toolbox shows the pending state: it is rendered again exactly when that changed.
    const changed = JSON.stringify(pendingBefore) !== JSON.stringify(after);
    assert.equal(seen().toolbox, changed, name);
    assert.equal(seen().undo, linked ? 1 : 0, `${name}: a link made is one undo step`);
  }
});

test('an activator deleted since the first click is linked to nothing', () => {
  const stage = activeStage();
  click(stage, 'pop');
  stage.targets.splice(stage.targets.findIndex((t) => t.id === 'pop'), 1);
  resetCalls();
  click(stage, 'sw');
  assert.equal(state.linkPending, null);
  assert.equal(linkOf(stage, 'sw'), null);
  assert.equal(lastToast()[1], 'error');
  assert.equal(seen().toolbox, true, 'the pending banner goes');
});

test('Escape or the toolbox button drops the pending activator', () => {
  const stage = activeStage();
  click(stage, 'pop');
  resetCalls();
  cancelLinking();
  assert.equal(state.linkPending, null);
  assert.equal(seen().toolbox, true);
});

test('a second activator replaces the first, and the procedure text is written once', () => {
  const stage = activeStage();
  click(stage, 'pop');
  click(stage, 'sw');
  const written = stage.briefing.procedureExtras;
  assert.equal(written, 'IP1 activates IT2 (swinger). Hitting the IMP popper reveals the Reveal-Pair (RP) target. '
    + 'The Swinger-Pair (SP) presents its IT when triggered.');
  click(stage, 'pl');
  click(stage, 'sw');
  assert.equal(linkOf(stage, 'sw'), 'pl');
  assert.equal(stage.briefing.procedureExtras, written);
});

test('removing a link is one undo step; a mover without a link says so', () => {
  const stage = activeStage();
  click(stage, 'pop');
  click(stage, 'sw');
  resetCalls();
  unlinkActivator('target', 'sw');
  assert.equal(linkOf(stage, 'sw'), null);
  assert.equal(seen().undo, 1);
  assert.deepEqual(lastToast(), ['Verknüpfung gelöst', 'ok']);
  resetCalls();
  unlinkActivator('target', 'sw');
  assert.deepEqual(lastToast(), ['Kein Aktivator verknüpft.', 'error']);
  assert.equal(seen().undo, 0);
  resetCalls();
  unlinkActivator('target', 'bare');
  unlinkActivator('carrier', 'gone');
  assert.equal(lastToast(), null, 'an element without motion, or none at all: nothing');
});

test('activator labels count per short code over the targets but NS, then the pairs', () => {
  const stage = {
    targets: ['IT', 'IP', 'NS', 'IT', 'IP', 'PL_RND_L', 'PL_SQ_S', 'NSP_RND', 'IT_HC_CENTER', 'XYZ']
      .map((type, i) => target(`t${i}`, type)),
    carriers: [carrier('c0', 'PAPER_CARRIER'), carrier('c1', 'REVEAL_PAIR'), carrier('c2', 'SWINGER_PAIR'), carrier('c3', 'REVEAL_PAIR')],
  };
  assert.deepEqual(Object.fromEntries(activatorLabels(stage)), {
    t0: 'IT1', t1: 'IP1', t3: 'IT2', t4: 'IP2', t5: 'PL1', t6: 'PL2', t7: 'N/S1', t8: 'IT3', t9: 'XYZ1',
    c1: 'RP1', c2: 'SWG1', c3: 'RP2',
  });
  activeStage();
  assert.equal(activatorLabel('pop'), 'IP1');
  assert.equal(activatorLabel('rp'), 'RP1');
  assert.equal(activatorLabel('paper'), 'paper', 'an element without a label: the first six characters of its id');
  assert.equal(activatorLabel('deleted-activator'), 'delete');
  assert.equal(activatorLabel(null), '');
  state.match = null;
  assert.equal(activatorLabel('pop'), '', 'no active stage');
});

test('the procedure text describes links and pairs, and only fills a blank field', () => {
  const linkedStage = (extras, more = {}) => ({
    targets: [target('pop', 'IP'), { ...target('sw', 'IT', 'swinger'), motion: motion('swinger', 'pop') }],
    carriers: [],
    briefing: { procedureExtras: extras },
    ...more,
  });
  const filled = (stage) => {
    autoFillProcedureExtras(stage);
    return stage.briefing?.procedureExtras;
  };
  const cases = [
    ['a popper and its swinger, and a reveal pair', linkedStage('', { carriers: [carrier('rp', 'REVEAL_PAIR')] }),
      'IP1 activates IT1 (swinger). Hitting the IMP popper reveals the Reveal-Pair (RP) target.'],
    ['blanks count as empty', linkedStage('  \n '), 'IP1 activates IT1 (swinger).'],
    ['the user\'s text stays', linkedStage('Start facing uprange.'), 'Start facing uprange.'],
    ['a linked carrier named by its kind, a linked pair by its letters', linkedStage('', {
      carriers: [{ ...carrier('c', 'PAPER_CARRIER'), motion: motion('stationary', 'pop') }, { ...carrier('s', 'SWINGER_PAIR'), motion: motion('swinger', 'pop') }],
    }), 'IP1 activates IT1 (swinger). IP1 activates ITMT carrier (stationary). IP1 activates SP (swinger).'],
    ['an activator without a label', {
      targets: [target('ns', 'NS'), { ...target('sw', 'IT', 'swinger'), motion: motion('swinger', 'ns') }],
      briefing: { procedureExtras: '' },
    }, 'Activator activates IT1 (swinger).'],
    ['a link to a deleted activator describes nothing', {
      targets: [{ ...target('sw', 'IT', 'swinger'), motion: motion('swinger', 'gone') }], briefing: { procedureExtras: '' },
    }, ''],
    ['no links and no pairs leave the field alone', { targets: [target('it', 'IT')], briefing: {} }, undefined],
    ['no briefing settings: nothing', { targets: linkedStage('').targets }, undefined],
  ];
  for (const [name, stage, expected] of cases) assert.equal(filled(stage), expected, name);
});
