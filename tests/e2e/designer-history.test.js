// The designer's undo history and clipboard in Chromium, driven by mouse and
// keyboard (Ctrl+Z, C, V, D): undo of placements and lines, across stages, at
// the history's limit, of a stage's deletion and after the match was
// replaced, and copy
// and paste at the pointer and beside the copied elements, into the same and
// another stage.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, openDesigner, editStages, showStages, screenAt, activeStageNowAndSaved } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
  await showStages(page, [await page.evaluate(() => newStage(1, 'handgun'))]);
});
after(() => app?.close());

/** Ctrl with `letter`, pressed on the keyboard. */
const ctrl = (letter) => page.keyboard.press(`Control+${letter}`);

const stationary = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };
const toast = () => page.evaluate(() => ({ text: document.getElementById('toast').textContent, error: document.getElementById('toast').classList.contains('error') }));

/** Stages of `count` with `more` elements on the first, the first shown in `phase` at a zoom and a pan, with an empty history. */
async function freshStages(count = 1, more = {}, phase = 2) {
  const stages = await page.evaluate(([n, m]) => Array.from({ length: n }, (_, i) => ({ ...newStage(i + 1, 'handgun'), ...(i === 0 ? m : {}) })), [count, more]);
  await editStages(page, stages, phase);
  return stages;
}

const click = async (x, y) => page.mouse.click(...(await screenAt(page, x, y)));
async function tool(key) {
  if (await page.evaluate(() => state.activeTool) !== key) await page.click(`#toolbox .tool[data-tool="${key}"]`);
}
const summary = (stage) => ({
  targets: stage.targets.map((t) => [t.type, t.x, t.y]),
  carriers: stage.carriers.map((c) => [c.kind, c.x, c.y]),
  props: stage.props.map((p) => [p.type, p.x, p.y]),
  walls: stage.walls.map((w) => w.points.map((p) => [p.x, p.y])),
});

test('undo takes back placements and lines one at a time, also a trolley, and says when nothing is left', async () => {
  await freshStages(1, {}, 3);
  const steps = [];
  const record = async () => steps.push(summary((await activeStageNowAndSaved(page)).now));
  await record();
  await tool('P:TABLE');
  await click(10, 10);
  await record();
  await tool('WALL');
  await click(2, 20);
  await page.mouse.dblclick(...(await screenAt(page, 6, 20)));
  await record();
  await page.click('.phase-step[data-phase="2"]');
  await tool('IT');
  await click(4, 5);
  await record();
  await tool('T:TROLLEY_PAPER');
  await click(4, 8);
  await click(8, 8);
  await record();
  await click(4, 12);
  assert.equal(await page.evaluate(() => state.trolleyPlacement?.startPoint.x), 4, 'a trolley waits for its second click');
  const entries = await page.evaluate(() => undoStack.length);
  assert.equal(entries, 4, 'one entry for each stored change, none for a first trolley click');

  // Back step by step: the waiting trolley's first click stored nothing, so the
  // first undo takes back the trolley placed before it.
  for (let i = steps.length - 2; i >= 0; i--) {
    await ctrl('z');
    const { now, saved } = await activeStageNowAndSaved(page);
    assert.deepEqual(summary(now), steps[i], `undo to step ${i}`);
    assert.deepEqual(summary(saved), steps[i], `step ${i} saved`);
    assert.deepEqual(await toast(), { text: 'Rückgängig', error: false });
  }
  await ctrl('z');
  assert.deepEqual(await toast(), { text: 'Nichts rückgängig zu machen', error: true });
  assert.equal(await page.evaluate(() => currentStage().carriers.length), 0);
});

test('undo restores the stage it was taken on while the canvas keeps showing the active one', async () => {
  const [one, two] = await freshStages(2);
  await tool('IT');
  await click(4, 5);
  await page.click(`.stage-tab[data-stage-id="${two.id}"] .tab-name`);
  await page.evaluate(() => {
    state.selectedNodeId = 'something';
  });
  await ctrl('z');
  const result = await page.evaluate(([a, b]) => {
    const stage = (id) => state.match.stages.find((s) => s.id === id);
    return {
      first: stage(a).targets.length, second: stage(b).targets.length, active: currentStage().id,
      subtitle: document.getElementById('designer-subtitle').textContent, selected: state.selectedNodeId,
    };
  }, [one.id, two.id]);
  assert.deepEqual(result, { first: 0, second: 0, active: two.id, subtitle: 'Stage 2: Stage 2', selected: null });
});

test('the history holds the last 30 snapshots', async () => {
  await freshStages();
  await tool('PL_RND_L');
  for (let i = 0; i < 31; i++) await click(1 + (i % 10) * 2, 5 + Math.floor(i / 10) * 3);
  assert.equal(await page.evaluate(() => [undoStack.length, HISTORY_LIMIT].join()), '30,30');
  for (let i = 0; i < 30; i++) await ctrl('z');
  assert.deepEqual((await activeStageNowAndSaved(page)).now.targets.map((t) => [t.x, t.y]), [[1, 5]], 'back to the state after the first change');
  await ctrl('z');
  assert.deepEqual(await toast(), { text: 'Nichts rückgängig zu machen', error: true });
});

test('a deleted stage comes back with undo; undo keeps a stage\'s number and name; a replaced match brings its own history', async () => {
  const [one, two] = await freshStages(3);
  await tool('IT');
  await click(4, 5);
  await page.click(`.stage-tab[data-stage-id="${two.id}"] .tab-name`);
  await tool('IT');
  await click(6, 5);
  // Stage 2 deleted from its tab, after the page's confirmation.
  page.once('dialog', (dialog) => dialog.accept());
  await page.hover(`.stage-tab[data-stage-id="${two.id}"]`);
  await page.click(`.stage-tab[data-stage-id="${two.id}"] button[title="Löschen"]`);
  assert.equal((await toast()).text, 'Stage gelöscht');
  await ctrl('z');
  assert.equal((await toast()).text, 'Rückgängig');
  const back = await page.evaluate(() => ({
    stages: state.match.stages.map((s) => [s.id, s.number, s.targets.length]), active: state.match.activeStageId,
    tabs: [...document.querySelectorAll('.stage-tab')].map((tab) => tab.dataset.stageId),
  }));
  assert.deepEqual(back.stages.map(([id]) => id), back.tabs, 'the tabs show it');
  assert.deepEqual(back.stages.map(([, number, targets]) => [number, targets]), [[1, 1], [2, 1], [3, 0]], 'at its place, with its target');
  assert.deepEqual([back.stages[1][0], back.active], [two.id, two.id], 'and active');
  await ctrl('z');
  assert.equal(await page.evaluate(() => currentStage().targets.length), 0, 'then its own placement is undone');
  assert.equal(await page.evaluate(() => undoStack.length), 1);

  // Stage 1 renamed and moved to the end since its snapshot: undo restores
  // its content and keeps its name and its number.
  await page.evaluate((id) => {
    const stage = state.match.stages.find((s) => s.id === id);
    stage.name = 'Renamed';
    moveStage(id, 1);
  }, one.id);
  await ctrl('z');
  const restored = await page.evaluate((id) => {
    const i = state.match.stages.findIndex((s) => s.id === id);
    return { at: i, number: state.match.stages[i].number, name: state.match.stages[i].name, targets: state.match.stages[i].targets.length };
  }, one.id);
  assert.deepEqual(restored, { at: 1, number: 2, name: 'Renamed', targets: 0 });

  // The same match read back from its file: its stages have the same ids,
  // and still nothing of the replaced match may be undone in it.
  await page.evaluate(() => {
    state.activeTool = 'IT';
    renderToolbox();
  });
  await click(8, 8);
  const entries = await page.evaluate(() => {
    const before = undoStack.length;
    pushUndo();
    pushUndo();
    return undoStack.length - before;
  });
  assert.equal(entries, 1, 'a snapshot equal to the newest is not taken again');
  // Replacing the open match is agreed to; the offer to write it first is left unanswered, which dismisses it.
  page.once('dialog', (dialog) => dialog.accept());
  await page.evaluate(() => takeMatchText(JSON.stringify(state.match)));
  await openDesigner(page);
  await ctrl('z');
  assert.deepEqual(await toast(), { text: 'Nichts rückgängig zu machen', error: true });
  assert.equal(await page.evaluate(() => currentStage().targets.length), 1);
});

test('copy and paste: at the pointer on the range, beside the copies without it, into another stage, with new ids', async () => {
  const [, other] = await freshStages(2, {
    targets: [
      { id: 'pop', type: 'IP', x: 2, y: 5, rotation: 0, topHeightM: 1.4, motion: stationary },
      { id: 'mover', type: 'IT', x: 4, y: 5, rotation: 15, topHeightM: 1.4, motion: { ...stationary, type: 'swinger', activatorTargetId: 'pop' } },
    ],
    walls: [{ id: 'w', points: [{ x: 2, y: 7 }, { x: 4, y: 7 }] }],
    startPositions: [{ id: 'sp', x: 3, y: 9, label: 'Box' }],
    carriers: [{
      id: 'trolley', kind: 'TROLLEY_PAPER', x: 20, y: 20, rotation: 0, motion: stationary,
      slots: [{ id: 's1', type: 'IT', role: 'slot' }], railStart: { x: 19, y: 20 }, railEnd: { x: 21, y: 20 },
    }],
  });
  await ctrl('v');
  assert.deepEqual(await toast(), { text: 'Zwischenablage leer', error: true });
  await ctrl('c');
  assert.deepEqual(await toast(), { text: 'Zwischenablage leer', error: true }, 'nothing selected: nothing copied, nothing said');

  // The mover, its wall and start position by a window selection (not the popper).
  const window = async (from, to) => {
    await page.mouse.move(...(await screenAt(page, ...from)));
    await page.mouse.down();
    await page.mouse.move(...(await screenAt(page, ...to)), { steps: 4 });
    await page.mouse.up();
  };
  // It starts above the popper's number badge, which would drag the popper.
  await window([1.5, 3], [4.5, 10]);
  assert.deepEqual(await page.evaluate(() => state.selectedNodeIds), ['pop', 'mover', 'sp', 'w']);
  await ctrl('c');
  assert.equal((await toast()).text, '4 kopiert');

  await page.mouse.move(...(await screenAt(page, 12.3, 14)), { steps: 3 });
  await ctrl('v');
  assert.equal((await toast()).text, '4 eingefügt an Cursor-Position');
  let { now, saved } = await activeStageNowAndSaved(page);
  const pasted = await page.evaluate(() => state.selectedNodeIds);
  assert.equal(pasted.length, 4);
  assert.deepEqual(saved.targets, now.targets);
  const byId = (id) => [...now.targets, ...now.walls, ...now.startPositions].find((e) => e.id === id);
  const [pop, mover, sp, wall] = pasted.map(byId);
  // Centroid of (2, 5), (4, 5), (3, 9), (2, 7) and (4, 7) is (3, 6.6): moved to (12.3, 14).
  assert.deepEqual([pop.x, pop.y, mover.x, mover.y, sp.x, sp.y], [34 / 3, 37 / 3, 40 / 3, 37 / 3, 37 / 3, 49 / 3]);
  assert.deepEqual(wall.points, [{ x: 34 / 3, y: 43 / 3 }, { x: 40 / 3, y: 43 / 3 }]);
  assert.deepEqual([mover.rotation, mover.motion.activatorTargetId, sp.label], [15, pop.id, 'Box'], 'the pasted mover follows the pasted popper');
  assert.ok(pasted.every((id) => !['pop', 'mover', 'sp', 'w'].includes(id)), 'new ids');
  assert.equal(await page.evaluate(() => undoStack.length), 1);

  // The pointer last in the margin: beside the copies.
  const corner = await screenAt(page, 0, 0);
  await page.mouse.move(corner[0] - 20, corner[1] + 200, { steps: 2 });
  assert.ok(await page.evaluate(() => state.cursorM.x < 0));
  await ctrl('v');
  assert.equal((await toast()).text, '4 eingefügt');
  ({ now } = await activeStageNowAndSaved(page));
  assert.deepEqual(now.targets.slice(-2).map((t) => [t.x, t.y]), [[5, 8], [7, 8]], 'moved 3 m right and down');

  // A trolley duplicated, the pointer in the margin: its rails move with it.
  await page.mouse.click(...(await screenAt(page, 20, 20)));
  await page.mouse.move(corner[0] - 20, corner[1] + 200, { steps: 2 });
  await ctrl('d');
  ({ now } = await activeStageNowAndSaved(page));
  const trolley = now.carriers.at(-1);
  assert.deepEqual([trolley.x, trolley.y, trolley.railStart, trolley.railEnd], [23, 23, { x: 22, y: 23 }, { x: 24, y: 23 }]);
  assert.notEqual(trolley.slots[0].id, 's1');
  assert.deepEqual(await page.evaluate(() => [state.selectedNodeId, state.selectedNodeIds.length]), [trolley.id, 1]);

  // Into the other stage: the mover's popper is not there, so its link goes.
  await page.mouse.click(...(await screenAt(page, 4, 5)));
  await ctrl('c');
  assert.equal((await toast()).text, 'Kopiert');
  await page.click(`.stage-tab[data-stage-id="${other.id}"] .tab-name`);
  await ctrl('v');
  ({ now } = await activeStageNowAndSaved(page));
  assert.equal(now.id, other.id);
  assert.deepEqual([now.targets.length, now.targets[0].type, now.targets[0].motion.activatorTargetId], [1, 'IT', null]);
});
