// The designer's keys in Chromium, pressed as a user does at a zoom and a pan:
// Escape stepping back one thing at a time, Enter finishing a line, Delete and
// Backspace removing the selection with one undo entry, Ctrl+Z, C, V and D,
// and keys typed into the inspector's fields staying there.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { LINK_STAGE, openDesignerPage, editStages, screenAt } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const freshStage = (phase = 2) => editStages(page, [LINK_STAGE], phase);

const click = async (x, y) => page.mouse.click(...(await screenAt(page, x, y)));
async function windowSelect(from, to) {
  await page.mouse.move(...(await screenAt(page, ...from)));
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, ...to)), { steps: 4 });
  await page.mouse.up();
}
const ui = () => page.evaluate(() => ({
  single: state.selectedNodeId, multi: state.selectedNodeIds, pending: state.linkPending,
  trolley: state.trolleyPlacement !== null, line: polyline === null ? null : polyline.points.length,
}));
const ids = (list) => page.evaluate((l) => currentStage()[l].map((e) => e.id), list);
const entries = () => page.evaluate(() => undoStack.length);
const message = () => page.textContent('#toast');
const clearMessage = () => page.evaluate(() => { document.getElementById('toast').textContent = ''; });
const inspectorHeading = () => page.locator('#inspector .insp-title').first().textContent();
const xField = () => page.locator('#inspector .insp-field', { hasText: 'Position X (m)' }).locator('input');

test('Escape drops the line being drawn, a pending link, a waiting trolley, then the selection, one at a time', async () => {
  await freshStage(3);
  await click(20, 24);
  await page.click('#toolbox .tool[data-tool="WALL"]');
  await click(2, 12);
  await click(6, 12);
  await page.evaluate(() => {
    state.trolleyPlacement = { kind: 'TROLLEY_PAPER', slotCount: 3, startPoint: { x: 100, y: 100 } };
    state.linkPending = { kind: 'target', id: 'pop' };
    state.selectedNodeIds = ['barrel', 'pop'];
  });
  const steps = [
    { single: 'barrel', multi: ['barrel', 'pop'], pending: { kind: 'target', id: 'pop' }, trolley: true, line: null },
    { single: 'barrel', multi: ['barrel', 'pop'], pending: null, trolley: true, line: null },
    { single: 'barrel', multi: ['barrel', 'pop'], pending: null, trolley: false, line: null },
    { single: null, multi: [], pending: null, trolley: false, line: null },
    { single: null, multi: [], pending: null, trolley: false, line: null },
  ];
  for (const expected of steps) {
    await page.keyboard.press('Escape');
    assert.deepEqual(await ui(), expected);
  }
  assert.deepEqual(await ids('walls'), ['wall'], 'the cancelled line is not stored');
  assert.equal(await page.evaluate(() => transformer.nodes().length), 0, 'the rotate handle is detached');
  assert.equal(await inspectorHeading(), 'StageHandgun', 'the inspector shows the stage again');
});

test('Enter finishes the line being drawn, also from inside a field', async () => {
  await freshStage(3);
  await page.click('#toolbox .tool[data-tool="FAULT"]');
  await click(2, 28);
  await click(10, 28);
  assert.equal((await ui()).line, 2);
  await page.locator('#inspector input').first().focus();
  await page.keyboard.press('Enter');
  assert.equal((await ui()).line, null);
  assert.deepEqual(await page.evaluate(() => currentStage().faultLines.map((f) => f.points)), [[{ x: 2, y: 28 }, { x: 10, y: 28 }]]);
});

test('keys typed into a field stay there: Backspace, Delete and Ctrl+Z edit the field, Escape still steps back', async () => {
  await freshStage();
  await clearMessage();
  await click(20, 24);
  const x = xField();
  await x.click();
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  assert.equal(await x.inputValue(), '0.');
  await page.keyboard.type('5');
  assert.equal(await x.inputValue(), '50.');
  await page.keyboard.press('Control+z');
  assert.notEqual(await x.inputValue(), '50.', 'the field\'s own undo');
  assert.deepEqual(await ids('props'), ['barrel'], 'nothing deleted');
  assert.equal(await message(), '', 'no undo of the designer');
  await page.keyboard.press('Escape');
  assert.equal((await ui()).single, null);
});

test('Delete removes the window selection, else the single one, with one undo entry that Ctrl+Z takes back', async () => {
  await freshStage();
  await windowSelect([10.5, 6], [17.5, 10]);
  assert.deepEqual((await ui()).multi, ['it', 'sw']);
  await page.keyboard.press('Delete');
  assert.deepEqual(await ids('targets'), ['pop', 'plate', 'ns']);
  assert.deepEqual(await ui(), { single: null, multi: [], pending: null, trolley: false, line: null });
  assert.equal(await entries(), 1);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await ids('targets'), ['pop', 'plate', 'it', 'sw', 'ns'], 'both come back in one step');

  await click(20, 24);
  await page.keyboard.press('Backspace');
  assert.deepEqual(await ids('props'), []);
  assert.equal(await entries(), 1);
  await page.keyboard.press('Control+Z');
  assert.deepEqual(await ids('props'), ['barrel']);

  // Only ids the stage does not hold: the selection is cleared, no undo entry.
  await page.evaluate(() => { state.selectedNodeIds = ['gone']; });
  await page.keyboard.press('Delete');
  assert.equal(await entries(), 0);
  assert.deepEqual([(await ui()).single, (await ui()).multi], [null, []], 'a selection of what is gone is cleared');

  // Away from the designer the keys do nothing.
  await click(20, 24);
  await page.click('.nav-item[data-view="dashboard"]');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Control+z');
  assert.deepEqual(await ids('props'), ['barrel']);
});

test('Ctrl+C copies the selection, Ctrl+V pastes at the pointer, Ctrl+D duplicates; without a selection C and D do nothing', async () => {
  await freshStage();
  await clearMessage();
  await page.keyboard.press('Control+c');
  await page.keyboard.press('Control+d');
  assert.equal(await message(), '');
  await click(20, 24);
  await page.keyboard.press('Control+c');
  assert.equal(await message(), 'Kopiert');
  await page.mouse.move(...(await screenAt(page, 10, 20)));
  await page.keyboard.press('Control+v');
  assert.equal(await message(), '1 eingefügt an Cursor-Position');
  const props = await page.evaluate(() => currentStage().props.map((p) => [p.type, p.x, p.y]));
  assert.deepEqual(props, [['BARREL', 20, 24], ['BARREL', 10, 20]]);
  // Duplicating ignores the pointer: the copy goes beside the original, never on it.
  await page.mouse.move(...(await screenAt(page, 10, 20)));
  await page.keyboard.press('Control+d');
  assert.equal(await message(), '1 dupliziert, 3 m rechts, 3 m unten');
  assert.deepEqual(await page.evaluate(() => currentStage().props.map((p) => [p.x, p.y]).at(-1)), [13, 23]);
  assert.equal(await entries(), 2, 'each paste takes one entry');
  // At the range's far corner the copy goes the other way.
  await page.evaluate(() => {
    const [wide, long] = [stageMapping(currentStage()).wide, stageMapping(currentStage()).long];
    currentStage().props.push({ id: 'corner', type: 'BARREL', x: wide, y: long });
    state.selectedNodeId = 'corner';
    state.selectedNodeIds = [];
  });
  await page.keyboard.press('Control+d');
  assert.equal(await message(), '1 dupliziert, 3 m links, 3 m oben');
});

test('Ctrl+Shift+Z and Ctrl+Y are no undo; Ctrl+Z after a placement, two fields and a drag of three targets takes back the drag only', async () => {
  await freshStage(3);
  await page.click('#toolbox .tool[data-tool="P:BARREL"]');
  await click(4, 22);
  await page.click('#toolbox .deselect');
  await click(4, 8);
  const x = xField();
  await x.fill('5');
  await x.press('Tab');
  const y = page.locator('#inspector .insp-field', { hasText: 'Position Y (m)' }).locator('input');
  await y.fill('9');
  await y.press('Tab');
  await windowSelect([6.5, 6], [17.5, 10]);
  assert.deepEqual((await ui()).multi, ['plate', 'it', 'sw']);
  const at = await screenAt(page, 12, 8);
  await page.mouse.move(...at);
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, 12, 11)), { steps: 6 });
  await page.mouse.up();
  const positions = () => page.evaluate(() => currentStage().targets.map((t) => [t.id, t.x, t.y]));
  assert.deepEqual(await positions(), [['pop', 5, 9], ['plate', 8, 11], ['it', 12, 11], ['sw', 16, 11], ['ns', 20, 8]]);
  assert.equal(await entries(), 4, 'placement, two fields, one drag');
  for (const key of ['Control+Shift+Z', 'Control+Shift+z', 'Control+y']) {
    await page.keyboard.press(key);
    assert.equal(await entries(), 4, `${key} is no undo`);
  }
  await page.keyboard.press('Control+z');
  assert.deepEqual(await positions(), [['pop', 5, 9], ['plate', 8, 8], ['it', 12, 8], ['sw', 16, 8], ['ns', 20, 8]], 'the drag only');
  await page.keyboard.press('Control+z');
  assert.deepEqual((await positions())[0], ['pop', 5, 8], 'then the second field');
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+z');
  assert.deepEqual(await ids('props'), ['barrel'], 'then the first field, then the placement');
});
