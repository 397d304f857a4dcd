// The size questions of "+ Range" and of a range's "Bearbeiten", answered in
// the page's real prompts: a size is stored only as typed, a number above 0
// with a comma or a point; anything else is named and stores nothing.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, closeStartWizard } from './harness.js';

/**
 * Runs `operation` (the page's addRange or editRange) and answers its prompts
 * with `answers` in turn (null cancels). Gives the questions asked, the
 * message shown afterwards (null when none) and the stored ranges.
 */
async function answered(page, operation, answers) {
  const queue = [...answers];
  const asked = [];
  const onDialog = (dialog) => {
    asked.push(dialog.message());
    const answer = queue.shift();
    return answer === null || answer === undefined ? dialog.dismiss() : dialog.accept(answer);
  };
  page.on('dialog', onDialog);
  try {
    await page.evaluate(() => {
      const t = document.getElementById('toast');
      t.textContent = '';
      t.className = 'toast';
    });
    await page.evaluate(operation);
  } finally {
    page.off('dialog', onDialog);
  }
  const message = await page.$eval('#toast', (t) => (t.classList.contains('show')
    ? { text: t.textContent, error: t.classList.contains('error') } : null));
  // The store lists them by id, which is random: by name.
  const ranges = await page.evaluate(async () => (await dbAll('ranges')).map((r) => [r.name, r.wide, r.long])
    .sort((a, b) => a[0].localeCompare(b[0])));
  return { asked, message, ranges };
}

const refused = (text) => ({ text, error: true });

/** A fresh profile whose one facility has no range but `range` when given; the wizard out of the way. */
async function libraryWith(range) {
  const app = await openApp();
  await closeStartWizard(app.page);
  await app.page.evaluate(async (kept) => {
    for (const r of await dbAll('ranges')) await dbDelete('ranges', r.id);
    if (kept) await dbPut('ranges', { ...kept, locationId: (await dbAll('locations'))[0].id });
  }, range);
  return app;
}

test('a new range takes only sizes typed as numbers above 0; a cancel ends without a word', async () => {
  // One facility, so no facility question.
  const app = await libraryWith(null);
  try {
    const { page, errors } = app;
    const all = ['Range-Name:', 'Breite (m):', 'Tiefe (m):'];
    const widthOnly = all.slice(0, 2);
    const cases = [
      // [name, answers, questions asked, message, range stored (none when null)]
      ['decimal comma', ['Bahn A', '12,5', '30'], all, null, ['Bahn A', 12.5, 30]],
      ['decimal point and exponent', ['Bahn B', '7.5', '1e2'], all, null, ['Bahn B', 7.5, 100]],
      ['blanks around', ['', ' 40 ', '50,25'], all, null, ['Range', 40, 50.25]],
      ['negative width', ['X', '-5', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['zero width', ['X', '0', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['text as width', ['X', 'breit', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['emptied width', ['X', '', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['unit after the width', ['X', '12,5 m', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['thousands mark', ['X', '1.000,5', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['width too large', ['X', '1e999', '30'], widthOnly, refused('Breite (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['minus zero depth', ['X', '25', '-0'], all, refused('Tiefe (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['text as depth', ['X', '25', 'abc'], all, refused('Tiefe (m): keine Zahl über 0 – Range nicht angelegt'), null],
      ['width cancelled', ['X', null, '30'], widthOnly, null, null],
      ['depth cancelled', ['X', '25', null], all, null, null],
    ];
    const stored = [];
    for (const [name, answers, questions, message, range] of cases) {
      const after = await answered(page, () => addRange(), answers);
      assert.deepEqual(after.asked, questions, `${name}: the questions`);
      assert.deepEqual(after.message, message, `${name}: the message`);
      if (range) stored.push(range);
      assert.deepEqual(after.ranges, stored, `${name}: the stored ranges`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('an edited range keeps a size left empty or cancelled, and a size that is no number above 0 changes nothing', async () => {
  const app = await libraryWith({ id: 'bahn', name: 'Bahn', wide: 12.5, long: 30 });
  try {
    const { page, errors } = app;
    const all = ['Name:', 'Breite (m):', 'Tiefe (m):'];
    const cases = [
      // [name, answers, questions asked, message, the range afterwards]
      ['all kept', ['', '', null], all, null, ['Bahn', 12.5, 30]],
      ['negative width', ['Neu', '-5', '40'], all.slice(0, 2), refused('Breite (m): keine Zahl über 0 – Range nicht geändert'), ['Bahn', 12.5, 30]],
      ['zero depth', ['Neu', '20', '0'], all, refused('Tiefe (m): keine Zahl über 0 – Range nicht geändert'), ['Bahn', 12.5, 30]],
      ['text as depth after a cancelled width', [null, null, 'tief'], all, refused('Tiefe (m): keine Zahl über 0 – Range nicht geändert'), ['Bahn', 12.5, 30]],
      ['unit after the width', ['', '20 m', '40'], all.slice(0, 2), refused('Breite (m): keine Zahl über 0 – Range nicht geändert'), ['Bahn', 12.5, 30]],
      ['changed', ['Neu', '20', '40,5'], all, null, ['Neu', 20, 40.5]],
      ['only the depth', [null, '  ', '1e1'], all, null, ['Neu', 20, 10]],
    ];
    for (const [name, answers, questions, message, range] of cases) {
      const after = await answered(page, () => editRange('bahn'), answers);
      assert.deepEqual(after.asked, questions, `${name}: the questions`);
      assert.deepEqual(after.message, message, `${name}: the message`);
      assert.deepEqual(after.ranges, [range], `${name}: the stored range`);
    }
    assert.deepEqual(await page.evaluate(() => Object.values(libRangeCache).map((r) => [r.name, r.wide, r.long])), [['Neu', 20, 10]],
      'the range cache follows');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});
