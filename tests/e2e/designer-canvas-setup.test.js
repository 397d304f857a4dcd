// Making the designer's canvas, once per page: waiting for its container to
// get a size, the fallback size, the notice when the page cannot draw, and
// fitting the canvas to a resized window. Each case needs a page of its own.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, pauseClock, waitForStart } from './harness.js';
import { EVERY_KIND_STAGE, closeWizard, openDesigner } from './designer-helpers.js';

let app;
before(async () => {
  app = await openApp({ viewport: { width: 1400, height: 900 } });
  await closeWizard(app.page);
  // Stored and opened again at every start, so without the lines of fewer
  // than two points, which the start refuses.
  await app.page.evaluate(async (stage) => {
    stage.walls = stage.walls.filter((w) => w.points.length >= 2);
    stage.faultLines = stage.faultLines.filter((f) => f.points.length >= 2);
    const match = newMatch({ name: 'Setup' });
    match.stages = [stage];
    match.activeStageId = stage.id;
    state.match = match;
    await persistMatch();
  }, EVERY_KIND_STAGE);
});
after(() => app?.close());

// The canvas is made once per page, so every case starts on a freshly loaded
// page, which opens the stored match again.
async function withDesignerPage(run) {
  await app.page.reload();
  await waitForStart(app.page);
  await run(app.page);
  assert.deepEqual(app.errors, []);
}

const canvasSize = (page) => page.evaluate(() => window.stage && [stage.width(), stage.height(), layer.getChildren().length > 5]);
const containerSize = (page) => page.$eval('#stage-canvas', (el) => [el.clientWidth, el.clientHeight]);

test('a container that gets its size late gets the canvas at that size, drawn at once', async () => {
  await withDesignerPage(async (page) => {
    // On the page's own clock, so that a slow machine cannot use up the
    // retries before the container is shown.
    await pauseClock(page);
    await page.$eval('#stage-canvas', (el) => { el.style.display = 'none'; });
    await openDesigner(page);
    // The first attempt after the view's 50 ms, then three of the ten retries 30 ms apart.
    await page.clock.runFor(50 + 3 * 30);
    assert.equal(await page.evaluate(() => window.stage), null, 'no canvas while the container has no size');
    await page.$eval('#stage-canvas', (el) => { el.style.display = ''; });
    await page.clock.runFor(30);
    assert.deepEqual(await canvasSize(page), [...(await containerSize(page)), true]);
    // The clock runs on for the cases after this one.
    await page.clock.resume();
  });
});

test('a container that never gets a size gets a canvas of 600 × 500 px after ten waits', async () => {
  await withDesignerPage(async (page) => {
    await page.$eval('#stage-canvas', (el) => { el.style.display = 'none'; });
    await openDesigner(page);
    await page.waitForFunction(() => window.stage);
    assert.deepEqual(await canvasSize(page), [600, 500, true]);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#stage-canvas canvas').length > 0), true);
  });
});

test('a resized window refits the canvas and centres the range again', async () => {
  await withDesignerPage(async (page) => {
    await openDesigner(page);
    await page.waitForFunction(() => window.stage && layer.getChildren().length > 5);
    const popperAt = () => page.evaluate(() => {
      const node = layer.findOne((n) => n.getAttr('qvId') === 't-ip');
      const cw = stage.width();
      const ch = stage.height();
      const s = Math.min((cw - 160) / 25, (ch - 160) / 30);
      return { size: [cw, ch], node: [node.x(), node.y()], expected: [(cw - 25 * s) / 2 + 2 * s, (ch - 30 * s) / 2 + 7 * s] };
    });
    const first = await popperAt();
    await page.setViewportSize({ width: 1150, height: 760 });
    await page.waitForFunction((w) => stage.width() !== w, first.size[0]);
    const second = await popperAt();
    assert.deepEqual(second.size, await containerSize(page));
    assert.notDeepEqual(second.size, first.size);
    assert.ok(second.node.every((v, i) => Math.abs(v - second.expected[i]) < 1e-9), JSON.stringify(second));
  });
});

// Last: the page stays unable to draw from here on.
test('a page that cannot draw on a canvas shows a notice in its place', async () => {
  await app.context.addInitScript(() => {
    HTMLCanvasElement.prototype.getContext = () => null;
  });
  await withDesignerPage(async (page) => {
    await openDesigner(page);
    await page.waitForSelector('#stage-canvas .canvas-notice');
    const notice = await page.$eval('#stage-canvas .canvas-notice', (el) => ({
      heading: el.querySelector('h3').textContent,
      colour: getComputedStyle(el.querySelector('h3')).color,
    }));
    assert.deepEqual(notice, { heading: 'Die Zeichenbibliothek konnte nicht geladen werden.', colour: 'rgb(225, 29, 72)' });
    assert.equal(await page.evaluate(() => window.stage), null);
    // Zoom, redraw and the status line keep quiet without a canvas.
    await page.click('#canvas-toolbar button[title="Vergrößern"]');
    await page.click('.phase-step[data-phase="3"]');
    assert.equal(await page.textContent('#canvas-status'), 'Range: —');
  });
});
