// The stage designer and the canvas library are a third script (designer.js,
// with designer.css) that the page reads when the designer is first shown: the
// start with a saved match does not read it, showing the designer reads it and
// draws the stage, and a designer opened right after the start works, also
// through the view's buttons before the script has arrived.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, closeStartWizard } from './harness.js';
import { SAVED_EVERY_KIND_STAGE, openDesigner } from './designer-helpers.js';

/** Whether the page has asked for designer.js and designer.css, and whether the designer's own names are globals. */
const designerState = (page) => page.evaluate(() => ({
  script: document.querySelector('script[src="designer.js"]') !== null,
  styleSheet: document.querySelector('link[href="designer.css"]') !== null,
  modules: typeof window.drawScene === 'function',
}));

/** Resolves once the canvas shows the element `id`. */
const drawn = (page, id) => page.waitForFunction((qvId) => window.layer?.findOne((n) => n.getAttr('qvId') === qvId), id);

/** A page restarted on a saved match of the every-kind stage, the dashboard shown. */
async function restartedOnSavedMatch() {
  const app = await openApp();
  await closeStartWizard(app.page);
  await app.page.evaluate(async (stage) => {
    const match = newMatch({ name: 'Designer' });
    match.stages = [stage];
    match.activeStageId = stage.id;
    state.match = match;
    await persistMatch();
  }, SAVED_EVERY_KIND_STAGE);
  return app.reopen();
}

test('the start leaves designer.js unread; showing the designer reads it and draws the stage', async () => {
  const app = await restartedOnSavedMatch();
  try {
    const { page } = app;
    assert.equal(await page.evaluate(() => state.match.name), 'Designer');
    assert.deepEqual(await designerState(page), { script: false, styleSheet: false, modules: false });

    await openDesigner(page);
    assert.deepEqual(await designerState(page), { script: true, styleSheet: true, modules: true });
    await drawn(page, 't-it');
    assert.equal(await page.locator('#stage-tabs .stage-tab').count(), 1);
    // The designer's style sheet lays out its panels beside the canvas.
    const panels = await page.evaluate(() => ['toolbox', 'canvas-area', 'inspector']
      .map((id) => document.getElementById(id).getBoundingClientRect())
      .map((r) => [Math.round(r.left), Math.round(r.width) > 0]));
    assert.ok(panels[0][0] < panels[1][0] && panels[1][0] < panels[2][0], `panels side by side: ${JSON.stringify(panels)}`);
    assert.ok(panels.every(([, wide]) => wide));

    // Another view and back draws again from the script already read.
    await page.click('.nav-item[data-view="dashboard"]');
    await openDesigner(page);
    await drawn(page, 't-it');
    assert.equal(await page.locator('script[src="designer.js"]').count(), 1);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('a designer opened right after the start works, also by a button clicked before its script arrived', async () => {
  const app = await restartedOnSavedMatch();
  try {
    const { page } = app;
    // The view's own "+ Stage" button, before the designer's script is there.
    await page.click('.nav-item[data-view="designer"]');
    await page.click('#view-designer button:text("+ Stage")');
    await page.waitForFunction(() => state.match.stages.length === 2);
    await page.evaluate(async () => {
      await loadDesigner();
    });
    await page.locator('#stage-tabs .stage-tab').nth(1).waitFor();
    assert.equal(await page.locator('#stage-tabs .stage-tab').count(), 2);

    // The first stage is drawn again when chosen,; a change on it takes.
    await page.locator('#stage-tabs .stage-tab').first().click();
    await drawn(page, 't-it');
    await page.evaluate(() => deleteNode('t-it', 'target'));
    await page.waitForFunction(() => !window.layer.findOne((n) => n.getAttr('qvId') === 't-it'));
    assert.equal(await page.evaluate(() => currentStage().targets.some((t) => t.id === 't-it')), false);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
