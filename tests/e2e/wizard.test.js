// The new-match wizard end to end: match data, facility (chosen or made on the
// spot), a range per stage, and the match that comes out of it.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, closeStartWizard, answerConfirms, storedMatch } from './harness.js';

const lastToast = (page) => page.$eval('#toast', (el) => ({ text: el.textContent, error: el.classList.contains('error') }));
const activePane = (page) => page.$eval('.wiz-pane.active', (el) => el.id);
const cards = (page) => page.$$eval('#wiz-location-list .wiz-loc-card', (els) => els.map((el) => ({
  name: el.querySelector('.wiz-loc-name').textContent,
  addr: el.querySelector('.wiz-loc-addr').textContent,
  count: el.querySelector('.wiz-loc-count').textContent,
  selected: el.classList.contains('selected'),
})));
/** The range names the stage table shows as chosen, stage by stage. */
const stageChoices = (page) => page.$$eval('#wiz-step3-content select[data-wiz-stage]', (els) =>
  els.map((el) => el.selectedOptions[0].textContent));

async function pickCard(page, name) {
  await page.click(`#wiz-location-list .wiz-loc-card:has-text("${name}")`);
  await page.waitForSelector(`#wiz-location-list .wiz-loc-card.selected:has-text("${name}")`);
}

// The page's script runs again only once its dialog was answered, so a
// round trip through it waits for the handler that asked.
const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

const waitClosed = (page) => page.waitForSelector('#modal-new-match:not(.open)', { state: 'attached' });

// The assignment is rebuilt after an asynchronous read: wait for the new one.
async function toStep3(page) {
  await page.$eval('#wiz-step3-content', (el) => el.replaceChildren());
  await page.click('#wiz-next');
  await page.waitForSelector('#wiz-step3-content select, #wiz-step3-content .wiz-no-ranges');
}

test('a match is made in three steps with a facility made on the spot', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await page.waitForSelector('#modal-new-match.open');
    assert.equal(await activePane(page), 'wiz-pane-1');
    assert.equal(await page.isDisabled('#wiz-back'), true);
    assert.equal(await page.isVisible('#wiz-create'), false);

    await page.fill('#nm-name', '   ');
    await page.click('#wiz-next');
    assert.deepEqual(await lastToast(page), { text: 'Bitte Match-Name eingeben', error: true });
    assert.equal(await activePane(page), 'wiz-pane-1');

    await page.fill('#nm-name', '  Nordcup 2026 ');
    await page.selectOption('#nm-level', 'level3');
    await page.selectOption('#nm-discipline', 'shotgun');
    await page.fill('#nm-date-from', '2026-05-02');
    await page.fill('#nm-organizer', ' SSV Nord ');
    await page.fill('#nm-city', 'Kiel');
    await page.fill('#nm-stages', '3');
    await page.click('#wiz-next');
    assert.equal(await activePane(page), 'wiz-pane-2');
    assert.equal(await page.$eval('.wiz-step[data-step="1"] .wiz-step-num', (el) => el.textContent), '✓');
    await page.waitForSelector('#wiz-location-list .wiz-loc-card');
    assert.deepEqual(await cards(page), [
      { name: 'SG Beispielhausen', addr: 'Schießstandweg 1, 12345 Beispielhausen', count: '2 Ranges', selected: false },
    ]);

    await page.click('#wiz-next');
    assert.deepEqual(await lastToast(page), { text: 'Bitte eine Schießanlage wählen', error: true });

    await page.click('#wiz-new-location');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'wiz-new-loc-name');
    await page.click('#wiz-save-new-location');
    assert.deepEqual(await lastToast(page), { text: 'Bitte Name eingeben', error: true });
    await page.fill('#wiz-new-loc-name', 'Halle Nord');
    await page.click('#wiz-save-new-location');
    await page.waitForSelector('#wiz-location-list .wiz-loc-card.selected:has-text("Halle Nord")');
    assert.deepEqual((await cards(page)).find((c) => c.name === 'Halle Nord'),
      { name: 'Halle Nord', addr: 'Keine Adresse hinterlegt', count: '1 Range', selected: true });
    assert.deepEqual(await lastToast(page), { text: '"Halle Nord" angelegt — mit Default-Range "Range 1" (25×30m)', error: false });
    assert.equal(await page.isVisible('#wiz-new-location-form'), false);
    assert.equal(await page.inputValue('#wiz-new-loc-name'), '');

    await toStep3(page);
    assert.deepEqual(await stageChoices(page), ['Range 1 (25×30m)', 'Range 1 (25×30m)', 'Range 1 (25×30m)']);
    assert.deepEqual(await page.evaluate(() => {
      const bulk = document.querySelector('#wiz-step3-content .wiz-bulk');
      const first = bulk.querySelector('select').options[0];
      return {
        bulk: bulk.firstElementChild.textContent,
        bold: bulk.querySelector('b').textContent,
        first: [first.textContent, first.value],
        heads: [...document.querySelectorAll('#wiz-step3-content th')].map((th) => th.textContent),
        row: [...document.querySelectorAll('#wiz-step3-content tbody tr:nth-child(2) td')].slice(0, 2).map((td) => td.textContent),
      };
    }), {
      bulk: 'Schnellzuweisung: Alle Stages auf',
      bold: 'Schnellzuweisung:',
      first: ['— Range wählen —', ''],
      heads: ['Stage', 'Name', 'Range'],
      row: ['2', 'Stage 2'],
    });
    assert.equal(await page.isVisible('#wiz-next'), false);
    await page.click('#wiz-create');
    await waitClosed(page);

    const result = await page.evaluate(async () => {
      const m = state.match;
      const stored = await dbGet('matches', m.id);
      const hall = (await dbAll('locations')).find((l) => l.name === 'Halle Nord');
      const range = (await dbAll('ranges')).find((r) => r.locationId === hall.id);
      return {
        fields: [m.name, m.level, m.discipline, m.matchDate, m.matchEndDate, m.organizingClub, m.matchCity],
        located: m.locationId === hall.id,
        rangeIds: m.rangeIds.map((id) => (id === range.id ? 'R' : id)),
        stages: m.stages.map((s) => [s.name, s.discipline, s.rangeId === range.id]),
        stored: stored?.name,
        last: (await dbGet('settings', 'lastMatchId'))?.value === m.id,
        cached: libRangeCache[range.id]?.name,
        view: state.view,
      };
    });
    assert.deepEqual(result, {
      fields: ['Nordcup 2026', 'level3', 'shotgun', '2026-05-02', '', 'SSV Nord', 'Kiel'],
      located: true,
      rangeIds: ['R'],
      stages: [['Stage 1', 'shotgun', true], ['Stage 2', 'shotgun', true], ['Stage 3', 'shotgun', true]],
      stored: 'Nordcup 2026',
      last: true,
      cached: 'Range 1',
      view: 'general',
    });
    assert.equal(await page.$eval('#match-name', (el) => el.textContent), 'Nordcup 2026');
    assert.equal(await page.isVisible('#view-general'), true);
    assert.deepEqual(await lastToast(page), { text: 'Match angelegt: Nordcup 2026', error: false });
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('stage ranges follow the chosen facility and give the match its used ranges', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await page.waitForSelector('#modal-new-match.open');
    await page.evaluate(async () => {
      await dbPut('locations', { id: 'zz-a', name: 'Anlage A', address: '', createdAt: '' });
      await dbPut('ranges', { id: 'zz-a1', locationId: 'zz-a', name: 'Range 1', wide: 25, long: 30, createdAt: '' });
      await dbPut('ranges', { id: 'zz-a2', locationId: 'zz-a', name: 'Range 2', wide: 15, long: 25, createdAt: '' });
      await reloadRangeCache();
      await dbPut('locations', { id: 'zz-b', name: 'Anlage B', address: '', createdAt: '' });
      await dbPut('ranges', { id: 'zz-s1', locationId: 'zz-b', name: 'S1', wide: 20, long: 40, createdAt: '' });
      await dbPut('locations', { id: 'zz-c', name: 'Anlage C', address: 'ohne Ranges', createdAt: '' });
    });
    await page.fill('#nm-name', 'Bahnen');
    await page.fill('#nm-stages', '6');
    await page.click('#wiz-next');
    await pickCard(page, 'Anlage A');
    await toStep3(page);
    const r1 = 'Range 1 (25×30m)';
    const r2 = 'Range 2 (15×25m)';
    assert.deepEqual(await stageChoices(page), [r1, r1, r1, r1, r1, r1]);

    await page.selectOption('select[data-wiz-stage="1"]', { label: r2 });
    await page.click('#wiz-back');
    await pickCard(page, 'Anlage B');
    await toStep3(page);
    assert.deepEqual(await stageChoices(page), Array(6).fill('S1 (20×40m)'), 'another facility starts on its first range');
    await page.click('#wiz-back');
    await pickCard(page, 'Anlage A');
    await toStep3(page);
    assert.deepEqual(await stageChoices(page), Array(6).fill(r1));

    await page.selectOption('select[data-wiz-bulk]', { label: r2 });
    await page.waitForFunction(() => document.querySelector('select[data-wiz-stage="0"]').selectedOptions[0].textContent.startsWith('Range 2'));
    assert.deepEqual(await stageChoices(page), Array(6).fill(r2));
    for (const i of [0, 1, 3, 5]) await page.selectOption(`select[data-wiz-stage="${i}"]`, { label: r1 });
    const used = () => page.evaluate(() => {
      const names = { 'zz-a1': 'Range 1', 'zz-a2': 'Range 2' };
      return { map: Object.values(wiz.data.stageRangeMap).map((id) => names[id]) };
    });
    assert.deepEqual((await used()).map, ['Range 1', 'Range 1', 'Range 2', 'Range 1', 'Range 2', 'Range 1']);

    // Fewer stages after going back: only the kept stages' ranges are used.
    await page.click('#wiz-back');
    await page.click('#wiz-back');
    await page.fill('#nm-stages', '2');
    await page.click('#wiz-next');
    await pickCard(page, 'Anlage A');
    await toStep3(page);
    await page.click('#wiz-create');
    await waitClosed(page);
    const made = await page.evaluate(() => {
      const name = (id) => ({ 'zz-a1': 'Range 1', 'zz-a2': 'Range 2' })[id] ?? id;
      return {
        rangeIds: state.match.rangeIds.map(name),
        stages: state.match.stages.map((s) => name(s.rangeId)),
      };
    });
    assert.deepEqual(made.rangeIds, ['Range 1']);
    assert.deepEqual(made.stages, ['Range 1', 'Range 1']);

    // A facility without ranges: the stages get none. The open match is
    // replaced without writing it to a file first.
    answerConfirms(page, [true, false]);
    await page.click('#btn-new-match');
    assert.equal(await activePane(page), 'wiz-pane-1');
    assert.equal(await page.inputValue('#nm-name'), 'Bahnen', 'typed fields survive reopening');
    await page.click('#wiz-next');
    await pickCard(page, 'Anlage C');
    await toStep3(page);
    assert.match(await page.$eval('#wiz-step3-content', (el) => el.textContent), /Diese Schießanlage hat noch keine Ranges in der Library\./);
    await page.click('#wiz-create');
    await waitClosed(page);
    assert.deepEqual(await page.evaluate(() => ({
      ranges: state.match.rangeIds,
      stages: state.match.stages.map((s) => s.rangeId),
    })), { ranges: [], stages: [null, null] });
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('over an open match "+ Neues Match" asks first and offers to write the match file', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await page.evaluate(async () => {
      replaceMatch(newMatch({ name: 'Herbstcup 2026', stageCount: 2 }));
      await persistMatch();
      refreshShell();
    });
    const openId = await page.evaluate(() => state.match.id);
    const answers = [];
    const asked = answerConfirms(page, answers);
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    const replace = 'Ein neues Match ersetzt das offene Match "Herbstcup 2026", das sich danach nur über eine Match-Datei wieder öffnen lässt. Neues Match anlegen?';
    const writeFirst = 'Das Match "Herbstcup 2026" vorher als Match-Datei sichern?\n\nOK: erst die Match-Datei sichern, dann das Match ersetzen.\nAbbrechen: das Match ohne Match-Datei ersetzen.';
    const wizardOpen = () => page.$eval('#modal-new-match', (el) => el.classList.contains('open'));

    // Declined: nothing opens, nothing is written.
    answers.push(false);
    await page.click('#btn-new-match');
    await settled(page);
    assert.deepEqual(asked, [replace]);
    assert.equal(await wizardOpen(), false);

    // Accepted, with the file first: the match is downloaded as a match file, then the wizard opens.
    asked.length = 0;
    answers.push(true, true);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-new-match')]);
    await page.waitForSelector('#modal-new-match.open');
    assert.deepEqual(asked, [replace, writeFirst]);
    assert.equal(download.suggestedFilename(), 'herbstcup_2026.parcora.json');
    const written = JSON.parse(readFileSync(await download.path(), 'utf8'));
    assert.equal(written.id, openId);
    assert.equal(written.name, 'Herbstcup 2026');
    await page.click('#modal-new-match .modal-close');
    await waitClosed(page);
    assert.equal(await page.evaluate(() => state.match.id), openId, 'closing the wizard keeps the open match');

    // Accepted without the file: the wizard opens, no download.
    asked.length = 0;
    downloads.length = 0;
    answers.push(true, false);
    await page.click('#btn-new-match');
    await page.waitForSelector('#modal-new-match.open');
    assert.deepEqual(asked, [replace, writeFirst]);
    assert.equal(downloads.length, 0);
    await page.click('#modal-new-match .modal-close');
    await waitClosed(page);

    // In English the question is English.
    asked.length = 0;
    answers.push(false);
    await page.click('#lang-en');
    await page.click('#btn-new-match');
    await settled(page);
    assert.deepEqual(asked, ['A new match replaces the open match "Herbstcup 2026", which can then only be opened again from a match file. Create a new match?']);
    assert.equal(await wizardOpen(), false);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('stage counts are whole numbers from 1 to 30; closing creates nothing', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await page.waitForSelector('#modal-new-match.open');
    const counts = await page.evaluate(() => ['0', '-3', '', '12', '4.7', '45'].map((value) => {
      document.getElementById('nm-stages').value = value;
      wizCollectStep1();
      return wiz.data.stageCount;
    }));
    assert.deepEqual(counts, [1, 1, 1, 12, 4, 30]);

    await page.fill('#nm-name', 'Verworfen');
    await page.click('#wiz-next');
    await page.click('.modal-foot [data-close]');
    assert.equal(await page.$eval('#modal-new-match', (el) => el.classList.contains('open')), false);
    assert.deepEqual(await page.evaluate(async () => [state.match, (await dbAll('matches')).length]), [null, 0]);

    // A facility without ranges offers the way to the library.
    await page.evaluate(() => dbPut('locations', { id: 'leer', name: 'Leere Halle', address: '', createdAt: '' }));
    await page.click('#btn-new-match');
    await page.click('#wiz-next');
    await pickCard(page, 'Leere Halle');
    await toStep3(page);
    assert.deepEqual(await page.$$eval('#wiz-step3-content p, #wiz-step3-content b, #wiz-step3-content button',
      (els) => els.map((el) => el.textContent)), [
      'Diese Schießanlage hat noch keine Ranges in der Library.',
      'Bitte legen Sie unter Library → Ranges mindestens eine Range an, oder gehen Sie zurück und wählen eine andere Anlage.',
      'Library → Ranges',
      'Zur Library',
    ]);
    await page.click('#wiz-step3-content button:has-text("Zur Library")');
    await waitClosed(page);
    assert.equal(await page.evaluate(() => state.view), 'library');
    assert.equal(await page.isVisible('#view-library'), true);

    // An empty library: step 2 says how to make the first facility.
    await page.evaluate(async () => {
      for (const loc of await dbAll('locations')) await dbDelete('locations', loc.id);
    });
    await page.click('#btn-new-match');
    await page.click('#wiz-next');
    await page.waitForSelector('#wiz-location-list .wiz-empty');
    assert.deepEqual(await page.$eval('#wiz-location-list', (el) => [el.textContent, el.querySelector('b').textContent]), [
      'Noch keine Schießanlagen in der Library. Klicken Sie auf "+ Neue Schießanlage anlegen".',
      '"+ Neue Schießanlage anlegen"',
    ]);
  } finally {
    await app.close();
  }
});

test('markup in names typed into the wizard stays text', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    const evil = '<img src=x onerror="window.__pwned=1">"&';
    await page.waitForSelector('#modal-new-match.open');
    await page.fill('#nm-name', evil);
    await page.click('#wiz-next');
    await page.click('#wiz-new-location');
    await page.fill('#wiz-new-loc-name', evil);
    await page.fill('#wiz-new-loc-addr', '<b>Adresse</b>');
    await page.click('#wiz-save-new-location');
    await page.waitForSelector('#wiz-location-list .wiz-loc-card.selected');
    const card = (await cards(page)).find((c) => c.selected);
    assert.equal(card.name, evil);
    assert.equal(card.addr, '<b>Adresse</b>');
    await page.evaluate(async (name) => {
      const loc = (await dbAll('locations')).find((l) => l.name === name);
      const range = (await dbAll('ranges')).find((r) => r.locationId === loc.id);
      range.name = name;
      await dbPut('ranges', range);
    }, evil);
    await toStep3(page);
    assert.equal((await stageChoices(page))[0], `${evil} (25×30m)`);
    await page.click('#wiz-create');
    await waitClosed(page);
    assert.equal(await page.$eval('#match-name', (el) => el.textContent), evil);
    assert.equal(await page.$eval('#toast', (el) => el.textContent), `Match angelegt: ${evil}`);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 1, 'only the sidebar logo');
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('a new match whose save fails is still made current, and the message says it was not saved', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await page.waitForSelector('#modal-new-match.open');
    await page.fill('#nm-name', 'Ungesichert');
    await page.fill('#nm-stages', '1');
    await page.click('#wiz-next');
    await pickCard(page, 'SG Beispielhausen');
    await toStep3(page);
    // From here on the store refuses every match.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (record, ...rest) {
        if (this.name === 'matches') throw new DOMException('voll', 'QuotaExceededError');
        return put.call(this, record, ...rest);
      };
    });
    await page.click('#wiz-create');
    await waitClosed(page);
    assert.deepEqual(await lastToast(page), { text: 'Match angelegt, aber nicht gespeichert: Ungesichert', error: true });
    assert.deepEqual(await page.evaluate(async () => [state.match.name, state.view, (await dbAll('matches')).length]),
      ['Ungesichert', 'general', 0]);
  } finally {
    await app.close();
  }
});

test('a text longer than a match holds is refused at "Weiter", named with the limit, and stays in its field', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await page.waitForSelector('#modal-new-match.open');
    const tooLong = 'x'.repeat(10_001);
    const cases = [
      // [field, label]
      ['#nm-name', 'Match-Name'],
      ['#nm-organizer', 'Veranstaltender Verein'],
      ['#nm-city', 'Ort / Stadt'],
    ];
    for (const [field, label] of cases) {
      await page.fill('#nm-name', 'Kurz');
      await page.fill(field, tooLong);
      await page.click('#wiz-next');
      assert.deepEqual(await lastToast(page), { text: `${label}: höchstens 10000 Zeichen – nicht übernommen`, error: true }, label);
      assert.equal(await activePane(page), 'wiz-pane-1', `${label}: still on step 1`);
      assert.equal((await page.inputValue(field)).length, 10_001, `${label}: the text stays as typed`);
      assert.deepEqual(await page.evaluate(() => [wiz.data.name, wiz.data.organizer, wiz.data.city]), ['', '', ''], `${label}: not taken`);
      await page.fill(field, '');
    }

    // Blanks around a name are not kept, so they do not count.
    const longest = 'y'.repeat(10_000);
    await page.fill('#nm-name', ` ${longest} `);
    await page.fill('#nm-organizer', longest);
    await page.fill('#nm-stages', '1');
    await page.click('#wiz-next');
    await pickCard(page, 'SG Beispielhausen');
    await toStep3(page);
    await page.click('#wiz-create');
    await waitClosed(page);
    const stored = await storedMatch(page);
    assert.deepEqual([stored.name, stored.organizingClub], [longest, longest]);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});
