// The designer's stage tabs and stage operations in Chromium: the strip with
// its buttons and tooltips, moving by buttons and by dragging, renaming and
// both ways of deleting through the page's dialogs, adding and duplicating,
// in German and English; the phases and the snap switch.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, storedMatch } from './harness.js';
import { EVERY_KIND_STAGE, SAVED_EVERY_KIND_STAGE, closeWizard, showStages } from './designer-helpers.js';

let app;
let page;
const dialogs = [];
const answers = [];
before(async () => {
  app = await openApp();
  page = app.page;
  // Dialogs are answered from `answers` in order (a text for a prompt, true to
  // accept a confirm, null to cancel) and recorded in `dialogs`.
  page.on('dialog', async (dialog) => {
    dialogs.push({ type: dialog.type(), message: dialog.message(), value: dialog.defaultValue() });
    const answer = answers.shift();
    if (answer === null || answer === undefined) await dialog.dismiss();
    else await dialog.accept(typeof answer === 'string' ? answer : undefined);
  });
  await closeWizard(page);
});
after(() => app?.close());

const HOSTILE = '<img src=x onerror="window.__owned=1"> "Stage" & Co';
const stageRecords = (names) => page.evaluate((list) => list.map((name, i) => ({ ...newStage(i + 1, 'handgun'), name })), names);

async function showNamed(names) {
  const stages = await stageRecords(names);
  await showStages(page, stages);
  return stages.map((s) => s.id);
}

/** The strip as the user sees it: per tab its position, name, buttons, and whether it is active. */
const strip = () => page.$$eval('#stage-tabs > *', (tabs) => tabs.map((tab) => ({
  active: tab.classList.contains('active'),
  text: [...tab.querySelectorAll('.tab-num, .tab-name')].map((el) => el.textContent).join(' ') || tab.textContent,
  buttons: [...tab.querySelectorAll('button')].map((b) => `${b.textContent}${b.style.pointerEvents === 'none' ? '(inert)' : ''}`).join(''),
})));

const order = () => page.evaluate(() => state.match.stages.map((s) => [s.name, s.number]));
const stored = async () => {
  const match = await storedMatch(page);
  return { names: match.stages.map((s) => s.name), active: match.stages.find((s) => s.id === match.activeStageId)?.name };
};
const activeName = () => page.evaluate(() => currentStage()?.name);
const toast = () => page.evaluate(() => ({ text: document.getElementById('toast').textContent, error: document.getElementById('toast').classList.contains('error') }));
const clearToast = () => page.evaluate(() => { document.getElementById('toast').textContent = ''; });
const tab = (id) => `.stage-tab[data-stage-id="${id}"]`;

async function clickTabButton(id, symbol) {
  await page.hover(`${tab(id)} .tab-name`);
  await page.click(`${tab(id)} button:text-is("${symbol}")`);
}

test('the tab strip: positions, escaped names, buttons, tooltips, counter and subtitle', async () => {
  await showNamed(['Alpha', HOSTILE, 'Gamma']);
  assert.deepEqual(await strip(), [
    { active: true, text: '1. Alpha', buttons: '‹(inert)›✎×' },
    { active: false, text: `2. ${HOSTILE}`, buttons: '‹›✎×' },
    { active: false, text: '3. Gamma', buttons: '‹›(inert)✎×' },
    { active: false, text: '+', buttons: '' },
  ]);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#stage-tabs img').length + (window.__owned ?? 0)), 0, 'names stay text');
  const titles = await page.$$eval('#stage-tabs .stage-tab:first-child, #stage-tabs .stage-tab:first-child button, .stage-tab-add',
    (els) => els.map((el) => el.title));
  assert.deepEqual(titles, ['Klicken zum Wechseln · Ziehen zum Umsortieren', 'Nach links', 'Nach rechts', 'Umbenennen', 'Löschen', 'Stage hinzufügen']);
  assert.equal(await page.textContent('#stage-count-badge'), '3');

  await page.click(`${tab((await page.evaluate(() => state.match.stages[1].id)))} .tab-name`);
  assert.equal(await page.textContent('#designer-subtitle'), `Stage 2: ${HOSTILE}`);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#designer-subtitle *').length), 0);
});

test('the arrows move a stage one place and renumber; the end arrows and unknown ids do nothing', async () => {
  const [a, b, c] = await showNamed(['A', 'B', 'C']);
  await clickTabButton(a, '›');
  assert.deepEqual(await order(), [['B', 1], ['A', 2], ['C', 3]]);
  await clickTabButton(c, '‹');
  assert.deepEqual(await order(), [['B', 1], ['C', 2], ['A', 3]]);
  assert.equal(await activeName(), 'A', 'moving does not switch');
  await page.evaluate(({ b, a }) => {
    moveStage(b, -1);
    moveStage(a, 1);
    moveStage('no-such-stage', 1);
  }, { a, b });
  assert.deepEqual(await order(), [['B', 1], ['C', 2], ['A', 3]]);
  assert.deepEqual(await stored(), { names: ['B', 'C', 'A'], active: 'A' });
});

test('dragging a tab onto another puts the stage in its place', async () => {
  const [one, , three, four] = await showNamed(['1', '2', '3', '4']);
  await page.dragAndDrop(`${tab(one)} .tab-name`, `${tab(three)} .tab-name`);
  assert.deepEqual(await order(), [['2', 1], ['3', 2], ['1', 3], ['4', 4]]);
  await page.dragAndDrop(`${tab(four)} .tab-name`, `${tab((await page.evaluate(() => state.match.stages[1].id)))} .tab-name`);
  assert.deepEqual(await order(), [['2', 1], ['4', 2], ['3', 3], ['1', 4]]);
  assert.deepEqual(await page.$$eval('.stage-tab', (tabs) => tabs.map((t) => t.style.opacity + t.style.borderLeft)), ['', '', '', ''],
    'no tab stays faded or marked');
  await page.dragAndDrop(`${tab(four)} .tab-name`, `${tab(four)} .tab-name`);
  assert.deepEqual((await stored()).names, ['2', '4', '3', '1']);

  // While a tab is dragged, the page names its stage, and the tab under it is marked.
  await page.hover(`${tab(one)} .tab-name`);
  await page.mouse.down();
  const over = await page.locator(`${tab(three)} .tab-name`).boundingBox();
  await page.mouse.move(over.x + over.width / 2, over.y + over.height / 2, { steps: 5 });
  await page.mouse.move(over.x + over.width / 2 + 1, over.y + over.height / 2);
  assert.deepEqual(await page.evaluate((id) => [window.stageDragId, document.querySelector(`.stage-tab[data-stage-id="${id}"]`).style.borderLeft], three),
    [one, '3px solid rgb(255, 107, 0)']);
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.stageDragId), null);
});

test('renaming asks with the current name and stores the trimmed answer; cancel and blank change nothing', async () => {
  const [a] = await showNamed(['Alt', 'Other']);
  answers.push('  Neuer Name  ');
  dialogs.length = 0;
  await clickTabButton(a, '✎');
  assert.deepEqual(dialogs, [{ type: 'prompt', message: 'Stage-Name:', value: 'Alt' }]);
  assert.equal(await activeName(), 'Neuer Name');
  assert.deepEqual(await toast(), { text: 'Umbenannt zu "Neuer Name"', error: false });
  assert.equal(await page.textContent('#designer-subtitle'), 'Stage 1: Neuer Name');
  for (const answer of [null, '   ']) {
    await clearToast();
    answers.push(answer);
    await clickTabButton(a, '✎');
    assert.equal(await activeName(), 'Neuer Name');
    assert.equal((await toast()).text, '');
  }
  assert.deepEqual((await stored()).names, ['Neuer Name', 'Other']);
});

test("a tab's × deletes after its confirmation; the next stage or the new last one becomes active", async () => {
  const [a, b, c, d] = await showNamed(['A', 'B', 'C', 'D']);
  await page.evaluate(() => { state.selectedNodeIds = ['x']; });
  answers.push(null);
  dialogs.length = 0;
  await clickTabButton(b, '×');
  assert.deepEqual(dialogs.map((x) => [x.type, x.message]), [['confirm', 'Stage "B" wirklich löschen? Strg+Z holt sie zurück.']]);
  assert.deepEqual(await order(), [['A', 1], ['B', 2], ['C', 3], ['D', 4]], 'declined');

  await page.click(`${tab(b)} .tab-name`);
  answers.push(true);
  await clickTabButton(b, '×');
  assert.deepEqual(await order(), [['A', 1], ['C', 2], ['D', 3]]);
  assert.equal(await activeName(), 'C', 'the right neighbour of the deleted active stage');
  assert.deepEqual(await toast(), { text: 'Stage gelöscht', error: false });
  assert.deepEqual(await page.evaluate(() => [state.selectedNodeId, state.selectedNodeIds]), [null, []]);

  answers.push(true);
  await clickTabButton(a, '×');
  assert.equal(await activeName(), 'C', 'deleting another stage keeps the active one');
  await page.click(`${tab(d)} .tab-name`);
  answers.push(true);
  await clickTabButton(d, '×');
  assert.deepEqual([await order(), await activeName()], [[['C', 1]], 'C'], 'the new last stage');
  assert.equal(await page.$$eval(`${tab(c)} button`, (bs) => bs.map((x) => x.textContent).join('')), '‹›✎', 'no × on the only stage');
  await page.evaluate((id) => deleteStageById(id), c);
  assert.deepEqual(await toast(), { text: 'Mindestens eine Stage erforderlich', error: true });
  assert.deepEqual(await stored(), { names: ['C'], active: 'C' });
});

test('the header adds, duplicates with links to the copies, and deletes the active stage making the first active', async () => {
  const base = SAVED_EVERY_KIND_STAGE;
  const second = await page.evaluate(() => ({ ...newStage(2, 'handgun'), name: 'Zwei' }));
  await showStages(page, [base, second]);
  await clearToast();
  await page.click('#view-designer .view-actions button:text-is("+ Stage")');
  assert.deepEqual(await order(), [[base.name, 1], ['Zwei', 2], ['Stage 3', 3]]);
  assert.equal(await activeName(), 'Stage 3');
  assert.equal((await toast()).text, '', 'no message');

  await page.click(`${tab(base.id)} .tab-name`);
  await page.click('#view-designer .view-actions button:text-is("Duplizieren")');
  const copy = await page.evaluate(() => {
    const stage = currentStage();
    const byId = (id) => stage.targets.find((t) => t.id === id) ?? stage.carriers.find((c) => c.id === id);
    const link = (id) => byId(stage.targets.find((t) => t.x === id.x && t.y === id.y).motion.activatorTargetId);
    return {
      name: stage.name, number: stage.number, active: state.match.activeStageId === stage.id,
      swingerActivator: [link({ x: 20, y: 4 }).type, link({ x: 20, y: 4 }).x],
      ownTargets: stage.targets.every((t) => !state.match.stages[0].targets.some((s) => s.id === t.id)),
      carrierLinkOnCopy: stage.targets.some((t) => t.id === stage.carriers[1].motion.activatorTargetId),
    };
  });
  assert.deepEqual(copy, {
    name: `${base.name} (Kopie)`, number: 4, active: true, swingerActivator: ['IP', 2], ownTargets: true, carrierLinkOnCopy: true,
  });
  assert.equal(await page.evaluate(() => state.match.stages[0].targets.find((t) => t.id === 't-swinger').motion.activatorTargetId), 't-ip',
    'the source keeps its own link');

  answers.push(null, true);
  dialogs.length = 0;
  await page.click('#view-designer .view-actions button:text-is("Löschen")');
  assert.equal((await order()).length, 4, 'declined');
  await page.click('#view-designer .view-actions button:text-is("Löschen")');
  assert.deepEqual(dialogs.map((x) => x.message), ['Stage löschen?', 'Stage löschen?']);
  assert.deepEqual(await order(), [[base.name, 1], ['Zwei', 2], ['Stage 3', 3]]);
  assert.equal(await activeName(), base.name, 'the first stage becomes active');
  assert.equal(await page.textContent('#stage-count-badge'), '3');

  await showNamed(['Only']);
  await page.click('#view-designer .view-actions button:text-is("Löschen")');
  assert.deepEqual(await toast(), { text: 'Mindestens 1 Stage erforderlich', error: true });
});

test('in English the tabs, the dialogs and the messages speak English; the header stays German', async () => {
  await page.evaluate(() => setLang('en'));
  try {
    const [a, b] = await showNamed(['A', 'B']);
    const titles = await page.$$eval(`${tab(a)}, ${tab(a)} button, .stage-tab-add`, (els) => els.map((el) => el.title));
    assert.deepEqual(titles, ['Click to switch · Drag to reorder', 'Move left', 'Move right', 'Rename', 'Delete', 'Add stage']);
    answers.push('Renamed');
    dialogs.length = 0;
    await clickTabButton(a, '✎');
    assert.equal((await toast()).text, 'Renamed to "Renamed"');
    answers.push(true);
    await clickTabButton(b, '×');
    assert.equal((await toast()).text, 'Stage deleted');
    await page.evaluate((id) => deleteStageById(id), a);
    assert.deepEqual(await toast(), { text: 'At least one stage required', error: true });
    await page.click('#view-designer .view-actions button:text-is("Löschen")');
    assert.deepEqual(await toast(), { text: 'Mindestens 1 Stage erforderlich', error: true });
    assert.deepEqual(dialogs.map((x) => x.message), ['Stage name:', 'Delete stage "B"? Ctrl+Z brings it back.']);
  } finally {
    await page.evaluate(() => setLang('de'));
  }
});

test('the phase stepper marks the phase, opens the matching inspector tab and drops what the phase change ends', async () => {
  await showStages(page, [EVERY_KIND_STAGE]);
  await page.evaluate(() => {
    state.activeTool = 'WALL';
    state.linkPending = { kind: 'target', id: 't-ip' };
    state.trolleyPlacement = { kind: 'TROLLEY_PAPER', slotCount: 3, startPoint: { x: 1, y: 1 } };
    state.selectedNodeId = 'p-pallet';
    setPolyline({ kind: 'WALL', points: [{ x: 1, y: 1 }] });
    document.getElementById('poly-overlay').style.display = 'flex';
  });
  await page.click('.phase-step[data-phase="5"]');
  const after = () => page.evaluate(() => ({
    phase: state.phase, tab: state.inspectorTab,
    dropped: [state.activeTool, state.linkPending, state.trolleyPlacement, polyline],
    banner: getComputedStyle(document.getElementById('poly-overlay')).display,
    selected: state.selectedNodeId,
    steps: [...document.querySelectorAll('.phase-step')].map((s) => (s.classList.contains('active') ? 'active' : s.classList.contains('done') ? 'done' : '-')),
  }));
  assert.deepEqual(await after(), {
    phase: 5, tab: 'validation', dropped: [null, null, null, null], banner: 'none', selected: 'p-pallet',
    steps: ['done', 'done', 'done', 'done', 'active'],
  });
  await page.evaluate(() => { state.inspectorTab = 'briefing'; });
  await page.click('.phase-step[data-phase="2"]');
  const two = await after();
  assert.deepEqual([two.phase, two.tab, two.steps], [2, 'props', ['done', 'active', '-', '-', '-']]);
  await page.evaluate(() => setPhase(6));
  assert.equal((await after()).phase, 2, 'no phase 6');
});

test('the snap button switches grid snapping and shows it by its colour', async () => {
  await showStages(page, [EVERY_KIND_STAGE]);
  // With the pointer away from the button, whose hover colour is the accent,
  // and once the colour's transitions have ended, however long a busy machine
  // takes for them.
  const expectSnap = async (on, colour) => {
    await page.mouse.move(5, 5);
    const shown = await page.evaluate(async () => {
      const button = document.getElementById('btn-snap');
      for (let running = button.getAnimations(); running.length > 0; running = button.getAnimations()) {
        await Promise.allSettled(running.map((transition) => transition.finished));
      }
      return [state.snap, getComputedStyle(button).color];
    });
    assert.deepEqual(shown, [on, colour]);
  };
  await expectSnap(true, 'rgb(255, 107, 0)');
  await page.click('#btn-snap');
  await expectSnap(false, 'rgb(122, 129, 148)');
  await page.click('#btn-snap');
  await expectSnap(true, 'rgb(255, 107, 0)');
});

test('without a match the designer shows the hint and empty panels', async () => {
  await showStages(page, [EVERY_KIND_STAGE]);
  await page.evaluate(() => {
    state.match = null;
    goto('designer');
  });
  assert.deepEqual(await page.evaluate(() => ({
    toolbox: document.getElementById('toolbox').textContent,
    inspector: document.getElementById('inspector').innerHTML,
    tabs: document.getElementById('stage-tabs').innerHTML,
  })), { toolbox: 'Kein Match geladen.Klicken Sie auf "+ Neues Match" im linken Menü, um zu starten.', inspector: '', tabs: '' });
  assert.deepEqual(app.errors, []);
});
