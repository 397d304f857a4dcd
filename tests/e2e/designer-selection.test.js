// Selecting and dragging in the designer with real mouse input at a zoom and
// a pan: the click rules of elements and lines, phase 4's link clicks, the
// window selection and its message, single and group drags with the grid
// snap on the drop, rails moving with their trolley, and drags that keep
// their node while the drawing modes redraw.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, editStages, screenAt, activeStageNowAndSaved } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const near = (a, b) => Math.abs(a - b) < 1e-9;
const motion = (type = 'stationary') => ({ type, visibleAtRest: true, activatorTargetId: null });
const target = (id, type, x, y) => ({ id, type, x, y, rotation: 0, topHeightM: 1.4, motion: motion() });

// Elements far enough apart that each is clicked alone.
const ELEMENTS = {
  targets: [target('t1', 'IT', 2, 5), target('t2', 'IP', 5.1, 9), target('t3', 'IT', 3, 18)],
  carriers: [{
    id: 'trolley', kind: 'TROLLEY_PAPER', x: 10, y: 22, rotation: 0, motion: motion('trolley'),
    slots: [{ id: 's1', type: 'IT', role: 'slot' }], railStart: { x: 8, y: 22 }, railEnd: { x: 12, y: 22 },
  }],
  walls: [{ id: 'w1', points: [{ x: 1, y: 12 }, { x: 3, y: 12 }] }, { id: 'w2', points: [{ x: 14, y: 5 }, { x: 16, y: 5 }] }],
  faultLines: [],
  startPositions: [{ id: 'sp', x: 20, y: 25, label: '' }],
  props: [{ id: 'pallet', type: 'PALLET', x: 5, y: 15 }],
};

async function freshStage(phase = 2) {
  const stage = await page.evaluate((elements) => ({ ...newStage(1, 'handgun'), ...structuredClone(elements) }), ELEMENTS);
  await editStages(page, [stage], phase);
}

const click = async (x, y) => page.mouse.click(...(await screenAt(page, x, y)));
const selection = () => page.evaluate(() => ({ single: state.selectedNodeId, multi: state.selectedNodeIds }));
const toastText = () => page.textContent('#toast');

/** Presses at metre `from`, moves in steps to metre `to` and releases there. */
async function drag(from, to, { steps = 8, during } = {}) {
  await page.mouse.move(...(await screenAt(page, ...from)));
  await page.mouse.down();
  const end = await screenAt(page, ...to);
  await page.mouse.move(...end, { steps });
  if (during) await during();
  await page.mouse.up();
}

test('a click selects an element alone, a member of a group keeps the group, a line replaces it, the empty range clears it', async () => {
  await freshStage();
  const cases = [
    ['a target', [2, 5], { single: 't1', multi: [] }],
    ['a prop', [5, 15], { single: 'pallet', multi: [] }],
    ['a window around two targets', null, { single: null, multi: ['t1', 't2'] }],
    ['a member of the group', [5.1, 9], { single: null, multi: ['t1', 't2'] }],
    ['a wall', [2, 12], { single: 'w1', multi: [] }],
    ['a start position', [20, 25], { single: 'sp', multi: [] }],
    ['the empty range', [12, 12], { single: null, multi: [] }],
  ];
  for (const [name, at, expected] of cases) {
    if (at) await click(...at);
    else await drag([1, 4], [6, 10]);
    assert.deepEqual(await selection(), expected, name);
  }
  await click(2, 5);
  const handle = await page.evaluate(() => transformer.nodes().map((n) => n.getAttr('qvId')));
  assert.deepEqual(handle, ['t1'], 'the selected target gets the rotate handle');
});

test('in phase 4 a click on a target or carrier goes to the linking and selects nothing; a prop is selected', async () => {
  await freshStage(4);
  // The linking answers each click: a paper target and a trolley are no activators.
  await click(2, 5);
  assert.equal(await toastText(), 'Nicht als Aktivator nutzbar. Wählen Sie einen Popper, Plate oder Sonderauslöser.');
  await click(10, 22);
  assert.equal(await toastText(), 'Nur Aktivatoren (Popper, Plate, Trittplatte, Seilzug, RP, SP) können Aktivatoren sein.');
  assert.deepEqual(await selection(), { single: null, multi: [] });
  await click(5.1, 9);
  assert.deepEqual(await page.evaluate(() => state.linkPending), { kind: 'target', id: 't2' }, 'the popper is the pending activator');
  assert.deepEqual(await selection(), { single: null, multi: [] });
  await click(5, 15);
  assert.deepEqual(await selection(), { single: 'pallet', multi: [] });
});

test('a window selection picks what lies wholly inside it, says how many, and is dropped when too small or ended by another button', async () => {
  await freshStage();
  // It starts above the first target's number badge, which would drag the target.
  await drag([1.5, 3], [6, 13]);
  assert.deepEqual(await selection(), { single: null, multi: ['t1', 't2'] }, 'two targets, not the wall across the edge');
  assert.equal(await toastText(), '2 ausgewählt');
  const rings = await page.evaluate(() => layer.find('Circle').filter((c) => c.stroke() === '#4ec5e9').length);
  assert.equal(rings, 2, 'both are ringed');
  const marquee = await page.evaluate(() => [state.marquee, layer.find('Rect').filter((r) => r.stroke() === '#4ec5e9').length]);
  assert.deepEqual(marquee, [null, 0], 'the window is gone after the release');

  await drag([0.5, 10], [4, 13]);
  assert.deepEqual(await selection(), { single: 'w1', multi: ['w1'] }, 'one element becomes the single selection too');

  // Moved by less than five drawing pixels (but more than a click's slack): nothing changes.
  const at = await screenAt(page, 12, 12);
  await page.mouse.move(...at);
  await page.mouse.down();
  await page.mouse.move(at[0] + 4, at[1] + 4, { steps: 2 });
  await page.mouse.up();
  assert.deepEqual(await selection(), { single: 'w1', multi: ['w1'] });
  // A press that moved at all began a window selection, however small: its
  // release is no click that clears the selection.
  await page.mouse.move(...at);
  await page.mouse.down();
  await page.mouse.move(at[0] + 2, at[1] + 1);
  await page.mouse.up();
  assert.deepEqual(await selection(), { single: 'w1', multi: ['w1'] }, 'a jittery click keeps the selection');

  await page.mouse.move(...(await screenAt(page, 0.5, 4)));
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, 6, 12.5)), { steps: 4 });
  assert.notEqual(await page.evaluate(() => state.marquee), null, 'the window runs');
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.mouse.up();
  assert.deepEqual(await selection(), { single: 'w1', multi: ['w1'] }, 'another button ends the window without selecting');
  assert.equal(await page.evaluate(() => state.marquee), null);
});

test('a group drag moves every member with its lead, snaps them on the drop, saves and is one undo step', async () => {
  await freshStage();
  await drag([0.5, 4], [6, 13]);
  assert.deepEqual((await selection()).multi, ['t1', 't2', 'w1']);
  let during = null;
  await drag([2, 5], [3.05, 5], {
    during: async () => {
      during = await page.evaluate(() => {
        const node = (id) => layer.findOne((n) => n.getAttr('qvId') === id);
        const m = stageMapping(currentStage());
        const t2 = currentStage().targets[1];
        return { t2: [t2.x, t2.y], node: [(node('t2').x() - m.ox) / m.s, (node('t2').y() - m.oy) / m.s], drag: !!groupDragSnapshot };
      });
    },
  });
  assert.ok(during.drag && near(during.t2[0], during.node[0]) && during.t2[0] > 6 && during.t2[0] < 6.3,
    `the second target's record and node follow the pointer: ${JSON.stringify(during)}`);
  const { now, saved } = await activeStageNowAndSaved(page);
  assert.deepEqual([now.targets[0].x, now.targets[0].y], [3, 5], 'the lead on the grid');
  assert.deepEqual([now.targets[1].x, now.targets[1].y], [6, 9], 'the second target moved by the lead\'s snapped step, then snapped');
  assert.deepEqual(now.walls[0].points, [{ x: 2, y: 12 }, { x: 4, y: 12 }], 'the wall moved alike');
  assert.deepEqual(saved.targets, now.targets);
  assert.deepEqual(saved.walls, now.walls);
  assert.deepEqual(await page.evaluate(() => [undoStack.length, groupDragSnapshot]), [1, null], 'one undo entry, no drag left');
  assert.deepEqual((await selection()).multi, ['t1', 't2', 'w1'], 'the group stays selected');
});

test('single drags land on the grid, move a trolley\'s rail with it, and follow the rules of the active tool', async () => {
  await freshStage();
  const cases = [
    ['a pallet by 1 m', null, 'pallet', [5, 15], [6, 15], (s) => s.props[0], { x: 6, y: 15 }],
    ['a target to (4.1, 18.3)', null, 't3', [3, 18], [4.1, 18.3], (s) => s.targets[2], { x: 4, y: 55 / 3 }],
    ['a trolley by 1 m down', null, 'trolley', [10, 22], [10, 23], (s) => s.carriers[0],
      { x: 10, y: 23, railStart: { x: 8, y: 23 }, railEnd: { x: 12, y: 23 } }],
    ['a wall by 0.6 m', null, 'w2', [15, 5], [15.6, 5], (s) => s.walls[1], { points: [{ x: 44 / 3, y: 5 }, { x: 50 / 3, y: 5 }] }],
    ['a wall with a target tool active does not move', 'IT', 'w2', [15, 5], [17, 7], (s) => s.walls[1], { points: [{ x: 44 / 3, y: 5 }, { x: 50 / 3, y: 5 }] }],
    ['a prop with a target tool active moves', 'IT', 'pallet', [6, 15], [7, 15], (s) => s.props[0], { x: 7, y: 15 }],
  ];
  for (const [name, tool, id, from, to, pick, expected] of cases) {
    await page.evaluate((key) => {
      state.activeTool = key;
      drawScene();
    }, tool);
    await drag(from, to);
    const { now, saved } = await activeStageNowAndSaved(page);
    const got = pick(now);
    for (const [field, value] of Object.entries(expected)) {
      assert.deepEqual(got[field], value, `${name}: ${field}`);
      assert.deepEqual(pick(saved)[field], value, `${name}: saved ${field}`);
    }
    assert.equal(now.targets.length, 3, `${name}: nothing placed`);
  }
  assert.equal(await page.evaluate(() => undoStack.length), 5, 'each drag that moved something is one undo step');
});

test('a target dragged while a wall is being drawn keeps its node through the drag and adds no wall point', async () => {
  await freshStage(3);
  await page.click('#toolbox .tool[data-tool="WALL"]');
  await click(12, 12);
  let nodes = null;
  await drag([2, 5], [4, 7], {
    steps: 10,
    during: async () => {
      nodes = await page.evaluate(() => {
        const node = layer.findOne((n) => n.getAttr('qvId') === 't1');
        return { dragging: node?.isDragging() };
      });
    },
  });
  assert.equal(nodes.dragging, true, 'the node being dragged is still on the layer');
  const { now } = await activeStageNowAndSaved(page);
  assert.deepEqual([now.targets[0].x, now.targets[0].y], [4, 7]);
  assert.deepEqual(await page.evaluate(() => polyline.points), [{ x: 12, y: 12 }], 'no point from the drag');
});
