// The page's start-up, view switching, sidebar summary, dashboard, messages and
// the sidebar's save button, in Chromium on a real object store.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, waitForStart, pauseClock, closeStartWizard } from './harness.js';
import { openDesigner } from './designer-helpers.js';

const text = (page, selector) => page.$eval(selector, (el) => el.textContent);
const summary = (page) => page.evaluate(() => ({
  name: document.getElementById('match-name').textContent,
  meta: document.getElementById('match-meta').textContent,
  badge: document.getElementById('stage-count-badge').textContent,
}));
const dashboard = (page) => page.evaluate(() =>
  ['stat-stages', 'stat-targets', 'stat-rounds', 'stat-level'].map((id) => document.getElementById(id).textContent));
const wizardOpen = (page) => page.$eval('#modal-new-match', (el) => el.classList.contains('open'));

/** Stores a match as the last one, the way the page itself saves it. */
async function storeLastMatch(page, record) {
  await page.evaluate(async (m) => {
    await dbPut('matches', m);
    await dbPut('settings', { key: 'lastMatchId', value: m.id });
  }, record);
}

test('an empty start seeds the library, shows no match and opens the wizard; a restart reopens the last match', async () => {
  const app = await openApp({ host: () => null });
  let again;
  try {
    const { page, errors, calls } = app;
    assert.equal(await wizardOpen(page), true, 'the wizard opens after an empty start');
    assert.deepEqual(await summary(page), { name: '– kein Match –', meta: 'Klicken Sie auf "+ Neues Match"', badge: '0' });
    assert.deepEqual(await dashboard(page), ['0', '0', '0', '—']);
    const library = await page.evaluate(async () => ({
      locations: (await dbAll('locations')).map((l) => l.name),
      ranges: (await dbAll('ranges')).map((r) => `${r.name} ${r.wide}×${r.long}`),
    }));
    assert.deepEqual(library, { locations: ['SG Beispielhausen'], ranges: ['Range 1 25×30', 'Range 2 15×25'] });
    assert.ok((await page.getAttribute('#logo-img', 'src')).startsWith('data:image/jpeg;base64,'));
    assert.deepEqual(await page.evaluate(() => {
      const img = document.getElementById('logo-img');
      return { complete: img.complete, width: img.naturalWidth, headImageKept: 'parcoraSidebarLogo' in window };
    }), { complete: true, width: 128, headImageKept: false }, 'the logo the head began to read is shown, and the head lets go of it');

    await closeStartWizard(page);
    await page.evaluate(async () => {
      state.match = newMatch({ name: 'Landesmeisterschaft 2026', level: 'level3', discipline: 'pcc', dateFrom: '2026-05-09', stageCount: 3 });
      await persistMatch();
    });
    assert.deepEqual(calls, [], 'the page calls no host command while starting');
    assert.deepEqual(errors, []);

    again = await app.reopen({ pausedClock: true });
    const p2 = again.page;
    await p2.clock.runFor(600);
    assert.equal(await wizardOpen(p2), false, 'no wizard when the last match was loaded');
    assert.deepEqual(await summary(p2), { name: 'Landesmeisterschaft 2026', meta: 'PCC · Level III · 2026-05-09', badge: '3' });
    assert.deepEqual(await dashboard(p2), ['3', '0', '0', 'L3']);
    assert.equal((await p2.evaluate(() => dbAll('locations'))).length, 1, 'the library is not seeded twice');
    assert.deepEqual(again.errors, []);
  } finally {
    await (again ?? app).close();
  }
});

test('a damaged last match is left aside: the page starts empty and opens the wizard', async () => {
  const app = await openApp();
  let again;
  try {
    await storeLastMatch(app.page, { id: 'kaputt', name: 'Kaputt', level: 'level2', stages: 'keine Liste' });
    again = await app.reopen();
    assert.equal(await wizardOpen(again.page), true);
    assert.equal(await text(again.page, '#match-name'), '– kein Match –');
    assert.equal(await again.page.evaluate(() => state.match), null);
    assert.deepEqual(again.errors, []);
  } finally {
    await (again ?? app).close();
  }
});

test('views switch through goto and the navigation; an unknown key shows none', async () => {
  const app = await openApp();
  try {
    const { page, errors } = app;
    await closeStartWizard(page);
    const shown = () => page.evaluate(() => ({
      views: [...document.querySelectorAll('.view')].filter((v) => getComputedStyle(v).display !== 'none').map((v) => v.id),
      items: [...document.querySelectorAll('.nav-item.active')].map((i) => i.dataset.view),
      view: state.view,
    }));
    assert.deepEqual(await shown(), { views: ['view-dashboard'], items: ['dashboard'], view: 'dashboard' });

    for (const key of ['general', 'ausschreibung', 'sanktionierung', 'help', 'export']) {
      await page.click(`.nav-item[data-view="${key}"]`);
      assert.deepEqual(await shown(), { views: [`view-${key}`], items: [key], view: key });
    }
    await page.click('#view-export .export-card.emerald button');
    assert.deepEqual((await shown()).views, ['view-permivo']);
    await page.evaluate(() => goto('nirgends'));
    assert.deepEqual(await shown(), { views: [], items: [], view: 'nirgends' });
    await page.evaluate(() => goto('dashboard'));
    await page.click('.dash-card >> text=Match-Daten');
    assert.deepEqual((await shown()).views, ['view-general']);
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});

test('the summary and the dashboard show the current match', async () => {
  const app = await openApp();
  let again;
  try {
    const { page } = app;
    await closeStartWizard(page);
    const levels = await page.evaluate(() => ['level1', 'level2', 'level3', 'level4'].map((level) => {
      state.match = newMatch({ level, stageCount: 1 });
      renderDashboard();
      return document.getElementById('stat-level').textContent;
    }));
    assert.deepEqual(levels, ['L1', 'L2', 'L3', 'L4']);

    const result = await page.evaluate(async () => {
      const target = (id, type, more) => ({ id, type, x: 1, y: 5, rotation: 0, motion: newMotion(), ...more });
      const m = newMatch({ name: 'Bayern Open', level: 'level3', discipline: 'pcc', stageCount: 2 });
      // 2 + 3 + 1 rounds: two paper targets, one of them with three hits, and a popper.
      m.stages[0].targets = [target('t1', 'IT'), target('t2', 'IT', { customHits: 3 }), target('t3', 'IP')];
      // 2 + 4 rounds: one paper target and a carrier of four plates, which are no targets of their own.
      m.stages[1].targets = [target('t4', 'IT')];
      m.stages[1].carriers = [{
        id: 'c1', kind: 'PLATE_CARRIER', x: 5, y: 5, rotation: 0, motion: newMotion(),
        slots: [1, 2, 3, 4].map((i) => ({ id: `s${i}`, type: 'PLR_RND_L', role: 'slot' })),
      }];
      state.match = m;
      renderHeader();
      goto('dashboard');
      await persistMatch();
      return {
        meta: document.getElementById('match-meta').textContent,
        stats: ['stat-stages', 'stat-targets', 'stat-rounds', 'stat-level'].map((id) => document.getElementById(id).textContent),
      };
    });
    assert.equal(result.meta, 'PCC · Level III · —');
    assert.deepEqual(result.stats, ['2', '4', '12', 'L3']);

    // The start-up fills the dashboard of a restored match the same way.
    again = await app.reopen();
    assert.deepEqual(await dashboard(again.page), ['2', '4', '12', 'L3']);
  } finally {
    await (again ?? app).close();
  }
});

test('markup in a match name shows as text in the sidebar and in messages', async () => {
  const app = await openApp();
  let again;
  try {
    const evil = '<img src=x onerror="window.__pwned=1">Cup & "Co"';
    await closeStartWizard(app.page);
    await app.page.evaluate(async (name) => {
      state.match = newMatch({ name, stageCount: 1 });
      await persistMatch();
    }, evil);
    again = await app.reopen();
    const { page } = again;
    assert.equal(await text(page, '#match-name'), evil);
    await page.evaluate((name) => toast(name, 'ok', { label: name, onclick: () => {} }), evil);
    assert.equal(await text(page, '#toast span'), evil);
    assert.equal(await text(page, '#toast button'), evil);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 1, 'only the sidebar logo');
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  } finally {
    await (again ?? app).close();
  }
});

test('one message at a time: replaced at once, hidden after 3 s or 6 s with an action', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    await pauseClock(page);
    const toastState = () => page.$eval('#toast', (el) => ({
      cls: el.className, text: el.textContent, buttons: el.querySelectorAll('button').length,
    }));

    await page.evaluate(() => {
      window.__opened = 0;
      toast('PDF erzeugt ✓', 'ok', { label: 'Öffnen', onclick: () => { window.__opened++; } });
    });
    await page.clock.runFor(2000);
    assert.deepEqual(await toastState(), { cls: 'toast show', text: 'PDF erzeugt ✓Öffnen', buttons: 1 });
    await page.evaluate(() => toast('Fehler: kaputt', 'error'));
    assert.deepEqual(await toastState(), { cls: 'toast show error', text: 'Fehler: kaputt', buttons: 0 });
    await page.evaluate(() => toast('Gespeichert ✓'));
    assert.equal((await toastState()).cls, 'toast show', 'an ok message loses the error colour');
    await page.clock.runFor(2900);
    assert.equal((await toastState()).cls, 'toast show');
    await page.clock.runFor(200);
    assert.equal((await toastState()).cls, 'toast', 'hidden 3 s after its own call');
    assert.equal((await toastState()).text, 'Gespeichert ✓', 'the content stays until the next message');

    await page.evaluate(() => toast('Mit Knopf', 'ok', { label: 'Ordner öffnen', onclick: () => { window.__opened++; } }));
    await page.clock.runFor(5900);
    assert.equal((await toastState()).cls, 'toast show');
    await page.clock.runFor(200);
    assert.equal((await toastState()).cls, 'toast');

    await page.evaluate(() => toast('Noch einmal', 'ok', { label: 'Öffnen', onclick: () => { window.__opened++; } }));
    await page.click('#toast button');
    assert.equal(await page.evaluate(() => window.__opened), 1);
    assert.equal((await toastState()).cls, 'toast', 'the action hides the message at once');

    await page.evaluate(() => toast('Ohne Aktion', 'ok', { label: '', onclick: () => {} }));
    assert.equal((await toastState()).buttons, 0, 'an action without a label shows no button');
  } finally {
    await app.close();
  }
});

test('"Match speichern" confirms only a save that worked', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    const press = async () => {
      await page.click('#btn-save-match');
      await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
      const result = await page.$eval('#toast', (el) => ({ text: el.textContent, error: el.classList.contains('error') }));
      await page.evaluate(() => document.getElementById('toast').classList.remove('show'));
      return result;
    };
    assert.deepEqual(await press(), { text: 'Kein Match', error: true });
    assert.deepEqual(await page.evaluate(() => dbAll('matches')), []);

    await page.evaluate(() => { state.match = newMatch({ name: 'Sicher' }); });
    assert.deepEqual(await press(), { text: 'Match gespeichert ✓', error: false });
    assert.equal((await page.evaluate(() => dbAll('matches')))[0].name, 'Sicher');

    // A value the next start would refuse is not saved, and the message says which.
    await page.evaluate(() => { state.match.clubLogoDataUrl = () => 'kein Bild'; });
    assert.deepEqual(await press(), { text: 'Nicht gespeichert: Match: "clubLogoDataUrl" muss ein Text oder null sein', error: true });
    // A value the store cannot copy makes the write fail.
    await page.evaluate(() => {
      state.match.clubLogoDataUrl = null;
      state.match.unstorable = () => 'kein Wert';
    });
    assert.deepEqual(await press(), { text: 'Speichern fehlgeschlagen', error: true });
    assert.equal((await page.evaluate(() => dbAll('matches')))[0].name, 'Sicher');
  } finally {
    await app.close();
  }
});

test('without an object store the page keeps its static frame, offers no wizard, and still navigates', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await app.context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => ({ open() { throw new Error('storage disabled'); } }) });
    });
    const failures = [];
    page.on('pageerror', (e) => failures.push(String(e)));
    await pauseClock(page);
    await page.reload();
    await waitForStart(page);
    await page.clock.runFor(700);
    assert.equal(await wizardOpen(page), false);
    assert.equal(await text(page, '#match-name'), '– kein Match –');
    assert.ok(failures.some((f) => f.includes('storage disabled')), 'the failure reaches the console');
    await page.click('.nav-item[data-view="export"]');
    assert.equal(await page.evaluate(() => state.view), 'export');
  } finally {
    await app.close();
  }
});

test('on the smallest window a message shows above the wizard but never covers or blocks its buttons', async () => {
  const app = await openApp({ viewport: { width: 1100, height: 700 } });
  try {
    const { page } = app;
    assert.equal(await wizardOpen(page), true);
    await page.click('#wiz-next');
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Bitte Match-Name eingeben');
    const layout = await page.evaluate(() => {
      const toast = document.getElementById('toast');
      const box = toast.getBoundingClientRect();
      const overlaps = (el) => {
        const b = el.getBoundingClientRect();
        return b.left < box.right && box.left < b.right && b.top < box.bottom && box.top < b.bottom;
      };
      const x = box.left + box.width / 2;
      const y = box.top + box.height / 2;
      const beneath = document.elementFromPoint(x, y);
      // Drawn above the wizard: the topmost element there, were the message to take clicks.
      toast.style.pointerEvents = 'auto';
      const drawn = document.elementFromPoint(x, y);
      toast.style.pointerEvents = '';
      return {
        onTop: drawn?.closest('#toast') !== null,
        clickGoesThrough: beneath?.closest('#toast') === null,
        covered: [...document.querySelectorAll('#modal-new-match .modal-foot button')].filter(overlaps).map((b) => b.textContent),
      };
    });
    assert.deepEqual(layout, { onTop: true, clickGoesThrough: true, covered: [] });
    // A click on "Weiter ▶" reaches it, where the user sees it.
    await page.fill('#nm-name', 'Nordcup');
    const next = await page.locator('#wiz-next').boundingBox();
    await page.mouse.click(next.x + next.width / 2, next.y + next.height / 2);
    await page.waitForSelector('#wiz-pane-2.active');
  } finally {
    await app.close();
  }
});

test('the frame keeps its columns on the smallest window and keeps long names inside the sidebar', async () => {
  const app = await openApp({ viewport: { width: 1100, height: 700 } });
  try {
    const { page } = app;
    assert.equal(await wizardOpen(page), true);
    await closeStartWizard(page);

    await page.evaluate(() => {
      state.match = newMatch({ name: 'Landesverbandsmeisterschaftsqualifikationswettkampf'.repeat(3), stageCount: 1 });
      renderHeader();
    });
    await openDesigner(page);
    const widths = await page.evaluate(() => {
      const w = (sel) => Math.round(document.querySelector(sel).getBoundingClientRect().width);
      return {
        sidebar: w('#sidebar'), name: w('#match-name') <= 240,
        toolbox: w('#toolbox'), inspector: w('#inspector'), canvas: w('#canvas-area'),
        scrolls: document.documentElement.scrollWidth > window.innerWidth,
      };
    });
    assert.deepEqual(widths, { sidebar: 240, name: true, toolbox: 158, inspector: 240, canvas: 1100 - 240 - 158 - 240, scrolls: false });

    // The display face: weight 900 only for the display class, 700 for the other titles and big numbers.
    const faces = await page.evaluate(() => ['.brand', '#view-designer .view-title', '.stat-value', '.welcome-banner .display']
      .map((sel) => {
        const style = getComputedStyle(document.querySelector(sel));
        return [sel, style.fontFamily.split(',')[0], style.fontWeight, style.textTransform];
      }));
    assert.deepEqual(faces, [
      ['.brand', '"Barlow Condensed"', '700', 'uppercase'],
      ['#view-designer .view-title', '"Barlow Condensed"', '700', 'uppercase'],
      ['.stat-value', '"Barlow Condensed"', '700', 'uppercase'],
      ['.welcome-banner .display', '"Barlow Condensed"', '900', 'uppercase'],
    ]);
  } finally {
    await app.close();
  }
});

test('a 180-character match name is cut after two lines, shows whole on hover, and leaves the navigation in view', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    const name = `Landesmeisterschaft ${'Handgun Level III Bayern '.repeat(7)}`.slice(0, 180);
    await page.evaluate((n) => {
      state.match = newMatch({ name: n, stageCount: 1 });
      renderHeader();
    }, name);
    const shown = await page.evaluate(() => {
      const box = document.getElementById('match-name');
      const nav = document.querySelector('.sidebar-nav');
      return {
        text: box.textContent,
        title: box.title,
        lines: Math.round(box.getBoundingClientRect().height / parseFloat(getComputedStyle(box).lineHeight)),
        cut: box.scrollHeight > box.clientHeight,
        navScrolls: nav.scrollHeight > nav.clientHeight,
      };
    });
    assert.deepEqual(shown, { text: name, title: name, lines: 2, cut: true, navScrolls: false });
    await page.evaluate(() => { state.match = null; renderHeader(); });
    assert.equal(await page.$eval('#match-name', (el) => el.title), '', 'no match, no tooltip');
  } finally {
    await app.close();
  }
});

test('in English without a match the summary says so and "EN" is marked', async () => {
  const app = await openApp();
  let again;
  try {
    await app.page.evaluate(() => localStorage.setItem('parcora_lang', 'en'));
    again = await app.reopen();
    assert.deepEqual(await summary(again.page), { name: '– no match –', meta: 'Click "+ New Match"', badge: '0' });
    const marks = await again.page.evaluate(() => ['lang-de', 'lang-en'].map((id) => document.getElementById(id).classList.contains('active')));
    assert.deepEqual(marks, [false, true]);
  } finally {
    await (again ?? app).close();
  }
});
