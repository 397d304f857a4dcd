// The three match forms in the real page: every committed change lands in the
// stored match (checked after a restart), lists and chips, the club logo,
// escaping, older matches and both languages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openApp, ROOT, storedMatch, readPdf } from './harness.js';

const FIXTURES = join(ROOT, 'tests', 'fixtures', 'forms');
const PNG = readFileSync(join(FIXTURES, 'club-logo.png'));
const JPEG = readFileSync(join(FIXTURES, 'club-logo.jpg'));
const EVIL = '"><img src=x onerror="window.__pwned=1">&\'';

/** A fresh profile with a stored match made current, the wizard out of the way. */
async function appWithMatch(options) {
  const app = await openApp();
  // On an empty store the start-up opens the wizard after 500 ms.
  await app.page.waitForFunction(() => document.getElementById('modal-new-match')?.classList.contains('open'));
  await app.page.evaluate(async (o) => {
    document.getElementById('modal-new-match').classList.remove('open');
    state.match = newMatch(o);
    await persistMatch();
    renderHeader();
  }, options);
  return app;
}

/** Types a value and leaves the field, which commits it. */
async function commit(page, selector, value) {
  const field = page.locator(selector);
  await field.fill(value);
  await field.press('Tab');
}

const bound = (form, path) => `#${form} [data-bind="${path}"]`;
const show = (page, view) => page.evaluate((v) => goto(v), view);
const current = (page) => page.evaluate(() => state.match);
const toastText = (page) => page.evaluate(() => ({
  text: document.getElementById('toast').textContent,
  error: document.getElementById('toast').classList.contains('error'),
}));

/** Runs `action` and gives the message it shows; saving shows its message only once the store answered. */
async function toastAfter(page, action) {
  await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
  await action();
  await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
  return toastText(page);
}

test('general form: fields, chips, discipline change and logo survive a restart', async () => {
  let app = await appWithMatch({ name: 'Bayern Open', dateFrom: '2026-03-28', stageCount: 2 });
  const { page } = app;
  try {
    await show(page, 'general');
    await commit(page, bound('form-general', 'name'), 'Süd-Cup 2026');
    assert.equal(await page.textContent('#match-name'), 'Süd-Cup 2026', 'the sidebar follows the name');
    await page.selectOption(bound('form-general', 'level'), 'level3');
    await page.fill(bound('form-general', 'matchEndDate'), '2026-03-29');
    await commit(page, bound('form-general', 'matchCity'), 'Musterstadt');
    await commit(page, bound('form-general', 'organizingClub'), EVIL);
    // An imported match may lack a record on the path: the first change creates it.
    await page.evaluate(() => { delete state.match.officials; renderGeneralForm(); });
    await commit(page, bound('form-general', 'officials.rm'), 'Erika Muster');
    assert.deepEqual((await current(page)).officials, { rm: 'Erika Muster' });
    await commit(page, bound('form-general', 'contact.email'), 'md@example.org');
    await commit(page, bound('form-general', 'contact.phone'), '+49 123 456');

    // Chips keep the order in which they were switched on.
    const chip = (name) => page.locator(`#form-general .chip[data-name="${name}"]`);
    await chip('Junior').click();
    await chip('Lady').click();
    assert.deepEqual((await current(page)).categories, ['Junior', 'Lady']);
    await chip('Junior').click();
    await chip('Junior').click();
    assert.deepEqual((await current(page)).categories, ['Lady', 'Junior']);
    assert.equal(await chip('Lady').getAttribute('class'), 'chip on');
    await chip('Open').click();
    await chip('Production').click();
    await chip('Revolver').click();
    await chip('Revolver').click();
    assert.deepEqual((await current(page)).divisions, ['Open', 'Production']);

    // A chip click rebuilds the form: the hostile club name comes back as a value, not as markup.
    assert.equal(await page.inputValue(bound('form-general', 'organizingClub')), EVIL);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);

    // A new discipline offers its own divisions; those it does not offer are dropped.
    await page.selectOption(bound('form-general', 'discipline'), 'shotgun');
    assert.deepEqual(await page.locator('#form-general .chip[data-name]').evaluateAll((els) =>
      els.slice(0, 4).map((e) => e.dataset.name)), ['Open', 'Modified', 'Standard', 'Standard Manual']);
    let m = await current(page);
    assert.deepEqual(m.divisions, ['Open']);
    assert.deepEqual(m.stages.map((s) => s.discipline), ['handgun', 'handgun'], 'stages keep their discipline');
    await chip('Modified').click();

    const shown = await toastAfter(page, () =>
      page.setInputFiles('#form-general input[type=file]', { name: 'logo.png', mimeType: 'image/png', buffer: PNG }));
    assert.deepEqual(shown, { text: 'Logo hochgeladen', error: false });
    const logoLook = await page.locator('#form-general .logo-preview img').evaluate((img) =>
      ({ height: img.getBoundingClientRect().height, background: getComputedStyle(img).backgroundColor }));
    assert.deepEqual(logoLook, { height: 56, background: 'rgb(255, 255, 255)' }, 'the logo shows 56 px high on white');

    app = await app.reopen();
    m = await current(app.page);
    assert.equal(m.name, 'Süd-Cup 2026');
    assert.equal(m.level, 'level3');
    assert.equal(m.discipline, 'shotgun');
    assert.equal(m.matchDate, '2026-03-28');
    assert.equal(m.matchEndDate, '2026-03-29');
    assert.equal(m.matchCity, 'Musterstadt');
    assert.equal(m.organizingClub, EVIL);
    assert.equal(m.officials.rm, 'Erika Muster');
    assert.equal(m.contact.email, 'md@example.org');
    assert.equal(m.contact.phone, '+49 123 456');
    assert.deepEqual(m.divisions, ['Open', 'Modified']);
    assert.deepEqual(m.categories, ['Lady', 'Junior']);
    assert.equal(m.clubLogoDataUrl, `data:image/png;base64,${PNG.toString('base64')}`);
    await show(app.page, 'general');
    assert.equal(await app.page.inputValue(bound('form-general', 'officials.rm')), 'Erika Muster');
    assert.equal(await app.page.locator('#form-general .chip.on').count(), 4);
  } finally {
    await app.close();
  }
});

test('club logo: PNG and JPEG by their bytes, everything else refused without losing the stored logo', async () => {
  const app = await appWithMatch({ name: 'Logo' });
  const { page } = app;
  const upload = async (file) => {
    const shown = await toastAfter(page, () => page.setInputFiles('#form-general input[type=file]', file));
    return { ...shown, logo: (await current(page)).clubLogoDataUrl };
  };
  const pngUrl = `data:image/png;base64,${PNG.toString('base64')}`;
  try {
    await show(page, 'general');
    // A JPEG whose name and type claim PNG is stored as what it is.
    let r = await upload({ name: 'logo.png', mimeType: 'image/png', buffer: JPEG });
    assert.equal(r.logo, `data:image/jpeg;base64,${JPEG.toString('base64')}`);
    r = await upload({ name: 'logo.jpg', mimeType: 'image/jpeg', buffer: PNG });
    assert.deepEqual(r, { text: 'Logo hochgeladen', error: false, logo: pngUrl });

    const cases = [
      ['text named .png', { name: 'fake.png', mimeType: 'image/png', buffer: Buffer.from('not an image at all') }, 'Nur PNG- oder JPEG-Bilder'],
      ['GIF', { name: 'logo.gif', mimeType: 'image/gif', buffer: Buffer.from('GIF89a\x01\x00\x01\x00', 'latin1') }, 'Nur PNG- oder JPEG-Bilder'],
      ['SVG with script', { name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from('<svg onload="window.__pwned=1"/>') }, 'Nur PNG- oder JPEG-Bilder'],
      ['empty file', { name: 'leer.png', mimeType: 'image/png', buffer: Buffer.alloc(0) }, 'Nur PNG- oder JPEG-Bilder'],
      ['one byte too large', { name: 'big.png', mimeType: 'image/png', buffer: Buffer.concat([PNG, Buffer.alloc(512001 - PNG.length)]) }, 'Datei zu groß (max 500 KB)'],
    ];
    for (const [name, file, message] of cases) {
      r = await upload(file);
      assert.deepEqual(r, { text: message, error: true, logo: pngUrl }, name);
      assert.equal(await page.inputValue('#form-general input[type=file]'), '', `${name}: the field is cleared`);
    }
    const limit = Buffer.concat([PNG, Buffer.alloc(512000 - PNG.length)]);
    r = await upload({ name: 'limit.png', mimeType: 'image/png', buffer: limit });
    assert.equal(r.logo, `data:image/png;base64,${limit.toString('base64')}`, 'exactly 500 KB is accepted');

    await page.click('#form-general .club-logo button');
    assert.equal((await current(page)).clubLogoDataUrl, null);
    const empty = await page.locator('#form-general .logo-empty').evaluate((el) => {
      const r = el.getBoundingClientRect();
      return [r.width, r.height, getComputedStyle(el).borderStyle, el.textContent];
    });
    assert.deepEqual(empty, [56, 56, 'dashed', '+'], 'without a logo: an empty dashed square');
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  } finally {
    await app.close();
  }
});

test('number fields read a decimal comma; a value they do not take is explained, not stored, and the field shows the stored value again', async () => {
  let app = await appWithMatch({ name: 'Zahlen' });
  const { page } = app;
  const aus = 'form-ausschreibung';
  const sanction = 'form-sanktionierung';
  const field = (form, path) => page.$eval(bound(form, path), (el) => ({
    text: el.value, invalid: el.classList.contains('invalid'), aria: el.getAttribute('aria-invalid') }));
  // Typed key by key over the field's text, then left with Tab, as a user does.
  const typeAndLeave = async (form, path, text) => {
    const input = page.locator(bound(form, path));
    await input.selectText();
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  };
  try {
    await show(page, 'ausschreibung');
    await commit(page, bound(aus, 'feeMain'), '12,5');
    await commit(page, bound(aus, 'participants'), '120');
    assert.equal((await current(page)).feeMain, 12.5);
    await show(page, 'sanktionierung');
    await commit(page, bound(sanction, 'sanction.costs'), '75');

    const refused = [
      // [view, form, path, typed, message, what the field shows again]
      ['ausschreibung', aus, 'feeMain', 'abc', 'Startgeld (€): keine Zahl – nicht gespeichert', '12.5'],
      ['ausschreibung', aus, 'feeMain', '-20', 'Startgeld (€): mindestens 0 – nicht gespeichert', '12.5'],
      ['ausschreibung', aus, 'feeJunior', '1e309', 'Startgeld Junioren (€): keine Zahl – nicht gespeichert', ''],
      ['ausschreibung', aus, 'feeJunior', '12 Euro', 'Startgeld Junioren (€): keine Zahl – nicht gespeichert', ''],
      ['ausschreibung', aus, 'feeAppeal', '-0,5', 'Einspruchsgebühr (€): mindestens 0 – nicht gespeichert', ''],
      ['ausschreibung', aus, 'participants', '7,5', 'Max. Teilnehmer: keine ganze Zahl – nicht gespeichert', '120'],
      ['ausschreibung', aus, 'participants', '0.25', 'Max. Teilnehmer: keine ganze Zahl – nicht gespeichert', '120'],
      ['ausschreibung', aus, 'participants', '-3', 'Max. Teilnehmer: mindestens 0 – nicht gespeichert', '120'],
      ['ausschreibung', aus, 'participants', '1e309', 'Max. Teilnehmer: keine Zahl – nicht gespeichert', '120'],
      ['sanktionierung', sanction, 'sanction.costs', 'abc', 'Sanktionierungs-Kosten (€): keine Zahl – nicht gespeichert', '75'],
      ['sanktionierung', sanction, 'sanction.costs', '-1', 'Sanktionierungs-Kosten (€): mindestens 0 – nicht gespeichert', '75'],
    ];
    const before = await current(page);
    for (const [view, form, path, typed, message, shown] of refused) {
      await show(page, view);
      const said = await toastAfter(page, () => typeAndLeave(form, path, typed));
      assert.deepEqual(said, { text: message, error: true }, `${path} "${typed}": the message`);
      // The field holds the stored value again, a valid one, so it carries no mark.
      assert.deepEqual(await field(form, path), { text: shown, invalid: false, aria: null }, `${path} "${typed}": the field`);
      assert.deepEqual(await current(page), before, `${path} "${typed}": the match is unchanged`);
    }
    await show(page, 'sanktionierung');
    assert.match(await page.textContent('#form-sanktionierung .stat-tiles'), /120Teilnehmer/);

    // Values the fields take are stored; the comma works in every number field,
    // a fee may have cents, and a count written with zero decimals is whole.
    await show(page, 'ausschreibung');
    await typeAndLeave(aus, 'feeMain', '15,50');
    assert.deepEqual(await field(aus, 'feeMain'), { text: '15,50', invalid: false, aria: null });
    await typeAndLeave(aus, 'participants', '8,0');
    await show(page, 'sanktionierung');
    await typeAndLeave(sanction, 'sanction.costs', '7,5');
    // A browser tab that closes drops a write still under way; the store keeps
    // its writes in order, so one more save settles the field's as well.
    await page.evaluate(() => persistMatch());

    app = await app.reopen();
    const stored = await current(app.page);
    assert.deepEqual([stored.feeMain, stored.participants, stored.feeJunior, stored.feeAppeal, stored.sanction.costs],
      [15.5, 8, 0, 0, 7.5]);
    await show(app.page, 'ausschreibung');
    assert.equal(await app.page.inputValue(bound(aus, 'feeMain')), '15.5', 'still there at the next visit');
    assert.equal(await app.page.inputValue(bound(aus, 'participants')), '8');
  } finally {
    await app.close();
  }
});

test('an amount typed as "-0" is stored as 0 and printed as 0,00 €', async () => {
  const app = await appWithMatch({ name: 'Null', stageCount: 1, dateFrom: '2026-05-02' });
  const { page } = app;
  try {
    await show(page, 'ausschreibung');
    await commit(page, bound('form-ausschreibung', 'feeMain'), '12');
    await commit(page, bound('form-ausschreibung', 'feeMain'), '-0');
    await show(page, 'sanktionierung');
    await commit(page, bound('form-sanktionierung', 'sanction.costs'), '-0,00');
    // Compared in the page: -0 and 0 look alike once they reach the test.
    const zeros = await page.evaluate(async () => {
      const stored = await dbGet('matches', state.match.id);
      return [state.match.feeMain, state.match.sanction.costs, stored.feeMain, stored.sanction.costs].map((v) => Object.is(v, 0));
    });
    assert.deepEqual(zeros, [true, true, true, true]);

    for (const [view, row] of [['ausschreibung', /Startgeld:\s+0,00 €/], ['sanktionierung', /Sanktionierungs-Kosten:\s+0,00 €/]]) {
      await show(page, view);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#view-${view} .view-actions button.btn-primary`)]);
      const { text } = readPdf(readFileSync(await download.path()));
      assert.match(text, row, view);
      assert.doesNotMatch(text, /-0,00/, view);
    }
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('a text longer than a match holds is refused as it is entered, naming the field and the limit; one as long as that is stored', async () => {
  const app = await appWithMatch({ name: 'Grenze', dateFrom: '2026-03-28' });
  const { page } = app;
  const aus = 'form-ausschreibung';
  try {
    await page.evaluate(() => { addScheduleSlot(); addExtraAccount('bank'); });
    await show(page, 'ausschreibung');
    await commit(page, bound(aus, 'terms'), 'Bisherige Bedingungen');
    const fields = [
      // [view, field, label, path in the match]
      ['general', bound('form-general', 'name'), 'Match-Name', 'name'],
      ['general', bound('form-general', 'organizingClub'), 'Veranstaltender Verein', 'organizingClub'],
      ['ausschreibung', bound(aus, 'terms'), 'Teilnahmebedingungen', 'terms'],
      ['ausschreibung', '#schedule-tbody tr:nth-child(1) input[type=text]', 'Aktivität', 'schedule.slots.0.label'],
      // Stored keystroke by keystroke, so refused at the paste itself.
      ['ausschreibung', '#extra-accounts-list .account-card:nth-child(1) input >> nth=2', 'IBAN', 'extraAccounts.0.iban'],
      ['sanktionierung', bound('form-sanktionierung', 'sanction.bankBDS'), 'BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)', 'sanction.bankBDS'],
    ];
    const at = (match, path) => path.split('.').reduce((record, key) => record?.[key], match);
    const before = await storedMatch(page);
    for (const [view, field, label, path] of fields) {
      await show(page, view);
      const said = await toastAfter(page, () => commit(page, field, 'x'.repeat(10_001)));
      assert.deepEqual(said, { text: `${label}: höchstens 10000 Zeichen – nicht gespeichert`, error: true }, `${label}: the message`);
      assert.equal(await page.inputValue(field), at(before, path) ?? '', `${label}: the field shows the stored value`);
      assert.deepEqual(await current(page), before, `${label}: the match is unchanged`);
    }
    assert.deepEqual(await storedMatch(page), before);

    const longest = 'y'.repeat(10_000);
    for (const [view, field] of fields) {
      await show(page, view);
      await commit(page, field, longest);
    }
    const stored = await storedMatch(page);
    assert.deepEqual(fields.map(([, , , path]) => at(stored, path) === longest), fields.map(() => true));
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('announcement form: fees, dates, schedule slots and extra accounts survive a restart', async () => {
  let app = await appWithMatch({ name: 'Ausschreibung', dateFrom: '2026-03-28', dateTo: '2026-03-29' });
  const { page } = app;
  const form = 'form-ausschreibung';
  try {
    await show(page, 'ausschreibung');
    await commit(page, bound(form, 'feeMain'), '45');
    await commit(page, bound(form, 'feeJunior'), '22.5');
    await commit(page, bound(form, 'feeAppeal'), '50');
    await commit(page, bound(form, 'feeAppeal'), '');
    await page.fill(bound(form, 'regOpen'), '2026-01-15');
    await page.fill(bound(form, 'payDeadline'), '2026-03-01');
    await commit(page, bound(form, 'participants'), '120');
    await commit(page, bound(form, 'bank.iban'), 'DE02 1203 0000 0000 2020 51');
    await commit(page, bound(form, 'bank.paypalNote'), EVIL);
    await commit(page, bound(form, 'terms'), '\nZeile 1\nZeile 2 <b>fett</b>');

    // Slots: a new slot takes the first match day, shown formatted and preselected.
    await page.click('button:has-text("+ Slot hinzufügen")');
    await page.click('button:has-text("+ Slot hinzufügen")');
    await page.click('button:has-text("+ Slot hinzufügen")');
    const rows = page.locator('#schedule-tbody tr');
    assert.equal(await rows.count(), 3);
    const day0 = rows.nth(0).locator('select');
    assert.deepEqual(await day0.locator('option').allTextContents(), ['Pre-Match', 'Sa., 28.03.', 'So., 29.03.', '— frei —']);
    assert.equal(await day0.inputValue(), '2026-03-28');
    await day0.selectOption('Pre-Match');
    await rows.nth(0).locator('input[type=time]').fill('07:30');
    await commit(page, '#schedule-tbody tr:nth-child(1) input[type=text]', 'Standblatt-Ausgabe');
    await rows.nth(1).locator('select').selectOption('2026-03-29');
    await commit(page, '#schedule-tbody tr:nth-child(2) input[type=text]', 'Squad 1 Start');
    await page.click('#schedule-tbody tr:nth-child(3) button');
    assert.equal(await rows.count(), 2);

    // Accounts are numbered across the whole list and renumbered after a removal.
    await page.click('button:has-text("+ Bankkonto hinzufügen")');
    await page.click('button:has-text("+ Bankkonto hinzufügen")');
    await page.click('button:has-text("+ PayPal hinzufügen")');
    const heads = () => page.locator('#extra-accounts-list .account-card-head span').allTextContents();
    assert.deepEqual(await heads(), ['🏦 Bank #1', '🏦 Bank #2', '💳 PayPal #3']);
    await page.locator('#extra-accounts-list .account-card').nth(1).locator('input').first().pressSequentially('Sparkasse');
    await page.locator('#extra-accounts-list .account-card').nth(2).locator('input').first().pressSequentially('pay@club.de');
    assert.equal((await current(page)).extraAccounts[2].email, 'pay@club.de', 'stored keystroke by keystroke');
    await page.click('#extra-accounts-list .account-card:nth-child(1) button');
    assert.deepEqual(await heads(), ['🏦 Bank #1', '💳 PayPal #2']);

    app = await app.reopen();
    const m = await current(app.page);
    assert.equal(m.feeMain, 45);
    assert.equal(m.feeJunior, 22.5);
    assert.equal(m.feeAppeal, 0, 'an emptied number field stores 0');
    assert.equal(m.regOpen, '2026-01-15');
    assert.equal(m.payDeadline, '2026-03-01');
    assert.equal(m.participants, 120);
    assert.equal(m.bank.iban, 'DE02 1203 0000 0000 2020 51');
    assert.equal(m.bank.paypalNote, EVIL);
    assert.equal(m.terms, '\nZeile 1\nZeile 2 <b>fett</b>');
    assert.deepEqual(m.schedule.slots, [
      { day: 'Pre-Match', time: '07:30', label: 'Standblatt-Ausgabe' },
      { day: '2026-03-29', time: '', label: 'Squad 1 Start' },
    ]);
    assert.deepEqual(m.extraAccounts, [
      { type: 'bank', bank: 'Sparkasse', holder: '', iban: '', bic: '' },
      { type: 'paypal', email: 'pay@club.de', note: '' },
    ]);

    const p = app.page;
    await show(p, 'ausschreibung');
    assert.equal(await p.inputValue(bound(form, 'feeAppeal')), '', 'zero shows empty');
    assert.equal(await p.inputValue(bound(form, 'bank.paypalNote')), EVIL);
    assert.equal(await p.inputValue(bound(form, 'terms')), '\nZeile 1\nZeile 2 <b>fett</b>');
    assert.equal(await p.locator('#schedule-tbody tr:nth-child(2) select').inputValue(), '2026-03-29');
    // A slot day outside the new match dates stays stored and shows as it is.
    await p.evaluate(() => { state.match.matchDate = '2026-05-01'; state.match.matchEndDate = ''; goto('ausschreibung'); });
    const stale = p.locator('#schedule-tbody tr:nth-child(2) select');
    assert.equal(await stale.inputValue(), '2026-03-29');
    assert.deepEqual(await stale.locator('option').allTextContents(), ['Pre-Match', 'Fr., 01.05.', 'So., 29.03.', '— frei —']);
    assert.equal(await p.evaluate(() => window.__pwned), undefined);
  } finally {
    await app.close();
  }
});

test('sanction form: its fields and the match overview', async () => {
  let app = await appWithMatch({ name: 'Sanktion', level: 'level3', stageCount: 2 });
  const { page } = app;
  const form = 'form-sanktionierung';
  const tiles = () => page.locator('#form-sanktionierung .stat-value').allTextContents();
  try {
    await page.evaluate((evil) => {
      const [s1, s2] = state.match.stages;
      s1.name = evil;
      // Carrier slots count for rounds but not as targets.
      s1.carriers.push({ id: 'c1', kind: 'PAPER_CARRIER', x: 5, y: 5, rotation: 0, motion: newMotion(),
        slots: ['a', 'b', 'c'].map((id) => ({ id, type: 'IT', role: 'slot' })) });
      s2.targets.push({ id: 't1', type: 'IP', x: 3, y: 3, rotation: 0, topHeightM: 1.4, motion: newMotion() });
      s2.ammoType = 'Birdshot';
    }, EVIL);
    await show(page, 'sanktionierung');
    assert.deepEqual(await tiles(), ['2', '7', '—', 'L3']);
    const cells = await page.locator('#form-sanktionierung tbody tr').evaluateAll((rows) =>
      rows.map((r) => [...r.cells].map((c) => c.textContent)));
    assert.deepEqual(cells, [['1', EVIL, '0 Targets', '6'], ['2', 'Stage 2', '1 Targets', '1']]);
    assert.equal(await page.locator('#form-sanktionierung th', { hasText: 'Ammo' }).count(), 0);
    assert.equal(await page.inputValue('#form-sanktionierung input[disabled]'), 'Handgun');

    await commit(page, bound(form, 'sanction.office'), 'antrag@bds.example');
    await commit(page, bound(form, 'sanction.costs'), '75');
    await page.fill(bound(form, 'sanction.appDate'), '2026-02-01');
    await commit(page, bound(form, 'sanction.bankBDS'), 'BDS · IBAN DE00');
    let m = await current(page);
    assert.deepEqual(m.sanction, { office: 'antrag@bds.example', costs: 75, appDate: '2026-02-01', bankBDS: 'BDS · IBAN DE00' });
    await commit(page, bound(form, 'sanction.costs'), '');
    assert.equal((await current(page)).sanction.costs, 0);

    // Shotgun shows the ammunition; a discipline outside the catalogue shows its key.
    await page.evaluate(() => { state.match.discipline = 'shotgun'; state.match.participants = 120; goto('sanktionierung'); });
    assert.deepEqual(await tiles(), ['2', '7', '120', 'L3']);
    assert.deepEqual(await page.locator('#form-sanktionierung tbody td:nth-child(5)').allTextContents(), ['—', 'Birdshot']);
    assert.equal(await page.inputValue(bound(form, 'sanction.costs')), '', 'zero shows empty');
    await page.evaluate(() => { state.match.discipline = 'air_pistol'; goto('sanktionierung'); });
    assert.equal(await page.inputValue('#form-sanktionierung input[disabled]'), 'air_pistol');
    assert.equal(await page.evaluate(() => window.__pwned), undefined);

    app = await app.reopen();
    m = await current(app.page);
    assert.deepEqual(m.sanction, { office: 'antrag@bds.example', costs: 0, appDate: '2026-02-01', bankBDS: 'BDS · IBAN DE00' });
  } finally {
    await app.close();
  }
});

test('forms follow the interface language where they have English texts', async () => {
  const app = await appWithMatch({ name: 'Sprache', dateFrom: '2026-03-28' });
  const { page } = app;
  try {
    await page.evaluate(() => { addScheduleSlot(); addExtraAccount('paypal'); setLang('en'); goto('general'); });
    assert.match(await page.textContent('#form-general .club-logo'), /CLUB LOGO.*Will appear in the top-right/);
    assert.equal(await page.textContent('#form-general .club-logo label'), '🖼️ CLUB LOGO');
    const labels = await page.locator('#form-general .form-field > label').allTextContents();
    assert.ok(labels.includes('Divisions') && labels.includes('Categories') && labels.includes('Match-Name'));
    const refused = await toastAfter(page, () =>
      page.setInputFiles('#form-general input[type=file]', { name: 'x.txt', mimeType: 'text/plain', buffer: Buffer.from('text') }));
    assert.deepEqual(refused, { text: 'Only PNG or JPEG images', error: true });

    await show(page, 'ausschreibung');
    assert.deepEqual(await page.locator('#schedule-tbody select option').allTextContents(), ['Pre-Match', 'Sat 28/03', '— free —']);
    assert.match(await page.textContent('#form-ausschreibung'), /Bank details & payment methods \(entry fees\).*Additional accounts/);
    assert.match(await page.textContent('#extra-accounts-list'), /PayPal #1✕ RemovePayPal account \/ e-mailPayPal recipient \/ reference/);

    await page.evaluate(() => { setLang('de'); goto('ausschreibung'); });
    assert.deepEqual(await page.locator('#schedule-tbody select option').allTextContents(), ['Pre-Match', 'Sa., 28.03.', '— frei —']);
  } finally {
    await app.close();
  }
});

test('an older match without lists or records, and no match at all', async () => {
  const app = await appWithMatch({ name: 'Alt' });
  const { page } = app;
  try {
    await page.evaluate(() => {
      for (const key of ['schedule', 'extraAccounts', 'sanction', 'bank', 'officials', 'contact', 'divisions', 'categories']) {
        delete state.match[key];
      }
      state.match.participants = 'viele';
    });
    for (const view of ['general', 'ausschreibung', 'sanktionierung']) await show(page, view);
    assert.deepEqual(await page.locator('#form-sanktionierung .stat-value').allTextContents(), ['1', '0', '—', 'L2']);

    await page.evaluate(() => { removeScheduleSlot(0); updateScheduleSlot(0, 'label', 'x'); removeExtraAccount(0); updateExtraAccount(0, 'email', 'x'); });
    await commit(page, bound('form-sanktionierung', 'sanction.costs'), '30');
    await show(page, 'ausschreibung');
    await page.click('button:has-text("+ Slot hinzufügen")');
    // Without match dates a row offers no match day, and the new slot is free.
    const dayList = page.locator('#schedule-tbody select');
    assert.deepEqual(await dayList.locator('option').allTextContents(), ['Pre-Match', '— frei —']);
    assert.equal(await dayList.evaluate((s) => s.selectedOptions[0].textContent), '— frei —');
    await page.click('button:has-text("+ PayPal hinzufügen")');
    await commit(page, bound('form-ausschreibung', 'bank.bic'), 'BYLADEM1');
    await show(page, 'general');
    await page.locator('#form-general .chip[data-name="Senior"]').click();
    let m = await current(page);
    assert.deepEqual(m.schedule, { slots: [{ day: '', time: '', label: '' }] });
    assert.deepEqual(m.extraAccounts, [{ type: 'paypal', email: '', note: '' }]);
    assert.deepEqual(m.sanction, { costs: 30 });
    assert.deepEqual(m.bank, { bic: 'BYLADEM1' });
    assert.deepEqual(m.categories, ['Senior']);

    const save = () => page.click('#view-general .view-actions button');
    assert.deepEqual(await toastAfter(page, save), { text: 'Gespeichert ✓', error: false });
    // A match the store cannot take is reported as not saved, never confirmed.
    await page.evaluate(() => { state.match.unstorable = () => 1; });
    assert.deepEqual(await toastAfter(page, save), { text: 'Speichern fehlgeschlagen', error: true });

    await page.evaluate(() => { state.match = null; });
    for (const [view, form] of [['general', 'form-general'], ['ausschreibung', 'form-ausschreibung'], ['sanktionierung', 'form-sanktionierung']]) {
      await show(page, view);
      assert.match(await page.textContent(`#${form}`), /^Kein Match geladen\.Klicken Sie auf "\+ Neues Match" im linken Menü, um zu starten\.$/);
    }
    assert.deepEqual(await toastAfter(page, () => page.evaluate(() => saveCurrentForm())), { text: 'Kein Match', error: true });
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});
