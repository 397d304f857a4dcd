// Placing elements and drawing lines in the designer with real mouse input at
// a zoom and a pan: every tool's record, trolleys by two clicks, walls and
// fault lines finished and cancelled every way the page offers, clicks on
// existing elements and lines while a tool is active (with the redraws of the
// drawing modes between press and release), and the right-button pan that
// places nothing.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, editStages, screenAt, activeStageNowAndSaved } from './designer-helpers.js';
import { shownMessage } from './harness.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const near = (a, b) => Math.abs(a - b) < 1e-9;
const stationary = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };
const withoutIds = ({ id, slots, ...rest }) => (slots ? { ...rest, slots: slots.map(({ id: slotId, ...slot }) => slot) } : rest);

/**
 * A new stage of `discipline` with `more` elements, shown in `phase` at a zoom
 * and a pan. The canvas's top and bottom rows lie under the status line, the
 * help and the read-out: clicks go to metres 3.5 to 27 of the depth.
 */
async function freshStage({ discipline = 'handgun', phase = 2, ...more } = {}) {
  const stage = await page.evaluate(([d, m]) => ({ ...newStage(1, d), ...m }), [discipline, more]);
  await editStages(page, [stage], phase);
  return stage;
}

const click = async (x, y) => page.mouse.click(...(await screenAt(page, x, y)));
// Moves the pointer over the range to (x, y) m in a few steps, as a hand does.
const moveTo = async (x, y) => page.mouse.move(...(await screenAt(page, x, y)), { steps: 4 });
// Chooses a tool in the toolbox; its button switches it off when it is the active one already.
async function tool(key) {
  if (await page.evaluate(() => state.activeTool) !== key) await page.click(`#toolbox .tool[data-tool="${key}"]`);
}
const undoCount = () => page.evaluate(() => undoStack.length);

test('every tool places its record where the mouse clicks, snapped to the grid, saved, with one undo entry each', async () => {
  await freshStage();
  const cases = [
    ['IPSC target', 2, 'IT', [3.27, 4.91], 'targets', { type: 'IT', x: 10 / 3, y: 5, rotation: 0, topHeightM: 1.4, motion: stationary }],
    ['small plate', 2, 'PL_SQ_S', [5.1, 4.05], 'targets', { type: 'PL_SQ_S', x: 5, y: 4, rotation: 0, topHeightM: 1.4, motion: stationary }],
    ['door', 2, 'TUERE', [8.9, 6.9], 'targets', { type: 'TUERE', x: 9, y: 7, rotation: 0, topHeightM: 1.4, motion: stationary }],
    ['plate carrier', 2, 'C:PLATE_CARRIER', [4, 12.1], 'carriers',
      { kind: 'PLATE_CARRIER', x: 4, y: 12, rotation: 0, motion: stationary, slots: Array(2).fill({ type: 'PL_RND_L', role: 'slot' }) }],
    ['paper carrier', 2, 'C:PAPER_CARRIER', [10, 12], 'carriers',
      { kind: 'PAPER_CARRIER', x: 10, y: 12, rotation: 0, motion: stationary, slots: Array(3).fill({ type: 'IT', role: 'slot' }) }],
    ['reveal pair', 2, 'C:REVEAL_PAIR', [15, 12], 'carriers', {
      kind: 'REVEAL_PAIR', x: 15, y: 12, rotation: 0, motion: { ...stationary, type: 'reveal' },
      slots: [{ type: 'IMP', role: 'activator' }, { type: 'IT', role: 'revealed' }],
    }],
    ['swinger pair', 2, 'C:SWINGER_PAIR', [20, 12], 'carriers', {
      kind: 'SWINGER_PAIR', x: 20, y: 12, rotation: 0, motion: { ...stationary, type: 'swinger' },
      slots: [{ type: 'NS', role: 'cover' }, { type: 'IT', role: 'revealed' }],
    }],
    ['start position', 3, 'START', [12.4, 26.9], 'startPositions', { x: 37 / 3, y: 27, label: '' }],
    ['barrel', 3, 'P:BARREL', [6, 20], 'props', { type: 'BARREL', x: 6, y: 20 }],
    ['a click 0.1 m left of the range lands on its edge', 2, 'IT', [-0.1, 5.2], 'targets', { type: 'IT', x: 0, y: 16 / 3, rotation: 0, topHeightM: 1.4, motion: stationary }],
  ];
  for (const [name, phase, key, [x, y], list, record] of cases) {
    if (await page.evaluate(() => state.phase) !== phase) await page.click(`.phase-step[data-phase="${phase}"]`);
    await tool(key);
    const undos = await undoCount();
    await moveTo(x, y);
    await page.mouse.click(...(await screenAt(page, x, y)));
    const { now, saved } = await activeStageNowAndSaved(page);
    const placed = now[list].at(-1);
    const { x: px, y: py, ...rest } = withoutIds(placed);
    const { x: ex, y: ey, ...expected } = record;
    assert.ok(near(px, ex) && near(py, ey), `${name}: at (${px}, ${py})`);
    assert.deepEqual(rest, expected, name);
    assert.deepEqual(saved[list].at(-1), placed, `${name}: saved`);
    assert.equal(await undoCount(), undos + 1, `${name}: one undo entry`);
    assert.deepEqual(await page.evaluate(() => [state.activeTool, state.selectedNodeId]), [key, null], `${name}: the tool stays, nothing selected`);
  }
  const counts = (await activeStageNowAndSaved(page)).now;
  assert.deepEqual([counts.targets.length, counts.carriers.length, counts.startPositions.length, counts.props.length], [4, 4, 1, 1]);

  // Clicks off the range change nothing.
  const before = await activeStageNowAndSaved(page);
  await click(-1, 5);
  await click(12, 30.4);
  await page.click('.phase-step[data-phase="3"]');
  await tool('WALL');
  await click(-0.1, 5.2);
  assert.deepEqual((await activeStageNowAndSaved(page)).now, before.now);
  assert.equal(await page.evaluate(() => polyline), null, 'a wall point off the range is ignored');
  assert.deepEqual(app.errors, []);
});

test('placing a reveal or swinger pair lets the procedure text describe it, other carriers do not', async () => {
  await freshStage();
  const RP = 'Hitting the IMP popper reveals the Reveal-Pair (RP) target.';
  // [tool, x, the procedure text afterwards]; the text is emptied before each placement.
  const rows = [
    ['C:PAPER_CARRIER', 3, ''],
    ['C:REVEAL_PAIR', 8, RP],
    ['C:SWINGER_PAIR', 13, 'Hitting the IMP popper reveals the Reveal-Pair (RP) target. The Swinger-Pair (SP) presents its IT when triggered.'],
    ['T:TROLLEY_PLATE', 18, ''],
    ['T:TROLLEY_PLATE', 20, ''],
  ];
  for (const [key, x, text] of rows) {
    await page.evaluate(() => { currentStage().briefing.procedureExtras = ''; });
    await tool(key);
    await click(x, 10);
    assert.equal(await page.evaluate(() => currentStage().briefing.procedureExtras), text, key);
  }
});

test('a trolley takes two clicks: the slot count of the first, the kind of the second, its rail between them', async () => {
  await freshStage({ discipline: 'rifle' });
  // The slot selector stays within 1 to 6.
  for (let i = 0; i < 4; i++) await page.click('.slot-count-selector button:last-of-type');
  assert.equal(await page.textContent('.slot-count-selector .count'), '6');
  await tool('T:TROLLEY_PLATE');
  const undos = await undoCount();
  await moveTo(2, 5);
  await click(2, 5);
  assert.deepEqual(await page.evaluate(() => state.trolleyPlacement), { kind: 'TROLLEY_PLATE', slotCount: 6, startPoint: { x: 2, y: 5 } });
  assert.equal(await undoCount(), undos, 'the first click stores nothing');
  // The preview follows the pointer; the count changed now is not this trolley's.
  for (let i = 0; i < 7; i++) await page.click('.slot-count-selector button:first-of-type');
  assert.equal(await page.textContent('.slot-count-selector .count'), '1');
  await moveTo(4, 6);
  const preview = await page.evaluate(() => layer.find('Line').filter((l) => l.stroke() === '#10b981').length);
  assert.equal(preview, 1, 'the dashed preview line to the pointer');
  await tool('T:TROLLEY_PAPER');
  await moveTo(5, 5);
  await click(5, 5);
  const trolley = (await activeStageNowAndSaved(page)).now.carriers.at(-1);
  assert.deepEqual(withoutIds(trolley), {
    kind: 'TROLLEY_PAPER', x: 3.5, y: 5, rotation: 0, motion: { ...stationary, type: 'trolley' },
    slots: Array(6).fill({ type: 'IT', role: 'slot' }), railStart: { x: 2, y: 5 }, railEnd: { x: 5, y: 5 },
  });
  assert.equal(await undoCount(), undos + 1);
  assert.equal(await page.evaluate(() => state.trolleyPlacement), null);

  // While a placement waits without a tool, a click on an element still reaches it,
  // although every pointer move redraws the canvas.
  await tool('T:TROLLEY_PAPER');
  await click(2, 20);
  await page.click('#toolbox .tool.deselect');
  await moveTo(3.4, 5);
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, 3.45, 5.02)));
  await page.mouse.up();
  assert.equal(await page.evaluate(() => state.selectedNodeId), trolley.id);
});

const finishWays = [
  ['a double click', async (at) => page.mouse.dblclick(...at)],
  ['the toolbox\'s "Fertig"', async (at) => {
    await page.mouse.click(...at);
    await page.click('#toolbox .phase-banner.drawing button.btn-emerald');
  }],
  ['the banner\'s "✓ Fertig (Enter)"', async (at) => {
    await page.mouse.click(...at);
    await page.click('#poly-overlay .btn-emerald');
  }],
];

test('a wall is drawn point by point and finished three ways, with the banner counting its points', async () => {
  await freshStage({ phase: 3 });
  for (const [way, finish] of finishWays) {
    await tool('WALL');
    const undos = await undoCount();
    await moveTo(2.1, 4);
    await click(2.1, 4);
    assert.equal(await page.textContent('#poly-overlay-text'), 'Wand · 1 Punkt', way);
    await moveTo(6, 4.3);
    await click(6, 4.3);
    await moveTo(6.9, 8);
    assert.equal(await page.textContent('#poly-overlay-text'), 'Wand · 2 Punkte', way);
    assert.match(await page.textContent('#toolbox .phase-banner.drawing'), /^Wand zeichnen2 Punkte\. Enter oder Button: fertig\. Esc: abbrechen\./, way);
    await finish(await screenAt(page, 6.9, 8));
    const { now, saved } = await activeStageNowAndSaved(page);
    assert.deepEqual(now.walls.at(-1).points, [{ x: 2, y: 4 }, { x: 6, y: 13 / 3 }, { x: 7, y: 8 }], way);
    assert.deepEqual(saved.walls, now.walls, `${way}: saved`);
    assert.equal(await undoCount(), undos + 1, `${way}: one undo entry`);
    assert.equal(await page.evaluate(() => polyline), null, way);
    assert.equal(await page.isVisible('#poly-overlay'), false, `${way}: the banner is hidden`);
    assert.equal(await page.locator('#toolbox .phase-banner.drawing').count(), 0, way);
  }
  assert.equal((await activeStageNowAndSaved(page)).now.walls.length, 3);
});

test('lines that are cancelled, replaced or shorter than two distinct points are not stored; a loop closes on its first point', async () => {
  await freshStage({ phase: 3 });
  const stored = async () => {
    const { now } = await activeStageNowAndSaved(page);
    return { walls: now.walls.map((w) => w.points), faults: now.faultLines.map((f) => f.points) };
  };
  const cases = [
    ['cancelled by the banner', async () => {
      await tool('WALL');
      await click(2, 4);
      await click(4, 4);
      await page.click('#poly-overlay .btn-ghost');
    }, { walls: [], faults: [] }],
    ['cancelled by the toolbox', async () => {
      await click(2, 4);
      await page.click('#toolbox .phase-banner.drawing button.btn-ghost');
    }, { walls: [], faults: [] }],
    ['a double click as the first action', async () => {
      await page.mouse.dblclick(...(await screenAt(page, 5, 5)));
    }, { walls: [], faults: [] }],
    ['the same point twice', async () => {
      await click(5, 5);
      await moveTo(8, 8);
      await click(5, 5);
      await page.click('#poly-overlay .btn-emerald');
    }, { walls: [], faults: [] }],
    ['a fault line click drops the unfinished wall', async () => {
      await click(1, 5);
      await click(3, 5);
      await tool('FAULT');
      await click(1, 10);
      assert.equal(await page.textContent('#poly-overlay-text'), 'Fault Line · 1 Punkt');
      await page.mouse.dblclick(...(await screenAt(page, 4, 10)));
    }, { walls: [], faults: [[{ x: 1, y: 10 }, { x: 4, y: 10 }]] }],
    ['a last click 0.3 m from the first point closes the loop', async () => {
      await tool('WALL');
      await click(10, 10);
      await click(14, 10);
      await click(14, 14);
      await page.mouse.dblclick(...(await screenAt(page, 10.2, 10.2)));
    }, { walls: [[{ x: 10, y: 10 }, { x: 14, y: 10 }, { x: 14, y: 14 }, { x: 10, y: 10 }]], faults: [[{ x: 1, y: 10 }, { x: 4, y: 10 }]] }],
  ];
  const undos = await undoCount();
  for (const [name, draw, expected] of cases) {
    await draw();
    assert.deepEqual(await stored(), expected, name);
    assert.equal(await page.evaluate(() => polyline), null, name);
  }
  assert.equal(await undoCount(), undos + 2, 'an undo entry only for each stored line');
});

test('with a line tool, clicks on elements and lines set points on them, snapped to line ends, also when the pointer moves between press and release', async () => {
  await freshStage({
    phase: 3,
    targets: [{ id: 'pop', type: 'IP', x: 10, y: 10, rotation: 0, topHeightM: 1.4, motion: { type: 'stationary', visibleAtRest: true, activatorTargetId: null } }],
    walls: [{ id: 'w', points: [{ x: 2, y: 20 }, { x: 8, y: 20 }] }],
    props: [{ id: 'tab', type: 'TABLE', x: 16, y: 16 }],
  });
  await tool('WALL');
  // The canvas redraws on every pointer move of a drawing mode, except while
  // the button is held on a node (which a drag may take).
  const pointOn = [
    ['on the empty range', [12.05, 8], { x: 12, y: 8 }, true],
    ['on a popper', [10, 10.2], { x: 10, y: 31 / 3 }, false],
    ['near the wall\'s end, snapped onto it', [8.25, 20.1], { x: 8, y: 20 }, true],
    ['on the middle of the wall', [5.05, 20], { x: 5, y: 20 }, false],
    ['on a table', [16.1, 16.1], { x: 16, y: 16 }, false],
  ];
  for (const [name, [x, y], point, redraws] of pointOn) {
    await moveTo(x + 1, y + 1);
    // Pressed, moved by two pixels (each pointer move of a drawing mode
    // redraws the canvas) and released: one click.
    const at = await screenAt(page, x, y);
    await page.mouse.move(...at);
    await page.mouse.down();
    await page.evaluate(() => {
      window.__drawnAtPress = layer.getChildren().at(-1);
    });
    await page.mouse.move(at[0] + 1, at[1] + 1);
    await page.mouse.move(at[0] + 2, at[1]);
    const redrawn = await page.evaluate(() => window.__drawnAtPress.getLayer() === null);
    assert.equal(redrawn, redraws, `${name}: redrawn between press and release`);
    await page.mouse.up();
    const points = await page.evaluate(() => polyline.points);
    assert.ok(near(points.at(-1).x, point.x) && near(points.at(-1).y, point.y), `${name}: ${JSON.stringify(points.at(-1))}`);
  }
  // Pressed beside the wall and released on it, 4 pixels further: the library
  // sends no click for that, and the point must still be set.
  const beside = await screenAt(page, 4, 20);
  await page.mouse.move(beside[0], beside[1] - 7);
  await page.mouse.down();
  await page.mouse.move(beside[0], beside[1] - 3);
  assert.equal(await page.evaluate(([x, y]) => {
    const box = document.getElementById('stage-canvas').getBoundingClientRect();
    return [stage.getIntersection({ x: x - box.x, y: y - box.y - 7 }), stage.getIntersection({ x: x - box.x, y: y - box.y - 3 })]
      .map((n) => n?.getAttr('qvId') ?? null).join();
  }, beside), ',w', 'pressed on the empty range, released on the wall');
  await page.mouse.up();
  assert.deepEqual(await page.evaluate(() => polyline.points.at(-1)), { x: 4, y: 20 });
  assert.equal(await page.evaluate(() => polyline.points.length), 6, 'one point per click');
  await page.click('#poly-overlay .btn-emerald');
  const { now } = await activeStageNowAndSaved(page);
  assert.deepEqual(now.targets[0].x, 10, 'the popper was not moved');
  assert.equal(now.walls.length, 2);
  assert.equal(await page.evaluate(() => state.selectedNodeId), null, 'nothing was selected');
});

test('with a target tool, a click on an element does nothing and a click on a wall places the target on it', async () => {
  await freshStage({
    targets: [{ id: 'it', type: 'IT', x: 10, y: 10, rotation: 0, topHeightM: 1.4, motion: { type: 'stationary', visibleAtRest: true, activatorTargetId: null } }],
    walls: [{ id: 'w', points: [{ x: 2, y: 20 }, { x: 8, y: 20 }] }],
  });
  await tool('IP');
  const undos = await undoCount();
  await click(10, 10);
  assert.equal((await activeStageNowAndSaved(page)).now.targets.length, 1, 'nothing placed on the target');
  assert.equal(await page.evaluate(() => state.selectedNodeId), null, 'nor is it selected');
  await click(5, 20);
  const { now } = await activeStageNowAndSaved(page);
  assert.deepEqual([now.targets.length, now.targets[1].type, now.targets[1].x, now.targets[1].y], [2, 'IP', 5, 20]);
  assert.deepEqual(now.walls[0].points, [{ x: 2, y: 20 }, { x: 8, y: 20 }], 'the wall stays');
  assert.equal(await undoCount(), undos + 1);
});

test('a right-button pan with a tool active places nothing, adds no line point and selects nothing', async () => {
  await freshStage();
  for (const key of ['IT', 'T:TROLLEY_PAPER']) {
    await tool(key);
    const before = await activeStageNowAndSaved(page);
    const at = await screenAt(page, 12, 12);
    const pan0 = await page.evaluate(() => stage.position());
    await page.mouse.move(...at);
    await page.mouse.down({ button: 'right' });
    await page.mouse.move(at[0] + 30, at[1] + 10, { steps: 3 });
    await page.mouse.up({ button: 'right' });
    await page.mouse.click(at[0] + 30, at[1] + 10, { button: 'right' });
    const after = await activeStageNowAndSaved(page);
    const pan1 = await page.evaluate(() => stage.position());
    assert.deepEqual(after.now, before.now, key);
    assert.deepEqual([pan1.x - pan0.x, pan1.y - pan0.y], [30, 10], `${key}: panned`);
    assert.equal(await page.evaluate(() => state.trolleyPlacement), null, key);
  }
  await page.click('.phase-step[data-phase="3"]');
  await tool('WALL');
  const at = await screenAt(page, 5, 5);
  await page.mouse.click(...at, { button: 'right' });
  await page.mouse.click(...at, { button: 'middle' });
  assert.equal(await page.evaluate(() => polyline), null);
});

test('full lists take nothing more: a click, a new line, a point, a paste and a new stage are refused with a message', async () => {
  const starts = (n) => Array.from({ length: n }, (_, i) => ({ id: `s${i}`, x: 1, y: 1, label: '' }));
  const walls = Array.from({ length: 500 }, (_, i) => ({ id: `w${i}`, points: [{ x: 1, y: 1 }, { x: 2, y: 1 }] }));
  await freshStage({ phase: 3, startPositions: starts(500), walls });
  const before = await activeStageNowAndSaved(page);

  await tool('START');
  await click(10, 10);
  assert.deepEqual(await shownMessage(page), { text: 'Stage 1, Startpositionen: höchstens 500 Einträge', button: null, error: true });
  await tool('WALL');
  await click(10, 12);
  assert.deepEqual(await shownMessage(page), { text: 'Stage 1, Wände: höchstens 500 Einträge', button: null, error: true });
  assert.equal(await page.evaluate(() => polyline), null, 'no line begun');

  await page.evaluate(() => {
    state.match.stages[0].walls.pop();
    setPolyline({ kind: 'WALL', points: Array.from({ length: 1000 }, (_, i) => ({ x: 5 + (i % 2), y: 5 + i / 100 })) });
  });
  await click(12, 12);
  assert.deepEqual(await shownMessage(page), { text: 'Linie: höchstens 1000 Einträge', button: null, error: true });
  assert.equal(await page.evaluate(() => polyline.points.length), 1000);
  await page.keyboard.press('Escape');

  // Two start positions copied into a stage with room for one: none is pasted.
  await page.evaluate(() => {
    state.match.stages[0].startPositions.pop();
    state.selectedNodeIds = ['s0', 's1'];
    copySelection();
  });
  await page.keyboard.press('Control+v');
  assert.deepEqual(await shownMessage(page), { text: 'Stage 1, Startpositionen: höchstens 500 Einträge', button: null, error: true });
  const { now } = await activeStageNowAndSaved(page);
  assert.deepEqual([now.startPositions.length, now.walls.length], [499, 499]);
  assert.equal(await undoCount(), 0, 'no undo entry for what was refused');
  assert.deepEqual(before.saved.startPositions.length, 500);

  // A match of 100 stages gets no more, by the tab strip's "+" or by "Duplizieren".
  const hundred = await page.evaluate(() => Array.from({ length: 100 }, (_, i) => newStage(i + 1, 'handgun')));
  await editStages(page, hundred);
  for (const button of ['.stage-tab-add', 'button:has-text("Duplizieren")']) {
    await page.click(button);
    assert.deepEqual(await shownMessage(page), { text: 'Stages: höchstens 100 Einträge', button: null, error: true }, button);
    assert.equal(await page.evaluate(() => state.match.stages.length), 100, button);
  }
});
