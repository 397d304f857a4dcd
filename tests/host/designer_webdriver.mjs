// The stage designer in the real window, driven by WebKitWebDriver (run by
// CTest in a virtual X server): a stage with an element of every kind is opened
// through the navigation, zoomed with the toolbar, and its picture on the
// screen shows the range, the furniture and a no-shoot plate where their
// metres say; then a new stage is edited with the window's own mouse, and
// another drawn, linked, inspected and corrected by mouse and keyboard; and a
// zoomed and panned stage shows its range, backstop and elements on the screen
// again after every other view of the navigation, in a resized window and in a
// window hidden and shown again. The screenshots stay in the run's folder
// unless PARCORA_SCREENSHOT names where to keep them for a look after the run
// (the edited, the linked and the shown-again stage beside it, with "-edited",
// "-linked" and "-shown-again" added to its name).
// usage: node designer_webdriver.mjs PARCORA
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { colourAt, programEnv, removeWorkFolder, startDriver, until } from './webdriver_session.mjs';

const parcora = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'parcora-designer-'));
const screenshot = process.env.PARCORA_SCREENSHOT || join(work, 'designer.png');
const besideShot = (suffix) => (process.env.PARCORA_SCREENSHOT
  ? process.env.PARCORA_SCREENSHOT.replace(/(\.png)?$/, `-${suffix}.png`) : join(work, `designer-${suffix}.png`));
const editedShot = besideShot('edited');
const linkedShot = besideShot('linked');
const stage = JSON.parse(readFileSync(new URL('../fixtures/designer/every-kind-stage.json', import.meta.url), 'utf8'));

const driver = await startDriver(programEnv(work, { LC_ALL: 'C.UTF-8' }));
let app;
after(async () => {
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

test('a stage of every kind is drawn to scale in the real window', async () => {
  app = await driver.openProgram(parcora);
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  await app.click('#modal-new-match .modal-close');
  await app.run(`const stage = arguments[0];
    const match = newMatch({ name: 'Designer' });
    match.stages = [stage];
    match.activeStageId = stage.id;
    state.match = match;
    state.phase = 4;
    refreshShell();
    return persistMatch();`, [stage]);
  await app.click('.nav-item[data-view="designer"]');
  await until('the drawn stage', () => app.run(`return !!window.layer?.findOne((n) => n.getAttr('qvId') === 't-ip')`));
  await app.click('#canvas-toolbar button[title="Vergrößern"]');
  await app.runAsync('const done = arguments[0]; document.fonts.ready.then(() => requestAnimationFrame(() => done(true)))');

  // Screen positions (the window sits at the screen's corner) of metre points of the range.
  const at = await app.run(`const box = document.getElementById('stage-canvas').getBoundingClientRect();
    const cw = stage.width();
    const ch = stage.height();
    const s = Math.min((cw - 160) / 25, (ch - 160) / 30);
    const z = stage.scaleX();
    const p = stage.position();
    const point = ([x, y]) => [box.x + p.x + z * ((cw - 25 * s) / 2 + x * s), box.y + p.y + z * ((ch - 30 * s) / 2 + y * s)];
    return { z, status: document.getElementById('canvas-status').textContent,
      empty: point([23.5, 2.5]), table: point([8.45, 25.25]), noShootPlate: point([14, 10]) };`);
  assert.equal(at.z, 1.25);
  assert.match(at.status, /^Phase 4 · Stage 1 · 25m × 30m · IT×11 /);

  // The window shows a new picture a moment after the page drew it.
  const expected = { empty: [0x1a, 0x1f, 0x28], table: [0x3a, 0x3f, 0x4a], noShootPlate: [0xdc, 0x26, 0x26] };
  let seen = {};
  const matches = () => Object.entries(expected).every(([what, rgb]) => seen[what].every((v, i) => Math.abs(v - rgb[i]) <= 6));
  await until('the designer on screen', () => {
    execFileSync('import', ['-window', 'root', screenshot]);
    seen = Object.fromEntries(Object.keys(expected).map((what) => [what, colourAt(...at[what], screenshot)]));
    return matches();
  }, 50).catch(() => {});
  assert.ok(matches(), `colours on screen ${JSON.stringify(seen)}, expected ${JSON.stringify(expected)}`);
});

// The mouse of the real window, by WebDriver's pointer actions on viewport
// positions; moves go in steps, as the pointer events of a hand do.
const mouse = (actions) => app.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
const moveTo = ([x, y], duration = 60) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration });
const down = { type: 'pointerDown', button: 0 };
const up = { type: 'pointerUp', button: 0 };
const clickAt = (p) => mouse([moveTo(p), down, up]);
const dragFromTo = (from, to) => mouse([moveTo(from), down, ...[1, 2, 3, 4, 5, 6].map((i) => moveTo([from[0] + ((to[0] - from[0]) * i) / 6, from[1] + ((to[1] - from[1]) * i) / 6], 30)), up]);
// The viewport position of metre (x, y) of the active stage's range, which
// must show on the canvas.
async function metre(x, y) {
  const { at, box } = await app.run(`const box = document.getElementById('stage-canvas').getBoundingClientRect();
    const m = stageMapping(currentStage());
    const p = layer.getAbsoluteTransform().point({ x: m.ox + arguments[0] * m.s, y: m.oy + arguments[1] * m.s });
    return { at: [box.x + p.x, box.y + p.y], box: [box.left, box.top, box.right, box.bottom] };`, [x, y]);
  assert.ok(at[0] > box[0] && at[1] > box[1] && at[0] < box[2] && at[1] < box[3], `metre (${x}, ${y}) lies off the canvas`);
  return at;
}

test('a stage is edited by mouse in the real window: placed, drawn, selected, dragged, undone and pasted', async () => {
  await app.run(`const match = newMatch({ name: 'Edited' });
    state.match = match;
    state.phase = 2;
    refreshShell();
    return persistMatch();`);
  await app.click('.nav-item[data-view="designer"]');
  await until('the empty stage', () => app.run(`return document.getElementById('canvas-status').textContent.startsWith('Phase 2 · Stage 1 · 25m × 30m · 0 Carrier')`));
  await app.click('#canvas-toolbar button[title="Vergrößern"]');

  // Two IPSC targets and a paper carrier.
  await app.click('#toolbox .tool[data-tool="IT"]');
  await clickAt(await metre(5, 6));
  await clickAt(await metre(8, 6));
  await app.click('#toolbox .tool[data-tool="C:PAPER_CARRIER"]');
  await clickAt(await metre(12, 6));
  // A wall of three points, ended by a double click.
  await app.click('.phase-step[data-phase="3"]');
  await app.click('#toolbox .tool[data-tool="WALL"]');
  await clickAt(await metre(3, 10));
  await mouse([moveTo(await metre(6, 11)), moveTo(await metre(10, 10))]);
  await clickAt(await metre(10, 10));
  const end = await metre(10, 14);
  await mouse([moveTo(end), down, up, down, up]);
  const drawn = await app.run(`const s = currentStage();
    return { targets: s.targets.map((t) => [t.type, t.x, t.y]), carriers: s.carriers.map((c) => [c.kind, c.slots.length]), walls: s.walls.map((w) => w.points), line: polyline };`);
  assert.deepEqual(drawn, {
    targets: [['IT', 5, 6], ['IT', 8, 6]], carriers: [['PAPER_CARRIER', 3]],
    walls: [[{ x: 3, y: 10 }, { x: 10, y: 10 }, { x: 10, y: 14 }]], line: null,
  });

  // Both targets by a window selection, dragged together 2 m down.
  await app.click('#toolbox .tool.deselect');
  await dragFromTo(await metre(4, 5), await metre(9, 7));
  assert.deepEqual(await app.run('return state.selectedNodeIds.length'), 2);
  assert.equal(await app.run(`return document.getElementById('toast').textContent`), '2 ausgewählt');
  await dragFromTo(await metre(5, 6), await metre(5, 8));
  assert.deepEqual(await app.run('return currentStage().targets.map((t) => [t.x, t.y])'), [[5, 8], [8, 8]]);

  // The two targets are copied and pasted where the pointer is; undo takes
  // the paste back, and it is pasted again.
  await app.run('copySelection()');
  await mouse([moveTo(await metre(13.2, 12))]);
  await app.run('pasteClipboard()');
  const pasted = [[5, 8], [8, 8], [35 / 3, 12], [44 / 3, 12]];
  assert.deepEqual(await app.run('return currentStage().targets.map((t) => [t.x, t.y])'), pasted);
  assert.equal(await app.run(`return document.getElementById('toast').textContent`), '2 eingefügt an Cursor-Position');
  await app.run('undo()');
  assert.deepEqual(await app.run('return currentStage().targets.map((t) => [t.x, t.y])'), pasted.slice(0, 2));
  await app.run('pasteClipboard()');
  assert.deepEqual(await app.run('return currentStage().targets.map((t) => [t.x, t.y])'), pasted);

  // On screen: the moved and the pasted targets in their paper colour, the range around them.
  await mouse([moveTo(await metre(3, 20))]);
  // The pasted targets are selected: their paper colour under the faint cyan
  // of the selection's halo (8 %).
  const at = { pasted: await metre(44 / 3, 12), moved: await metre(5, 8), empty: await metre(14.5, 18.5) };
  const expected = { pasted: [190, 154, 114], moved: [0xc8, 0x96, 0x68], empty: [0x1a, 0x1f, 0x28] };
  let seen = {};
  const matches = () => Object.entries(expected).every(([what, rgb]) => seen[what].every((v, i) => Math.abs(v - rgb[i]) <= 8));
  await until('the edited stage on screen', () => {
    execFileSync('import', ['-window', 'root', editedShot]);
    seen = Object.fromEntries(Object.keys(expected).map((what) => [what, colourAt(...at[what], editedShot)]));
    return matches();
  }, 50).catch(() => {});
  assert.ok(matches(), `colours on screen ${JSON.stringify(seen)}, expected ${JSON.stringify(expected)}`);
});

// The window's keys: a string is one key, a list a chord held together.
const keys = (...values) => app.actions([{ type: 'key', id: 'keyboard', actions: values.flatMap((v) => (Array.isArray(v)
  ? [...v.map((k) => ({ type: 'keyDown', value: k })), ...[...v].reverse().map((k) => ({ type: 'keyUp', value: k }))]
  : [{ type: 'keyDown', value: v }, { type: 'keyUp', value: v }])) }]);
const KEY = { ctrl: '\uE009', shift: '\uE008', tab: '\uE004', del: '\uE017', esc: '\uE00C' };
const stageNow = () => app.run('return currentStage()');
const messageNow = () => app.run(`return document.getElementById('toast').textContent`);

test('a stage is drawn, linked, inspected and corrected by mouse and keyboard alone', async () => {
  await app.click('#view-designer .view-actions .btn-primary');
  await until('the new stage', () => app.run('return currentStage().name === "Stage 2"'));
  await app.click('#canvas-toolbar button[title="Reset"]');
  await app.click('.phase-step[data-phase="2"]');

  // Drawn: a popper and two IPSC targets from the toolbox.
  // A tool stays chosen until its button is pressed again.
  for (const [tool, x, y] of [['IP', 6, 9], ['IT', 13, 9], [null, 19, 9]]) {
    if (tool) await app.click(`#toolbox .tool[data-tool="${tool}"]`);
    await clickAt(await metre(x, y));
  }
  await app.click('#toolbox .tool[data-tool="IT"]');
  let stg = await stageNow();
  assert.deepEqual(stg.targets.map((t) => [t.type, t.x, t.y]), [['IP', 6, 9], ['IT', 13, 9], ['IT', 19, 9]]);
  const [popper, mover, extra] = stg.targets.map((t) => t.id);

  // Inspected: the second target made a swinger, moved and given more hits.
  await clickAt(await metre(13, 9));
  await until('its properties', () => app.run(`return document.querySelector('#inspector .insp-title')?.textContent === 'IPSC Target'`));
  await app.click('#inspector select option[value="swinger"]');
  const xField = '#inspector .insp-row .insp-field:first-child input';
  await app.click(xField);
  await keys([KEY.ctrl, 'a']);
  await app.type(xField, `13,5${KEY.tab}`);
  stg = await stageNow();
  assert.deepEqual([stg.targets[1].x, stg.targets[1].motion.type], [13.5, 'swinger']);

  // Linked: the popper, then the swinger, in phase 4.
  await app.click('.phase-step[data-phase="4"]');
  await clickAt(await metre(6, 9));
  assert.equal(await messageNow(), 'Aktivator gewählt. Jetzt Mover anklicken.');
  await clickAt(await metre(13.5, 9));
  assert.equal(await messageNow(), 'Verknüpft ✓');
  stg = await stageNow();
  assert.equal(stg.targets[1].motion.activatorTargetId, popper);
  assert.equal(stg.briefing.procedureExtras, 'IP1 activates IT1 (swinger).');

  // Corrected: the hits typed too high are kept at 9; the stray target deleted and the deletion taken back.
  await app.click('.phase-step[data-phase="2"]');
  await clickAt(await metre(13.5, 9));
  assert.equal(await app.run(`return [...document.querySelectorAll('#inspector input')].find((i) => i.disabled && i.value === 'IP1') !== undefined`), true,
    'the inspector names the activator');
  await app.run(`const hits = [...document.querySelectorAll('#inspector .insp-field')].find((f) => f.querySelector('label').textContent === 'Treffer erforderlich');
    hits.querySelector('input').id = 'hits-under-test';`);
  await app.click('#hits-under-test');
  await keys([KEY.ctrl, 'a']);
  await app.type('#hits-under-test', `12${KEY.tab}`);
  assert.equal((await stageNow()).targets[1].customHits, 9);
  await clickAt(await metre(19, 9));
  await keys(KEY.del);
  assert.deepEqual((await stageNow()).targets.map((t) => t.id), [popper, mover]);
  await keys([KEY.ctrl, 'z']);
  assert.deepEqual((await stageNow()).targets.map((t) => t.id), [popper, mover, extra]);
  // Ctrl+Shift+Z is no second undo.
  await keys([KEY.ctrl, KEY.shift, 'z']);
  assert.deepEqual((await stageNow()).targets.map((t) => t.id), [popper, mover, extra]);

  // The stray target's number badge is part of it: a click there selects it,
  // a drag from it moves it, the inspector shows the new place at once, and
  // one Ctrl+Z takes the drag back.
  await keys(KEY.esc);
  const badge = await app.run(`const r = layer.findOne((n) => n.getAttr('qvId') === arguments[0]).getClientRect();
    const box = document.getElementById('stage-canvas').getBoundingClientRect();
    return [box.x + r.x + r.width / 2, box.y + r.y + 4];`, [extra]);
  await clickAt(badge);
  assert.equal(await app.run('return state.selectedNodeId'), extra);
  const step = (await metre(21, 9))[0] - (await metre(19, 9))[0];
  await dragFromTo(badge, [badge[0] + step, badge[1]]);
  assert.deepEqual([(await stageNow()).targets[2].x, await app.run(`return document.querySelector(${JSON.stringify(xField)}).value`)], [21, '21.0']);
  await keys([KEY.ctrl, 'z']);
  assert.equal((await stageNow()).targets[2].x, 19);
  await app.click('.phase-step[data-phase="4"]');
  await app.click('#inspector .insp-tab:nth-child(3)');
  assert.match(await app.run(`return document.querySelector('#inspector .insp-title').textContent`), /^Validation/);

  await app.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)))');
  execFileSync('import', ['-window', 'root', linkedShot]);
  const saved = await app.runAsync(`const done = arguments[0];
    dbGet('matches', state.match.id).then((m) => done(m.stages[1].targets.map((t) => [t.id, t.motion.activatorTargetId, t.customHits ?? null])));`);
  assert.deepEqual(saved, [[popper, null, null], [mover, popper, 9], [extra, null, null]]);
});

test('a position typed far beyond any range neither hangs the window nor is lost, and one Ctrl+Z takes it back', async () => {
  await app.click('.phase-step[data-phase="2"]');
  const [, mover] = (await stageNow()).targets.map((t) => t.id);
  await clickAt(await metre(13.5, 9));
  assert.equal(await app.run('return state.selectedNodeId'), mover);
  const xField = '#inspector .insp-row .insp-field:first-child input';
  await app.click(xField);
  await keys([KEY.ctrl, 'a']);
  await app.type(xField, `1e30${KEY.tab}`);
  // The page answers at once and has drawn the stage with the far target.
  const drawn = await app.runAsync(`const done = arguments[0];
    requestAnimationFrame(() => done({ x: currentStage().targets[1].x, status: document.getElementById('canvas-status').textContent }));`);
  assert.equal(drawn.x, 1e30);
  assert.match(drawn.status, /^Phase 2 · Stage 2 /);
  // Out of the field (keys typed there stay there), then the designer's undo.
  await clickAt(await metre(20, 25));
  await keys([KEY.ctrl, 'z']);
  assert.equal((await stageNow()).targets[1].x, 13.5);
});

// The screen positions of what the designer shows: a spot of the empty range
// between grid lines, the middle of the backstop band and the no-shoot plate
// at metre (14, 10).
const shownPlaces = () => app.run(`const box = document.getElementById('stage-canvas').getBoundingClientRect();
  const m = stageMapping(currentStage());
  const screen = (x, y) => { const p = stage.getAbsoluteTransform().point({ x, y }); return [box.x + p.x, box.y + p.y]; };
  return { range: screen(m.ox + 20.5 * m.s, m.oy + 8.5 * m.s), backstop: screen(m.ox + 20.5 * m.s, m.oy + Math.max(12, 0.6 * m.s) / 2),
    plate: screen(m.ox + 14 * m.s, m.oy + 10 * m.s) };`);
const SHOWN = { range: [0x1a, 0x1f, 0x28], backstop: [0x2d, 0x33, 0x40], plate: [0xdc, 0x26, 0x26] };
const near = (seen, rgb) => seen.every((v, i) => Math.abs(v - rgb[i]) <= 6);

// The screen grabbed into memory (PPM): polled many times, it is read there
// rather than written as a picture and read back once per point.
function grabScreen() {
  const ppm = execFileSync('import', ['-window', 'root', '-depth', '8', 'ppm:-'], { maxBuffer: 64 << 20 });
  const [header, width] = String(ppm.subarray(0, 40)).match(/^P6\s+(\d+)\s+\d+\s+255\s/);
  const seen = (x, y) => {
    const sum = [0, 0, 0];
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const at = header.length + 3 * ((Math.round(y) + dy) * Number(width) + Math.round(x) + dx);
        for (let c = 0; c < 3; c++) sum[c] += ppm[at + c];
      }
    }
    return sum.map((v) => Math.round(v / 9));
  };
  return { seen, keep: (picture) => execFileSync('convert', ['ppm:-', picture], { input: ppm }) };
}

// Waits until the screen shows the range, the backstop and the plate at
// `places`; fails naming what it saw after `when`, and keeps that screen.
async function designerOnScreen(places, when) {
  let screen;
  let seen = {};
  const shown = () => Object.entries(SHOWN).every(([what, rgb]) => near(seen[what], rgb));
  await until('the designer on screen', () => {
    screen = grabScreen();
    seen = Object.fromEntries(Object.keys(SHOWN).map((what) => [what, screen.seen(...places[what])]));
    return shown();
  }, 30).catch(() => {});
  if (!shown()) screen.keep(besideShot('shown-again'));
  assert.ok(shown(), `${when}: colours on screen ${JSON.stringify(seen)}, expected ${JSON.stringify(SHOWN)}`);
}

test('the range, its backstop and the elements are on the screen whenever the designer shows again', async () => {
  // A popper, a no-shoot plate and a swinger linked to the popper, in phase 4.
  const targets = [['popper', 'IP', 6, 12], ['plate', 'NSP_RND', 14, 10], ['swinger', 'IT', 10, 16, 'popper']];
  await app.run(`const match = newMatch({ name: 'Shown again' });
    match.stages[0].targets = arguments[0].map(([id, type, x, y, activatorTargetId = null]) => ({ id, type, x, y, rotation: 0,
      topHeightM: 1.4, motion: { ...newMotion(activatorTargetId ? 'swinger' : 'stationary'), activatorTargetId } }));
    Object.assign(state, { match, phase: 4 });
    refreshShell();
    return persistMatch();`, [targets]);
  await app.click('.nav-item[data-view="designer"]');
  await until('the new stage', () => app.run(`return document.getElementById('canvas-status').textContent.startsWith('Phase 4 · Stage 1 · 25m × 30m · IT×1 IP×1 N/S×1 ')`));
  // Zoomed in with the toolbar (the driver's wheel reaches the page only at
  // times) and panned with the right button.
  await app.click('#canvas-toolbar button[title="Vergrößern"]');
  const middle = await metre(12.5, 15);
  await mouse([moveTo(middle), { type: 'pointerDown', button: 2 }, moveTo([middle[0] - 60, middle[1] + 30], 120), { type: 'pointerUp', button: 2 }]);
  const view = await app.run('return { z: stage.scaleX(), pan: stage.position() }');
  assert.ok(view.z > 1.1 && view.pan.x !== 0 && view.pan.y !== 0, JSON.stringify(view));
  const places = await shownPlaces();
  await designerOnScreen(places, 'zoomed and panned');

  const others = await app.run(`return [...document.querySelectorAll('.nav-item[data-view]')].map((item) => item.dataset.view).filter((key) => key !== 'designer')`);
  assert.equal(others.length, 8);
  for (const key of others) {
    await app.click(`.nav-item[data-view="${key}"]`);
    // The other view covers the designer on the screen before it comes back.
    await until(`the view ${key} on screen`, () => !near(grabScreen().seen(...places.plate), SHOWN.plate), 30);
    await app.click('.nav-item[data-view="designer"]');
    await designerOnScreen(places, `back from the view ${key}`);
  }
  assert.deepEqual(await app.run('return { z: stage.scaleX(), pan: stage.position() }'), view);

  // A smaller window refits the canvas; a window hidden and shown again shows it all too.
  const width = await app.run('return stage.width()');
  await app.setWindowRect({ width: 1250, height: 820 });
  await until('the canvas refitted', () => app.run('return stage.width() !== arguments[0]', [width]));
  const refitted = await shownPlaces();
  await designerOnScreen(refitted, 'in a smaller window');
  await app.minimizeWindow();
  await until('the window hidden', () => app.run(`return document.visibilityState === 'hidden'`));
  await app.setWindowRect({ width: 1250, height: 820 });
  await until('the window shown', () => app.run(`return document.visibilityState === 'visible'`));
  await designerOnScreen(refitted, 'in the window shown again');
  grabScreen().keep(besideShot('shown-again'));
  await app.setWindowRect({ width: 1400, height: 900 });
});
