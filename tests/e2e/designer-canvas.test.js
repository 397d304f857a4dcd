// The designer's canvas in Chromium with real mouse and wheel input: the stage
// drawn to scale at a zoom other than 1 and with a pan, zoom about the pointer
// and its limits, right-button pan, the cursor read-out, the status line, the
// selection cleared by a click on the empty range, the rotate handle, and the
// symbols' sizes as the canvas holds them.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { storedMatch } from './harness.js';
import { EVERY_KIND_STAGE as FIXTURE, SAVED_EVERY_KIND_STAGE, openDesignerPage, showStages as showDesignerStages } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const showStages = (stages, phase) => showDesignerStages(page, stages, phase);

/** The canvas container's place on the page, to turn canvas pixels into mouse positions. */
const canvasBox = () => page.locator('#stage-canvas').boundingBox();

/** Scene root zoom and pan, and the canvas mapping of a 25 × 30 m range as its rules give it. */
const view = () => page.evaluate(() => {
  const cw = stage.width();
  const ch = stage.height();
  const s = Math.min((cw - 160) / 25, (ch - 160) / 30);
  return { z: stage.scaleX(), zoomScale: state.zoomScale, pan: stage.position(), s, ox: (cw - 25 * s) / 2, oy: (ch - 30 * s) / 2 };
});

/** The mouse position over metre (x, y) of the range for the current zoom and pan. */
async function mouseAt(x, y) {
  const box = await canvasBox();
  const v = await view();
  return [box.x + v.pan.x + v.z * (v.ox + x * v.s), box.y + v.pan.y + v.z * (v.oy + y * v.s)];
}

const near = (a, b, eps = 1e-6) => Math.abs(a - b) < eps;
const nodeOf = (id) => page.evaluate((qvId) => {
  const node = layer.findOne((n) => n.getAttr('qvId') === qvId);
  return node && { x: node.x(), y: node.y(), rotation: node.rotation(), abs: node.getAbsolutePosition(), parts: node.getAttr('parts') };
}, id);

async function wheel(dy, times = 1) {
  for (let i = 0; i < times; i++) await page.mouse.wheel(0, dy);
  // The wheel's handler has run once the page answers after it.
  await page.evaluate(() => true);
}

async function rightDrag(from, by) {
  await page.mouse.move(...from);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(from[0] + by[0], from[1] + by[1], { steps: 5 });
  await page.mouse.up({ button: 'right' });
}

test('a target stands where its metres say at a zoom and a pan, and the wheel zooms about the pointer', async () => {
  await showStages([FIXTURE]);
  const box = await canvasBox();
  const pointer = [box.x + 300, box.y + 250];
  await page.mouse.move(...pointer);
  // The metre under the pointer, from the pointer's canvas position as the library has it.
  const metreUnder = async () => {
    const v = await view();
    const p = await page.evaluate(() => stage.getPointerPosition());
    return [((p.x - v.pan.x) / v.z - v.ox) / v.s, ((p.y - v.pan.y) / v.z - v.oy) / v.s];
  };
  const before = await metreUnder();

  await wheel(-100, 3);
  const v1 = await view();
  assert.ok(near(v1.z, 1.08 ** 3) && near(v1.zoomScale, v1.z), `zoom ${v1.z}`);
  const after = await metreUnder();
  assert.ok(near(after[0], before[0]) && near(after[1], before[1]), `the metre under the pointer stays: ${before} → ${after}`);
  // The read-out agrees, after the pointer moved away and back.
  await page.mouse.move(pointer[0] + 40, pointer[1]);
  await page.mouse.move(...pointer);
  const cursor = await page.evaluate(() => state.cursorM);
  assert.ok(near(cursor.x, before[0], 1e-9) && near(cursor.y, before[1], 1e-9), JSON.stringify(cursor));

  await rightDrag([box.x + 500, box.y + 400], [40, -25]);
  const v2 = await view();
  assert.ok(near(v2.pan.x - v1.pan.x, 40) && near(v2.pan.y - v1.pan.y, -25) && v2.z === v1.z, 'the pan moves the drawing by the mouse movement');

  // The popper at (2, 7) m, the swinger target at (20, 4) m turned by 15°.
  for (const [id, x, y, rotation] of [['t-ip', 2, 7, 0], ['t-swinger', 20, 4, 15], ['c-trolley-plate', 14, 21, 30]]) {
    const node = await nodeOf(id);
    assert.ok(near(node.x, v2.ox + x * v2.s) && near(node.y, v2.oy + y * v2.s), `${id} in drawing pixels`);
    assert.ok(near(node.abs.x, v2.pan.x + v2.z * node.x) && near(node.abs.y, v2.pan.y + v2.z * node.y), `${id} on the canvas`);
    assert.equal(node.rotation, rotation, id);
  }
  assert.equal(await nodeOf('t-unknown'), undefined, 'a target of an unknown type is not drawn');
  assert.deepEqual(app.errors, []);
});

test('the wheel zoom stops at 0.3 and 6, a sideways wheel zooms in, and the toolbar zooms without limit', async () => {
  await showStages([FIXTURE]);
  const box = await canvasBox();
  await page.mouse.move(box.x + 400, box.y + 300);
  const zoomTo = (z) => page.evaluate((value) => {
    stage.scale({ x: value, y: value });
    state.zoomScale = value;
  }, z);

  await zoomTo(5.9);
  await wheel(-100);
  assert.equal((await view()).z, 6, '5.9 × 1.08 is held at 6');
  await wheel(-100, 3);
  assert.equal((await view()).zoomScale, 6);
  await zoomTo(0.31);
  await wheel(100);
  assert.equal((await view()).z, 0.3, '0.31 / 1.08 is held at 0.3');
  await zoomTo(1);
  await page.mouse.wheel(100, 0);
  await page.evaluate(() => true);
  assert.ok(near((await view()).z, 1.08), 'a wheel without vertical movement zooms in');

  await page.click('#canvas-toolbar button[title="Reset"]');
  const pan0 = (await view()).pan;
  for (let i = 0; i < 9; i++) await page.click('#canvas-toolbar button[title="Vergrößern"]');
  const zoomed = await view();
  assert.ok(near(zoomed.z, 1.25 ** 9) && near(zoomed.zoomScale, zoomed.z), `the toolbar is not held at 6: ${zoomed.z}`);
  assert.deepEqual(zoomed.pan, pan0, 'the toolbar keeps the pan');
  await page.click('#canvas-toolbar button[title="Verkleinern"]');
  assert.ok(near((await view()).z, 1.25 ** 9 * 0.8));
  await rightDrag([box.x + 300, box.y + 300], [30, 30]);
  await page.click('#canvas-toolbar button[title="Reset"]');
  assert.deepEqual(await view().then(({ z, zoomScale, pan }) => ({ z, zoomScale, pan })), { z: 1, zoomScale: 1, pan: { x: 0, y: 0 } });
});

test('a right-button pan moves the drawing, even from a target, and selects, clears or redraws nothing', async () => {
  await showStages([FIXTURE]);
  await page.evaluate(() => {
    state.selectedNodeId = 't-ip';
    drawScene();
    window.__drawnNode = layer.findOne((n) => n.getAttr('qvId') === 't-ip');
    window.__menuPrevented = [];
    document.addEventListener('contextmenu', (e) => window.__menuPrevented.push(e.defaultPrevented));
  });
  const onTarget = await mouseAt(2, 7);
  await rightDrag(onTarget, [-60, 35]);
  const result = await page.evaluate(() => ({
    pan: stage.position(),
    selected: state.selectedNodeId,
    sameNode: layer.findOne((n) => n.getAttr('qvId') === 't-ip') === window.__drawnNode,
    menus: window.__menuPrevented,
  }));
  assert.deepEqual(result, { pan: { x: -60, y: 35 }, selected: 't-ip', sameNode: true, menus: [true] });
});

test('the read-out shows the metres under the pointer on the range and dashes off it', async () => {
  await showStages([FIXTURE]);
  await wheel(-100, 2);
  const box = await canvasBox();
  await rightDrag([box.x + 400, box.y + 300], [25, 15]);
  const readout = () => page.textContent('#cursor-readout');
  await page.mouse.move(...(await mouseAt(12.31, 3.04)));
  assert.equal(await readout(), 'x: 12.3 m  y: 3.0 m');
  await page.mouse.move(...(await mouseAt(24.8, 29.6)));
  assert.equal(await readout(), 'x: 24.8 m  y: 29.6 m');
  const [x, y] = await mouseAt(0, 10);
  await page.mouse.move(x - 1.5, y);
  assert.equal(await readout(), 'x: --  y: --');
  const cursor = await page.evaluate(() => state.cursorM);
  assert.ok(cursor.x < 0 && near(cursor.y, 10, 0.1), 'the cursor is kept also off the range');
});

test('the status line counts the stage and follows the phase', async () => {
  const empty = await page.evaluate(() => newStage(2, 'handgun'));
  // A stage switch is a change that is saved: the stage must be one a save takes.
  await showStages([SAVED_EVERY_KIND_STAGE, empty]);
  const status = () => page.textContent('#canvas-status');
  assert.equal(await status(),
    'Phase 2 · Stage 1 · 25m × 30m · IT×11 IMT×2 IP×3 IMP×2 PL×11 TP×1 SZ×1 RK×1 TU×1 N/S×5 CL×1 XYZ×1 · 6 Carrier · 10 Props');
  await page.click('.phase-step[data-phase="4"]');
  assert.match(await status(), /^Phase 4 · Stage 1 · /);
  await page.click(`.stage-tab[data-stage-id="${empty.id}"] .tab-name`);
  assert.equal(await status(), 'Phase 4 · Stage 2 · 25m × 30m · 0 Carrier · 0 Props');
});

test('a left click on the empty range clears the selection and the rotate handle; a right click does not', async () => {
  await showStages([FIXTURE]);
  await wheel(-100, 2);
  const select = () => page.evaluate(() => {
    state.selectedNodeId = 't-it';
    state.selectedNodeIds = ['t-ip', 'p-pallet'];
    drawScene();
  });
  const selection = () => page.evaluate(() => ({
    single: state.selectedNodeId, multi: state.selectedNodeIds, handle: transformer.nodes().map((n) => n.getAttr('qvId')),
  }));
  await select();
  assert.deepEqual(await selection(), { single: 't-it', multi: ['t-ip', 'p-pallet'], handle: ['t-it'] });
  await page.mouse.click(...(await mouseAt(12.5, 15)), { button: 'right' });
  assert.deepEqual((await selection()).single, 't-it', 'a right click clears nothing');
  await page.mouse.click(...(await mouseAt(8, 25)));
  assert.deepEqual(await selection(), { single: 'p-table', multi: [], handle: [] },
    'a click on a table is no click on the empty range: it selects the table');
  await page.mouse.click(...(await mouseAt(12.5, 15)));
  assert.deepEqual(await selection(), { single: null, multi: [], handle: [] });
});

test('the rotate handle follows the selected target through redraws, and a turn with it is stored and saved', async () => {
  await showStages([SAVED_EVERY_KIND_STAGE]);
  await wheel(-100, 4);
  await page.evaluate(() => {
    state.selectedNodeId = 't-imt';
    drawScene();
  });
  await wheel(100);
  const handle = () => page.evaluate(() => {
    const node = transformer.nodes()[0];
    return node && { id: node.getAttr('qvId'), onLayer: node.getLayer() === layer, rotater: transformer.findOne('.rotater').getAbsolutePosition() };
  });
  const attached = await handle();
  assert.equal(attached?.id, 't-imt', 'attached again after the redraw of the wheel');
  assert.equal(attached.onLayer, true);

  // Turn by a quarter to the right: drag the anchor above the target round to its right.
  const box = await canvasBox();
  const centre = await mouseAt(14, 4);
  const from = [box.x + attached.rotater.x, box.y + attached.rotater.y];
  const radius = Math.hypot(from[0] - centre[0], from[1] - centre[1]);
  await page.mouse.move(...from);
  await page.mouse.down();
  for (let a = 10; a <= 90; a += 10) {
    const r = (a * Math.PI) / 180;
    await page.mouse.move(centre[0] + radius * Math.sin(r), centre[1] - radius * Math.cos(r));
  }
  await page.mouse.up();
  const turned = await page.evaluate(() => {
    const target = currentStage().targets.find((t) => t.id === 't-imt');
    const node = layer.findOne((n) => n.getAttr('qvId') === 't-imt');
    return { rotation: target.rotation, x: target.x, y: target.y, node: node.rotation(), handle: transformer.nodes()[0] === node };
  });
  const saved = (await storedMatch(page)).stages[0].targets.find((t) => t.id === 't-imt');
  assert.ok(Number.isInteger(turned.rotation) && Math.abs(turned.rotation - 90) <= 6, `turned to ${turned.rotation}°`);
  assert.deepEqual([saved.rotation, turned.node, turned.x, turned.y, turned.handle], [turned.rotation, turned.rotation, 14, 4, true],
    'saved, drawn turned about its own position, handle still on it');
});

test('symbols to scale: minimum sizes, zoom-compensated badges, rings and marks, links only in phase 4', async () => {
  await showStages([FIXTURE], 4);
  await wheel(-100, 9);
  const v = await view();
  const z = v.z;
  const tp = (await nodeOf('t-trittplatte')).parts;
  assert.deepEqual([tp[0].w, tp[0].h], [Math.max(0.4 * v.s, 18), Math.max(0.4 * v.s, 14)]);
  const popper = (await nodeOf('t-ip')).parts;
  assert.ok(near(popper[0].r, 0.15 * v.s) && near(popper[0].y, -0.425 * v.s + 0.15 * v.s), 'popper head');
  const badge = popper.at(-1);
  assert.ok(near(badge.scale, 1 / z) && near(badge.y, -(0.85 * v.s) / 2 - 12 / z), 'badge kept 12 screen pixels above');
  assert.equal(badge.parts[1].text, 'IP1');
  assert.equal((await nodeOf('t-bobber')).parts.at(-1).parts[1].text, 'IP2·BOB');
  const startLabel = async (id) => (await nodeOf(id)).parts[1].parts.find((p) => p.type === 'text').text;
  assert.deepEqual([await startLabel('sp-1'), await startLabel('sp-2')], ['Box', 'B']);

  const marks = await page.evaluate(() => {
    const lines = layer.find((n) => n.getAttr('qvKind'));
    const links = layer.findOne('.activator-links');
    return {
      walls: lines.filter((n) => n.getAttr('qvKind') === 'wall').map((n) => [n.getAttr('qvId'), n.strokeWidth(), n.hitStrokeWidth()]),
      faults: lines.filter((n) => n.getAttr('qvKind') === 'fault').map((n) => [n.getAttr('qvId'), n.dash()]),
      links: links ? links.getAttr('parts').length : 0,
    };
  });
  assert.deepEqual(marks.walls, [['w-1', 2 / z, Math.max(12 / z, 8)], ['w-2', 2 / z, Math.max(12 / z, 8)]], 'lines without two points are left out');
  assert.deepEqual(marks.faults, [['f-1', [6 / z, 3 / z]]]);
  assert.equal(marks.links, 4, 'the four links whose activators exist');

  const ring = await page.evaluate(() => {
    state.selectedNodeIds = ['t-it'];
    drawScene();
    return layer.find('Circle').filter((c) => c.stroke() === '#4ec5e9').map((c) => [c.radius(), c.strokeWidth()]);
  });
  assert.equal(ring.length, 1);
  assert.ok(near(ring[0][0], 0.7 * v.s * Math.max(0.35, z ** -0.6)) && near(ring[0][1], 1.4 / z), `ring ${ring}`);

  await page.click('.phase-step[data-phase="2"]');
  assert.equal(await page.evaluate(() => layer.findOne('.activator-links') ?? null), null, 'no links outside phase 4');
});

test('the sub-grid shows from zoom 0.7 on, fading in', async () => {
  await showStages([FIXTURE]);
  const subGrid = (z) => page.evaluate((value) => {
    stage.scale({ x: value, y: value });
    state.zoomScale = value;
    drawScene();
    return stage.find((n) => /^rgba\(38,45,58,/.test(n.stroke?.() ?? '')).map((n) => n.stroke());
  }, z);
  assert.deepEqual(await subGrid(0.7), []);
  const at09 = await subGrid(0.9);
  assert.equal(at09.length, 1);
  assert.ok(near(Number(at09[0].match(/,([\d.]+)\)$/)[1]), 0.24, 1e-9), at09[0]);
  assert.deepEqual(await subGrid(2), ['rgba(38,45,58,0.4)']);
});

test('badges that would cover each other move apart, stay parts of their elements and are painted over every symbol', async () => {
  const target = (id, type, x, y, rotation = 0) => ({ id, type, x, y, rotation, motion: { type: 'stationary' } });
  const slot = (id, type, role = 'slot') => ({ id, type, role });
  const crowd = {
    ...FIXTURE,
    targets: [
      target('a', 'IT', 10, 10), target('b', 'IT', 10.6, 10), target('c', 'IP', 11.2, 10.1), target('d', 'PL_RND_L', 10.6, 11.2, 90),
      target('e', 'IT', 15, 10),
    ],
    carriers: [{ id: 'k', kind: 'PAPER_CARRIER', x: 11.6, y: 12, rotation: 30, motion: { type: 'stationary' }, slots: [slot('s1', 'IT'), slot('s2', 'IT')] }],
    startPositions: [], props: [], walls: [], faultLines: [],
  };
  await showStages([crowd], 2);
  await page.mouse.move(...(await mouseAt(11, 11)));
  await wheel(-100, 5);
  await rightDrag(await mouseAt(11, 11), [-60, 40]);
  // Every badge's box on screen, from its node's transform and its group.
  const boxes = await page.evaluate(() => layer.getChildren((n) => n.getAttr('qvId')).flatMap((node) => {
    const m = node.getAbsoluteTransform();
    return node.getAttr('parts').filter((p) => p.type === 'group' && p.badge).map((g) => {
      const c = m.point({ x: g.x, y: g.y + g.badge.centre * g.scale });
      return { id: node.getAttr('qvId'), x: c.x, y: c.y, w: g.badge.width, h: g.badge.height, text: g.parts.find((p) => p.type === 'text').text };
    });
  }));
  assert.deepEqual(boxes.map((b) => b.id), ['a', 'b', 'c', 'd', 'e', 'k', 'k'], 'each badge in its own element\'s node');
  // Turned badges take the room of the box round them; the plate's is turned a quarter.
  const room = (b) => (b.id === 'd' ? { w: b.h, h: b.w } : b.id === 'k' ? { w: 0.87 * b.w + 0.5 * b.h, h: 0.5 * b.w + 0.87 * b.h } : b);
  for (const [i, a] of boxes.entries()) {
    for (const b of boxes.slice(i + 1)) {
      const [ra, rb] = [room(a), room(b)];
      const apart = Math.abs(a.x - b.x) >= (ra.w + rb.w) / 2 || Math.abs(a.y - b.y) >= (ra.h + rb.h) / 2;
      assert.ok(apart, `${a.text} and ${b.text} overlap`);
    }
  }
  // A badge alone keeps its own place, 12 screen pixels above its target's catalogue height.
  const e = await nodeOf('e');
  const v = await view();
  assert.ok(v.z > 1.2 && (v.pan.x !== 0 || v.pan.y !== 0), `zoom ${v.z} and a pan`);
  assert.ok(near(e.parts.at(-1).y, -(0.58 * v.s) / 2 - 12 / v.z), 'the lone badge stays put');
  // The badges are painted by one node after every element node.
  const order = await page.evaluate(() => {
    const children = layer.getChildren();
    const overlay = children.findIndex((n) => n.name() === 'badges');
    return { overlay, lastElement: children.findLastIndex((n) => n.getAttr('qvId')) };
  });
  assert.ok(order.overlay > order.lastElement, `overlay ${order.overlay}, last element ${order.lastElement}`);
});

test('a badge keeps its own place beside its own symbol, and moves off another element\'s body or another badge', async () => {
  const target = (id, type, x, y) => ({ id, type, x, y, rotation: 0, motion: { type: 'stationary' } });
  const swingerPair = (id, x, y) => ({
    id, kind: 'SWINGER_PAIR', x, y, rotation: 0, motion: { type: 'swinger' },
    slots: [{ id: `${id}-1`, type: 'NS', role: 'cover' }, { id: `${id}-2`, type: 'IT', role: 'revealed' }],
  });
  // Above its symbol by the drawing rules: half the catalogue height and 12
  // screen pixels (14 for a carrier's kind badge).
  const above = (height, gap) => (s, z) => -(height * s) / 2 - gap / z;
  const cases = [
    // [name, targets, carriers, zoom, the element whose (last) badge is read, its own place, kept]
    ['a rolling ball, its disc enlarged to 10 px', [target('k', 'ROLLENDE_KUGEL', 10, 10)], [], 1, above(0.2, 12), true],
    ['a swinger pair at zoom 2, over its pivot', [], [swingerPair('k', 10, 10)], 2, above(0.58, 14), true],
    ['a target with a plate where its badge goes', [target('k', 'IT', 10, 10), target('p', 'PL_RND_L', 10, 9.1)], [], 1, above(0.58, 12), false],
    ['a swinger pair with a plate where its badge goes', [target('p', 'PL_RND_L', 10, 9.5)], [swingerPair('k', 10, 10)], 2, above(0.58, 14), false],
    ['a target whose badge would cover the badge before it', [target('a', 'IT', 9.6, 10), target('k', 'IT', 10, 10)], [], 1, above(0.58, 12), false],
  ];
  // A range that gives 20 px/m on this canvas.
  await showStages([FIXTURE]);
  const long = await page.evaluate(() => (stage.height() - 160) / 20);
  for (const [name, targets, carriers, z, ownY, kept] of cases) {
    await showStages([{ ...FIXTURE, rangeId: null, rangeFallback: { wide: 25, long }, targets, carriers, startPositions: [], props: [], walls: [], faultLines: [] }], 2);
    const badge = await page.evaluate((zoomTo) => {
      zoom(zoomTo);
      const node = layer.findOne((n) => n.getAttr('qvId') === 'k');
      const group = node.getAttr('parts').findLast((p) => p.type === 'group' && p.badge);
      return { x: group.x, y: group.y, s: stageMapping(currentStage()).s, z: state.zoomScale };
    }, z);
    assert.ok(near(badge.s, 20) && near(badge.z, z), `${name}: ${badge.s} px/m at zoom ${badge.z}`);
    const own = near(badge.x, 0) && near(badge.y, ownY(20, z));
    assert.equal(own, kept, `${name}: the badge at (${badge.x}, ${badge.y}), its own place (0, ${ownY(20, z)})`);
  }
});

test('a redraw keeps the nodes of the elements that stay, which still drag, and destroys the node of an element deleted', async () => {
  // A stage a save takes: a refused drop would be taken back.
  await showStages([SAVED_EVERY_KIND_STAGE]);
  await page.evaluate(() => {
    const nodeOf = (id) => layer.findOne((n) => n.getAttr('qvId') === id);
    window.__keptNodes = { barrel: nodeOf('p-barrel'), imt: nodeOf('t-imt') };
  });
  // Where the barrel's node stands against where its record says it stands.
  const barrel = () => page.evaluate(() => {
    const record = currentStage().props.find((p) => p.id === 'p-barrel');
    const node = layer.findOne((n) => n.getAttr('qvId') === 'p-barrel');
    const m = stageMapping(currentStage());
    return { x: record.x, y: record.y, kept: node === window.__keptNodes.barrel, off: Math.hypot(node.x() - (m.ox + record.x * m.s), node.y() - (m.oy + record.y * m.s)) };
  });
  const drag = async (from, to) => {
    await page.mouse.move(...(await mouseAt(...from)));
    await page.mouse.down();
    await page.mouse.move(...(await mouseAt(...to)), { steps: 5 });
    await page.mouse.up();
  };
  await drag([5, 25], [7, 26]);
  const once = await barrel();
  assert.deepEqual(once, { x: 7, y: 26, kept: true, off: 0 }, 'dragged once, by its kept node');
  await drag([7, 26], [9, 27]);
  assert.deepEqual(await barrel(), { x: 9, y: 27, kept: true, off: 0 }, 'dragged again');
  await page.mouse.click(...(await mouseAt(14, 4)));
  assert.equal(await page.evaluate(() => state.selectedNodeId), 't-imt');
  await page.click('#designer-subtitle');
  await page.keyboard.press('Delete');
  const deleted = await page.evaluate(() => ({
    destroyed: window.__keptNodes.imt.getLayer() === null,
    drawn: layer.find((n) => n.getAttr('qvId') === 't-imt').length,
    barrelKept: layer.findOne((n) => n.getAttr('qvId') === 'p-barrel') === window.__keptNodes.barrel,
  }));
  assert.deepEqual(deleted, { destroyed: true, drawn: 0, barrelKept: true });
});
