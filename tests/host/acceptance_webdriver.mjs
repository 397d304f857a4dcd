// The real program as a user meets it, driven by WebKitWebDriver (run by CTest
// in a virtual X server) with home and data folders of its own: the first start opens
// the new-match wizard, the wizard makes a match from clicks and typing, edited
// form fields come back after a restart, and so does the chosen language.
// usage: node acceptance_webdriver.mjs PARCORA CLOSE_WINDOW_TOOL
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { mainWindow, programEnv, removeWorkFolder, startDriver, until } from './webdriver_session.mjs';

const [parcora, closeWindow] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'parcora-acceptance-'));
// The date fields take their parts in the order of the program's locale
// (month, day, year here), each closed by a separator as the user types it.
const env = programEnv(work, { LC_ALL: 'C.UTF-8' });
const typedDate = (iso) => {
  const [y, m, d] = iso.split('-');
  return `${m}/${d}/${y}`;
};
// A screenshot of the restored general form, in this run's own folder unless
// PARCORA_SCREENSHOT names where to keep it for a look after the run.
const screenshot = process.env.PARCORA_SCREENSHOT || join(work, 'general-form.png');

const TAB = '\uE004';
const ENTER = '\uE007';

const NAME = '<b>Bayern</b> "Open" & Co';

const driver = await startDriver(env);
let app;
after(async () => {
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

const wizardOpen = () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`);
const textOf = (css) => app.run('return document.querySelector(arguments[0])?.textContent ?? null', [css]);
const valueOf = (css) => app.run('return document.querySelector(arguments[0])?.value ?? null', [css]);
const activeView = () => app.run(`return document.querySelector('.view.active')?.id`);
const bound = (path) => `[data-bind="${path}"]`;
const chip = (name) => `.chip[data-name="${name}"]`;

// The match as the object store holds it, not as the page has it in memory.
const storedMatch = () => app.runAsync(`const done = arguments[0];
  dbGet('matches', state.match.id).then(done, (e) => done({ error: String(e) }));`);

// Replaces what a field holds, as a user does: click into it, Control+A, type.
async function retype(css, text) {
  await app.click(css);
  await app.actions([{ type: 'key', id: 'keyboard', actions: [
    { type: 'keyDown', value: '\uE009' }, { type: 'keyDown', value: 'a' },
    { type: 'keyUp', value: 'a' }, { type: 'keyUp', value: '\uE009' },
  ] }]);
  await app.type(css, text);
}

// Closes the window with its close button, as the user does, and waits until
// the program has ended (its window is gone).
async function closeAsUser() {
  execFileSync(closeWindow, [await mainWindow()]);
  await until('the program to end', () => app.run('return 1').then(() => false, () => true), 300);
  await app.close().catch(() => {});
  app = undefined;
}

async function restart() {
  await app.close();
  app = undefined;
  app = await driver.openProgram(parcora);
}

test('a first start with empty storage shows no match and opens the wizard half a second after start', async () => {
  app = await driver.openProgram(parcora);
  await until('the wizard', wizardOpen);
  assert.equal(await textOf('#match-name'), '– kein Match –');
  assert.equal(await app.run(`return document.querySelector('.wiz-pane.active').id`), 'wiz-pane-1');
  assert.equal(await app.runAsync('const done = arguments[0]; dbAll("matches").then((m) => done(m.length))'), 0);

  // The page again on the same empty storage: the wizard stays closed for the
  // delay and then opens by itself. An observer set up in the reloaded page
  // before the wizard opens notes the moment it opens on the page's own clock,
  // so a slow machine can only make the delay look longer. The mark tells the
  // old page from the new one; a reload watched too late is tried again.
  let timing;
  for (let attempt = 0; attempt < 5 && !timing; attempt++) {
    await app.run('window.__looked = true; location.reload()');
    const watching = await until('the reloaded page', () => app.run(`if (window.__looked) return null;
      const modal = document.getElementById('modal-new-match');
      if (!modal) return null;
      if (modal.classList.contains('open')) return 'too late';
      window.__wizardOpenedAt = null;
      new MutationObserver(() => {
        if (window.__wizardOpenedAt === null && modal.classList.contains('open')) window.__wizardOpenedAt = performance.now();
      }).observe(modal, { attributes: true, attributeFilter: ['class'] });
      return 'watching';`).catch(() => null), 300);
    if (watching !== 'watching') continue;
    timing = await until('the wizard to open by itself', () => app.run(`if (window.__wizardOpenedAt === null) return null;
      return { opened: window.__wizardOpenedAt, ready: performance.getEntriesByType('navigation')[0].domContentLoadedEventStart };`), 300);
  }
  assert.ok(timing, 'the reloaded page was watched before its wizard opened');
  assert.ok(timing.opened - timing.ready >= 400,
    `the wizard opened ${Math.round(timing.opened - timing.ready)} ms after the page was ready`);
});

test('the wizard makes the match from clicks and typing, and the sidebar shows its name as text', async () => {
  await app.click('#nm-name');
  await app.type('#nm-name', NAME);
  await app.click('#nm-level option[value="level3"]');
  await app.click('#nm-discipline option[value="pcc"]');
  await app.type('#nm-date-from', typedDate('2026-05-09'));
  await app.type('#nm-date-to', typedDate('2026-05-10'));
  await app.type('#nm-organizer', 'SSV Musterstadt');
  await app.type('#nm-city', 'Augsburg');
  await retype('#nm-stages', '3');
  assert.equal(await valueOf('#nm-date-from'), '2026-05-09', 'the date field took the typed date');
  await app.click('#wiz-next');

  await until('the facility list', () => app.run(`return document.querySelector('#wiz-location-list .wiz-loc-card') !== null`));
  await app.click('#wiz-location-list .wiz-loc-card');
  await until('the chosen facility', () => textOf('#wiz-location-list .wiz-loc-card.selected .wiz-loc-name'))
    .then((name) => assert.equal(name, 'SG Beispielhausen'));
  await app.click('#wiz-next');

  await until('the range table', () => app.run(`return document.querySelectorAll('#wiz-step3-content select[data-wiz-stage]').length === 3`));
  // Stage 2 on the second range; the others keep the first.
  await app.click('#wiz-step3-content select[data-wiz-stage="1"] option:nth-child(2)');
  await app.click('#wiz-create');

  await until('the general form', async () => !(await wizardOpen()) && (await activeView()) === 'view-general'
    && (await app.run(`return document.querySelector('#form-general [data-bind="name"]') !== null`)));
  assert.equal(await textOf('#match-name'), NAME);
  assert.equal(await app.run(`return document.getElementById('match-name').children.length`), 0, 'no markup rendered');
  assert.equal(await textOf('#match-meta'), 'PCC · Level III · 2026-05-09');
  assert.equal(await valueOf(`#form-general ${bound('name')}`), NAME);

  const made = await app.runAsync(`const done = arguments[0];
    dbAll('ranges').then((ranges) => {
      const nameOf = (id) => ranges.find((r) => r.id === id)?.name ?? null;
      const m = state.match;
      done({ name: m.name, level: m.level, discipline: m.discipline, from: m.matchDate, to: m.matchEndDate,
        club: m.organizingClub, city: m.matchCity, stageRanges: m.stages.map((s) => nameOf(s.rangeId)) });
    });`);
  assert.deepEqual(made, {
    name: NAME, level: 'level3', discipline: 'pcc', from: '2026-05-09', to: '2026-05-10',
    club: 'SSV Musterstadt', city: 'Augsburg', stageRanges: ['Range 1', 'Range 2', 'Range 1'],
  });
});

// What the user edits below, by field: the general form's, then the announcement form's.
const GENERAL = {
  matchCity: 'München-Riem',
  matchEndDate: '2026-05-11',
  'officials.md': 'Erika Muster',
  'contact.email': 'info@example.org',
};
const ANNOUNCEMENT = { feeMain: 45, participants: 120 };
const TERMS = 'Mitgliedschaft in einem Verband\nVersicherungsnachweis & "Waffenbesitzkarte"';

test('edited fields of the forms come back after closing and starting the program again', async () => {
  for (const [path, value] of Object.entries(GENERAL)) {
    const field = `#form-general ${bound(path)}`;
    if (path === 'matchEndDate') await app.type(field, typedDate(value) + TAB);
    else await retype(field, value + TAB);
  }
  await app.click(`#form-general ${chip('PCC Optics')}`);
  await until('the division chip switched on', () => app.run(`return document.querySelector('#form-general .chip.on[data-name="PCC Optics"]') !== null`));
  await app.click(`#form-general ${chip('Lady')}`);
  await until('the category chip switched on', () => app.run(`return document.querySelector('#form-general .chip.on[data-name="Lady"]') !== null`));

  await app.click('.nav-item[data-view="ausschreibung"]');
  await until('the announcement form', () => app.run(`return document.querySelector('#form-ausschreibung [data-bind="terms"]') !== null`));
  for (const [path, value] of Object.entries(ANNOUNCEMENT)) await app.type(`#form-ausschreibung ${bound(path)}`, `${value}${TAB}`);
  await app.type(`#form-ausschreibung ${bound('terms')}`, TERMS.replace('\n', ENTER) + TAB);

  const expected = {
    ...GENERAL, feeMain: 45, participants: 120, terms: TERMS, divisions: ['PCC Optics'], categories: ['Lady'],
  };
  const pick = `const m = arguments[0]; const at = (p) => p.split('.').reduce((v, k) => v?.[k], m);
    return { ${Object.keys(expected).map((p) => `'${p}': at('${p}')`).join(', ')} };`;
  const picked = (match) => app.run(pick, [match]);
  // Each change is saved as it is made; the window closes once the store holds the last one.
  await until('the edits in the store', async () => {
    const stored = await storedMatch();
    return stored.terms === TERMS && stored.participants === 120;
  });
  assert.deepEqual(await picked(await storedMatch()), expected);

  await restart();
  assert.equal(await wizardOpen(), false, 'no wizard when a match was loaded');
  assert.equal(await textOf('#match-name'), NAME);
  assert.deepEqual(await picked(await app.run('return state.match')), expected);

  await app.click('.nav-item[data-view="ausschreibung"]');
  await until('the announcement form', () => app.run(`return document.querySelector('#form-ausschreibung [data-bind="terms"]') !== null`));
  assert.equal(await valueOf(`#form-ausschreibung ${bound('feeMain')}`), '45');
  assert.equal(await valueOf(`#form-ausschreibung ${bound('participants')}`), '120');
  assert.equal(await valueOf(`#form-ausschreibung ${bound('terms')}`), TERMS);

  await app.click('.nav-item[data-view="general"]');
  await until('the general form', () => app.run(`return document.querySelector('#form-general [data-bind="name"]') !== null`));
  assert.equal(await valueOf(`#form-general ${bound('name')}`), NAME);
  assert.equal(await valueOf(`#form-general ${bound('matchDate')}`), '2026-05-09');
  for (const [path, value] of Object.entries(GENERAL)) assert.equal(await valueOf(`#form-general ${bound(path)}`), value, path);
  assert.equal(await valueOf(`#form-general ${bound('level')}`), 'level3');
  assert.equal(await valueOf(`#form-general ${bound('discipline')}`), 'pcc');
  assert.deepEqual(await app.run(`return [...document.querySelectorAll('#form-general .chip.on')].map((c) => c.dataset.name)`),
    ['PCC Optics', 'Lady']);

  // A restarted window shows its page a moment after the page is ready, and
  // its first frames may still be the start-up's. The form is on screen once
  // its navigation item (the window sits at the screen's corner) shows the
  // orange tint of the active item.
  const [x, y, w, h] = await app.run(`const r = document.querySelector('.nav-item.active[data-view="general"]').getBoundingClientRect();
    return [r.x, r.y, r.width, r.height].map(Math.round);`);
  await until('the general form on screen', () => {
    execFileSync('import', ['-window', 'root', screenshot]);
    const [red, blue] = String(execFileSync('convert', [screenshot, '-crop', `${w}x${h}+${x}+${y}`,
      '-format', '%[fx:mean.r] %[fx:mean.b]', 'info:'])).split(' ').map(Number);
    return red > blue + 0.05;
  }, 50);
});

test('text typed into a field is kept when the window is closed, or the page reloaded, before the field is left', async () => {
  const city = `#form-general ${bound('matchCity')}`;
  const cityStored = async () => (await storedMatch()).matchCity;
  await app.click('.nav-item[data-view="general"]');
  await until('the general form', () => app.run(`return document.querySelector('#form-general [data-bind="matchCity"]') !== null`));

  await retype(city, 'Garching bei München');
  assert.equal(await app.run('return document.activeElement === document.querySelector(arguments[0])', [city]), true);
  assert.notEqual(await cityStored(), 'Garching bei München', 'nothing is stored while the field is being typed in');
  await closeAsUser();
  app = await driver.openProgram(parcora);
  assert.equal((await app.run('return state.match')).matchCity, 'Garching bei München');

  await app.click('.nav-item[data-view="general"]');
  await until('the general form', () => app.run(`return document.querySelector('#form-general [data-bind="matchCity"]') !== null`));
  await retype(city, 'Neufahrn');
  await app.run('window.__old = true; location.reload()');
  await until('the reloaded page', () => app.run('return window.__parcoraStarted === true && !window.__old').catch(() => false), 300);
  assert.equal((await app.run('return state.match')).matchCity, 'Neufahrn');
  assert.equal(await cityStored(), 'Neufahrn');
});

test('the language switched to English stays English after a restart', async () => {
  await app.click('#lang-en');
  const navLabels = () => app.run(`return [...document.querySelectorAll('.nav-item .nav-label')].map((l) => l.textContent)`);
  const english = ['Overview', 'General', 'Match Announcement', 'Sanctioning', 'Stage Designer', 'Library',
    'Export & PDFs', 'Permivo', 'Hilfe'];
  await until('the English navigation', async () => (await navLabels())[0] === 'Overview');
  assert.deepEqual(await navLabels(), english);

  await restart();
  assert.deepEqual(await navLabels(), english);
  assert.deepEqual(await app.run(`return {
      sections: [...document.querySelectorAll('.nav-section-title')].map((s) => s.textContent),
      newMatch: document.getElementById('btn-new-match').textContent,
      en: document.getElementById('lang-en').classList.contains('active'),
      de: document.getElementById('lang-de').classList.contains('active'),
      stored: localStorage.getItem('parcora_lang'),
    }`), {
    sections: ['Dashboard', 'Match Data', 'Stages', 'Data & Export'],
    newMatch: '+ New Match',
    en: true,
    de: false,
    stored: 'en',
  });
  assert.equal(await textOf('#match-name'), NAME, 'the match stays the current one');
});
