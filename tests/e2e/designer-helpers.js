// Shared steps of the designer's end-to-end tests.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ROOT } from './harness.js';

/** A stage with every kind of element (and a few damaged ones). */
export const EVERY_KIND_STAGE = JSON.parse(readFileSync(join(ROOT, 'tests/fixtures/designer/every-kind-stage.json'), 'utf8'));

/** A stage of activators, movers and pairs, with markup in its name and in a start position's label. */
export const LINK_STAGE = JSON.parse(readFileSync(join(ROOT, 'tests/fixtures/designer/link-stage.json'), 'utf8'));

// The designer's tests close the start wizard with the harness's own step.
export { closeStartWizard as closeWizard } from './harness.js';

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
    // What is drawn so far (all but the rotate handle, which stays), to know
    // when the designer's redraw replaced it.
    window.__drawnNodes = () => (window.layer ? layer.getChildren((n) => n !== transformer) : []);
    window.__oldNodes = window.__drawnNodes();
  }, { list: stages, phase });
  await page.click('.nav-item[data-view="designer"]');
  await page.waitForFunction(() => {
    const nodes = window.__drawnNodes();
    return nodes.length > 0 && !nodes.some((n) => window.__oldNodes.includes(n));
  });
  // The first showing draws once more when the page's fonts have loaded.
  await page.evaluate(() => document.fonts.ready.then(() => new Promise((resolve) => setTimeout(resolve, 0))));
}
