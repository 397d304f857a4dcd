// The designer's toolbox in Chromium, phase by phase: the stage's information,
// the tool groups chosen by the stage's own discipline, choosing and dropping
// tools, the trolley's slot count, the geometry and prop tools in both
// languages, the activators and movers of phase 4, and the status and exports
// of phase 5.
import test, { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDesignerPage, openDesigner, showStages } from './designer-helpers.js';

let app;
let page;
before(async () => {
  ({ app, page } = await openDesignerPage());
});
after(() => app?.close());

const stationary = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };
const moving = (type, activatorTargetId = null) => ({ ...stationary, type, activatorTargetId });
const target = (id, type, motion = stationary) => ({ id, type, x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion });

async function showStage(phase, more = {}, discipline = 'handgun') {
  const stage = await page.evaluate(([d, m]) => ({ ...newStage(1, d), ...m }), [discipline, more]);
  await showStages(page, [stage], phase);
  await page.evaluate(() => {
    state.activeTool = null;
    renderToolbox();
  });
  return stage;
}

// The panel's texts as written (not as styled), each text node once, joined by spaces.
const toolbox = () => page.evaluate(() => {
  const textOf = (root) => {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const parts = [];
    while (walker.nextNode()) parts.push(walker.currentNode.textContent.trim());
    return parts.filter(Boolean).join(' ');
  };
  const box = document.getElementById('toolbox');
  return {
    headings: [...box.querySelectorAll('.tool-section-title')].map((h) => h.textContent),
    groups: [...box.querySelectorAll('.tool-grid')].map((g) => [...g.querySelectorAll('.tool')].map((b) => b.dataset.tool)),
    text: textOf(box),
  };
});

test('phase 2 offers the plates of the stage\'s own discipline, every tool allowed, each with its kind\'s name and icon', async () => {
  const head = ['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'NS'];
  const cases = [
    ['handgun', 'Plates (Handgun)', ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S', 'NSP_RND', 'NSP_SQ']],
    ['handgun_kk', 'Plates (Handgun)', ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S', 'NSP_RND', 'NSP_SQ']],
    ['pcc', 'Plates (Rifle / PCC)', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'NSP_RND', 'NSP_SQ']],
    ['mini_rifle', 'Plates (Rifle / PCC)', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'NSP_RND', 'NSP_SQ']],
    ['shotgun', 'Plates / Clays (Shotgun)', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'CLAY', 'NSP_RND', 'NSP_SQ']],
  ];
  for (const [discipline, plates, keys] of cases) {
    // The match's discipline differs: the stage's own counts.
    await showStage(2, {}, discipline);
    const box = await toolbox();
    assert.deepEqual(box.headings, ['Paper Targets', 'Steel / Popper', plates, 'Carriers', 'Special Movers', 'Trolley', 'Sonderauslöser'], discipline);
    assert.deepEqual(box.groups, [
      head, ['IP', 'IMP'], keys, ['C:PLATE_CARRIER', 'C:PAPER_CARRIER'], ['C:REVEAL_PAIR', 'C:SWINGER_PAIR'],
      ['T:TROLLEY_PAPER', 'T:TROLLEY_PLATE'], ['TRITTPLATTE', 'SEILZUG', 'ROLLENDE_KUGEL', 'TUERE'],
    ], discipline);
    assert.equal(await page.locator('#toolbox .tool.disabled').count(), 0, `${discipline}: nothing disabled`);
  }
  const buttons = await page.evaluate(() => [...document.querySelectorAll('#toolbox .tool[data-tool]')].slice(0, 1).concat(
    document.querySelector('#toolbox .tool[data-tool="C:SWINGER_PAIR"]'),
  ).map((b) => ({ title: b.title, text: b.innerText.replace(/\s+/g, ' ').trim(), icon: b.querySelector('svg') ? 'svg' : b.querySelector('.tool-icon').textContent })));
  assert.deepEqual(buttons, [
    { title: 'IPSC Target', text: 'IT', icon: 'svg' },
    { title: 'Swinger-Pair (NS vor IT)', text: '▮▭ SWG', icon: '▮▭' },
  ]);
});

test('a tool is chosen and dropped by its button, "Werkzeug abwählen" drops any, and the slot count stays within 1 to 6', async () => {
  await showStage(2);
  const active = () => page.evaluate(() => [state.activeTool, [...document.querySelectorAll('#toolbox .tool.active')].map((b) => b.dataset.tool)]);
  await page.click('#toolbox .tool[data-tool="IMP"]');
  assert.deepEqual(await active(), ['IMP', ['IMP']]);
  await page.click('#toolbox .tool[data-tool="C:REVEAL_PAIR"]');
  assert.deepEqual(await active(), ['C:REVEAL_PAIR', ['C:REVEAL_PAIR']]);
  await page.click('#toolbox .tool[data-tool="C:REVEAL_PAIR"]');
  assert.deepEqual(await active(), [null, []], 'the active tool\'s button again: no tool');
  await page.click('#toolbox .tool[data-tool="T:TROLLEY_PLATE"]');
  await page.click('#toolbox .tool.deselect');
  assert.deepEqual(await active(), [null, []]);

  const count = () => page.textContent('.slot-count-selector .count');
  const steps = [['−', 2], ['−', 1], ['−', 1], ['+', 2], ['+', 3], ['+', 4], ['+', 5], ['+', 6], ['+', 6]];
  for (const [button, expected] of steps) {
    await page.click(`.slot-count-selector button:${button === '+' ? 'last' : 'first'}-of-type`);
    assert.equal(await count(), String(expected));
    assert.equal(await page.evaluate(() => state.trolleySlotCount), expected);
  }
  // The count survives a phase switch.
  await page.click('.phase-step[data-phase="3"]');
  await page.click('.phase-step[data-phase="2"]');
  assert.equal(await count(), '6');
  await page.evaluate(() => setTrolleySlots(3));
});

test('phase 1 shows the stage\'s information and leads on to phase 2', async () => {
  await showStage(1, {
    targets: [target('a', 'IT'), target('b', 'IP')],
    carriers: [{ id: 'c', kind: 'PAPER_CARRIER', x: 5, y: 5, rotation: 0, motion: stationary, slots: [{ id: 's', type: 'IT', role: 'slot' }] }],
  }, 'pcc');
  const box = await toolbox();
  assert.equal(box.text, 'Phase 1 · Setup Range zuordnen und Stage-Briefing einstellen. Im Inspector (rechts) tab "Briefing". Stage-Info '
    + 'Disziplin: PCC Range: (keine Range zugewiesen) Maße: 25m × 30m Targets: 2 Carriers: 1 Schusszahl: 5 Weiter → Phase 2');
  await page.click('#toolbox .tool-next');
  assert.equal(await page.evaluate(() => state.phase), 2);
});

test('phase 3 offers the geometry and prop tools in the interface\'s language', async () => {
  await showStage(3);
  const texts = async () => {
    const box = await toolbox();
    return { headings: box.headings, groups: box.groups, buttons: await page.$$eval('#toolbox .tool', (b) => b.map((x) => x.innerText.trim())) };
  };
  const german = await texts();
  assert.deepEqual(german.headings, ['Geometrie', 'Props']);
  assert.deepEqual(german.groups, [['START', 'WALL', 'FAULT'], ['P:PALLET', 'P:BARREL', 'P:TABLE', 'P:COLUMN', 'P:CHAIR', 'P:COOPER_TUNNEL']]);
  assert.deepEqual(german.buttons.map((b) => b.toUpperCase()), ['START', 'WAND', 'FAULT LINE', 'PALETTE', 'FASS', 'TISCH', 'SÄULE', 'STUHL', 'COOPER TUNNEL', 'WERKZEUG ABWÄHLEN']);
  await page.click('#lang-en');
  await openDesigner(page);
  try {
    const english = await texts();
    assert.deepEqual(english.headings, ['Geometry', 'Props']);
    assert.deepEqual(english.buttons.map((b) => b.toUpperCase()), ['START', 'WALL', 'FAULT LINE', 'PALLET', 'BARREL', 'TABLE', 'COLUMN', 'CHAIR', 'COOPER TUNNEL', 'DESELECT TOOL']);
    await page.click('#toolbox .tool[data-tool="FAULT"]');
    await page.evaluate(() => addPolylinePoint('FAULT', 1, 1));
    await page.evaluate(() => addPolylinePoint('FAULT', 2, 1));
    await page.evaluate(() => addPolylinePoint('FAULT', 3, 1));
    assert.equal(await page.textContent('#poly-overlay-text'), 'Fault Line · 3 points');
    const banner = await page.$eval('#toolbox .phase-banner.drawing', (b) => [
      b.querySelector('.phase-banner-title').textContent, b.querySelector('.phase-banner-text').textContent,
      [...b.querySelectorAll('.phase-banner-text b')].map((x) => x.textContent),
    ]);
    assert.deepEqual(banner, ['Fault Line zeichnen', '3 Punkte. Enter oder Button: fertig. Esc: abbrechen.FertigAbbrechen', ['Enter', 'Esc']],
      'the toolbox\'s own texts stay German');
    await page.evaluate(() => cancelPolyline());
  } finally {
    await page.click('#lang-de');
  }
});

test('phase 4 counts the activators and lists the movers with their links, an activator that is gone as open', async () => {
  await showStage(4, {
    targets: [
      target('pop', 'IP'),
      target('paper', 'IT'),
      target('swinger', 'IT', moving('swinger', 'pop')),
      target('bobber', 'IMT', moving('bobber', 'deleted-popper')),
      target('drop', 'NS', moving('drop_turner')),
    ],
    carriers: [
      { id: 'rp', kind: 'REVEAL_PAIR', x: 5, y: 5, rotation: 0, motion: moving('reveal'), slots: [] },
      { id: 'sp', kind: 'SWINGER_PAIR', x: 5, y: 5, rotation: 0, motion: moving('swinger', 'pop'), slots: [] },
      { id: 'plates', kind: 'PLATE_CARRIER', x: 5, y: 5, rotation: 0, motion: stationary, slots: [] },
      { id: 'mystery', kind: 'NOPE', x: 5, y: 5, rotation: 0, motion: moving('trolley', 'rp'), slots: [] },
    ],
  });
  await page.evaluate(() => {
    window.__unlinked = [];
    window.unlinkActivator = (kind, id) => window.__unlinked.push([kind, id]);
    renderToolbox();
  });
  const rows = await page.$$eval('#toolbox .mover-row', (r) => r.map((x) => x.innerText.replace(/\s+/g, ' ').trim()));
  assert.deepEqual(rows, ['IT ← IP1 ✕', 'IMT ? offen', 'N/S ? offen', 'SWG ← IP1 ✕', 'PLMT ? offen', 'NOPE ← RP1 ✕'],
    'a swinger pair that the popper starts is a mover');
  assert.deepEqual((await toolbox()).headings, ['Aktivatoren (3)', 'Mover (6)']);
  await page.click('#toolbox .mover-row:last-child .mover-unlink');
  assert.deepEqual(await page.evaluate(() => window.__unlinked), [['carrier', 'mystery']]);

  await page.evaluate(() => {
    state.linkPending = { kind: 'target', id: 'pop' };
    window.__cancelled = 0;
    window.cancelLinking = () => window.__cancelled++;
    renderToolbox();
  });
  assert.match((await toolbox()).text, /^Phase 4 · Aktivator-Linking .* Aktivator gewählt Klicken Sie nun auf ein bewegliches Target oder Carrier\. Abbrechen Aktivatoren/);
  await page.click('#toolbox .phase-banner.linking button');
  assert.equal(await page.evaluate(() => window.__cancelled), 1);
  await page.evaluate(() => { state.linkPending = null; });

  await showStage(4, { targets: [target('paper', 'IT')] });
  assert.match((await toolbox()).text, /Aktivatoren \(0\) Auf Canvas klicken zum Auswählen Mover \(0\) Noch keine beweglichen Targets\./);
});

test('phase 5 counts errors and warnings in their colours and offers the exports', async () => {
  const status = async () => page.$$eval('#toolbox .tool-info', (rows) => rows.map((r) => [r.innerText.trim(), r.querySelector('b').style.color]));
  await showStage(5);
  assert.deepEqual(await status(), [['1 Errors', 'var(--rose)'], ['1 Warnings', 'var(--accent-2)'], ['Schusszahl: 0', '']]);
  // Only an info finding (no start position) left.
  await showStage(5, { targets: [target('a', 'IT')], rangeId: 'r-1' });
  await page.evaluate(() => {
    libRangeCache['r-1'] = { id: 'r-1', name: 'Bahn 1', wide: 25, long: 30 };
    renderToolbox();
  });
  assert.deepEqual(await status(), [['0 Errors', 'var(--emerald)'], ['0 Warnings', 'var(--emerald)'], ['Schusszahl: 2', '']]);

  const exports = await page.$$eval('#toolbox .tool-export', (b) => b.map((x) => x.textContent));
  assert.deepEqual(exports, ['Diese Stage → PDF', 'Alle Stages → PDF', 'Ausschreibung → PDF', 'Sanktionierung → PDF', 'Permivo →']);
  await page.evaluate(() => {
    window.__exports = [];
    for (const name of ['exportCurrentStage', 'exportAllStages', 'exportAusschreibung', 'exportSanction']) window[name] = () => window.__exports.push(name);
  });
  for (let i = 0; i < 4; i++) await page.click(`#toolbox .tool-export >> nth=${i}`);
  assert.deepEqual(await page.evaluate(() => window.__exports), ['exportCurrentStage', 'exportAllStages', 'exportAusschreibung', 'exportSanction']);
  await page.click('#toolbox .tool-export >> nth=4');
  assert.equal(await page.evaluate(() => state.view), 'permivo');
  assert.deepEqual(app.errors, []);
});
