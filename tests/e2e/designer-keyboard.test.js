// The designer's keys in Chromium, pressed as a user does: Escape stepping
// back one thing at a time, Delete and Backspace removing the selection, and
// keys typed into the inspector's fields staying there.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from './harness.js';
import { LINK_STAGE, closeWizard, showStages } from './designer-helpers.js';

let app;
let page;
before(async () => {
  app = await openApp();
  page = app.page;
  await closeWizard(page);
});
after(() => app?.close());

const select = (single, multi = []) => page.evaluate(([id, ids]) => {
  state.selectedNodeId = id;
  state.selectedNodeIds = ids;
  renderInspector();
  drawScene();
}, [single, multi]);
const ui = () => page.evaluate(() => ({
  single: state.selectedNodeId, multi: state.selectedNodeIds, pending: state.linkPending, trolley: state.trolleyPlacement !== null,
}));
const ids = (list) => page.evaluate((l) => currentStage()[l].map((e) => e.id), list);
const inspectorHeading = () => page.locator('#inspector .insp-title').first().textContent();

test('Escape drops a waiting trolley, then a pending link, then the single selection, one at a time', async () => {
  await showStages(page, [LINK_STAGE], 4);
  await select('it', ['it', 'pop']);
  await page.evaluate(() => {
    state.trolleyPlacement = { kind: 'TROLLEY_PAPER', slotCount: 3, startPoint: { x: 100, y: 100 } };
    state.linkPending = { kind: 'target', id: 'pop' };
  });
  // The pending link comes before the trolley; the multi-selection is never touched.
  const steps = [
    { single: 'it', multi: ['it', 'pop'], pending: null, trolley: true },
    { single: 'it', multi: ['it', 'pop'], pending: null, trolley: false },
    { single: null, multi: ['it', 'pop'], pending: null, trolley: false },
    { single: null, multi: ['it', 'pop'], pending: null, trolley: false },
  ];
  for (const expected of steps) {
    await page.keyboard.press('Escape');
    assert.deepEqual(await ui(), expected);
  }
  assert.equal(await page.evaluate(() => transformer.nodes().length), 0, 'the rotate handle is detached');
  assert.equal(await inspectorHeading(), 'StageHandgun', 'the inspector shows the stage again');
});

test('Escape also acts from inside a field; Delete and Backspace there edit the field only', async () => {
  await showStages(page, [LINK_STAGE]);
  await select('barrel');
  const x = page.locator('#inspector .insp-field', { hasText: 'Position X (m)' }).locator('input');
  await x.click();
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  assert.equal(await x.inputValue(), '0.');
  assert.deepEqual(await ids('props'), ['barrel'], 'nothing deleted');
  await page.keyboard.press('Escape');
  assert.equal((await ui()).single, null);
});

test('Delete removes the selection: the window selection when there is one, else the single one, with one undo entry', async () => {
  await showStages(page, [LINK_STAGE]);
  // Undo is another part of the designer; the keys call it by its page name.
  await page.evaluate(() => {
    window.__undoEntries = 0;
    window.pushUndo = () => { window.__undoEntries += 1; };
  });
  await select('barrel', ['it', 'wall', 'start', 'gone']);
  await page.locator('#stage-canvas').hover();
  await page.keyboard.press('Delete');
  assert.deepEqual([await ids('targets'), await ids('walls'), await ids('startPositions'), await ids('props')],
    [['pop', 'plate', 'sw', 'ns'], [], [], ['barrel']]);
  assert.deepEqual(await ui(), { single: null, multi: [], pending: null, trolley: false });
  assert.equal(await page.evaluate(() => window.__undoEntries), 1);

  await select('sw');
  await page.keyboard.press('Backspace');
  assert.deepEqual(await ids('targets'), ['pop', 'plate', 'ns']);
  assert.equal(await page.evaluate(() => window.__undoEntries), 2);

  // Nothing selected, or ids the stage does not hold: nothing happens, no undo entry.
  await select(null, ['gone']);
  await page.keyboard.press('Delete');
  assert.equal(await page.evaluate(() => window.__undoEntries), 2);
  assert.deepEqual(await ui(), { single: null, multi: ['gone'], pending: null, trolley: false });

  // Away from the designer the keys do nothing.
  await select('pop');
  await page.click('.nav-item[data-view="dashboard"]');
  await page.keyboard.press('Delete');
  assert.deepEqual(await ids('targets'), ['pop', 'plate', 'ns']);
  const stored = await page.evaluate(async () => {
    await new Promise((resolve) => setTimeout(resolve, 50));
    return (await dbGet('matches', state.match.id)).stages[0].targets.map((t) => t.id);
  });
  assert.deepEqual(stored, ['pop', 'plate', 'ns']);
});
