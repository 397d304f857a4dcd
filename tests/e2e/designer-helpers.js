// Shared steps of the designer's end-to-end tests.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ROOT, openApp, closeStartWizard } from './harness.js';

/** A stage with every kind of element (and a few damaged ones). */
export const EVERY_KIND_STAGE = JSON.parse(readFileSync(join(ROOT, 'tests/fixtures/designer/every-kind-stage.json'), 'utf8'));

// The same stage without its damaged lines, which the drawing survives but no
// save stores: for tests that read back what a change saved.
const sound = (lines) => lines.filter((line) => line.points.length >= 2);
export const SAVED_EVERY_KIND_STAGE = { ...EVERY_KIND_STAGE, walls: sound(EVERY_KIND_STAGE.walls), faultLines: sound(EVERY_KIND_STAGE.faultLines) };

/** A stage of activators, movers and pairs, with markup in its name and in a start position's label. */
export const LINK_STAGE = JSON.parse(readFileSync(join(ROOT, 'tests/fixtures/designer/link-stage.json'), 'utf8'));

// The designer's tests close the start wizard with the harness's own step.
export { closeStartWizard as closeWizard } from './harness.js';

/** Opens the page at 1400 × 900 pixels, as a designer file's tests share it, with the first start's wizard closed. */
export async function openDesignerPage() {
  const app = await openApp({ viewport: { width: 1400, height: 900 } });
  await closeStartWizard(app.page);
  return { app, page: app.page };
}

/**
 * Shows the designer through its navigation item; resolves once the designer's
 * script has been read (at its first showing) and the view drawn from it. The
 * canvas is set up after the view's own short delay.
 */
export async function openDesigner(page) {
  await page.click('.nav-item[data-view="designer"]');
  // The view draws as soon as the read is done, before any later waiter on it resumes.
  await page.evaluate(async () => {
    await loadDesigner();
  });
}

/**
 * Makes a saved match of `stages` (the first active) current, with zoom 1, no
 * pan and no selection, in `phase`, and shows the designer through its
 * navigation item; resolves once the designer has drawn it.
 */
export async function showStages(page, stages, phase = 2) {
  await page.evaluate(async ({ list, phase }) => {
    const match = newMatch({ name: 'Designer' });
    match.stages = structuredClone(list);
    match.activeStageId = list[0].id;
    state.match = match;
    state.selectedNodeId = null;
    state.selectedNodeIds = [];
    state.phase = phase;
    if (window.stage) zoomReset();
    await persistMatch();
    // The designer's redraw writes the status line: emptied here, it tells
    // when the canvas shows the new match (nodes are kept across redraws, so
    // new nodes would not tell it).
    document.getElementById('canvas-status').textContent = '';
  }, { list: stages, phase });
  await openDesigner(page);
  await page.waitForFunction(() => document.getElementById('canvas-status').textContent !== '' && layer.getChildren().length > 1);
  // The first showing draws once more when the page's fonts have loaded.
  await page.evaluate(() => canvasFontsDrawn());
}

/** The mouse position over metre (x, y) of the active stage's range, at the canvas's current zoom and pan. */
export function screenAt(page, x, y) {
  return page.evaluate(([mx, my]) => {
    const box = document.getElementById('stage-canvas').getBoundingClientRect();
    const m = stageMapping(currentStage());
    const p = layer.getAbsoluteTransform().point({ x: m.ox + mx * m.s, y: m.oy + my * m.s });
    return [box.x + p.x, box.y + p.y];
  }, [x, y]);
}

/**
 * Zooms in by three wheel steps over the canvas and pans by (40, −25) with the
 * right button, as a user does before working on a part of the range.
 */
export async function zoomAndPan(page) {
  const box = await page.locator('#stage-canvas').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  for (let i = 0; i < 3; i++) await page.mouse.wheel(0, -100);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(box.x + box.width / 2 + 40, box.y + box.height / 2 - 25, { steps: 4 });
  await page.mouse.up({ button: 'right' });
  await page.waitForFunction(() => stage.scaleX() > 1.2);
}

/**
 * Shows `stages` as `showStages` does, ready to be edited: no tool, no
 * waiting trolley, no line being drawn, an empty undo history, and the canvas
 * zoomed and panned.
 */
export async function editStages(page, stages, phase = 2) {
  await showStages(page, stages, phase);
  await page.evaluate(() => {
    state.activeTool = null;
    state.trolleyPlacement = null;
    cancelPolyline();
    undoStack.length = 0;
  });
  await zoomAndPan(page);
}

/** The active stage as the page holds it and as the object store has it saved, both as plain values. */
export function activeStageNowAndSaved(page) {
  return page.evaluate(async () => {
    const saved = await dbGet('matches', state.match.id);
    return { now: structuredClone(currentStage()), saved: saved.stages.find((s) => s.id === state.match.activeStageId) };
  });
}
