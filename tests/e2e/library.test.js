// The library view end to end: facilities and ranges added, edited and deleted
// through the prompt and confirm dialogs, the range cache following every
// change, the library file written and merged back, and hostile names that
// must show as text.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openApp, ROOT, closeStartWizard, fileCommands, shownMessage } from './harness.js';

/**
 * Answers the page's dialogs from a script of expected questions. Each step is
 * [message, answer]: a text answers a prompt, true accepts a confirm, null
 * cancels. `defaults` collects the first answers the prompts offered.
 */
function scriptDialogs(page) {
  const script = [];
  const seen = [];
  page.on('dialog', async (dialog) => {
    const step = script.shift();
    seen.push({ message: dialog.message(), value: dialog.defaultValue(), type: dialog.type() });
    if (!step) return dialog.dismiss();
    const [, answer] = step;
    if (answer === null) return dialog.dismiss();
    return dialog.type() === 'prompt' ? dialog.accept(answer) : dialog.accept();
  });
  return {
    /** Runs `action` while answering `steps`; gives what the dialogs asked. */
    async answer(steps, action) {
      script.push(...steps);
      seen.length = 0;
      await action();
      // Later questions follow store reads, so they come after the click returned.
      while (seen.length < steps.length) await page.waitForEvent('dialog');
      assert.equal(script.length, 0, `unanswered: ${JSON.stringify(script)}`);
      assert.deepEqual(seen.map((s) => s.message), steps.map(([message]) => message));
      return seen.map(({ message, value }) => ({ message, value }));
    },
  };
}

/** The cards of the shown tab as text lines: title, lines, buttons. */
const cards = (page) => page.$$eval('#lib-content .lib-card', (els) =>
  els.map((el) => [...el.querySelectorAll('h3, .lib-card-line, button')].map((part) => part.textContent)));

const cardButton = (page, title, label) =>
  page.locator('#lib-content .lib-card', { has: page.locator('h3', { hasText: title }) }).getByRole('button', { name: label });

const rangeCache = (page) => page.evaluate(() => Object.values(libRangeCache).map((r) => [r.name, r.wide, r.long]));
const toastText = (page) => page.textContent('#toast');
const headerButton = (page, label) => page.locator('#view-library .view-actions button', { hasText: label });
const gone = (page, title) => page.waitForFunction((t) =>
  ![...document.querySelectorAll('#lib-content h3')].some((h) => h.textContent === t), title);

async function showLibrary(page) {
  await page.click('.nav-item[data-view="library"]');
  await page.waitForSelector('#lib-content .lib-card, #lib-content .empty-state');
}

test('facilities and ranges are added, edited and deleted through the dialogs', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    const dialogs = scriptDialogs(page);
    await closeStartWizard(page);
    await showLibrary(page);
    assert.deepEqual(await cards(page), [
      ['SG Beispielhausen', 'Schießstandweg 1, 12345 Beispielhausen', 'Bearbeiten', 'Löschen'],
    ]);

    await dialogs.answer([['Name der Schießanlage:', 'SG Nord'], ['Adresse:', '']], () => headerButton(page, '+ Schießanlage').click());
    await page.waitForSelector('text=SG Nord');
    assert.equal(await toastText(page), 'Schießanlage angelegt');
    assert.deepEqual((await cards(page)).find((c) => c[0] === 'SG Nord'), ['SG Nord', 'Keine Adresse', 'Bearbeiten', 'Löschen']);

    // An empty name keeps the name; an address typed in is stored.
    let asked = await dialogs.answer([['Name:', ''], ['Adresse:', 'Hauptstr. 1']], () => cardButton(page, 'SG Nord', 'Bearbeiten').click());
    assert.deepEqual(asked.map((a) => a.value), ['SG Nord', '']);
    await page.waitForSelector('text=Hauptstr. 1');
    // Cancelling the address keeps it; answering it empty removes it.
    await dialogs.answer([['Name:', 'SG Nordheim'], ['Adresse:', null]], () => cardButton(page, 'SG Nord', 'Bearbeiten').click());
    await page.waitForSelector('h3:text-is("SG Nordheim")');
    assert.ok((await cards(page)).some((c) => c[0] === 'SG Nordheim' && c[1] === 'Hauptstr. 1'));
    await dialogs.answer([['Name:', null], ['Adresse:', '']], () => cardButton(page, 'SG Nordheim', 'Bearbeiten').click());
    await page.waitForFunction(() => document.querySelector('#lib-content').textContent.includes('Keine Adresse'));

    // Ranges: with two facilities the facility is asked for by id.
    await page.click('[data-lib-tab="ranges"]');
    await page.waitForSelector('#lib-content .lib-card');
    const locations = await page.evaluate(() => dbAll('locations'));
    const nordId = locations.find((l) => l.name === 'SG Nordheim').id;
    asked = await dialogs.answer([
      [`Schießanlage-ID:\n${locations.map((l) => `${l.id}: ${l.name}`).join('\n')}`, nordId],
      ['Range-Name:', 'Bahn 3'], ['Breite (m):', '12,5'], ['Tiefe (m):', '30'],
    ], () => headerButton(page, '+ Range').click());
    assert.deepEqual(asked.map((a) => a.value), [locations[0].id, 'Range 1', '25', '30']);
    await page.waitForSelector('h3:text-is("Bahn 3")');
    assert.deepEqual((await cards(page)).find((c) => c[0] === 'Bahn 3'), ['Bahn 3', 'Anlage: SG Nordheim', '12.5m × 30m', 'Bearbeiten', 'Löschen']);

    // A facility id that no facility has is refused before any other question; nothing is stored.
    const rangesBefore = await page.evaluate(() => dbAll('ranges'));
    await dialogs.answer([[`Schießanlage-ID:\n${locations.map((l) => `${l.id}: ${l.name}`).join('\n')}`, 'gibt-es-nicht']],
      () => headerButton(page, '+ Range').click());
    await page.waitForFunction(() => document.getElementById('toast').textContent
      === 'Keine Schießanlage mit der ID "gibt-es-nicht" – keine Range angelegt');
    assert.ok(await page.$eval('#toast', (t) => t.classList.contains('error')));
    assert.deepEqual(await page.evaluate(() => dbAll('ranges')), rangesBefore);
    assert.ok((await rangeCache(page)).some((r) => r.join() === 'Bahn 3,12.5,30'), 'the range cache holds the new range');

    // A size left empty or cancelled keeps the old value.
    asked = await dialogs.answer([['Name:', ''], ['Breite (m):', ''], ['Tiefe (m):', '40']], () => cardButton(page, 'Bahn 3', 'Bearbeiten').click());
    assert.deepEqual(asked.map((a) => a.value), ['Bahn 3', '12.5', '30']);
    await page.waitForSelector('text=12.5m × 40m');
    await dialogs.answer([['Name:', 'Bahn 4'], ['Breite (m):', null], ['Tiefe (m):', null]], () => cardButton(page, 'Bahn 3', 'Bearbeiten').click());
    await page.waitForSelector('h3:text-is("Bahn 4")');
    assert.ok((await rangeCache(page)).some((r) => r.join() === 'Bahn 4,12.5,40'));

    // A declined confirmation deletes nothing; deleting a facility keeps its ranges.
    await page.click('[data-lib-tab="locations"]');
    await page.waitForSelector('h3:text-is("SG Nordheim")');
    await dialogs.answer([['Schießanlage löschen?', null]], () => cardButton(page, 'SG Nordheim', 'Löschen').click());
    assert.equal(await cardButton(page, 'SG Nordheim', 'Löschen').count(), 1);
    await dialogs.answer([['Schießanlage löschen?', true]], () => cardButton(page, 'SG Nordheim', 'Löschen').click());
    await gone(page, 'SG Nordheim');
    await page.click('[data-lib-tab="ranges"]');
    await page.waitForSelector('h3:text-is("Bahn 4")');
    assert.deepEqual((await cards(page)).find((c) => c[0] === 'Bahn 4').slice(0, 2), ['Bahn 4', 'Anlage: —']);

    // With one facility left, adding a range asks no facility question.
    await dialogs.answer([['Range-Name:', ''], ['Breite (m):', '25'], ['Tiefe (m):', '30']], () => headerButton(page, '+ Range').click());
    await page.waitForSelector('h3:text-is("Range")');
    assert.deepEqual((await cards(page)).find((c) => c[0] === 'Range').slice(0, 3), ['Range', 'Anlage: SG Beispielhausen', '25m × 30m']);

    await dialogs.answer([['Range löschen?', true]], () => cardButton(page, 'Bahn 4', 'Löschen').click());
    await gone(page, 'Bahn 4');
    assert.ok(!(await rangeCache(page)).some((r) => r[0] === 'Bahn 4'), 'the deleted range left the cache');

    // Every visit starts on the facilities tab.
    await page.click('.nav-item[data-view="dashboard"]');
    await showLibrary(page);
    assert.deepEqual(await page.$$eval('.lib-tab.active', (els) => els.map((e) => e.dataset.libTab)), ['locations']);
    assert.equal(await page.evaluate(() => libCurrentTab), 'locations');
    await page.click('[data-lib-tab="templates"]');
    await page.waitForSelector('text=Stage-Vorlagen werden in einer späteren Version unterstützt.');
    assert.equal(await page.evaluate(() => libCurrentTab), 'templates');

    // Without any facility a range cannot be added.
    await page.evaluate(async () => {
      for (const l of await dbAll('locations')) await dbDelete('locations', l.id);
    });
    await page.click('[data-lib-tab="locations"]');
    await page.waitForSelector('text=Noch keine Schießanlagen. Klicken Sie oben auf "+ Schießanlage".');
    await headerButton(page, '+ Range').click();
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Erst eine Schießanlage anlegen');
    assert.ok(await page.$eval('#toast', (t) => t.classList.contains('error')));
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('the library file is written, merged back twice to the same store, and refused when damaged', async () => {
  const app = await openApp();
  const dir = mkdtempSync(join(tmpdir(), 'parcora-lib-'));
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await showLibrary(page);

    const [download] = await Promise.all([page.waitForEvent('download'), headerButton(page, 'Library exportieren').click()]);
    assert.equal(download.suggestedFilename(), 'parcora-library.json');
    // Where the browser puts a download the page cannot know, so it names no folder.
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Library als Download angeboten (parcora-library.json)');
    await page.evaluate(() => document.getElementById('toast').classList.remove('show'));
    const file = join(dir, 'parcora-library.json');
    await download.saveAs(file);
    const text = readFileSync(file, 'utf8');
    const written = JSON.parse(text);
    assert.deepEqual(Object.keys(written), ['locations', 'ranges', 'exportedAt']);
    assert.equal(text, JSON.stringify(written, null, 2), 'indented by two spaces');
    assert.deepEqual(written.locations.map((l) => l.name), ['SG Beispielhausen']);
    assert.deepEqual(written.ranges.map((r) => [r.name, r.wide, r.long]).sort(), [['Range 1', 25, 30], ['Range 2', 15, 25]]);

    // Change the store: a range resized, a facility added. Reading merges.
    const extra = await page.evaluate(async () => {
      const [r] = await dbAll('ranges');
      await dbPut('ranges', { ...r, wide: 99 });
      await dbPut('locations', { id: 'zz-extra', name: 'Extra', address: '', createdAt: '' });
      await reloadRangeCache();
      return r.id;
    });
    const importFile = async (path) => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), headerButton(page, 'Library importieren').click()]);
      await chooser.setFiles(path);
      await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
      const message = await toastText(page);
      await page.evaluate(() => document.getElementById('toast').classList.remove('show'));
      return message;
    };
    const storeNow = () => page.evaluate(async () => ({ locations: await dbAll('locations'), ranges: await dbAll('ranges') }));

    assert.equal(await importFile(file), 'Library importiert');
    const once = await storeNow();
    assert.equal(await importFile(file), 'Library importiert');
    assert.deepEqual(await storeNow(), once);
    assert.deepEqual(once.locations.map((l) => l.name), ['SG Beispielhausen', 'Extra']);
    assert.deepEqual(once.ranges, written.ranges);
    assert.equal(await page.evaluate((id) => libRangeCache[id].wide, extra), written.ranges.find((r) => r.id === extra).wide,
      'the range cache has the size read from the file');

    // Damaged files: nothing changes, and the cause follows "Fehler: ".
    const damaged = [
      ['not-json.json', '{ "locations": [', /^Fehler: .*JSON/],
      ['neither.json', '{"exportedAt": "2026-01-01"}', /^Fehler: Die Datei ist keine Library-Datei/],
      ['match.json', readFileSync(join(ROOT, 'tests/fixtures/match-files/bank-as-text.parcora.json'), 'utf8'), /^Fehler: /],
    ];
    for (const [name, content, expected] of damaged) {
      writeFileSync(join(dir, name), content);
      assert.match(await importFile(join(dir, name)), expected);
      assert.deepEqual(await storeNow(), once, name);
    }

    // Ranges without sizes are skipped and named; the rest is stored.
    writeFileSync(join(dir, 'partial.json'), JSON.stringify({
      locations: [{ id: 'l-ok', name: 'Gut' }],
      ranges: [{ id: 'r-bad', locationId: 'l-ok', name: 'Null', wide: 0, long: 10 }, { id: 'r-ok', locationId: 'l-ok', name: 'Eins', wide: 5, long: 10 }],
    }));
    assert.equal(await importFile(join(dir, 'partial.json')),
      'Library importiert · übersprungen: Range 1 (Breite und Tiefe müssen Zahlen über 0 sein)');
    let after = await storeNow();
    assert.ok(after.locations.some((l) => l.id === 'l-ok'));
    assert.deepEqual(after.ranges.filter((r) => r.id.startsWith('r-')).map((r) => r.id), ['r-ok']);

    // A record without an id stops the reading there with its cause; the records before it stay and show.
    writeFileSync(join(dir, 'no-id.json'), JSON.stringify({
      locations: [{ id: 'l-first', name: 'Vorher' }, { name: 'ohne id' }, { id: 'l-after', name: 'Nachher' }],
    }));
    assert.equal(await importFile(join(dir, 'no-id.json')), 'Fehler: Schießanlage 2 hat keine gültige id');
    after = await storeNow();
    assert.ok(after.locations.some((l) => l.id === 'l-first'));
    assert.ok(!after.locations.some((l) => l.id === 'l-after'));
    await page.waitForSelector('h3:text-is("Vorher")');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('names and ids with quotes and markup show as text and never run', async () => {
  const app = await openApp();
  const dir = mkdtempSync(join(tmpdir(), 'parcora-lib-'));
  try {
    const { page, errors } = app;
    const dialogs = scriptDialogs(page);
    await closeStartWizard(page);
    const hostileName = `<img src=x onerror="window.__pwned='name'">"Nord" & 'Süd'`;
    const hostileId = `x" onclick="window.__pwned='id'" data-x="`;
    const scriptId = `'); window.__pwned='script'; ('`;
    writeFileSync(join(dir, 'hostile.json'), JSON.stringify({
      locations: [{ id: hostileId, name: hostileName, address: '<b>fett</b>' }],
      ranges: [{ id: scriptId, locationId: hostileId, name: '</div><script>window.__pwned="r"</script>', wide: 10, long: 20 }],
    }));
    await showLibrary(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), headerButton(page, 'Library importieren').click()]);
    await chooser.setFiles(join(dir, 'hostile.json'));
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Library importiert');

    const card = (await cards(page)).find((c) => c[0] === hostileName);
    assert.deepEqual(card, [hostileName, '<b>fett</b>', 'Bearbeiten', 'Löschen']);
    await page.click('[data-lib-tab="ranges"]');
    await page.waitForSelector('#lib-content .lib-card >> nth=2');
    const range = (await cards(page)).find((c) => c[0].startsWith('</div>'));
    assert.deepEqual(range, ['</div><script>window.__pwned="r"</script>', `Anlage: ${hostileName}`, '10m × 20m', 'Bearbeiten', 'Löschen']);

    // The buttons hand the very ids to the operations.
    const asked = await dialogs.answer([['Name:', 'Sicher'], ['Breite (m):', ''], ['Tiefe (m):', '']],
      () => cardButton(page, '</div><script>', 'Bearbeiten').click());
    assert.equal(asked[0].value, '</div><script>window.__pwned="r"</script>');
    await page.waitForSelector('h3:text-is("Sicher")');
    await page.click('[data-lib-tab="locations"]');
    await dialogs.answer([['Schießanlage löschen?', true]], () => cardButton(page, hostileName, 'Löschen').click());
    await gone(page, hostileName);
    assert.equal(await page.evaluate((id) => dbGet('locations', id), hostileId), null);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// The downloads each page started, in the order the test saw them.
const downloadsSeen = new WeakMap();
function downloadsOf(page) {
  if (!downloadsSeen.has(page)) {
    const list = [];
    page.on('download', (d) => list.push(d));
    downloadsSeen.set(page, list);
  }
  return downloadsSeen.get(page);
}

/**
 * Runs the library file's export to its end and gives its message (see
 * `shownMessage`) and the `expected` number of downloads it started.
 */
async function exportOnce(page, expected = 0) {
  const seen = downloadsOf(page);
  const before = seen.length;
  await page.evaluate(() => {
    document.getElementById('toast').className = 'toast';
  });
  await page.evaluate(() => exportLibrary());
  // A download reaches the test a moment after the page started it.
  while (seen.length < before + expected) await page.waitForTimeout(20);
  return { message: await shownMessage(page), downloads: seen.slice(before) };
}

const notSaved = (cause, offered = '') => ({ text: `Fehler: Library nicht gespeichert (${cause})${offered}`, button: null, error: true });
const OFFERED = '; stattdessen als Download angeboten';

test('browser mode: a library that cannot be read, written as JSON or handed to a download is named with its cause, and nothing is offered', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await showLibrary(page);
    const cases = [
      ['a record JSON cannot hold',
        () => dbPut('locations', { id: 'big', name: 'Groß', count: 10n }),
        () => dbDelete('locations', 'big'),
        'Do not know how to serialize a BigInt'],
      ['a read the store refuses', () => {
        window.__getAll = IDBObjectStore.prototype.getAll;
        IDBObjectStore.prototype.getAll = () => { throw new DOMException('Lesen verweigert', 'UnknownError'); };
      }, () => {
        IDBObjectStore.prototype.getAll = window.__getAll;
      }, 'Lesen verweigert'],
      ['a file the browser refuses as a Blob', () => {
        window.__Blob = window.Blob;
        window.Blob = function RefusedBlob() { throw new RangeError('Array buffer allocation failed'); };
      }, () => {
        window.Blob = window.__Blob;
      }, 'Array buffer allocation failed'],
    ];
    for (const [name, arrange, restore, cause] of cases) {
      await page.evaluate(arrange);
      const { message, downloads } = await exportOnce(page);
      await page.evaluate(restore);
      assert.deepEqual(message, notSaved(cause), name);
      assert.deepEqual(downloads, [], name);
    }
    assert.deepEqual(downloadsOf(page), [], 'no download at all');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('host mode: the library file is written where the save dialog says, and only a written file is called saved in its folder', async () => {
  const disk = new Map();
  const answers = { save: () => '/home/u/Vereine/parcora-library.json' };
  const app = await openApp({ host: fileCommands(disk, answers) });
  try {
    const { page, calls, errors } = app;
    await closeStartWizard(page);
    await showLibrary(page);
    const store = await page.evaluate(async () => ({ locations: await dbAll('locations'), ranges: await dbAll('ranges') }));
    const fileOf = (bytes) => {
      const written = JSON.parse(Buffer.from(bytes).toString('utf8'));
      assert.deepEqual({ locations: written.locations, ranges: written.ranges }, store);
      return written;
    };

    let { message, downloads } = await exportOnce(page);
    assert.deepEqual(message, { text: 'Library in /home/u/Vereine gespeichert ✓', button: null, error: false });
    assert.deepEqual(calls.filter((c) => c.cmd === 'plugin:dialog|save').map((c) => c.args), [{ options: {
      defaultPath: '/home/u/Downloads/parcora-library.json', filters: [{ name: 'Parcora Library', extensions: ['json'] }], title: 'Library speichern unter…',
    } }]);
    assert.deepEqual(Object.keys(fileOf(disk.get('/home/u/Vereine/parcora-library.json'))), ['locations', 'ranges', 'exportedAt']);
    assert.deepEqual(downloads, []);

    // A cancelled dialog: nothing written, offered or said.
    answers.save = () => null;
    disk.clear();
    assert.deepEqual(await exportOnce(page), { message: { text: null, button: null, error: false }, downloads: [] });
    assert.equal(disk.size, 0);

    // A write that fails or names no file goes to a download, and is not saved.
    const failures = [
      ['a refused write', () => '/ro/parcora-library.json', undefined, 'IO error: Permission denied (os error 13)'],
      ...[null, 42, ''].map((answer) => [`a write answered with ${JSON.stringify(answer)}`, () => '/home/u/x.json', () => answer,
        'save_pdf gave no path back']),
    ];
    for (const [name, save, written, cause] of failures) {
      Object.assign(answers, { save, written });
      ({ message, downloads } = await exportOnce(page, 1));
      assert.deepEqual(message, notSaved(cause, OFFERED), name);
      assert.deepEqual(downloads.map((d) => d.suggestedFilename()), ['parcora-library.json'], name);
      fileOf(readFileSync(await downloads[0].path()));
    }

    // A dialog that fails hands the file to a download, which names no folder.
    Object.assign(answers, { save: () => { throw 'dialog broke'; }, written: undefined });
    ({ message, downloads } = await exportOnce(page, 1));
    assert.deepEqual(message, { text: 'Library als Download angeboten (parcora-library.json)', button: null, error: false });
    fileOf(readFileSync(await downloads[0].path()));
    assert.equal(downloadsOf(page).length, failures.length + 1, 'no other download');
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('a record whose name is no text: the file skips and names it; one stored earlier still shows, as text, and can be deleted', async () => {
  const app = await openApp();
  let again;
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    await showLibrary(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), headerButton(page, 'Library importieren').click()]);
    await chooser.setFiles(join(ROOT, 'tests/fixtures/library-files/name-not-text.json'));
    await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
    assert.equal(await toastText(page),
      'Library importiert · übersprungen: Schießanlage 1 ("name" muss ein Text sein), Range 1 ("name" muss ein Text sein)');
    await page.waitForSelector('h3:text-is("SG Gut")');
    assert.equal(await page.evaluate(() => dbGet('locations', 'bad1')), null);
    assert.deepEqual(errors, []);

    // Records of the same kind stored before reading checked them: every view shows them as text.
    await page.evaluate(async () => {
      await dbPut('locations', { id: 'bad1', name: { toString: 1 }, address: 'Weg 2' });
      await dbPut('ranges', { id: 'badr', locationId: 'bad1', name: { toString: 1 }, wide: 25, long: 30 });
    });
    again = await app.reopen();
    const p = again.page;
    const dialogs = scriptDialogs(p);
    const shown = '{"toString":1}';
    await closeStartWizard(p);
    // The wizard lists the facility and offers its range.
    await p.click('#btn-new-match');
    await p.fill('#nm-name', 'Cup');
    await p.click('#wiz-next');
    await p.locator('#wiz-location-list .wiz-loc-card', { hasText: shown }).click();
    await p.waitForSelector('#wiz-location-list .wiz-loc-card.selected');
    await p.click('#wiz-next');
    await p.waitForSelector('#wiz-step3-content select[data-wiz-stage]');
    assert.equal(await p.$eval('#wiz-step3-content select[data-wiz-stage]', (el) => el.selectedOptions[0].textContent), `${shown} (25×30m)`);
    await p.click('#modal-new-match .modal-close');

    await showLibrary(p);
    await dialogs.answer([['Schießanlage löschen?', true]], () => cardButton(p, shown, 'Löschen').click());
    await gone(p, shown);
    await p.click('[data-lib-tab="ranges"]');
    await p.locator('#lib-content h3', { hasText: shown }).waitFor();
    assert.deepEqual((await cards(p)).find((c) => c[0] === shown), [shown, 'Anlage: —', '25m × 30m', 'Bearbeiten', 'Löschen']);
    await dialogs.answer([['Range löschen?', true]], () => cardButton(p, shown, 'Löschen').click());
    await gone(p, shown);
    assert.deepEqual(await p.evaluate(async () => [await dbGet('locations', 'bad1'), await dbGet('ranges', 'badr')]), [null, null]);
    assert.deepEqual(again.errors, []);
  } finally {
    await again?.close();
    await app.close();
  }
});

test('long facility and range names are cut in their cards and in the wizard, and show whole on hover', async () => {
  const app = await openApp({ viewport: { width: 1100, height: 700 } });
  try {
    const { page } = app;
    const facility = `Schützengesellschaft ${'Großkaliberanlage'.repeat(10)}`;
    const range = `Bahn${'KurzwaffeLangwaffe'.repeat(8)}`;
    await page.evaluate(async ({ facility, range }) => {
      await dbPut('locations', { id: 'long', name: facility, address: `${facility} Weg 1` });
      await dbPut('ranges', { id: 'long-r', locationId: 'long', name: range, wide: 25, long: 30 });
    }, { facility, range });
    // Each text stays inside its box, cut, with the whole text as its tooltip.
    const fits = (selector, text) => page.$$eval(selector, (els, t) => els.filter((el) => el.textContent.startsWith(t.slice(0, 20)))
      .map((el) => {
        const box = el.getBoundingClientRect();
        const card = el.closest('.lib-card, .wiz-loc-card').getBoundingClientRect();
        return { inside: box.right <= card.right, cut: el.scrollWidth > el.clientWidth, title: el.title === el.textContent };
      }), text);
    const ok = { inside: true, cut: true, title: true };

    await page.waitForSelector('#modal-new-match.open');
    await page.fill('#nm-name', 'Cup');
    await page.click('#wiz-next');
    await page.waitForSelector('#wiz-location-list .wiz-loc-card >> nth=1');
    assert.deepEqual(await fits('#wiz-location-list .wiz-loc-name, #wiz-location-list .wiz-loc-addr', facility), [ok, ok]);
    await page.click('#modal-new-match .modal-close');

    await showLibrary(page);
    assert.deepEqual(await fits('#lib-content .lib-card h3, #lib-content .lib-card-line', facility), [ok, ok]);
    await page.click('[data-lib-tab="ranges"]');
    await page.waitForSelector('#lib-content .lib-card >> nth=2');
    assert.deepEqual(await fits('#lib-content .lib-card h3', range), [ok]);
    assert.deepEqual(await fits('#lib-content .lib-card-line', `Anlage: ${facility}`), [ok]);
  } finally {
    await app.close();
  }
});
