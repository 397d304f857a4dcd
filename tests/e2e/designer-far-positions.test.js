// Positions far beyond any range on the designer's canvas, as a hand-made
// file or a number typed in the inspector may hold them: the redraw with the
// element selected and a window selection by mouse at a zoom and a pan still
// finish. A drawing without end blocks the page, so each case has a timeout,
// and a case after one that timed out starts on a new page.
import test, { after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, editStages, showStages } from './designer-helpers.js';
import { dragMetres, inspectorControl, typeInto } from './designer-steps.js';

const CASE_TIMEOUT_MS = 20_000;

let app = null;
let page = null;
after(() => app?.close());

const motion = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };
const target = (id, type, x, y) => ({ id, type, x, y, rotation: 0, topHeightM: 1.4, motion });

// Two targets that the window selection picks, clear of everything else.
const NEAR = { targets: [target('n1', 'IT', 10, 12), target('n2', 'IP', 12, 12)], carriers: [], props: [], walls: [], faultLines: [], startPositions: [] };

// Each kind of element far away at (x, y), selected.
const far = {
  target: (x, y) => ({ targets: [...NEAR.targets, target('far', 'IT', x, y)] }),
  carrier: (x, y) => ({
    carriers: [{
      id: 'far', kind: 'SWINGER_PAIR', x, y, rotation: 0, motion: { ...motion, type: 'swinger' },
      slots: [{ id: 'far-1', type: 'NS', role: 'cover' }, { id: 'far-2', type: 'IT', role: 'revealed' }],
    }],
  }),
  prop: (x, y) => ({ props: [{ id: 'far', type: 'PALLET', x, y }] }),
  'wall and fault line point': (x, y) => ({
    walls: [{ id: 'far', points: [{ x: 5, y: 5 }, { x, y }] }],
    faultLines: [{ id: 'far-fault', points: [{ x: 5, y: 6 }, { x, y }] }],
  }),
};

// A page showing the near targets at a zoom and a pan; a new one when the last
// was given up.
async function designerPage() {
  if (page) return page;
  ({ app, page } = await openDesignerPage());
  await editStages(page, [await page.evaluate((elements) => ({ ...newStage(1, 'handgun'), ...elements }), NEAR)]);
  return page;
}

// Runs `steps` on the page, which must raise no error on the way. A test's
// signal aborts when the test ends: when the steps have not ended by then (a
// timeout), the page is given up, as it may be blocked for good.
async function onPage(signal, steps) {
  let ended = false;
  signal.addEventListener('abort', () => {
    if (ended) return;
    app?.close().catch(() => {});
    app = null;
    page = null;
  }, { once: true });
  await steps(await designerPage());
  ended = true;
  assert.deepEqual(app.errors.splice(0).map(String), []);
}

test('an element far beyond the range: the redraw and a window selection finish', { timeout: 40 * CASE_TIMEOUT_MS }, async (t) => {
  const cases = [1e15, 1e17, 1e30, 1.7e308, -1e300].flatMap((value) => ['x', 'y'].flatMap((axis) => Object.keys(far).map((kind) => [kind, axis, value])));
  for (const [kind, axis, value] of cases) {
    await t.test(`a ${kind} at ${axis} = ${value}`, { timeout: CASE_TIMEOUT_MS }, (c) => onPage(c.signal, async (p) => {
      const [x, y] = axis === 'x' ? [value, 11] : [11, value];
      const drawn = await p.evaluate((elements) => {
        Object.assign(currentStage(), elements);
        state.selectedNodeId = 'far';
        state.selectedNodeIds = [];
        drawScene();
        return document.getElementById('canvas-status').textContent;
      }, { ...NEAR, ...far[kind](x, y) });
      assert.match(drawn, /^Phase 2 · Stage 1 · 25m × 30m/);
      await dragMetres(p, [9, 10.8], [13.5, 13.5]);
      assert.deepEqual(await p.evaluate(() => [state.selectedNodeId, state.selectedNodeIds]), [null, ['n1', 'n2']]);
    }));
  }
});

test('a selected target\'s X typed as 1e30 is taken, and the page goes on answering', { timeout: CASE_TIMEOUT_MS * 2 }, (t) => onPage(t.signal, async (p) => {
  await showStages(p, [await p.evaluate((elements) => ({ ...newStage(1, 'handgun'), ...elements }), NEAR)]);
  await p.evaluate(() => {
    state.selectedNodeId = 'n1';
    renderInspector();
    drawScene();
  });
  await typeInto(p, inspectorControl(p, 'Position X (m)'), '1e30');
  assert.deepEqual(await p.evaluate(() => currentStage().targets.map((e) => [e.id, e.x])), [['n1', 1e30], ['n2', 12]]);
  await typeInto(p, inspectorControl(p, 'Position Y (m)'), '1e30');
  assert.equal(await p.evaluate(() => currentStage().targets[0].y), 1e30);
}));
