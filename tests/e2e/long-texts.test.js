// Texts as long as a match file may hold them (10,000 characters) never stop
// the page: every question that quotes one shows it cut, so that the question
// and what its buttons do stay on the screen (a browser cuts a dialog's text
// at about that length), and a match of such texts opens again and shows
// every view within seconds. What is stored keeps the whole text.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, answerConfirms } from './harness.js';
import { openDesigner } from './designer-helpers.js';

const LONGEST = 10_000;
const long = (letter) => letter.repeat(LONGEST);
// As a question quotes a long text: its first 80 characters and "…".
const cut = (text) => `${text.slice(0, 80)}…`;
const NAME = long('N');
const BACKUP = `Das Match "${cut(NAME)}" vorher als Match-Datei sichern?\n\nOK: erst die Match-Datei sichern, dann das Match ersetzen.\nAbbrechen: das Match ohne Match-Datei ersetzen.`;
const REFUSED = JSON.parse(readFileSync(join(ROOT, 'tests', 'fixtures', 'store', 'carrier-rotation-as-text.json'), 'utf8'));

// Makes a match of the longest name, with a stage of the longest name, the
// open and stored one; gives that stage's id.
const openLongMatch = (page) => page.evaluate(async ({ name, stageName }) => {
  const match = newMatch({ name, stageCount: 2 });
  match.stages[0].name = stageName;
  replaceMatch(match);
  refreshShell();
  await persistMatch();
  return match.stages[0].id;
}, { name: NAME, stageName: long('S') });

// Each row: what asks, the answers given, and the questions as the page asks them.
const CASES = [
  ['"+ Neues Match" over a match of the longest name', [true, false],
    ({ page }) => page.click('#btn-new-match'),
    [`Ein neues Match ersetzt das offene Match "${cut(NAME)}", das sich danach nur über eine Match-Datei wieder öffnen lässt. Neues Match anlegen?`, BACKUP]],
  ['a match file of the longest name read over it', [true, false],
    ({ page }) => page.evaluate((name) => takeMatchText(JSON.stringify(newMatch({ name }))), long('F')),
    [`Das Match "${cut(long('F'))}" aus der Datei ersetzt das offene Match "${cut(NAME)}", das sich danach nur über eine Match-Datei wieder öffnen lässt. Match laden?`, BACKUP]],
  ['deleting a stage of the longest name', [false],
    async ({ page }, stageId) => {
      await openDesigner(page);
      await page.evaluate((id) => deleteStageById(id), stageId);
    },
    [`Stage "${cut(long('S'))}" wirklich löschen? Strg+Z holt sie zurück.`]],
  ['a stored match of the longest name that the start cannot open', [false],
    async (app) => {
      // Closed, the page would save its open match as the last one.
      await app.page.evaluate(async (record) => {
        replaceMatch(null);
        await dbPut('matches', record);
        await dbPut('settings', { key: 'lastMatchId', value: record.id });
      }, { ...REFUSED, name: NAME });
      await app.reopen();
    },
    [`Das gespeicherte Match "${cut(NAME)}" lässt sich nicht öffnen: Stage 1, carriers 1: "rotation" muss eine Zahl sein. `
      + 'Es bleibt unverändert gespeichert. Jetzt als Match-Datei sichern, um es zu reparieren und über "Match laden" wieder einzulesen? '
      + '(Diese Frage kommt bei jedem Start, bis ein anderes Match angelegt oder geladen wird.)']],
];

for (const [name, answers, ask, questions] of CASES) {
  test(`${name}: the question quotes the name cut and ends with what it asks`, async () => {
    const app = await openApp();
    try {
      await closeStartWizard(app.page);
      const stageId = await openLongMatch(app.page);
      const asked = answerConfirms(app.context, answers);
      await ask(app, stageId);
      for (let i = 0; i < 200 && asked.length < questions.length; i++) await new Promise((resolve) => setTimeout(resolve, 25));
      assert.deepEqual(asked, questions);
    } finally {
      await app.close();
    }
  });
}

// What a match file may hold at its longest, in every text a view shows.
const LONG_MATCH = {
  name: NAME,
  discipline: long('D'),
  stageName: long('S'),
  targetType: long('T'),
  carrierKind: long('K'),
};
const VIEWS = ['dashboard', 'general', 'ausschreibung', 'sanktionierung', 'designer', 'library', 'export', 'permivo', 'help'];
// Generous for a loaded machine: a view that chokes on a long text takes far longer.
const VIEW_LIMIT_MS = 5_000;

test('a match of the longest texts opens again and shows every view within seconds, its summary kept short', async () => {
  const app = await openApp();
  try {
    await closeStartWizard(app.page);
    await app.page.evaluate(async (texts) => {
      const match = newMatch({ name: texts.name, stageCount: 2 });
      match.discipline = texts.discipline;
      match.stages[0].name = texts.stageName;
      match.stages[0].targets.push({ id: 't1', type: texts.targetType, x: 5, y: 5, rotation: 0 });
      match.stages[0].carriers.push({ id: 'c1', kind: texts.carrierKind, x: 8, y: 5, rotation: 0, slots: [] });
      replaceMatch(match);
      await persistMatch();
    }, LONG_MATCH);
    let since = Date.now();
    const { page, errors } = await app.reopen();
    const slow = [];
    if (Date.now() - since > VIEW_LIMIT_MS) slow.push(`the start: ${Date.now() - since} ms`);
    assert.equal(await page.evaluate(() => state.match.name.length), LONGEST, 'the match opens with its whole name');
    for (const view of VIEWS) {
      since = Date.now();
      await page.click(`.nav-item[data-view="${view}"]`);
      await page.evaluate(async () => {
        if (state.view === 'designer') await loadDesigner();
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      });
      const took = Date.now() - since;
      if (took > VIEW_LIMIT_MS) slow.push(`${view}: ${took} ms`);
      // The sidebar's summary keeps to a few lines, so the navigation stays in the window.
      const summary = await page.evaluate(() => document.getElementById('match-summary').getBoundingClientRect().height);
      assert.ok(summary < 150, `${view}: the summary is ${summary} px high`);
    }
    assert.deepEqual(slow, []);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});
