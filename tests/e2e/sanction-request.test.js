// The sanction request view ("Permivo") driven in the page: in host mode with a
// mock host that records the folder dialog, the writes and the mail command; in
// browser mode with downloads and the mail link, which the test catches before
// it leaves the page.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openApp, fileCommands, closeStartWizard, pauseClock, readPdf, messageAfter, shownMessage } from './harness.js';
import { SANCTION_OFFICE_ADDRESS } from '../../page/model/settings.js';

const PREVIEW = '#view-permivo button:text-is("Nur PDFs erzeugen")';
const SEND = '#view-permivo button:text-is("PDFs + Mail öffnen")';
const FOLDER = '/home/u/Sanktion';
// The sanction data a club fills in before the request goes out.
const OFFICE = 'sanktion@landesverband.example';
const BANK = 'BDS e.V. · Sparkasse · IBAN DE12 3456 7890 1234 5678 90';
const NAMES = ['Ausschreibung_t_r_tor_2026.pdf', 'Sanktionierungsantrag_t_r_tor_2026.pdf', 'StagePlan_t_r_tor_2026.pdf'];
const PATHS = NAMES.map((name) => `${FOLDER}/${name}`);
const RULE = '—'.repeat(31);
// The shipped information address is a placeholder, which the signature leaves out.
const SIGNATURE_DE = `\n\n${RULE}\nDiese Ausschreibung wurde mit Parcora erstellt.\n${RULE}`;
const SIGNATURE_EN = `\n\n${RULE}\nThis match was created using Parcora.\n${RULE}`;

/**
 * A mock host with the file commands and the mail command: `files` holds the
 * written bytes by path, `mails` the mail command's arguments; `answers` can
 * change the folder dialog's, the mail command's and save_pdf's answers
 * (`refuse` a path, or give `written(path)` back in its place).
 */
function mockHost() {
  const files = new Map();
  const mails = [];
  const answers = { folder: () => FOLDER, mail: () => null, refuse: () => false, written: (path) => path };
  const fileHost = fileCommands(files, { open: (args) => answers.folder(args), written: (path) => answers.written(path) });
  const host = (cmd, args) => {
    if (cmd === 'open_mail_with_attachments') {
      mails.push(args);
      return answers.mail(args);
    }
    if (cmd === 'save_pdf' && answers.refuse(args.path)) throw 'IO error: Permission denied (os error 13)';
    return fileHost(cmd, args);
  };
  return { host, files, mails, answers };
}

/**
 * Sets up a match of `stages` stages (or none) and shows the view; mail links
 * are caught in window.__mailLinks, and the names of the downloads the page
 * starts are noted in window.__downloadsStarted, in the page's order.
 */
async function showView(page, stages = 4) {
  await closeStartWizard(page);
  await page.evaluate(([count, sanction]) => {
    if (count === null) {
      state.match = null;
    } else {
      const m = newMatch({ name: 'Tür & Tor 2026', stageCount: count, dateFrom: '2026-05-02', organizer: 'SV Musterstadt' });
      m.stages.forEach((stg, i) => {
        stg.name = `Stage ${i + 1}`;
        stg.targets.push({ id: 't1', type: 'IT', x: 5, y: 5, rotation: 0, topHeightM: 1.4, motion: newMotion() });
      });
      m.participants = 80;
      Object.assign(m.sanction, sanction);
      state.match = m;
    }
    // A mail link is a navigation away from the page; keep it instead.
    window.__mailLinks = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function catchMailLink() {
      if (this.href.startsWith('mailto:')) window.__mailLinks.push(this.href);
      else click.call(this);
    };
    // The browser may report downloads started close together in either order.
    window.__downloadsStarted = [];
    const dispatch = EventTarget.prototype.dispatchEvent;
    EventTarget.prototype.dispatchEvent = function noteDownload(event) {
      if (this instanceof HTMLAnchorElement && this.download && event.type === 'click') window.__downloadsStarted.push(this.download);
      return dispatch.call(this, event);
    };
    goto('permivo');
  }, [stages, { office: OFFICE, bankBDS: BANK }]);
}

// Download events reach the test after the page's call has returned.
async function until(check) {
  while (!check()) await new Promise((resolve) => { setTimeout(resolve, 20); });
}

const mailLinks = (page) => page.evaluate(() => window.__mailLinks);
const fieldValue = (page, id) => page.inputValue(`#${id}`);
const callsOf = (calls, cmd) => calls.filter((c) => c.cmd === cmd);

test('host mode: the ticked documents go into the chosen folder, in order, and the folder can be opened', async () => {
  const mock = mockHost();
  const app = await openApp({ host: mock.host });
  try {
    const { page, calls } = app;
    await showView(page, 4);
    // "Ordner öffnen" hides after 6 s of the page's time; reading the three
    // PDFs before clicking it may take longer than that on a busy machine.
    await pauseClock(page);
    assert.deepEqual(await messageAfter(page, PREVIEW), { text: '3 PDFs gespeichert ✓', button: 'Ordner öffnen', error: false });
    assert.deepEqual(callsOf(calls, 'plugin:dialog|open').map((c) => c.args.options), [
      { directory: true, multiple: false, title: 'PDFs in Ordner speichern…', defaultPath: '/home/u/Downloads' },
    ]);
    assert.deepEqual(callsOf(calls, 'save_pdf').map((c) => c.args.path), PATHS);
    assert.equal(callsOf(calls, 'plugin:dialog|save').length, 0, 'no save dialog');
    const [announcement, application, plans] = PATHS.map((path) => readPdf(mock.files.get(path)));
    assert.match(announcement.text, /TÜR & TOR 2026[\s\S]*MATCH-DETAILS[\s\S]*Seite 1\/1/);
    assert.equal(announcement.landscape, false);
    assert.match(application.text, /SANKTIONIERUNGSANTRAG[\s\S]*STAGES-ÜBERSICHT/);
    assert.deepEqual([plans.pages, plans.landscape], [4, true], 'one landscape page per stage');
    assert.match(plans.text, /Stage 1[\s\S]*Stage 2[\s\S]*Stage 3[\s\S]*Stage 4/);

    await page.click('#toast button');
    assert.deepEqual(calls.at(-1), { cmd: 'plugin:shell|open', args: { path: FOLDER } });

    // Only the stage plans; the same folder again gets the same name.
    await page.uncheck('#qv-att-aus');
    await page.uncheck('#qv-att-sank');
    const before = callsOf(calls, 'save_pdf').length;
    assert.deepEqual(await messageAfter(page, PREVIEW), { text: '1 PDFs gespeichert ✓', button: 'Ordner öffnen', error: false });
    assert.deepEqual(callsOf(calls, 'save_pdf').slice(before).map((c) => c.args.path), [PATHS[2]]);

    await page.evaluate(() => setLang('en'));
    assert.deepEqual(await messageAfter(page, PREVIEW), { text: '1 PDFs saved ✓', button: 'Open folder', error: false });
    assert.equal(callsOf(calls, 'plugin:dialog|open').at(-1).args.options.title, 'Save PDFs to folder…');

    // Nothing written: only what was not saved is named.
    mock.answers.refuse = () => true;
    await page.clock.resume();
    const [download, refused] = await Promise.all([page.waitForEvent('download'), messageAfter(page, PREVIEW)]);
    assert.equal(download.suggestedFilename(), NAMES[2]);
    assert.deepEqual(refused, {
      text: `Error: ${NAMES[2]} not saved (IO error: Permission denied (os error 13)); offered as a download instead`, button: null, error: true,
    });

    // A write answered with no path names no file: not saved either.
    mock.answers.refuse = () => false;
    mock.answers.written = () => 42;
    const [offered, unnamed] = await Promise.all([page.waitForEvent('download'), messageAfter(page, PREVIEW)]);
    assert.equal(offered.suggestedFilename(), NAMES[2]);
    assert.deepEqual(unnamed, {
      text: `Error: ${NAMES[2]} not saved (save_pdf gave no path back); offered as a download instead`, button: null, error: true,
    });
    assert.equal(mock.mails.length, 0, 'the preview opens no mail');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('host mode: send attaches the written files in order, with the signature in the body and no copy for a blank field', async () => {
  const mock = mockHost();
  const app = await openApp({ host: mock.host });
  try {
    const { page } = app;
    await showView(page, 2);
    await page.fill('#qv-cc', '   ');
    const letter = await fieldValue(page, 'qv-body');
    assert.deepEqual(await messageAfter(page, SEND), { text: 'Mail-Client geöffnet · PDFs angehängt ✓', button: null, error: false });
    assert.deepEqual(mock.mails, [{
      to: OFFICE, cc: null, subject: 'Sanktionierungsantrag Tür & Tor 2026 (Sa., 02.05.2026 · Handgun)',
      body: letter + SIGNATURE_DE, attachments: PATHS,
    }]);
    assert.ok(!letter.includes(RULE), 'the signature is not shown in the view');
    assert.deepEqual(await mailLinks(page), []);

    // A copy recipient is passed as typed; the signature follows the language of the moment.
    await page.evaluate(() => setLang('en'));
    await page.fill('#qv-cc', 'md@club.example');
    assert.deepEqual(await messageAfter(page, SEND), { text: 'Mail client opened · PDFs attached ✓', button: null, error: false });
    const english = mock.mails.at(-1);
    assert.equal(english.cc, 'md@club.example');
    assert.equal(english.body, (await fieldValue(page, 'qv-body')) + SIGNATURE_EN);
    assert.match(english.body, /^Dear Sir or Madam,/);
    await page.evaluate(() => setLang('de'));

    // A refused mail command: logged, then the mail link with the message to attach by hand.
    mock.answers.mail = () => { throw 'Mail-Open failed: No such file or directory (os error 2)'; };
    const logged = [];
    page.on('console', (m) => { if (m.type() === 'error') logged.push(m.text()); });
    assert.deepEqual(await messageAfter(page, SEND), { text: 'Mail-Client geöffnet · PDFs bitte manuell anhängen', button: null, error: false });
    const [link] = await mailLinks(page);
    assert.ok(link.startsWith(`mailto:${encodeURIComponent(OFFICE)}?cc=md%40club.example&subject=Sanktionierungsantrag%20T%C3%BCr%20%26%20Tor%202026`), link);
    assert.equal(decodeURIComponent(link.split('&body=')[1]), (await fieldValue(page, 'qv-body')) + SIGNATURE_DE);
    assert.ok(logged.some((text) => text.includes('Mail-Open failed')), 'the failure is logged');

    // A refused write goes to a download of that document, which is not
    // attached; the message names it first.
    mock.answers.mail = () => null;
    mock.answers.refuse = (path) => path.includes('Sanktionierungsantrag_');
    const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => permivoSend())]);
    assert.equal(download.suggestedFilename(), NAMES[1]);
    assert.deepEqual(mock.mails.at(-1).attachments, [PATHS[0], PATHS[2]]);
    const refused = `Fehler: ${NAMES[1]} nicht gespeichert (IO error: Permission denied (os error 13)); stattdessen als Download angeboten`;
    assert.deepEqual(await shownMessage(page), { text: `${refused} · Mail-Client geöffnet · PDFs angehängt ✓`, button: null, error: true });

    // So does a write the host answers with no path.
    mock.answers.refuse = () => false;
    mock.answers.written = (path) => (path.includes('StagePlan_') ? null : path);
    const [offered] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => permivoSend())]);
    assert.equal(offered.suggestedFilename(), NAMES[2]);
    assert.deepEqual(mock.mails.at(-1).attachments, [PATHS[0], PATHS[1]]);
    assert.deepEqual(await shownMessage(page), {
      text: `Fehler: ${NAMES[2]} nicht gespeichert (save_pdf gave no path back); stattdessen als Download angeboten · Mail-Client geöffnet · PDFs angehängt ✓`,
      button: null,
      error: true,
    });
  } finally {
    await app.close();
  }
});

test('host mode: without a match, without ticks, without stages or with the folder dialog cancelled or failing nothing is written and no mail follows', async () => {
  const mock = mockHost();
  const app = await openApp({ host: mock.host });
  try {
    const { page, calls } = app;
    await showView(page, null);
    const cases = [
      ['no match', () => {}, { text: 'Kein Match', button: null, error: true }],
      ['nothing ticked', () => page.evaluate((sanction) => {
        state.match = newMatch({ name: 'X' });
        Object.assign(state.match.sanction, sanction);
        document.getElementById('qv-to').value = sanction.office;
        for (const id of ['qv-att-aus', 'qv-att-sank', 'qv-att-stages']) document.getElementById(id).checked = false;
      }, { office: OFFICE, bankBDS: BANK }), { text: 'Keine Anhänge ausgewählt', button: null, error: true }],
      ['stage plans of a match without stages', () => page.evaluate(() => {
        document.getElementById('qv-att-stages').checked = true;
        state.match.stages = [];
      }), { text: 'Das Match hat keine Stages', button: null, error: true }],
      ['folder dialog cancelled', () => {
        mock.answers.folder = () => null;
        return page.evaluate((sanction) => {
          state.match = newMatch({ name: 'X' });
          Object.assign(state.match.sanction, sanction);
        }, { office: OFFICE, bankBDS: BANK });
      }, { text: null, button: null, error: false }],
      // A failing dialog is no cancel: its cause is named.
      ['folder dialog failed', () => {
        mock.answers.folder = () => { throw 'invalid args `options` for command `open`: test'; };
      }, { text: 'Fehler: PDFs nicht gespeichert (die Ordnerwahl schlug fehl: invalid args `options` for command `open`: test)', button: null, error: true }],
    ];
    for (const [name, arrange, message] of cases) {
      await arrange();
      for (const run of ['permivoSend', 'permivoPreview']) {
        await page.evaluate(() => {
          document.getElementById('toast').className = 'toast';
        });
        await page.evaluate((fn) => window[fn](), run);
        assert.deepEqual(await shownMessage(page), message, `${name}: ${run}`);
      }
    }
    assert.equal(callsOf(calls, 'save_pdf').length, 0);
    assert.deepEqual(mock.mails, []);
    assert.deepEqual(await mailLinks(page), []);
    assert.equal(callsOf(calls, 'plugin:dialog|open').length, 4, 'the dialog only where there was something to write');
  } finally {
    await app.close();
  }
});

test('the view as the user first sees it: its texts, fields, ticked boxes and buttons; "Abbrechen" goes back to the export view', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await closeStartWizard(page);
    await page.evaluate(() => goto('permivo'));
    const view = await page.evaluate(() => {
      const root = document.getElementById('view-permivo');
      const text = (el) => el.textContent.replace(/\s+/g, ' ').trim();
      return {
        title: text(root.querySelector('.view-title')),
        subtitle: text(root.querySelector('.subtitle')),
        hint: root.querySelector('.hint-box').innerText.split('\n').map((line) => line.trim()),
        bold: [...root.querySelectorAll('.hint-box b')].map(text),
        sections: [...root.querySelectorAll('.form-section h3')].map((h) => [text(h.querySelector('.num')), text(h).slice(1)]),
        fields: ['qv-to', 'qv-cc', 'qv-subject', 'qv-body'].map((id) => {
          const field = document.getElementById(id);
          return [id, text(root.querySelector(`label[for="${id}"]`) ?? { textContent: '' }), field.type, field.value];
        }),
        rows: document.getElementById('qv-body').rows,
        boxes: ['qv-att-aus', 'qv-att-sank', 'qv-att-stages'].map((id) => [text(document.getElementById(id).parentElement), document.getElementById(id).checked]),
        buttons: [...root.querySelectorAll('button')].map(text),
      };
    });
    assert.deepEqual(view, {
      title: 'Permivo',
      subtitle: 'Light · PDFs erzeugen + Mail-Client öffnen',
      hint: [
        'Workflow: Alle drei PDFs (Ausschreibung, Sanktionierungsantrag, Stage-Plan) werden erzeugt und als Download gespeichert. '
          + 'Anschließend öffnet sich Ihr Standard-Mail-Client mit vorgefüllter Nachricht. Hängen Sie die PDFs aus dem Download-Ordner an.',
        'Parcora für Windows: Outlook bekommt die Anhänge automatisch.',
      ],
      bold: ['Workflow:', 'Parcora für Windows:'],
      sections: [['1', 'Empfänger und Betreff'], ['2', 'Anhänge auswählen'], ['3', 'Mail-Text']],
      fields: [
        ['qv-to', 'An (Sanktionierungsstelle)', 'email', SANCTION_OFFICE_ADDRESS],
        ['qv-cc', 'CC (z.B. Match Director, BDS-Landesverband)', 'email', ''],
        ['qv-subject', 'Betreff', 'text', ''],
        ['qv-body', '', 'textarea', ''],
      ],
      rows: 12,
      boxes: [['Ausschreibung', true], ['Sanktionierungsantrag (BDS-Antrag)', true], ['Stage-Plan (alle Stages)', true]],
      buttons: ['Abbrechen', 'Nur PDFs erzeugen', 'PDFs + Mail öffnen'],
    });
    await page.click('#view-permivo button:text-is("Abbrechen")');
    assert.equal(await page.evaluate(() => [state.view, document.querySelector('.view.active').id].join(' ')), 'export view-export');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('subject and letter are written anew at every showing and language switch; recipient, copy and boxes stay', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await showView(page, 3);
    assert.equal(await fieldValue(page, 'qv-subject'), 'Sanktionierungsantrag Tür & Tor 2026 (Sa., 02.05.2026 · Handgun)');
    const letter = await fieldValue(page, 'qv-body');
    assert.match(letter, /^Sehr geehrte Damen und Herren,\n\n[\s\S]*  Stages:       3\n  Schusszahl:   6\n  Teilnehmer:   80\n/);
    assert.ok(letter.endsWith('\n'));
    assert.equal(await fieldValue(page, 'qv-to'), OFFICE, 'the office of the sanction form');

    await page.fill('#qv-to', 'other@office.example');
    await page.fill('#qv-cc', 'md@club.example');
    await page.uncheck('#qv-att-sank');
    await page.fill('#qv-subject', 'mein Betreff');
    await page.fill('#qv-body', 'mein Text');
    await page.evaluate(() => { goto('export'); goto('permivo'); });
    assert.equal(await fieldValue(page, 'qv-subject'), 'Sanktionierungsantrag Tür & Tor 2026 (Sa., 02.05.2026 · Handgun)');
    assert.equal(await fieldValue(page, 'qv-body'), letter);

    await page.fill('#qv-body', 'mein Text');
    await page.evaluate(() => setLang('en'));
    assert.equal(await fieldValue(page, 'qv-subject'), 'Sanctioning application Tür & Tor 2026 (Sat, 02/05/2026 · Handgun)');
    assert.match(await fieldValue(page, 'qv-body'), /^Dear Sir or Madam,\n/);
    assert.deepEqual(
      [await fieldValue(page, 'qv-to'), await fieldValue(page, 'qv-cc'), await page.isChecked('#qv-att-sank'), await page.isChecked('#qv-att-aus')],
      ['other@office.example', 'md@club.example', false, true],
    );

    // Without a match the fields keep what they hold.
    await page.evaluate(() => { state.match = null; goto('permivo'); });
    assert.match(await fieldValue(page, 'qv-body'), /^Dear Sir or Madam,\n/);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('browser mode: send downloads the ticked documents one by one, then opens the mail link; the preview downloads and says so', async () => {
  const app = await openApp();
  try {
    const { page } = app;
    await showView(page, 2);
    await page.fill('#qv-subject', 'Antrag & Plan');
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    assert.deepEqual(await messageAfter(page, SEND), { text: 'Mail-Client geöffnet · PDFs bitte manuell anhängen', button: null, error: false });
    await page.waitForFunction(() => window.__mailLinks.length === 1);
    await until(() => downloads.length === 3);
    assert.deepEqual(await page.evaluate(() => window.__downloadsStarted), NAMES);
    const downloaded = (name) => downloads.find((d) => d.suggestedFilename() === name);
    assert.ok(NAMES.every(downloaded), downloads.map((d) => d.suggestedFilename()).join());
    const plans = readPdf(readFileSync(await downloaded(NAMES[2]).path()));
    assert.deepEqual([plans.pages, plans.landscape], [2, true]);
    const [link] = await mailLinks(page);
    const body = (await fieldValue(page, 'qv-body')) + SIGNATURE_DE;
    assert.equal(link, `mailto:${encodeURIComponent(OFFICE)}?subject=Antrag%20%26%20Plan&body=${encodeURIComponent(body)}`);

    await page.evaluate(() => { document.getElementById('toast').className = 'toast'; });
    await page.uncheck('#qv-att-stages');
    await page.evaluate(() => permivoPreview());
    await until(() => downloads.length === 5);
    assert.deepEqual((await page.evaluate(() => window.__downloadsStarted)).slice(3), NAMES.slice(0, 2));
    assert.deepEqual(downloads.slice(3).map((d) => d.suggestedFilename()).sort(), NAMES.slice(0, 2));
    // Where the browser puts the downloads the page cannot know: no folder, no "✓".
    assert.deepEqual(await shownMessage(page), { text: `2 PDFs als Download angeboten: ${NAMES[0]}, ${NAMES[1]}`, button: null, error: false });
    assert.equal((await mailLinks(page)).length, 1);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
