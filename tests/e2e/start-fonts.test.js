// The page asks for the font faces of its first view before its script runs
// (preload links in index.html). The list must follow the style sheet: a face
// the first view shows but the list lacks arrives late again, and a listed
// face the view does not show is read for nothing.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, closeStartWizard } from './harness.js';

/** The faces in use once the fonts have settled, as file names ("inter-tight-latin-400"). */
const facesInUse = (page) => page.evaluate(async () => {
  await document.fonts.ready;
  return [...document.fonts].filter((f) => f.status === 'loaded')
    .map((f) => `${f.family.toLowerCase().replace(/\s+/g, '-')}-latin-${f.weight}`).sort();
});

const preloaded = (page) => page.evaluate(() => [...document.querySelectorAll('link[rel="preload"][as="font"]')]
  .map((l) => /fonts\/(.+)-normal\.ttf$/.exec(l.getAttribute('href'))[1]).sort());

test('the preloaded faces are those of the first view, at a first and at a returning start', async () => {
  const app = await openApp();
  try {
    let { page } = app;
    const listed = await preloaded(page);
    assert.ok(listed.length > 0);
    assert.deepEqual(await facesInUse(page), listed, 'first start, with the new-match wizard');

    await closeStartWizard(page);
    await page.evaluate(async () => {
      state.match = newMatch({ name: 'Bayern Open', stageCount: 30, dateFrom: '2026-05-02' });
      await persistMatch();
    });
    // A preload whose request mode differs from the face's own request is
    // not used, and the face is read a second time.
    const fontReads = [];
    app.context.on('request', (r) => {
      const face = /fonts\/(.+)-normal\.ttf$/.exec(r.url())?.[1];
      if (face) fontReads.push(face);
    });
    ({ page } = await app.reopen());
    assert.equal(await page.evaluate(() => state.match?.name), 'Bayern Open');
    assert.deepEqual(await facesInUse(page), listed, 'returning start, with the saved match');
    assert.deepEqual(fontReads.sort(), listed, 'each face is read once');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
