// A match file whose stages have ranges far too small for any stage (1e-300 m
// and 5e-324 m, as a hand-made file may hold them) is read like any other. The
// stage sheet and the booklet are written and announced, and poppler reads and
// draws them without a fault, legends and all; the designer draws such a stage,
// and a click beside its range places on it.
import test from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, messageAfter, shownMessage } from './harness.js';
import { openDesigner, screenAt } from './designer-helpers.js';
import { chooseTool, nextFrames } from './designer-steps.js';
import { pdfReading, drawingComplaints } from '../page/pdf/poppler.js';

const FILE = join(ROOT, 'tests/fixtures/match-files/small-ranges.parcora.json');
const SINGLE = '.export-card:has(h3:text-is("Stage-Plan (1)")) button';
const BOOKLET = '.export-card:has(h3:text-is("Alle Stages")) button';

// Per page: the stage's name, and whether both legends are there with their totals.
const pages = (text) => text.split('\f').slice(0, -1).map((page) => [
  /Haarbreit|Nadelspitze/.exec(page)?.[0],
  /TOTAL TARGETS: 2/.test(page) && /TOTAL PROPS: 1/.test(page),
]);

test('browser mode: ranges of 1e-300 and 5e-324 m: the sheet and the booklet read and draw, and the designer places on the range', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    await page.click('.nav-item[data-view="export"]');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#view-export button:text("JSON laden")')]);
    await chooser.setFiles(FILE);
    await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
    assert.deepEqual(await shownMessage(page), { text: 'Match geladen ✓', button: null, error: false });
    assert.equal(await page.textContent('#match-name'), 'Winzige Ranges');

    await page.click('.nav-item[data-view="export"]');
    for (const [button, name, names, message] of [
      [SINGLE, 'Stage_2_nadelspitze.pdf', ['Nadelspitze'], 'PDF erzeugt ✓'],
      [BOOKLET, 'winzige_ranges_AllStages.pdf', ['Haarbreit', 'Nadelspitze'], 'Stage-Booklet erzeugt ✓'],
    ]) {
      const [download, shown] = await Promise.all([page.waitForEvent('download'), messageAfter(page, button)]);
      assert.deepEqual([download.suggestedFilename(), shown], [name, { text: message, button: null, error: false }]);
      const path = await download.path();
      const { text, complaints } = pdfReading(path);
      assert.deepEqual(pages(text), names.map((stage) => [stage, true]), name);
      assert.deepEqual([complaints, drawingComplaints(path)], ['', ''], name);
    }

    // The active stage is the one of 5e-324 m, its elements half a metre off:
    // a click a few pixels beside its range lands on it and places there.
    await openDesigner(page);
    await page.click('.phase-step[data-phase="2"]');
    await page.waitForFunction(() => /^Phase 2 · Stage 2 · 5e-324m × 5e-324m/.test(document.getElementById('canvas-status').textContent));
    await chooseTool(page, 'IT');
    const [x, y] = await screenAt(page, 0, 0);
    await page.mouse.click(x + 6, y + 6);
    await nextFrames(page);
    assert.deepEqual(await page.evaluate(() => currentStage().targets.map((t) => [t.type, t.x, t.y])), [['IT', 0.5, 0.3], ['IP', -0.5, 0.3], ['IT', 0, 0]]);
    assert.match(await page.textContent('#canvas-status'), /IT×2/);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});
