// What the match reader refuses, end to end: a file holding a list written as
// a record, a number JSON reads as infinite (1e400) or a name of 1.6 million
// characters is refused through "JSON laden" with the place named, and the
// open match stays; a sound file read is written again with every number in
// its place; a stored match that holds itself is named at the next start,
// which goes on; and a stage name too long to store is taken back.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, answerConfirms, fileCommands, shownMessage } from './harness.js';
import { openDesignerPage, editStages } from './designer-helpers.js';
import { newMatch } from '../../page/model/match.js';
import { newMotion, newStage } from '../../page/model/stage.js';

const FIXTURES = join(ROOT, 'tests', 'fixtures', 'match-files');

// Each row: a file, by its fixture's name or made in the test's folder, and the message.
const REFUSED = [
  ['targets-as-record.parcora.json', 'Fehler: Stage 1: "targets" muss eine Liste sein'],
  ['prop-rotation-1e400.parcora.json', 'Fehler: Stage 1, props 1: "rotation" muss eine endliche Zahl sein'],
  ['long-name.parcora.json', 'Fehler: Match: "name" hat 1600004 Zeichen – höchstens 10000 möglich'],
];

/** A sound match with numbers wherever a match holds them, down to the largest and smallest JSON writes. */
function soundMatch() {
  const match = newMatch({ name: 'Zahlen überall', stageCount: 2 });
  Object.assign(match, { feeMain: 45.5, feeJunior: 20, participants: 120 });
  match.sanction.costs = 12.75;
  const stage = match.stages[0];
  stage.rangeFallback = { wide: 22.5, long: 31 };
  stage.briefing.startPositionCustom = 'Sitzend';
  stage.targets.push({ id: 't1', type: 'IT', x: 3.25, y: 4, rotation: 15, topHeightM: 1.8, customHits: 3,
    motion: { ...newMotion('swinger'), visibleAtRest: false, activatorTargetId: 'c1' } });
  stage.carriers.push({ id: 'c1', kind: 'TROLLEY_PAPER', x: 6, y: 2, rotation: 270, motion: newMotion('trolley'),
    slots: [{ id: 'sl1', type: 'IT', role: 'slot', customHits: 1 }], railStart: { x: 4, y: 2 }, railEnd: { x: 8, y: 2 } });
  stage.props.push({ id: 'p1', type: 'BARREL', x: 5, y: 7, rotation: 90 });
  stage.startPositions.push({ id: 'sp1', x: 1, y: 1, label: 7 });
  stage.walls.push({ id: 'w1', points: [{ x: 0, y: 0 }, { x: 2.5, y: 0 }, { x: 2.5, y: 3 }] });
  stage.notes = { scale: [1.7976931348623157e308, 5e-324, -2e300] };
  return match;
}

// Every number in a value, by its path.
function numbersOf(value, path = '', found = new Map()) {
  if (typeof value === 'number') found.set(path, value);
  else if (value !== null && typeof value === 'object') {
    for (const [key, entry] of Object.entries(value)) numbersOf(entry, `${path}/${key}`, found);
  }
  return found;
}

const matchText = (page) => page.evaluate(() => JSON.stringify(state.match));
const stored = (page) => page.evaluate(async () => {
  const last = await dbGet('settings', 'lastMatchId');
  return last ? dbGet('matches', last.value) : null;
});
const clearMessage = (page) => page.evaluate(() => {
  document.getElementById('toast').className = 'toast';
});
async function messageShown(page) {
  await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
  return shownMessage(page);
}

test('browser mode: refused files name their place and leave the open match; a file read is written again with every number', async () => {
  const app = await openApp();
  const dir = mkdtempSync(join(tmpdir(), 'parcora-refusals-'));
  try {
    const { page, errors } = app;
    const asked = answerConfirms(page, []);
    await closeStartWizard(page);
    writeFileSync(join(dir, 'long-name.parcora.json'), JSON.stringify({ id: 'lang1', name: 'x'.repeat(1_600_004), level: 'level2', stages: [] }));
    const sound = soundMatch();
    writeFileSync(join(dir, 'sound.parcora.json'), JSON.stringify(sound, null, 2));
    const pick = async (file) => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#view-export button:text("JSON laden")')]);
      await chooser.setFiles(file);
    };

    // No match is open: the sound file is read without a question.
    await page.click('.nav-item[data-view="export"]');
    await pick(join(dir, 'sound.parcora.json'));
    assert.deepEqual(await messageShown(page), { text: 'Match geladen ✓', button: null, error: false });
    await page.click('.nav-item[data-view="export"]');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#view-export button:text("JSON speichern")')]);
    const written = numbersOf(JSON.parse(readFileSync(await download.path(), 'utf8')));
    for (const [path, number] of numbersOf(sound)) assert.equal(written.get(path), number, path);

    for (const [name, message] of REFUSED) {
      const before = { text: await matchText(page), stored: await stored(page) };
      await clearMessage(page);
      await pick(name.startsWith('long-') ? join(dir, name) : join(FIXTURES, name));
      assert.deepEqual(await messageShown(page), { text: message, button: null, error: true }, name);
      assert.equal(await matchText(page), before.text, `${name} left the open match`);
      assert.deepEqual(await stored(page), before.stored, `${name} left the store`);
    }
    assert.deepEqual(asked, [], 'a refused file asks nothing');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('host mode: a file with 1e400 read through the host is refused with its place', async () => {
  const disk = new Map();
  const path = '/home/u/Matches/fass.parcora.json';
  disk.set(path, [...readFileSync(join(FIXTURES, 'prop-rotation-1e400.parcora.json'))]);
  const app = await openApp({ host: fileCommands(disk, { open: () => path }) });
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await page.evaluate(() => importMatchJSON());
    assert.deepEqual(await messageShown(page), { text: REFUSED[1][1], button: null, error: true });
    assert.equal(await page.evaluate(() => state.match), null);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('a stored match that holds itself is named at the next start, which goes on to the wizard', async () => {
  const app = await openApp();
  try {
    await closeStartWizard(app.page);
    await app.page.evaluate(async () => {
      const match = newMatch({ name: 'Im Kreis' });
      match.stages[0].self = match.stages[0];
      await dbPut('matches', match);
      await dbPut('settings', { key: 'lastMatchId', value: match.id });
    });
    const asked = answerConfirms(app.context, [false]);
    const again = await app.reopen();
    assert.equal(asked.length, 1);
    assert.ok(asked[0].includes('"Im Kreis"') && asked[0].includes('Stage 1: "self" enthält sich selbst'), asked[0]);
    await again.page.waitForSelector('#modal-new-match.open');
    assert.equal(await again.page.evaluate(() => state.match), null);
    assert.equal(await again.page.evaluate(async () => {
      const { value } = await dbGet('settings', 'lastMatchId');
      const match = await dbGet('matches', value);
      return match.stages[0].self === match.stages[0];
    }), true, 'the record stays stored as it was');
    assert.deepEqual(again.errors, []);
  } finally {
    await app.close();
  }
});

test('a stage renamed with a name too long to store keeps its name, with the message', async () => {
  const { app, page } = await openDesignerPage();
  try {
    await editStages(page, [newStage(1, 'handgun'), newStage(2, 'handgun')].map((stage, i) => ({ ...stage, id: `s${i + 1}` })));
    const before = await stored(page);
    page.once('dialog', (dialog) => dialog.accept('y'.repeat(20_000)));
    await clearMessage(page);
    // The tab's buttons show while the pointer is over it; the other stage stays active.
    await page.hover('.stage-tab[data-stage-id="s2"]');
    await page.click('.stage-tab[data-stage-id="s2"] .tab-btn[title="Umbenennen"]');
    assert.deepEqual(await messageShown(page), {
      text: 'Nicht gespeichert: Stage 2: "name" hat 20000 Zeichen – höchstens 10000 möglich', button: null, error: true,
    });
    assert.deepEqual(await page.evaluate(() => state.match.stages.map((stage) => stage.name)), ['Stage 1', 'Stage 2']);
    assert.deepEqual(await page.locator('.stage-tab .tab-name').allTextContents(), ['Stage 1', 'Stage 2']);
    assert.deepEqual(await stored(page), before);
  } finally {
    await app.close();
  }
});
