// The sanction application read back from the PDF: its sections for a full and
// for a new match, the stage table, the application date, the page flow of the
// hint box, the signatures and a long stage table, and the English interface.
import test from 'node:test';
import assert from 'node:assert/strict';
import { rememberLang } from '../../../page/texts/language.js';
import { buildSanctionPdf, sanctionFileName } from '../../../page/pdf/sanction-application.js';
import { SANCTION_BANK_TEXT, SANCTION_OFFICE_ADDRESS } from '../../../page/model/settings.js';
import { pdfText, near } from './poppler.js';
import {
  documentPdf, matchWith, docSections, sectionOf, rowsOf, assertFrame, bodyLines, headerText, pageInk, W,
} from './documents.js';

const application = (match) => documentPdf(buildSanctionPdf, match, 'application');

const CONTACT = { name: 'Max Mustermann', address: 'Schützenweg 1', plz: '12345', city: 'Musterstadt', email: 'max@sv.example', phone: '0170 123' };
const NO_ADDRESS = { ...CONTACT, address: '' };

const [NAVY, ORANGE, WHITE, BLACK] = [[13, 19, 34], [255, 107, 0], [255, 255, 255], [0, 0, 0]];
const [LABEL, VALUE, HINT] = [[120, 120, 130], [20, 20, 20], [248, 247, 243]];

/** A match of `stages` stages with every field the application prints. */
function fullMatch(fields = {}, stages = 3) {
  return matchWith({
    name: 'Landesmeisterschaft 2026', level: 'level3', organizingClub: 'SV Musterstadt e.V.', matchCity: 'Musterstadt',
    matchDate: '2026-05-02', matchEndDate: '2026-05-03', participants: 120, contact: CONTACT,
    officials: { md: 'Max Mustermann', rm: 'Erika Musterfrau', stats: 'Hans Huber', scoring: 'x' },
    sanction: { office: 'office@bds.example', costs: 150, appDate: '2026-03-01', bankBDS: 'BDS · IBAN DE00' },
    ...fields,
  }, stages);
}

/** The body's line that begins with `text`, or undefined. */
const lineStarting = (path, text) => bodyLines(path).find((l) => l.text.startsWith(text));

test('a full match: applicant, match, statistics, stage table and sanction data on one page', () => {
  const match = fullMatch();
  match.stages[1].name = 'Tür & Fenster';
  match.stages[2].targets.length = 0;
  const path = application(match);
  assertFrame(path, 1);
  assert.equal(headerText(path, 13), 'SANKTIONIERUNGSANTRAG');
  assert.equal(headerText(path, 19.5), 'HANDGUN · LEVEL III');
  const sections = docSections(path, 70);
  assert.deepEqual(sections.map((s) => s.title), ['ANTRAGSTELLER', 'MATCH', 'MATCH-STATISTIK', 'STAGES-ÜBERSICHT', 'SANKTIONIERUNG']);
  assert.deepEqual(rowsOf(sections[0]), [
    ['Name:', 'Max Mustermann'], ['Adresse:', 'Schützenweg 1, 12345 Musterstadt'], ['E-Mail:', 'max@sv.example'], ['Telefon:', '0170 123'],
  ]);
  assert.deepEqual(rowsOf(sections[1]), [
    ['Name:', 'Landesmeisterschaft 2026'], ['Veranstalter:', 'SV Musterstadt e.V.'], ['Datum:', 'Sa., 02.05.2026 – So., 03.05.2026'],
    ['Ort:', 'Musterstadt'], ['Level:', 'Level III'], ['Match Director:', 'Max Mustermann'], ['Range Master:', 'Erika Musterfrau'],
    ['Stats Officer:', 'Hans Huber'],
  ]);
  assert.deepEqual(rowsOf(sections[2]), [['Anzahl Stages:', '3'], ['Schusszahl Σ:', '8'], ['Teilnehmer (geplant):', '120']]);
  // The table: headings, then one line per stage by its number, a stage without targets at 0.
  assert.deepEqual(sections[3].rows.map((r) => r.text), ['Nr. Name Schusszahl', '1 Stage 1 4', '2 Tür & Fenster 4', '3 Stage 3 0']);
  const [headings, first, second] = sections[3].rows;
  assert.ok(Math.abs(first.baseline - headings.baseline - 8) < 0.4 && Math.abs(second.baseline - first.baseline - 5) < 0.3);
  const rounds = first.words.at(-1);
  assert.ok(Math.abs(rounds.right - (W - 30)) < 0.4, 'round counts right-aligned at W − 30');
  assert.ok(Math.abs(first.words[1].x - 30) < 0.4, 'names at x 30');
  assert.deepEqual(rowsOf(sections[4]).slice(0, 3), [
    ['Sanktionierungsstelle:', 'office@bds.example'], ['Sanktionierungs-Kosten:', '150,00 €'], ['Antragsdatum:', 'So., 01.03.2026'],
  ]);
  // The values stand at x 70.
  assert.ok(Math.abs(sections[0].rows[0].words.find((w) => w.text === 'Max').x - 70) < 0.4);
  const text = pdfText(path).replace(/\s+/g, ' ');
  assert.match(text, /Hinweis: Bitte überweisen an: BDS · IBAN DE00\. Antrag mindestens 4 Wochen \(Level I\/II\) bzw\. 12 Wochen \(Level III\) vor dem Match einreichen\./);
  assert.match(text, /Ort, Datum/);
  assert.match(text, /Unterschrift Antragsteller/);
});

test('a new match: dashes, "0,00 €", the office and bank text of the settings, today as the application date', (t) => {
  t.mock.timers.enable({ apis: ['Date'], now: new Date(2026, 4, 1, 12) });
  const match = matchWith({ name: 'Neues Match', matchDate: '' }, 1);
  match.stages[0].targets.length = 0;
  const path = application(match);
  assertFrame(path, 1);
  const sections = docSections(path, 70);
  assert.deepEqual(sections.map((s) => [s.title, rowsOf(s).slice(0, s.title === 'SANKTIONIERUNG' ? 3 : undefined)]), [
    ['ANTRAGSTELLER', [['Name:', '—'], ['E-Mail:', '—'], ['Telefon:', '—']]],
    ['MATCH', [['Name:', 'Neues Match'], ['Veranstalter:', '—'], ['Datum:', '—'], ['Ort:', '—'], ['Level:', 'Level II'],
      ['Match Director:', '—'], ['Range Master:', '—'], ['Stats Officer:', '—']]],
    ['MATCH-STATISTIK', [['Anzahl Stages:', '1'], ['Schusszahl Σ:', '—'], ['Teilnehmer (geplant):', '—']]],
    ['STAGES-ÜBERSICHT', [['Nr. Name', 'Schusszahl'], ['1 Stage 1', '0']]],
    ['SANKTIONIERUNG', [['Sanktionierungsstelle:', SANCTION_OFFICE_ADDRESS], ['Sanktionierungs-Kosten:', '0,00 €'], ['Antragsdatum:', 'Fr., 01.05.2026']]],
  ]);
  assert.match(pdfText(path).replace(/\s+/g, ' '), new RegExp(`Bitte überweisen an: ${SANCTION_BANK_TEXT.replace(/[.()]/g, '\\$&')}\\.`));
});

test('drawn parts: section bars with their squares, the table rule, the hint box, the signature lines and the text colours', () => {
  const path = application(fullMatch());
  const page = pageInk(path);
  const sections = docSections(path, 70);
  const probes = [];
  for (const { title, baseline: b } of sections) {
    // A navy bar from 4 above to 2 below the title's baseline across the body, an orange 3 × 3 square at x 16.
    probes.push(
      [`${title}: bar at its left`, 14.4, b - 3.6, NAVY], [`${title}: bar at its right`, W - 14.4, b + 1.6, NAVY],
      [`${title}: left of the bar`, 13.6, b - 1, WHITE], [`${title}: right of the bar`, W - 13.6, b - 1, WHITE],
      [`${title}: above the bar`, 100, b - 4.4, WHITE], [`${title}: below the bar`, 100, b + 2.4, WHITE],
      [`${title}: square`, 17.5, b - 1, ORANGE], [`${title}: bar beside the square`, 19.6, b - 1, NAVY],
    );
  }
  const headings = sectionOf(sections, 'STAGES-ÜBERSICHT').rows[0];
  probes.push(['table rule', 100, headings.baseline + 4, [180, 180, 180]], ['table rule ends at W − 14', W - 13.6, headings.baseline + 4, WHITE]);
  const hint = lineStarting(path, 'Hinweis:');
  // The box begins 4 above the hint's first baseline and is 4 per line + 6
  // high. The body goes on 3 + 6 below the box, the signature lines stand 12
  // lower, and their labels 4 below the lines.
  const hintLines = bodyLines(path).filter((l) => Math.abs(l.x - 17) < 0.5).length;
  assert.equal(hintLines, 2);
  const boxBottom = hint.baseline - 4 + hintLines * 4 + 6;
  probes.push(
    // The fill is close to white: these probes allow no more than rounding.
    ['hint box top', 100, hint.baseline - 3.7, HINT, 1], ['above the hint box', 100, hint.baseline - 4.3, WHITE, 1],
    ['hint box bottom', 100, boxBottom - 0.3, HINT, 1], ['below the hint box', 100, boxBottom + 0.3, WHITE, 1],
    ['hint box right', W - 14.3, hint.baseline + 2, HINT, 1], ['right of the hint box', W - 13.7, hint.baseline + 2, WHITE, 1],
  );
  const labels = lineStarting(path, 'Ort, Datum');
  assert.ok(Math.abs(labels.baseline - (boxBottom + 3 + 6 + 12 + 4)) < 0.4, `signature labels at ${labels.baseline.toFixed(1)}`);
  const line = labels.baseline - 4;
  probes.push(
    ['left line', 47, line, BLACK], ['left line ends at 80', 80.6, line, WHITE],
    ['right line', W - 47, line, BLACK], ['right line starts at W − 80', W - 80.6, line, WHITE], ['right line ends at W − 14', W - 13.5, line, WHITE],
  );
  for (const [name, x, y, rgb, tolerance = 16] of probes) {
    assert.ok(near(page.at(x, y), rgb, tolerance), `${name}: ${page.at(x, y)} at (${x}, ${y.toFixed(1)})`);
  }

  const name = sections[0].rows[0];
  const [stage] = sectionOf(sections, 'STAGES-ÜBERSICHT').rows.slice(1);
  const inks = [
    ['row label', name.words[0], LABEL], ['row value', name.words[1], VALUE], ['table heading', headings.words[0], LABEL],
    ['table line', stage.words[1], VALUE], ['hint text', hint.words[0], [80, 80, 90]], ['signature label', labels.words[0], LABEL],
  ];
  for (const [what, word, rgb] of inks) assert.ok(near(page.ink(word), rgb, 16), `${what} "${word.text}" in ${page.ink(word)}`);
});

test('without an application date the export day prints as the Datum rows do', (t) => {
  for (const [date, shown] of [[new Date(2026, 11, 14, 9), 'Mo., 14.12.2026'], [new Date(2027, 0, 3, 23, 59), 'So., 03.01.2027']]) {
    t.mock.timers.enable({ apis: ['Date'], now: date });
    const match = fullMatch({ sanction: { office: '', costs: '', appDate: '', bankBDS: '' } }, 1);
    const rows = rowsOf(sectionOf(docSections(application(match), 70), 'SANKTIONIERUNG'));
    assert.deepEqual(rows.slice(0, 3), [['Sanktionierungsstelle:', '—'], ['Sanktionierungs-Kosten:', '0,00 €'], ['Antragsdatum:', shown]]);
    t.mock.timers.reset();
  }
});

test('page flow: the hint box and signatures move to page 2 at y 20 from 7 stages, or 6 with an address', () => {
  const cases = [
    // [name, contact, stages, pages]
    ['6 stages, no address', NO_ADDRESS, 6, 1],
    ['7 stages, no address', NO_ADDRESS, 7, 2],
    ['5 stages with an address', CONTACT, 5, 1],
    ['6 stages with an address', CONTACT, 6, 2],
  ];
  for (const [name, contact, stages, pages] of cases) {
    const path = application(fullMatch({ contact }, stages));
    assertFrame(path, pages);
    const hint = lineStarting(path, 'Hinweis:');
    const place = lineStarting(path, 'Ort, Datum');
    assert.equal(hint.page, pages, name);
    assert.equal(place.page, pages, name);
    assert.equal(sectionOf(docSections(path, 70), 'SANKTIONIERUNG').page, 1, name);
    if (pages === 2) {
      assert.ok(Math.abs(hint.baseline - 27) < 0.5, `${name}: hint at y 20 + 6 + 1`);
      assert.ok(Math.abs(place.baseline - 62) < 0.5, `${name}: signatures 12 below the two-line hint box`);
    }
  }
});

test('page flow: signatures that would reach the footer move to the next page, the hint stays', () => {
  const bank = 'Bund Deutscher Sportschützen 1975 e.V. · Sparkasse · IBAN DE00 0000 0000 0000 0000 00 · '.repeat(5);
  const path = application(fullMatch({ contact: NO_ADDRESS, sanction: { office: 'o', costs: 1, appDate: 'x', bankBDS: bank } }, 5));
  assertFrame(path, 2);
  assert.equal(lineStarting(path, 'Hinweis:').page, 1);
  const place = lineStarting(path, 'Ort, Datum');
  assert.equal(place.page, 2);
  assert.ok(Math.abs(place.baseline - 36) < 0.5, 'lines at 20 + 12, labels 4 below');
  assert.match(place.text, /Ort, Datum Unterschrift Antragsteller/);
});

test('page flow: a long stage table goes on on the next page under its headings; nothing is lost', () => {
  for (const stages of [21, 45, 80]) {
    const match = fullMatch({ contact: NO_ADDRESS }, stages);
    const path = application(match);
    const sections = docSections(path, 70);
    const table = sectionOf(sections, 'STAGES-ÜBERSICHT');
    const rows = table.rows.filter((r) => r.text !== 'Nr. Name Schusszahl');
    assert.deepEqual(rows.map((r) => r.text), match.stages.map((s) => `${s.number} ${s.name} 4`), `${stages} stages`);
    const pages = [...new Set(rows.map((r) => r.page))];
    const headings = table.rows.filter((r) => r.text === 'Nr. Name Schusszahl');
    assert.deepEqual(headings.map((h) => h.page), pages, `${stages}: headings on every page of the table`);
    for (const h of headings.slice(1)) assert.ok(Math.abs(h.baseline - 20) < 0.5, 'continued at y 20');
    const last = Math.max(...pages);
    assertFrame(path, Math.max(last, lineStarting(path, 'Ort, Datum').page));
  }
});

test('English interface: the application stays German, word for word', () => {
  const match = fullMatch({}, 2);
  const german = pdfText(application(match));
  rememberLang('en', () => undefined);
  try {
    assert.equal(pdfText(application(match)), german);
  } finally {
    rememberLang('de', () => undefined);
  }
});

test('file name: "Sanktionierungsantrag_" and the slug of the match name', () => {
  assert.equal(sanctionFileName({ name: 'Landesmeisterschaft 2026' }), 'Sanktionierungsantrag_landesmeisterschaft_2026.pdf');
});
