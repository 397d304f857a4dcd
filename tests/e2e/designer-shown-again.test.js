// The designer shown again, in Chromium with real mouse and keyboard input at
// a zoom and a pan: after another view, or the page hidden and shown again,
// its canvas shows the range and the elements where they were, and a click
// places at the metre under the pointer. The program's web view (WebKitGTK)
// does not show again what a canvas held while hidden; Chromium keeps it, so
// these tests wipe the canvases while the designer is hidden, as that web
// view's screen loses them, and the designer must paint them again.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, editStages, screenAt } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

// A stage with a no-shoot plate, zoomed by the wheel and panned with the right button.
async function zoomedStage() {
  const stage = await page.evaluate(() => {
    const s = newStage(1, 'handgun');
    s.targets.push({ id: 'plate', type: 'NSP_RND', x: 14, y: 10, rotation: 0, topHeightM: 1.4, motion: newMotion() });
    return s;
  });
  await editStages(page, [stage], 2);
}

// What the canvas shows: the pictures its two layers hold, the zoom and the pan.
const shown = () => page.evaluate(() => ({
  range: stage.findOne('.range-layer').getNativeCanvasElement().toDataURL(),
  elements: layer.getNativeCanvasElement().toDataURL(),
  zoom: stage.scaleX(),
  pan: stage.position(),
}));

// Empties the pictures of both layers; gives the elements' layer's empty picture.
const wipeCanvases = () => page.evaluate(() => {
  for (const held of stage.getLayers()) {
    const canvas = held.getNativeCanvasElement();
    const context = canvas.getContext('2d');
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.restore();
  }
  return layer.getNativeCanvasElement().toDataURL();
});

// Other views, each left by its navigation item's click and the keys that
// lead from there back to "Stage-Designer".
const ROUND_TRIPS = [
  ['library', ['Shift+Tab', 'Enter']],
  ['dashboard', ['Tab', 'Tab', 'Tab', 'Tab', 'Enter']],
];

test('back from other views the range and the elements are painted where they were, and a click places at the metre under the pointer', async () => {
  await zoomedStage();
  const before = await shown();
  assert.ok(before.zoom > 1.2 && before.pan.x !== 0, JSON.stringify(before.pan));
  const metre = await screenAt(page, 10, 20);

  for (const [view, keys] of ROUND_TRIPS) {
    await page.click(`.nav-item[data-view="${view}"]`);
    const wiped = await wipeCanvases();
    for (const key of keys) await page.keyboard.press(key);
    // The designer draws its canvas a moment after its panels.
    await page.waitForFunction((empty) => layer.getNativeCanvasElement().toDataURL() !== empty, wiped);
    assert.equal(await page.evaluate(() => state.view), 'designer');
    assert.deepEqual(await shown(), before, `back from ${view}`);
  }

  await page.click('#toolbox .tool[data-tool="IT"]');
  await page.mouse.click(...metre);
  assert.deepEqual(await page.evaluate(() => currentStage().targets.map((t) => [t.type, t.x, t.y])), [['NSP_RND', 14, 10], ['IT', 10, 20]]);
  assert.deepEqual(app.errors, []);
});

test('the page shown again paints the range and the elements again', async () => {
  await zoomedStage();
  const before = await shown();
  await wipeCanvases();
  // The page's visibility coming back, as the program's window restored gives it.
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  assert.deepEqual(await shown(), before, 'shown again');
  assert.deepEqual(app.errors, []);
});
