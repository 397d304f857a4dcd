// Linking activators to movers in phase 4 with real clicks on the canvas at a
// zoom and a pan: every row of the two-click table with its message, the
// pending ring and banner, the link line and mover list, the procedure text
// written once, unlinking with its undo entry, and the pending link dropped
// by Escape, the banner's button, a stage switch, a replaced match, or its
// activator deleted before the second click.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { LINK_STAGE, openDesignerPage, editStages, screenAt, activeStageNowAndSaved } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const linkingStage = (stages = [LINK_STAGE]) => editStages(page, stages, 4);

// Where each element of the stage is clicked: its position in metres.
const AT = Object.fromEntries([...LINK_STAGE.targets, ...LINK_STAGE.carriers].map((e) => [e.id, [e.x, e.y]]));
AT.barrel = [20, 24];

const clickOn = async (id) => page.mouse.click(...(await screenAt(page, ...AT[id])));
const message = () => page.evaluate(() => {
  const el = document.getElementById('toast');
  return [el.textContent, el.classList.contains('error') ? 'error' : 'ok'];
});
const clearMessage = () => page.evaluate(() => { document.getElementById('toast').textContent = ''; });
const pending = () => page.evaluate(() => state.linkPending);
const linkOf = (id) => page.evaluate((i) => [...currentStage().targets, ...currentStage().carriers]
  .find((e) => e.id === i).motion?.activatorTargetId ?? null, id);
// The canvas's marks of the link state: rings round the pending activator, and link lines.
const marks = () => page.evaluate(() => ({
  rings: layer.find('Circle').filter((c) => c.stroke() === '#4ec5e9').length,
  links: layer.find((n) => n.name() === 'activator-links').length,
  banner: document.querySelector('#toolbox .phase-banner.linking') !== null,
}));

const CHOSEN = ['Aktivator gewählt. Jetzt Mover anklicken.', 'ok'];
const PAIR_CHOSEN = ['RP/SP als Aktivator gewählt. Jetzt Mover anklicken.', 'ok'];
const LINKED = ['Verknüpft ✓', 'ok'];
const REVEAL = ['Reveal-Pair hat internen Aktivator — keine externe Verknüpfung nötig.', 'error'];

test('the two clicks of a link, row by row, with their messages and marks', async () => {
  await linkingStage();
  // [name, clicked, pending after, message (null: none), linked mover]
  const steps = [
    ['a paper target is no activator', 'it', null, ['Nicht als Aktivator nutzbar. Wählen Sie einen Popper, Plate oder Sonderauslöser.', 'error']],
    ['a paper carrier is none either', 'paper', null, ['Nur Aktivatoren (Popper, Plate, Trittplatte, Seilzug, RP, SP) können Aktivatoren sein.', 'error']],
    ['the popper is chosen', 'pop', { kind: 'target', id: 'pop' }, CHOSEN],
    ['and clicked again: idle, silently', 'pop', null, null],
    ['the popper again', 'pop', { kind: 'target', id: 'pop' }, CHOSEN],
    ['a stationary target is refused, the popper stays', 'it',
      { kind: 'target', id: 'pop' }, ['Target muss zuerst einen Motion-Typ haben (Inspector → Properties → Motion-Typ).', 'error']],
    ['the swinger is linked', 'sw', null, LINKED, 'sw'],
    ['the plate is chosen', 'plate', { kind: 'target', id: 'plate' }, CHOSEN],
    ['a stationary paper carrier is linked at once', 'paper', null, LINKED, 'paper'],
    ['the plate again', 'plate', { kind: 'target', id: 'plate' }, CHOSEN],
    ['a reveal pair ends it without a link', 'rp', null, REVEAL],
    ['the reveal pair as activator', 'rp', { kind: 'carrier', id: 'rp' }, PAIR_CHOSEN],
    ['and clicked again', 'rp', null, REVEAL],
    ['the swinger pair as activator', 'sp', { kind: 'carrier', id: 'sp' }, PAIR_CHOSEN],
    ['and clicked again: idle without a link', 'sp', null, null],
    ['the plate once more', 'plate', { kind: 'target', id: 'plate' }, CHOSEN],
    ['a swinger pair that is not pending is a mover', 'sp', null, LINKED, 'sp'],
  ];
  const links = {};
  for (const [name, clicked, after, expected, linked] of steps) {
    const before = await pending();
    await clearMessage();
    await clickOn(clicked);
    assert.deepEqual(await pending(), after, name);
    const [text, kind] = await message();
    assert.deepEqual(text === '' ? null : [text, kind], expected, name);
    if (linked) links[linked] = before.id;
    for (const id of ['sw', 'paper', 'sp', 'it', 'rp']) assert.equal(await linkOf(id), links[id] ?? null, `${name}: ${id}`);
    const { rings, banner } = await marks();
    assert.equal(banner, after !== null, `${name}: the toolbox's banner`);
    assert.equal(rings, after === null ? 0 : 1, `${name}: the pending ring`);
  }
  assert.deepEqual(await page.evaluate(() => [state.selectedNodeId, state.selectedNodeIds]), [null, []], 'linking selects nothing');
  assert.equal((await marks()).links, 1, 'the links are drawn');
  assert.deepEqual(await page.locator('#toolbox .mover-row').allTextContents(), ['IT ← IP1✕', 'ITMT ← PL1✕', 'SWG ← PL1✕'], 'a swinger pair that a plate starts is a mover');
  const { now, saved } = await activeStageNowAndSaved(page);
  assert.deepEqual(saved.targets, now.targets);
  assert.equal(now.briefing.procedureExtras,
    'IP1 activates IT2 (swinger). Hitting the IMP popper reveals the Reveal-Pair (RP) target. '
    + 'The Swinger-Pair (SP) presents its IT when triggered.', 'written at the first link and left alone after');
  assert.equal(await page.evaluate(() => undoStack.length), 3, 'each link made is one undo step');
});

test('a second activator replaces the first; removing a link and making one are each undone by one Ctrl+Z', async () => {
  await linkingStage();
  await clickOn('pop');
  await clickOn('sw');
  await clickOn('plate');
  await clickOn('sw');
  assert.equal(await linkOf('sw'), 'plate');
  assert.deepEqual(await page.locator('#toolbox .mover-row').first().textContent(), 'IT ← PL1✕');

  await page.click('#toolbox .mover-row button[title="Verknüpfung lösen"]');
  assert.equal(await linkOf('sw'), null);
  assert.deepEqual(await message(), ['Verknüpfung gelöst', 'ok']);
  assert.deepEqual(await page.locator('#toolbox .mover-row').first().textContent(), 'IT ? offen');
  await page.keyboard.press('Control+z');
  assert.equal(await linkOf('sw'), 'plate', 'the removal is undone');
  await page.keyboard.press('Control+z');
  assert.equal(await linkOf('sw'), 'pop', 'the second link is undone: the first activator again');
  await page.keyboard.press('Control+z');
  assert.equal(await linkOf('sw'), null, 'and the first link');
});

test('Escape, the banner\'s button, a stage switch and a replaced match drop the pending activator', async () => {
  const second = { ...structuredClone(LINK_STAGE), id: 'stage-two', name: 'Zwei' };
  await linkingStage([LINK_STAGE, second]);
  await clickOn('pop');
  await page.keyboard.press('Escape');
  assert.equal(await pending(), null);
  assert.deepEqual(await marks(), { rings: 0, links: 0, banner: false });

  await clickOn('pop');
  await page.click('#toolbox .phase-banner.linking button:text-is("Abbrechen")');
  assert.equal(await pending(), null);

  // The second stage has elements of the same ids: a link must not cross over.
  await clickOn('pop');
  await page.click('#stage-tabs .stage-tab[data-stage-id="stage-two"] .tab-name');
  assert.equal(await pending(), null);
  await clickOn('sw');
  assert.equal(await linkOf('sw'), null);
  assert.equal((await message())[1], 'error');

  await clickOn('pop');
  // Replacing the open match is agreed to; the offer to write it first is left unanswered, which dismisses it.
  page.once('dialog', (dialog) => dialog.accept());
  await page.evaluate(() => takeMatchText(JSON.stringify(state.match)));
  assert.equal(await pending(), null, 'a match read from a file starts without a pending link');
});

test('an activator deleted between the two clicks is linked to nothing', async () => {
  await linkingStage();
  await clickOn('pop');
  // A window round the popper selects it in any phase; Delete removes it.
  const [x, y] = AT.pop;
  await page.mouse.move(...(await screenAt(page, x - 1, y - 1.5)));
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, x + 1, y + 1)), { steps: 4 });
  await page.mouse.up();
  assert.deepEqual(await page.evaluate(() => state.selectedNodeIds), ['pop']);
  await page.keyboard.press('Delete');
  assert.equal(await page.evaluate(() => currentStage().targets.some((t) => t.id === 'pop')), false);
  await clearMessage();
  await clickOn('sw');
  assert.equal(await linkOf('sw'), null);
  assert.deepEqual(await message(), ['Der gewählte Aktivator ist nicht mehr in dieser Stage. Verknüpfung abgebrochen.', 'error']);
  assert.equal(await pending(), null);
  assert.equal((await marks()).banner, false);
});
