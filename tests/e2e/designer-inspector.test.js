// The designer's inspector in Chromium, typed into and clicked as a user does:
// the properties of every kind of element writing back to the stage and the
// canvas and surviving a reload, the hits fields' clamping, the slots, the
// stage pane's range list, the briefing pane with its preview, the validation
// pane's order, the unlink button, and names and labels that hold markup
// staying text.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, pauseClock, storedMatch } from './harness.js';
import { LINK_STAGE, closeWizard, screenAt, showStages, openDesigner } from './designer-helpers.js';

let app;
let page;
before(async () => {
  app = await openApp();
  page = app.page;
  await closeWizard(page);
});
after(() => app?.close());

/** Makes the element with this id the single selection, as a click on it does. */
const inspect = (id) => page.evaluate((selected) => {
  state.selectedNodeId = selected;
  state.selectedNodeIds = [];
  renderInspector();
  drawScene();
}, id);

/** The control of the inspector field labelled `label` (the n-th such field). */
const control = (label, n = 0) => page.locator('#inspector .insp-field')
  .filter({ has: page.locator('label', { hasText: new RegExp(`^${label.replace(/[()]/g, '\\$&')}$`) }) })
  .nth(n).locator('input, select, textarea');

/** Types into a field as a user does: click, select all, type, then Tab to leave it. */
async function typeInto(locator, text) {
  await locator.click();
  await page.keyboard.press('Control+A');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
  await page.keyboard.press('Tab');
}

const record = (list, id) => page.evaluate(([l, i]) => currentStage()[l].find((e) => e.id === i), [list, id]);
const heading = () => page.locator('#inspector .insp-title').first().textContent();
const labels = () => page.locator('#inspector .insp-field > label').allTextContents();
const toast = () => page.evaluate(() => [document.getElementById('toast').textContent, document.getElementById('toast').classList.contains('error')]);
const saved = async () => (await storedMatch(page)).stages[0];

test('a target\'s fields write back, move it on the canvas, ignore text that is no number, and survive a reload', async () => {
  await showStages(page, [LINK_STAGE]);
  await inspect('it');
  assert.equal(await heading(), 'IPSC Target');
  assert.deepEqual(await labels(), ['Position X (m)', 'Position Y (m)', 'Rotation (°)', 'Höhe Oberkante (m)',
    'Treffer erforderlich', 'Motion-Typ']);
  assert.equal(await control('Position X (m)').inputValue(), '12.0');

  await typeInto(control('Position X (m)'), '7,25');
  assert.equal((await record('targets', 'it')).x, 7.25, 'not snapped');
  assert.equal(await control('Position X (m)').inputValue(), '7.3', 'the inspector shows the stored value at once');
  const drawnAt = await page.evaluate(() => {
    const m = stageMapping(currentStage());
    return layer.findOne((n) => n.getAttr('qvId') === 'it').x() - (m.ox + 7.25 * m.s);
  });
  assert.ok(Math.abs(drawnAt) < 1e-9, 'the canvas shows the new position at once');

  for (const typed of ['abc', '', '8 m']) {
    await typeInto(control('Position Y (m)'), typed);
    assert.equal((await record('targets', 'it')).y, 8, `"${typed}" is not stored`);
    assert.equal(await control('Position Y (m)').inputValue(), '8.0', `"${typed}" gives way to the stored value`);
  }
  await typeInto(control('Rotation (°)'), '30');
  await typeInto(control('Höhe Oberkante (m)'), '1,2');
  await control('Position X (m)').click();
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowDown');
  // The arrows step from the value the field shows (7.3).
  assert.deepEqual(await record('targets', 'it'), { ...LINK_STAGE.targets[2], x: 7.8, rotation: 30, topHeightM: 1.2 });

  await control('Motion-Typ').selectOption('bobber');
  assert.equal((await record('targets', 'it')).motion.type, 'bobber');
  assert.equal(await control('Aktivator').inputValue(), '(in Phase 4 verknüpfen)', 'a moving target shows its activator field');

  // A closing tab drops a write under way; one more save settles the last change's.
  await page.evaluate(() => persistMatch());
  app = await app.reopen();
  page = app.page;
  await openDesigner(page);
  await page.waitForFunction(() => window.layer?.findOne((n) => n.getAttr('qvId') === 'it'));
  await inspect('it');
  assert.deepEqual(
    await Promise.all(['Position X (m)', 'Position Y (m)', 'Rotation (°)', 'Höhe Oberkante (m)', 'Motion-Typ']
      .map((label) => control(label).inputValue())),
    ['7.8', '8.0', '30', '1.2', 'bobber'],
  );
});

test('hits fields keep 1 to 9 and read 0 or no number as 2; steel shows a fixed 1, no-shoots and pairs show what they may', async () => {
  await showStages(page, [LINK_STAGE]);
  await inspect('it');
  const hits = control('Treffer erforderlich');
  assert.equal(await hits.inputValue(), '2');
  // [typed, stored]
  const table = [['5', 5], ['0', 2], ['12', 9], ['abc', 2], ['-3', 1], ['', 2], ['9', 9], ['3,7', 3]];
  for (const [typed, stored] of table) {
    await typeInto(hits, typed);
    assert.equal((await record('targets', 'it')).customHits, stored, `typed "${typed}"`);
  }
  await typeInto(hits, '12');
  assert.equal(await hits.inputValue(), '9', 'the field shows the stored value at once');
  assert.equal(await page.locator('#inspector .insp-hint').first().textContent(), 'Standard 2 für Papier');

  await inspect('pop');
  assert.equal(await control('Treffer erforderlich').isDisabled(), true);
  assert.equal(await control('Treffer erforderlich').inputValue(), '1');
  assert.ok((await page.locator('#inspector').textContent()).includes('Stahl immer 1 Treffer'));
  await inspect('ns');
  assert.deepEqual(await labels(), ['Position X (m)', 'Position Y (m)', 'Rotation (°)', 'Höhe Oberkante (m)', 'Motion-Typ'],
    'a no-shoot plate has no hits field');

  // A paper carrier: its slots' kinds and hits, and the slot buttons within its limits.
  await inspect('paper');
  assert.equal(await heading(), 'Paper-Carrier (ITMT)');
  assert.deepEqual(await page.locator('#inspector .insp-slot-caption').allTextContents(), ['Slot 1 · slot', 'Slot 2 · slot', 'Slot 3 · slot']);
  assert.equal(await control('Treffer erforderlich', 1).inputValue(), '4', 'the third slot, after an NS slot without hits');
  await typeInto(control('Treffer erforderlich', 1), '12');
  assert.equal((await record('carriers', 'paper')).slots[2].customHits, 9);
  await page.locator('#inspector .insp-slot').nth(2).locator('select').selectOption('IMT');
  assert.deepEqual((await record('carriers', 'paper')).slots[2], { id: 'pc', type: 'IMT', role: 'slot' }, 'a new kind drops the own hits');
  assert.equal(await control('Treffer erforderlich', 1).inputValue(), '2');
  for (let i = 0; i < 3; i++) await page.click('#inspector button:text-is("+ Slot")');
  assert.equal((await record('carriers', 'paper')).slots.length, 6);
  assert.equal(await page.locator('#inspector button:text-is("+ Slot")').count(), 0, 'no more than 6');
  for (let i = 0; i < 5; i++) await page.click('#inspector button:text-is("− Slot")');
  assert.deepEqual((await record('carriers', 'paper')).slots.map((s) => s.type), ['IT']);
  assert.equal(await page.locator('#inspector button:text-is("− Slot")').count(), 0, 'no fewer than 1');
  assert.equal(await page.evaluate(() => layer.findOne((n) => n.getAttr('qvId') === 'paper').getAttr('parts').length > 0), true);

  // A reveal pair: fixed motion and slot kinds, no activator field, the revealed IT's hits still editable.
  await inspect('rp');
  assert.equal(await control('Motion-Typ').isDisabled(), true);
  assert.equal(await control('Motion-Typ').inputValue(), 'reveal');
  assert.ok((await page.locator('#inspector').textContent()).includes('Reveal-Pair: IMP ist intern der Aktivator. Kein externer Aktivator nötig.'));
  assert.equal(await control('Aktivator').count(), 0);
  assert.deepEqual(await page.locator('#inspector .insp-slot input[disabled]').evaluateAll((els) => els.map((e) => e.value)),
    ['IPSC Mini Popper', '1', 'IPSC Target']);
  assert.equal(await page.locator('#inspector button:text-matches("Slot$")').count(), 0);
  await typeInto(control('Treffer erforderlich', 1), '3');
  assert.equal((await record('carriers', 'rp')).slots[1].customHits, 3);

  // A swinger pair is a mover too: its activator field shows, though its motion is fixed.
  await inspect('sp');
  assert.equal(await control('Aktivator').inputValue(), '(in Phase 4 verknüpfen)');
});

test('a link shows its activator\'s label and the ✕ removes it; a link to a deleted activator shows as open', async () => {
  const stage = structuredClone(LINK_STAGE);
  stage.targets[3].motion.activatorTargetId = 'plate';
  stage.carriers[0].motion.activatorTargetId = 'deleted-activator';
  await showStages(page, [stage]);
  await inspect('sw');
  assert.equal(await control('Aktivator').inputValue(), 'PL1');
  await page.click('#inspector button[title="Verknüpfung lösen"]');
  assert.equal((await record('targets', 'sw')).motion.activatorTargetId, null);
  assert.deepEqual(await toast(), ['Verknüpfung gelöst', false]);
  assert.equal(await control('Aktivator').inputValue(), '(in Phase 4 verknüpfen)');

  await inspect('paper');
  assert.equal(await control('Aktivator').inputValue(), '(in Phase 4 verknüpfen)');
  assert.equal((await record('carriers', 'paper')).motion.activatorTargetId, 'deleted-activator', 'the link stays stored');

  // Setting a linked target back to stationary hides the field and keeps the link.
  await page.evaluate(() => { currentStage().targets[3].motion.activatorTargetId = 'pop'; });
  await inspect('sw');
  await control('Motion-Typ').selectOption('stationary');
  assert.equal(await control('Aktivator').count(), 0);
  await control('Motion-Typ').selectOption('swinger');
  assert.equal(await control('Aktivator').inputValue(), 'IP1');
});

test('lines, props and start positions: their panes and the delete buttons', async () => {
  await showStages(page, [LINK_STAGE]);
  await inspect('wall');
  assert.equal(await heading(), 'Wand');
  assert.equal(await page.locator('#inspector .insp-points').textContent(), '(2.0 / 22.0) → (9.0 / 22.0) → (9.0 / 26.0)');
  assert.ok((await page.locator('#inspector').textContent()).includes('oder Entf-Taste'));
  await page.click('#inspector button:text-is("Wand löschen")');
  assert.deepEqual(await page.evaluate(() => [currentStage().walls.length, state.selectedNodeId]), [0, null]);
  assert.equal(await heading(), 'StageHandgun', 'the stage pane follows');

  await inspect('barrel');
  assert.equal(await heading(), 'Fass');
  await typeInto(control('Position X (m)'), '21.5');
  assert.equal((await record('props', 'barrel')).x, 21.5);

  await inspect('start');
  assert.equal(await heading(), 'Startposition');
  const label = control('Label (optional)');
  assert.equal(await label.inputValue(), LINK_STAGE.startPositions[0].label, 'markup in a label stays text');
  assert.equal(await label.getAttribute('placeholder'), 'z.B. A / B');
  await typeInto(label, '<i>B</i>');
  assert.equal((await record('startPositions', 'start')).label, '<i>B</i>');
  await page.click('#inspector button:text-is("Startpos. löschen")');
  assert.equal(await page.evaluate(() => currentStage().startPositions.length), 0);

  await inspect('pop');
  await page.click('#inspector button:text-is("Target löschen")');
  assert.equal(await page.evaluate(() => currentStage().targets.some((t) => t.id === 'pop')), false);
  assert.equal((await saved()).targets.length, 4);
});

test('the stage pane: name and designer as typed, the range list of the match\'s facility, and hostile names as text', async () => {
  await page.evaluate(async () => {
    const ranges = [
      { id: 'r-a', locationId: 'loc-1', name: 'Bahn <b>A</b>', wide: 40, long: 22.5 },
      { id: 'r-b', locationId: 'loc-1', name: 'Bahn "B"', wide: 20, long: 18 },
      { id: 'r-c', locationId: 'loc-2', name: 'Andere', wide: 30, long: 30 },
    ];
    for (const range of ranges) await dbPut('ranges', { ...range, createdAt: '' });
    await reloadRangeCache();
  });
  await showStages(page, [LINK_STAGE]);
  await page.evaluate(() => { state.match.locationId = 'loc-1'; delete state.match.rangeIds; renderInspector(); });
  assert.equal(await heading(), 'StageHandgun');
  assert.equal(await control('Stage-Name').inputValue(), LINK_STAGE.name);
  const options = () => control('Range (aus Library)').locator('option').allTextContents();
  const own = ['— keine zugeordnet —', 'Bahn <b>A</b> (40×22.5m)', 'Bahn "B" (20×18m)'];
  assert.deepEqual(await options(), own, 'only the facility\'s ranges');
  assert.ok((await page.locator('#inspector .insp-warn').textContent()).includes('⚠ Keine Range zugeordnet'));

  await control('Range (aus Library)').selectOption('r-a');
  assert.equal(await page.locator('#inspector .insp-hint', { hasText: 'Maße' }).textContent(), 'Maße: 40m × 22.5m · in Library bearbeiten');
  assert.match(await page.textContent('#canvas-status'), /40m × 22\.5m/);
  await control('Range (aus Library)').selectOption('r-b');
  await control('Range (aus Library)').selectOption('');
  assert.deepEqual(await page.evaluate(() => [currentStage().rangeId, state.match.rangeIds]), [null, ['r-a', 'r-b']]);

  // Without a facility of its own the match is offered every cached range; a
  // range gone from the library leaves the stage's own size and no option chosen.
  await page.evaluate(() => {
    state.match.locationId = null;
    currentStage().rangeId = 'r-gone';
    currentStage().rangeFallback = { wide: 27, long: 31 };
    renderInspector();
  });
  assert.ok((await options()).includes('Andere (30×30m)'));
  assert.equal(await control('Range (aus Library)').inputValue(), '');
  assert.equal(await page.locator('#inspector .insp-hint', { hasText: 'Maße' }).textContent(), 'Maße: 27m × 31m · in Library bearbeiten');

  const hostile = '<img src=x onerror="window.__owned=1"> "Neu" & \'x\' ';
  await typeInto(control('Stage-Name'), hostile);
  await typeInto(control('Designer'), '<b>R.O.</b>');
  assert.deepEqual(await page.evaluate(() => [currentStage().name, currentStage().designer]), [hostile, '<b>R.O.</b>']);
  assert.equal(await page.locator('#stage-tabs .tab-name').first().textContent(), hostile, 'the tab follows at once');
  assert.equal(await page.textContent('#designer-subtitle'), `Stage 1: ${hostile}`);
  assert.equal(await control('Stage-Name').inputValue(), hostile);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#inspector img, #inspector b, #stage-tabs img').length + (window.__owned ?? 0)), 0);

  await page.click('#inspector a:text-is("in Library bearbeiten")');
  assert.equal(await page.evaluate(() => state.view), 'library');
});

test('kinds outside the catalogues, as a hand-made file may hold them, show their keys as text', async () => {
  const stage = structuredClone(LINK_STAGE);
  const hostile = '<img src=x onerror="window.__owned=1">';
  stage.targets.push({ id: 'odd-target', type: hostile, x: 3, y: 3, motion: null });
  stage.carriers.push({ id: 'odd-carrier', kind: `<b>${hostile}</b>`, x: 3, y: 5, slots: [{ id: 'q', type: hostile, role: '<i>r</i>' }] });
  stage.props.push({ id: 'odd-prop', type: '<s>P</s>', x: 3, y: 7 });
  await showStages(page, [stage]);
  for (const [id, title] of [['odd-target', hostile], ['odd-prop', '<s>P</s>'], ['odd-carrier', `<b>${hostile}</b>`]]) {
    await inspect(id);
    assert.equal(await heading(), title);
  }
  assert.equal(await page.locator('#inspector .insp-slot-caption').textContent(), 'Slot 1 · <i>r</i>');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#inspector img, #inspector b, #inspector i, #inspector s').length
    + (window.__owned ?? 0)), 0);
  assert.deepEqual(app.errors, []);
});

test('a window selection of several elements shows the stage pane', async () => {
  await showStages(page, [LINK_STAGE]);
  await page.evaluate(() => {
    state.selectedNodeId = null;
    state.selectedNodeIds = ['it', 'pop'];
    renderInspector();
  });
  assert.equal(await heading(), 'StageHandgun');
  await page.click('#inspector .insp-tab:text-is("Validation")');
  assert.match(await heading(), /^Validation/);
});

const preview = () => page.locator('#inspector .briefing-preview').textContent();
const previewLine = async (label) => (await preview()).split('\n').find((line) => line.startsWith(`${label}: `));

test('the briefing pane: ready condition by discipline, the custom start kept while hidden, shotgun fields, and the escaped preview', async () => {
  const stage = (discipline, id) => ({ ...structuredClone(LINK_STAGE), id, discipline });
  await showStages(page, [stage('handgun_kk', 's-kk'), stage('pcc', 's-pcc'), stage('shotgun', 's-sg')]);
  await page.click('#inspector .insp-tab:text-is("Briefing")');
  assert.equal(await heading(), 'Briefing-Einstellungen');
  assert.deepEqual(await labels(), ['Handgun Ready Condition', 'Start Position', 'Time starts', 'Procedure (extra)']);
  await control('Handgun Ready Condition').selectOption('unloaded_empty');
  assert.equal(await previewLine('The handgun ready condition'), 'The handgun ready condition: Unloaded — empty chamber, empty magwell');

  await control('Start Position').selectOption('other');
  const custom = control('Eigene Start-Position (erscheint im Briefing)');
  assert.equal(await custom.getAttribute('placeholder'), 'z.B. Sitzend auf Stuhl hinter Tisch, beide Hände flach auf Tisch');
  const hostile = '<script>window.__owned=1</script> "Box" & \'A\'';
  await custom.fill(hostile);
  await custom.press('Tab');
  assert.equal(await previewLine('Start position'), `Start position: ${hostile}`);
  await control('Start Position').selectOption('sitting');
  assert.equal(await custom.count(), 0, 'hidden with another mode');
  assert.equal(await previewLine('Start position'), 'Start position: Sitting on chair, hands relaxed on knees');
  await control('Start Position').selectOption('other');
  assert.equal(await custom.inputValue(), hostile, 'and kept');

  await control('Time starts').selectOption('visual');
  const procedure = control('Procedure (extra)');
  assert.equal(await procedure.getAttribute('placeholder'), 'z.B. "IPSC Metal Plate 1 activates IT 3."');
  await procedure.fill('\nPop the <b>popper</b>..  ');
  await procedure.press('Tab');
  assert.equal(await previewLine('Time starts'), 'Time starts: visual signal');
  assert.ok((await preview()).endsWith('Procedure: Engage all targets, including moving targets: IT (swinger), '
    + 'Reveal-Pair (RP), Swinger-Pair (SP). \nPop the <b>popper</b>.'));
  assert.equal(await procedure.inputValue(), '\nPop the <b>popper</b>..  ', 'a leading line feed is kept');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#inspector script, #inspector b').length + (window.__owned ?? 0)), 0);

  // A pcc stage asks for the loaded option; the tab stays open on a stage switch.
  await page.click('#stage-tabs .stage-tab:nth-child(2) .tab-name');
  assert.deepEqual(await labels(), ['Loaded Option', 'Start Position', 'Time starts', 'Procedure (extra)']);
  await control('Loaded Option').selectOption('3');
  assert.equal(await page.evaluate(() => currentStage().briefing.longarmOption), 3, 'stored as a number');
  assert.equal(await previewLine('The firearm ready condition'), 'The firearm ready condition: Unloaded — Option 3');

  await page.click('#stage-tabs .stage-tab:nth-child(3) .tab-name');
  assert.deepEqual(await labels(), ['Loaded Option', 'Start Position', 'Time starts', 'Procedure (extra)', 'Paper hits', 'Ammunition']);
  assert.equal(await control('Ammunition').locator('option:checked').textContent(), '— wählen —');
  await control('Ammunition').selectOption('Slug only');
  await typeInto(control('Paper hits'), 'x');
  assert.equal(await control('Paper hits').inputValue(), '2');
  await typeInto(control('Paper hits'), '1');
  assert.deepEqual(await page.evaluate(() => [currentStage().paperHits, currentStage().ammoType]), [1, 'Slug only']);
  assert.equal(await previewLine('Number of scoring hits for paper targets'), 'Number of scoring hits for paper targets: 1');
  assert.equal(await previewLine('Ammunition type'), 'Ammunition type: Slug only');

  // A stage without briefing settings shows and takes those of a new stage.
  await page.evaluate(() => {
    delete currentStage().briefing;
    renderInspector();
  });
  assert.equal(await control('Start Position').inputValue(), 'anywhere');
  await control('Time starts').selectOption('visual');
  assert.equal(await page.evaluate(() => currentStage().briefing.startPositionMode), 'anywhere');
  assert.deepEqual(app.errors, []);
});

test('the validation pane: most severe first, its marks and classes, and the badge counting errors and warnings', async () => {
  const stage = structuredClone(LINK_STAGE);
  // In the check's order: two warnings (hits over 2, no range), an info (no start position), an error (outside the range).
  stage.targets = [{ id: 'far', type: 'IT', x: 30, y: 5, rotation: 0, customHits: 3, motion: { type: 'stationary', visibleAtRest: true, activatorTargetId: null } }];
  stage.carriers = [];
  stage.startPositions = [];
  await showStages(page, [stage]);
  await page.click('.phase-step[data-phase="5"]');
  assert.equal(await page.locator('#inspector .insp-tab.active').textContent(), 'Validation3', 'phase 5 opens the validation tab');
  const items = () => page.locator('#inspector .vitem').evaluateAll((els) => els.map((el) => [el.className, el.querySelector('.vmark').textContent,
    el.querySelector('.vtext > div').textContent, el.querySelector('.vrule')?.textContent ?? null]));
  assert.equal(await heading(), 'Validation · 4 Befunde');
  assert.deepEqual(await items(), [
    ['vitem err', '✕', 'Target #1 (IT) liegt außerhalb der Range (25×30m).', null],
    ['vitem warn', '!', '1× Paper-Target hat >2 Treffer eingestellt (3). Standard ist 2 — Sonderfall?', 'IPSC 9.1'],
    ['vitem warn', '!', 'Keine Range zugewiesen — Default 25×30m wird verwendet.', null],
    ['vitem ok', 'i', 'Keine Startposition definiert.', 'BDS §3.2.1'],
  ]);

  await page.evaluate(() => {
    const s = currentStage();
    s.targets[0].x = 5;
    delete s.targets[0].customHits;
    s.rangeId = 'r-somewhere';
    renderInspector();
  });
  assert.equal(await heading(), 'Validation · 1 Befund');
  assert.equal(await page.locator('#inspector .badge-count').count(), 0, 'info findings are not counted');
  await page.evaluate(() => {
    currentStage().startPositions.push({ id: 'st', x: 5, y: 25, label: '' });
    renderInspector();
  });
  assert.equal(await heading(), 'Validation');
  assert.deepEqual(await page.locator('#inspector .vitem').evaluateAll((els) => els.map((el) => [el.className, el.textContent])),
    [['vitem ok', '✓Keine Befunde. Stage ist regelkonform.']]);
});

test('the focus stays in the inspector when a change rebuilds it: Tab goes on to the next field, a list keeps it', async () => {
  await showStages(page, [LINK_STAGE]);
  // With the page's timers standing still, as on a busy machine where they
  // fire late: the hand-off must follow the keys alone.
  await pauseClock(page);
  try {
    await page.click('#inspector .insp-tab:text-is("Properties")');
    await control('Stage-Name').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Eins');
    await page.keyboard.press('Tab');
    await page.keyboard.type('R. O.');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('Zwei');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => [currentStage().name, currentStage().designer]), ['Zwei', 'R. O.']);

    // Keys pressed quickly after a Tab: each rebuild keeps the list focused,
    // so no arrow key is lost or lands in the field the Tab went to.
    await inspect('it');
    await control('Position X (m)').click();
    await page.keyboard.press('Tab');
    await control('Motion-Typ').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const target = await record('targets', 'it');
    assert.deepEqual([target.motion.type, target.y], ['bobber', LINK_STAGE.targets.find((t) => t.id === 'it').y]);
    assert.equal(await page.evaluate(() => document.activeElement.closest('.insp-field')?.querySelector('label').textContent), 'Motion-Typ');

    // A Tab is over once its key is up: the rebuild for a click on the canvas
    // after it leaves the focus out of the panel.
    await control('Position X (m)').click();
    await page.keyboard.press('Tab');
    await page.mouse.click(...(await screenAt(page, 16, 8)));
    assert.deepEqual(await page.evaluate(() => [state.selectedNodeId, document.getElementById('inspector').contains(document.activeElement)]),
      ['sw', false]);
  } finally {
    await page.clock.resume();
  }
});

test('in English the inspector\'s own texts are English; the rule check and fixed German texts stay', async () => {
  const stage = structuredClone(LINK_STAGE);
  stage.targets[3].motion.activatorTargetId = 'pop';
  stage.briefing.startPositionMode = 'other';
  await showStages(page, [stage]);
  await page.evaluate(() => localStorage.setItem('parcora_lang', 'en'));
  app = await app.reopen();
  page = app.page;
  await openDesigner(page);
  await page.waitForFunction(() => window.layer?.findOne((n) => n.getAttr('qvId') === 'wall'));
  await inspect('wall');
  assert.equal(await heading(), 'Wall');
  assert.deepEqual(await labels(), ['Points']);
  assert.deepEqual(await page.locator('#inspector .insp-body button, #inspector .insp-hint').allTextContents(), ['Delete wall', 'or press Delete']);
  await inspect('sw');
  assert.ok(await page.locator('#inspector .insp-hint', { hasText: 'Default 2 for paper' }).count());
  assert.deepEqual((await labels()).slice(4), ['Hits required', 'Motion-Typ', 'Aktivator']);
  await page.click('#inspector button[title="Verknüpfung lösen"]');
  assert.deepEqual(await toast(), ['Link removed', false]);
  await page.click('#inspector .insp-tab:text-is("Briefing")');
  assert.deepEqual((await labels()).slice(1, 3), ['Start position', 'Custom start position (will appear in briefing)']);
  assert.equal(await control('Start position').locator('option:checked').textContent(), 'Other (custom — see field below)');
  await page.evaluate(() => localStorage.setItem('parcora_lang', 'de'));
});
