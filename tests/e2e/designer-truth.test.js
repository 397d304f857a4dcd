// What the designer shows and keeps after a user's mouse and keyboard, at a
// zoom and a pan: every change is one undo step and only Ctrl+Z undoes; the
// panels show the stored values at once; a badge is part of its element; a
// waiting trolley or an unfinished line stays in its stage and match; Ctrl+D
// puts the copy beside its original; a pair linked to a popper is a mover;
// Escape and Delete leave no selection behind; the list-limit message speaks
// the user's language.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { messageAfter } from './harness.js';
import { LINK_STAGE, openDesignerPage, openDesigner, editStages, showStages, zoomAndPan, screenAt, activeStageNowAndSaved } from './designer-helpers.js';
import {
  clickAt, dragMetres, dragScreen, chooseTool, inspectorControl, typeInto, chooseByKeys, pressOutsideFields, badgePoint, nextFrames,
} from './designer-steps.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const linked = (type, activatorTargetId) => ({ type, visibleAtRest: true, activatorTargetId });
const near = (a, b) => Math.abs(a - b) < 1e-9;

/** LINK_STAGE with `more` over it, and other stages after it, shown in `phase` at a zoom and a pan with an empty history. */
async function freshStages(phase = 2, more = {}, others = 0) {
  const first = { ...structuredClone(LINK_STAGE), ...structuredClone(more) };
  const rest = await page.evaluate((n) => Array.from({ length: n }, (_, i) => newStage(i + 2, 'handgun')), others);
  await editStages(page, [first, ...rest], phase);
  // Each case starts on the properties, whichever tab the one before left open.
  await page.evaluate(() => setInspectorTab('props'));
  return [first, ...rest];
}

const message = () => page.evaluate(() => {
  const el = document.getElementById('toast');
  return { text: el.textContent, error: el.classList.contains('error') };
});
const clearMessage = () => page.evaluate(() => {
  const el = document.getElementById('toast');
  el.textContent = '';
  el.className = 'toast';
});
const selection = () => page.evaluate(() => ({ single: state.selectedNodeId ?? null, multi: state.selectedNodeIds }));
const element = (id) => page.evaluate((i) => {
  const s = currentStage();
  return [...s.targets, ...s.carriers, ...s.props, ...s.startPositions].find((e) => e.id === i) ?? null;
}, id);
const at = async (id) => {
  const e = await element(id);
  return e && [e.x, e.y];
};
// Every stage of the match as stored content, without the time of the last change.
const stagesNow = () => page.evaluate(() => state.match.stages.map(({ updatedAt, ...rest }) => JSON.parse(JSON.stringify(rest))));
// Panels are read once the page has drawn, as the user sees them.
const moverRows = async () => (await nextFrames(page), page.$$eval('#toolbox .mover-row', (rows) => rows.map((r) => r.textContent.trim())));
const toolboxText = async () => (await nextFrames(page), page.$eval('#toolbox', (el) => el.innerText.replace(/\s+/g, ' ').trim()));
const fieldValue = async (label) => (await nextFrames(page), inspectorControl(page, label).inputValue());
const statusLine = async () => (await nextFrames(page), page.textContent('#canvas-status'));
const undoKey = () => pressOutsideFields(page, 'Control+z');

const UNDONE = { text: 'Rückgängig', error: false };
const NOTHING_LEFT = { text: 'Nichts rückgängig zu machen', error: true };

// [what the user does, phase, changes to LINK_STAGE, further empty stages, the action]
const ONE_STEP_ACTIONS = [
  ['a placement', 2, {}, 0, async () => {
    await chooseTool(page, 'IT');
    await clickAt(page, 10, 12);
  }],
  ['a drag', 2, {}, 0, () => dragMetres(page, [12, 8], [13, 10])],
  ['a group drag after a window selection', 2, {}, 0, async () => {
    await dragMetres(page, [3, 6.5], [9, 9.5], 4);
    assert.deepEqual((await selection()).multi, ['pop', 'plate']);
    await dragMetres(page, [4, 8], [5, 9]);
  }],
  ['an inspector field', 2, {}, 0, async () => {
    await clickAt(page, 12, 8);
    await typeInto(page, inspectorControl(page, 'Position X (m)'), '7');
  }],
  ['a link', 4, {}, 0, async () => {
    await clickAt(page, 4, 8);
    await clickAt(page, 16, 8);
  }],
  ['an unlink', 4, { targets: LINK_STAGE.targets.map((t) => (t.id === 'sw' ? { ...t, motion: linked('swinger', 'pop') } : t)) }, 0,
    () => page.click('#toolbox .mover-row button[title="Verknüpfung lösen"]')],
  ['a delete', 2, {}, 0, async () => {
    await clickAt(page, 20, 24);
    await page.keyboard.press('Delete');
  }],
  ['a stage deletion', 2, {}, 1, async () => {
    page.once('dialog', (dialog) => dialog.accept());
    const second = page.locator('.stage-tab').nth(1);
    await second.hover();
    await second.locator('button[title="Löschen"]').click();
  }],
];

for (const [name, phase, more, others, act] of ONE_STEP_ACTIONS) {
  test(`undo: ${name} is one step, and Ctrl+Z takes it back whole`, async () => {
    await freshStages(phase, more, others);
    const before = await stagesNow();
    await act();
    assert.notDeepEqual(await stagesNow(), before, 'the action changed the match');
    await clearMessage();
    await undoKey();
    assert.deepEqual(await message(), UNDONE);
    assert.deepEqual(await stagesNow(), before, 'back as it was before the action');
    const { now, saved } = await activeStageNowAndSaved(page);
    assert.deepEqual(saved, now, 'and saved so');
    await undoKey();
    assert.deepEqual(await message(), NOTHING_LEFT, 'the action took exactly one step');
  });
}

test('undo after "place a barrel, edit two of its fields, drag three targets as a group" takes back the drag only, then one field at a time', async () => {
  await freshStages(3);
  await chooseTool(page, 'P:BARREL');
  await clickAt(page, 6, 12);
  await page.click('#toolbox .tool[data-tool="P:BARREL"]');
  assert.equal(await page.evaluate(() => state.activeTool ?? null), null, 'no tool left');
  const barrelId = await page.evaluate(() => currentStage().props.at(-1).id);
  await clickAt(page, 6, 12);
  assert.equal((await selection()).single, barrelId);
  await typeInto(page, inspectorControl(page, 'Position X (m)'), '7');
  await typeInto(page, inspectorControl(page, 'Position Y (m)'), '13');
  await dragMetres(page, [3, 6.5], [13, 9.5], 4);
  assert.deepEqual((await selection()).multi, ['pop', 'plate', 'it']);
  await dragMetres(page, [4, 8], [5, 9]);
  const targets = async () => Promise.all(['pop', 'plate', 'it'].map(at));
  assert.deepEqual(await targets(), [[5, 9], [9, 9], [13, 9]], 'the group moved');

  const steps = [
    ['the drag', [[4, 8], [8, 8], [12, 8]], [7, 13]],
    ['the Y field', [[4, 8], [8, 8], [12, 8]], [7, 12]],
    ['the X field', [[4, 8], [8, 8], [12, 8]], [6, 12]],
    ['the placement', [[4, 8], [8, 8], [12, 8]], null],
  ];
  for (const [undone, expectedTargets, expectedBarrel] of steps) {
    await undoKey();
    assert.deepEqual(await targets(), expectedTargets, `after undoing ${undone}: the targets`);
    assert.deepEqual(await at(barrelId), expectedBarrel, `after undoing ${undone}: the barrel`);
  }
  await clearMessage();
  await undoKey();
  assert.deepEqual(await message(), NOTHING_LEFT);
});

test('Ctrl+Shift+Z and Ctrl+Y are no undo: they change nothing and say nothing', async () => {
  await freshStages();
  await chooseTool(page, 'IT');
  await clickAt(page, 10, 12);
  const placed = await stagesNow();
  for (const key of ['Control+Shift+Z', 'Control+Shift+z', 'Control+y', 'Control+Y']) {
    await clearMessage();
    await pressOutsideFields(page, key);
    assert.deepEqual(await stagesNow(), placed, key);
    assert.deepEqual(await message(), { text: '', error: false }, `${key}: no message`);
  }
  await undoKey();
  assert.deepEqual(await message(), UNDONE, 'the placement is still in the history');
  assert.equal(await page.evaluate(() => currentStage().targets.length), LINK_STAGE.targets.length);
});

test('the history holds 30 steps across stages: the 31st change pushes out the first', async () => {
  const [first, second] = await freshStages(2, { targets: [], carriers: [] }, 1);
  await chooseTool(page, 'PL_RND_L');
  // 16 plates on the first stage, 15 on the second.
  for (let i = 0; i < 16; i++) await clickAt(page, 1 + (i % 8) * 3, 5 + Math.floor(i / 8) * 3);
  await page.click(`.stage-tab[data-stage-id="${second.id}"] .tab-name`);
  await chooseTool(page, 'PL_RND_L');
  for (let i = 0; i < 15; i++) await clickAt(page, 1 + (i % 8) * 3, 5 + Math.floor(i / 8) * 3);
  const counts = () => page.evaluate(([a, b]) => [a, b].map((id) => state.match.stages.find((s) => s.id === id).targets.length), [first.id, second.id]);
  assert.deepEqual(await counts(), [16, 15]);
  for (let i = 0; i < 30; i++) {
    await clearMessage();
    await undoKey();
    assert.deepEqual(await message(), UNDONE, `undo ${i + 1}`);
  }
  assert.deepEqual(await counts(), [1, 0], 'back to the state after the first change');
  await undoKey();
  assert.deepEqual(await message(), NOTHING_LEFT);
});

// Panels that must show what is stored right after the change that altered it.
const PANELS = [
  ['the inspector\'s X after a 3 m drag', 2, 0, async () => {
    await clickAt(page, 12, 8);
    assert.equal(await inspectorControl(page, 'Position X (m)').inputValue(), '12.0');
    await dragMetres(page, [12, 8], [15, 8]);
    assert.deepEqual(await at('it'), [15, 8]);
    assert.equal(await fieldValue('Position X (m)'), '15.0');
    assert.equal(await fieldValue('Position Y (m)'), '8.0');
  }],
  ['phase 1\'s range and size after a range is chosen in the inspector', 1, 0, async () => {
    await page.evaluate(async () => {
      await dbPut('ranges', { id: 'r-a', locationId: null, name: 'Bahn A', wide: 40, long: 22.5, createdAt: '' });
      await reloadRangeCache();
      renderInspector();
    });
    await chooseByKeys(page, inspectorControl(page, 'Range (aus Library)'), 'r-a');
    assert.equal(await page.evaluate(() => currentStage().rangeId), 'r-a');
    const text = await toolboxText();
    assert.match(text, /Range: Bahn A Maße: 40m × 22\.5m /);
  }],
  ['phase 4\'s movers after a motion type is chosen', 2, 0, async () => {
    await clickAt(page, 12, 8);
    await page.click('.phase-step[data-phase="4"]');
    const rows = await moverRows();
    await chooseByKeys(page, inspectorControl(page, 'Motion-Typ'), 'swinger');
    assert.equal((await element('it')).motion.type, 'swinger');
    // The new mover comes first: it lies before the other moving target.
    assert.deepEqual(await moverRows(), ['IT ? offen', ...rows]);
    assert.match(await toolboxText(), new RegExp(`Mover \\(${rows.length + 1}\\)`, 'i'));
  }],
  ['phase 5\'s counts, the validation badge and list after a target is dragged off the range', 5, 0, async () => {
    const check = async () => (await nextFrames(page), page.evaluate(() => {
      const findings = validateStage(currentStage());
      const count = (severity) => findings.filter((f) => f.severity === severity).length;
      const rows = [...document.querySelectorAll('#toolbox .tool-info')].map((r) => r.textContent.trim());
      return {
        expected: { errors: `${count('error')} Errors`, warnings: `${count('warning')} Warnings`,
          badge: String(count('error') + count('warning')), list: findings.map((f) => f.message).sort() },
        shown: { errors: rows[0], warnings: rows[1],
          badge: document.querySelector('#inspector .badge-count')?.textContent ?? '0',
          list: [...document.querySelectorAll('#inspector .vlist .vitem .vtext > div:first-child')].map((m) => m.textContent).sort() },
        errors: count('error'),
      };
    }));
    await page.click('#inspector .insp-tab:text-is("Validation")');
    const start = await check();
    assert.ok(start.expected.list.length > 0);
    assert.deepEqual(start.shown, start.expected, 'as drawn');
    await dragMetres(page, [4, 8], [-2, 8]);
    assert.deepEqual(await at('pop'), [-2, 8]);
    const moved = await check();
    assert.equal(moved.errors, start.errors + 1, 'the rule check now finds the target off the range');
    assert.deepEqual(moved.shown, moved.expected);
  }],
  ['the validation badge after an inspector edit puts a target off the range', 2, 0, async () => {
    const badge = async () => (await nextFrames(page), page.evaluate(() => {
      const findings = validateStage(currentStage()).filter((f) => f.severity === 'error' || f.severity === 'warning');
      return { expected: String(findings.length), shown: document.querySelector('#inspector .badge-count')?.textContent ?? '0' };
    }));
    const start = await badge();
    assert.equal(start.shown, start.expected, 'as drawn');
    await clickAt(page, 12, 8);
    await typeInto(page, inspectorControl(page, 'Position X (m)'), '-3');
    assert.deepEqual(await at('it'), [-3, 8]);
    const moved = await badge();
    assert.equal(Number(moved.expected), Number(start.expected) + 1, 'the rule check now finds the target off the range');
    assert.equal(moved.shown, moved.expected);
  }],
  ['the status line\'s stage number after the active stage\'s tab is moved', 2, 1, async () => {
    assert.match(await page.textContent('#canvas-status'), /^Phase 2 · Stage 1 · /);
    await page.hover('.stage-tab.active');
    await page.click('.stage-tab.active button[title="Nach rechts"]');
    assert.equal(await page.evaluate(() => currentStage().number), 2);
    assert.match(await statusLine(), /^Phase 2 · Stage 2 · /);
  }],
];

for (const [name, phase, others, run] of PANELS) {
  test(`never stale: ${name}`, async () => {
    await freshStages(phase, {}, others);
    await run();
  });
}

// [badge, element id, which badge, a 2 m move by the badge, the element's place after it]
const BADGES = [
  ['a target\'s number badge', 'pop', 'badge', [2, 0], [6, 8]],
  ['a carrier\'s kind badge', 'paper', 'badge', [0, 2], [5, 18]],
  ['a carrier\'s slot row', 'paper', 'slots', [2, 0], [7, 16]],
];

for (const [name, id, which, by, movedTo] of BADGES) {
  test(`a badge is part of its element: ${name} selects it, drags it, and takes no placement`, async () => {
    await freshStages();
    const start = await at(id);
    let spot = await badgePoint(page, id, which);
    assert.equal(spot.onShape, false, 'the point lies on the badge, off the symbol');
    await page.mouse.click(...spot.point);
    assert.deepEqual(await selection(), { single: id, multi: [] }, 'a click selects');

    const before = await stagesNow();
    await chooseTool(page, 'IT');
    await page.mouse.click(...spot.point);
    assert.deepEqual(await stagesNow(), before, 'with a tool active, a click on the badge places nothing');
    await page.click('#toolbox .tool[data-tool="IT"]');

    const from = await screenAt(page, ...start);
    const to = await screenAt(page, start[0] + by[0], start[1] + by[1]);
    spot = await badgePoint(page, id, which);
    await dragScreen(page, spot.point, [spot.point[0] + to[0] - from[0], spot.point[1] + to[1] - from[1]]);
    assert.deepEqual(await at(id), movedTo, 'a drag from the badge moves the element');
  });
}

test('at the default fit a plate is a few pixels wide and its badge 36 × 14 pixels', async () => {
  await showStages(page, [LINK_STAGE]);
  const { badge, ownWidth } = await badgePoint(page, 'plate');
  assert.deepEqual(badge.map(Math.round), [36, 14]);
  assert.ok(ownWidth < 8, `the plate is ${ownWidth} px wide`);
});

const pendingThings = () => page.evaluate(() => ({
  trolley: state.trolleyPlacement ?? null, line: polyline?.points.length ?? null,
  banner: getComputedStyle(document.getElementById('poly-overlay')).display !== 'none',
}));
const NOTHING_PENDING = { trolley: null, line: null, banner: false };

/** Loads `match` from a file through the page's "JSON laden", as a user does (replacing the open match without writing it first), and goes back to the designer. */
async function loadMatchFile(match) {
  const dir = mkdtempSync(join(tmpdir(), 'parcora-truth-'));
  try {
    const file = join(dir, 'match.parcora.json');
    writeFileSync(file, JSON.stringify(match));
    await page.click('.nav-item[data-view="export"]');
    // The message of an earlier load may still stand: it is cleared first, so
    // the one waited for is this load's.
    const chooser = page.waitForEvent('filechooser');
    // Replacing the open match is agreed to; the offer to write it first is left unanswered, which dismisses it.
    page.once('dialog', (dialog) => dialog.accept());
    const message = messageAfter(page, '#view-export button:text("JSON laden")');
    await (await chooser).setFiles(file);
    assert.equal((await message).text, 'Match geladen ✓');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  await openDesigner(page);
  await zoomAndPan(page);
}

// [what is left waiting, phase, how it is begun]
const WAITING = [
  ['a trolley after its first click', 2, async () => {
    await chooseTool(page, 'T:TROLLEY_PAPER');
    await clickAt(page, 4, 4);
    assert.deepEqual((await pendingThings()).trolley?.startPoint, { x: 4, y: 4 });
  }],
  ['an unfinished wall', 3, async () => {
    await chooseTool(page, 'WALL');
    await clickAt(page, 2, 12);
    await clickAt(page, 6, 12);
    assert.equal((await pendingThings()).line, 2);
  }],
];

for (const [name, phase, begin] of WAITING) {
  test(`nothing crosses stages: ${name} is dropped on a stage switch and when the match is replaced`, async () => {
    const [first, second] = await freshStages(phase, {}, 1);
    await begin();
    await page.click(`.stage-tab[data-stage-id="${second.id}"] .tab-name`);
    assert.deepEqual(await pendingThings(), NOTHING_PENDING, 'after the stage switch');
    // A click on the new stage begins anew: nothing of the first stage is finished here.
    await clickAt(page, 10, 10);
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => [currentStage().carriers.length, currentStage().walls.length]), [0, 0]);

    await page.click(`.stage-tab[data-stage-id="${first.id}"] .tab-name`);
    await page.keyboard.press('Escape');
    await begin();
    const match = await page.evaluate(() => JSON.parse(JSON.stringify(state.match)));
    await loadMatchFile(match);
    assert.deepEqual(await pendingThings(), NOTHING_PENDING, 'after the match was replaced');
  });
}

test('a trolley whose midpoint would lie off the range is refused with a message', async () => {
  await freshStages();
  const before = await stagesNow();
  await chooseTool(page, 'T:TROLLEY_PAPER');
  await clickAt(page, 1, 5);
  await clearMessage();
  await clickAt(page, -4, 5);
  assert.deepEqual(await stagesNow(), before, 'nothing stored');
  const shown = await message();
  assert.ok(shown.error && shown.text !== '', `an error message: ${JSON.stringify(shown)}`);
});

test('Ctrl+D puts the copy beside the original, never on it, and says where', async () => {
  await freshStages();
  await clickAt(page, 20, 24);
  assert.deepEqual(await selection(), { single: 'barrel', multi: [] });
  await clearMessage();
  await page.keyboard.press('Control+d');
  const props = await page.evaluate(() => currentStage().props.map((p) => [p.x, p.y]));
  assert.equal(props.length, 2);
  const [dx, dy] = [props[1][0] - 20, props[1][1] - 24];
  const step = (d) => [0, 1 / 3, 3].some((g) => near(Math.abs(d), g));
  assert.ok(step(dx) && step(dy) && !(near(dx, 0) && near(dy, 0)), `the copy lies one grid step or the paste offset away: (${dx}, ${dy})`);
  const shown = await message();
  assert.equal(shown.error, false);
  assert.match(shown.text, /(\d|⅓)\s?m\b/, `the message says where: "${shown.text}"`);
});

// [mover, what else changes in LINK_STAGE, how it gets its link, the mover's row, a sentence of the procedure text (or none)]
const PAIRS = [
  ['a swinger pair', {}, async () => {
    await clickAt(page, 4, 8);
    await clickAt(page, 19, 16);
  }, 'SWG ← IP1✕', 'IP1 activates SP (swinger)'],
  ['a reveal pair', { carriers: LINK_STAGE.carriers.map((c) => (c.id === 'rp' ? { ...c, motion: linked('reveal', 'pop') } : c)) },
    async () => {}, 'RP ← IP1✕', null],
];

for (const [name, more, link, row, sentence] of PAIRS) {
  test(`${name} linked to a popper is a mover: phase 4 lists it, the procedure text names its activator`, async () => {
    await freshStages(4, more);
    await link();
    assert.ok((await moverRows()).includes(row), `${JSON.stringify(await moverRows())} holds "${row}"`);
    if (sentence) {
      const extras = await page.evaluate(() => currentStage().briefing.procedureExtras);
      assert.ok(extras.includes(sentence), `"${extras}" says "${sentence}"`);
    }
  });
}

test('Escape clears a window selection too', async () => {
  await freshStages();
  await dragMetres(page, [3, 6.5], [9, 9.5], 4);
  assert.deepEqual(await selection(), { single: null, multi: ['pop', 'plate'] });
  await page.keyboard.press('Escape');
  assert.deepEqual(await selection(), { single: null, multi: [] });
  const rings = await page.evaluate(() => layer.find('Circle').filter((c) => c.stroke() === '#4ec5e9').length);
  assert.equal(rings, 0, 'no element is ringed');
});

test('Delete with a selection whose elements are gone clears the selection and changes nothing', async () => {
  await freshStages();
  await chooseTool(page, 'IT');
  await clickAt(page, 10, 12);
  await page.click('#toolbox .tool[data-tool="IT"]');
  await dragMetres(page, [9, 11], [11, 13], 4);
  const placed = (await selection()).multi;
  assert.equal(placed.length, 1);
  // Undo takes the placed target away; the window selection still names it.
  await undoKey();
  const before = await stagesNow();
  const left = await selection();
  await page.keyboard.press('Delete');
  assert.deepEqual(await selection(), { single: null, multi: [] }, `after Delete (was ${JSON.stringify(left)})`);
  assert.deepEqual(await stagesNow(), before);
  await clearMessage();
  await undoKey();
  assert.deepEqual(await message(), NOTHING_LEFT, 'the Delete took no step');
});

// [list, phase, tool that would add to it]
const FULL_LISTS = [
  ['targets', 2, 'IT'],
  ['carriers', 2, 'C:PAPER_CARRIER'],
  ['startPositions', 3, 'START'],
  ['walls', 3, 'WALL'],
  ['faultLines', 3, 'FAULT'],
  ['props', 3, 'P:BARREL'],
];
const LIST_KEYS = /targets|carriers|startPositions|walls|faultLines|props/;

test('the list-limit message names the full list in German, not by its English key', async () => {
  const names = new Set();
  for (const [list, phase, tool] of FULL_LISTS) {
    const sample = list === 'walls' || list === 'faultLines'
      ? (i) => ({ id: `e${i}`, points: [{ x: 1, y: 1 }, { x: 2, y: 1 }] })
      : (i) => ({ ...LINK_STAGE[list][0], id: `e${i}` });
    await freshStages(phase, { [list]: Array.from({ length: 500 }, (_, i) => sample(i)) });
    await chooseTool(page, tool);
    await clearMessage();
    await clickAt(page, 10, 12);
    const shown = await message();
    const match = /^Stage 1, (.+): höchstens 500 Einträge$/.exec(shown.text);
    assert.ok(shown.error && match, `${list}: "${shown.text}"`);
    assert.doesNotMatch(match[1], LIST_KEYS, `${list}: the list is named in German`);
    names.add(match[1]);
  }
  assert.equal(names.size, FULL_LISTS.length, `each list by its own name: ${[...names]}`);
});
