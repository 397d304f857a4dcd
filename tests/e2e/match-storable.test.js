// Nothing is stored that the next start could not read back: a match file
// with values the canvas cannot compute with is refused when it is read, and
// a change that would leave such a value is not saved, so the page opens with
// the match at the next start instead of empty.
import test from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { ROOT } from './harness.js';
import { openDesignerPage, editStages, screenAt } from './designer-helpers.js';

const FIXTURES = join(ROOT, 'tests', 'fixtures', 'match-files');

const motion = () => ({ type: 'stationary', visibleAtRest: true, activatorTargetId: null });
const target = (id, x, y) => ({ id, type: 'IT', x, y, rotation: 0, topHeightM: 1.4, motion: motion() });

const waitMessage = async (page) => {
  await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
  return page.evaluate(() => ({ text: document.getElementById('toast').textContent, error: document.getElementById('toast').classList.contains('error') }));
};
const clearMessage = (page) => page.evaluate(() => {
  document.getElementById('toast').className = 'toast';
});

/** Presses at metre `from`, moves in steps to metre `to` and releases there. */
async function drag(page, from, to) {
  await page.mouse.move(...(await screenAt(page, ...from)));
  await page.mouse.down();
  await page.mouse.move(...(await screenAt(page, ...to)), { steps: 8 });
  await page.mouse.up();
}

test('files with a rotation or a start label the canvas cannot use are refused; a group drag of a match holding one is not saved', async () => {
  const { app, page } = await openDesignerPage();
  try {
    const stage = await page.evaluate((targets) => ({ ...newStage(1, 'handgun'), targets }), [target('t1', 2, 5), target('t2', 5, 9)]);
    await editStages(page, [stage]);
    const before = await page.evaluate(() => JSON.stringify(state.match));

    // Reading: each damaged file is refused with its cause; the match stays.
    const files = [
      ['rotation-as-text.parcora.json', 'Fehler: Stage 1, targets 1: "rotation" muss eine Zahl sein'],
      ['rotation-object.parcora.json', 'Fehler: Stage 1, carriers 1: "rotation" muss eine Zahl sein'],
      ['start-label-object.parcora.json', 'Fehler: Stage 1, startPositions 1: "label" muss ein Text sein'],
    ];
    for (const [file, message] of files) {
      await clearMessage(page);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.evaluate(() => importMatchJSON())]);
      await chooser.setFiles(join(FIXTURES, file));
      assert.deepEqual(await waitMessage(page), { text: message, error: true }, file);
      assert.equal(await page.evaluate(() => JSON.stringify(state.match)), before, `${file}: the current match is unchanged`);
    }

    // A rotation that got into the match in memory, as the reader let it
    // through before: after a window selection and a group drag the save is
    // refused, naming the element, instead of storing a match that the next
    // start would refuse.
    await page.evaluate(() => {
      currentStage().targets[0].rotation = 'NaN';
      drawScene();
    });
    await drag(page, [0.5, 3], [7, 11]);
    assert.deepEqual(await page.evaluate(() => state.selectedNodeIds), ['t1', 't2']);
    await clearMessage(page);
    await drag(page, [5, 9], [6, 10]);
    const message = await waitMessage(page);
    assert.equal(message.error, true);
    assert.match(message.text, /^Nicht gespeichert: Stage 1, targets 1: /);

    // The next start opens the match as it was last stored.
    const again = await app.reopen();
    try {
      await again.page.waitForFunction(() => window.state?.match);
      const reopened = await again.page.evaluate(() => state.match.stages[0].targets.map((t) => [t.id, t.x, t.y, t.rotation]));
      assert.deepEqual(reopened, [['t1', 2, 5, 0], ['t2', 5, 9, 0]]);
      assert.equal(await again.page.$eval('#modal-new-match', (el) => el.classList.contains('open')), false);
      assert.deepEqual(again.errors, []);
    } finally {
      await again.page.close();
    }
  } finally {
    await app.close();
  }
});
