// The match announcement read back from the PDF: every section's rows for a
// full and for a new, empty match, the row rules, the payment section in both
// interface languages, and the page flow with the footer's page count.
import test from 'node:test';
import assert from 'node:assert/strict';
import { rememberLang } from '../../../page/texts/language.js';
import { buildAusschreibungPdf, announcementFileName } from '../../../page/pdf/announcement.js';
import { documentPdf, matchWith, docSections, sectionOf, rowsOf, assertFrame, headerText } from './documents.js';

const announcement = (match) => documentPdf(buildAusschreibungPdf, match, 'announcement');
const sectionsOf = (match) => docSections(announcement(match), 65);

/** A match with every field of the announcement set. */
function fullMatch(fields = {}) {
  return matchWith({
    name: 'Landesmeisterschaft 2026', level: 'level3', organizingClub: 'SV Musterstadt e.V.', matchCity: 'Musterstadt',
    matchDate: '2026-05-02', matchEndDate: '2026-05-03', participants: 120,
    divisions: ['Open', 'Standard'], categories: ['Lady', 'Senior'], feeMain: 45, feeJunior: 25, feeAppeal: 50,
    regOpen: '2026-01-15', regClose: '2026-04-15', payDeadline: '2026-04-20',
    officials: { md: 'Max Mustermann', rm: 'Erika Musterfrau', stats: 'Hans Huber', scoring: 'PractiScore' },
    contact: { name: 'Max Mustermann', address: 'Schützenweg 1', plz: '12345', city: 'Musterstadt', email: 'max@sv.example', phone: '+49 170 1234567' },
    bank: { eurBank: 'Sparkasse', holder: 'SV Musterstadt e.V.', iban: 'DE12 3456', bic: 'SPKADE12', paypal: 'kasse@sv.example', paypalNote: 'Startgeld + Name' },
    extraAccounts: [{ type: 'paypal', email: 'pp@sv.example', note: 'Junioren' }, { type: 'bank', bank: '', holder: 'Kasse', iban: 'DE00 1111', bic: '' }],
    schedule: { slots: [{ day: 'Pre-Match', time: '18:00', label: 'Registrierung' }, { day: '2026-05-02', time: '08:00', label: 'Briefing' }] },
    ...fields,
  }, 3);
}

test('a full match: every section with its rows, in order; the payment section does not fit on page 1 and moves whole', () => {
  const path = announcement(fullMatch());
  assertFrame(path, 2);
  const sections = docSections(path, 65);
  assert.deepEqual(sections.map((s) => [s.title, s.page]), [
    ['MATCH-DETAILS', 1], ['GEBÜHREN', 1], ['ANMELDUNG', 1], ['FUNKTIONÄRE', 1], ['KONTAKT', 1],
    ['BANKVERBINDUNG & ZAHLUNGSWEGE', 2], ['ZEITPLAN', 2],
  ]);
  assert.deepEqual(sections.map(rowsOf), [
    [['Organisator:', 'SV Musterstadt e.V.'], ['Ort:', 'Musterstadt'], ['Datum:', 'Sa., 02.05.2026 – So., 03.05.2026'],
      ['Stages:', '3'], ['Schusszahl Σ:', '12'], ['Max. Teilnehmer:', '120'], ['Divisionen:', 'Open,Standard'], ['Kategorien:', 'Lady,Senior']],
    [['Startgeld:', '45,00 €'], ['Startgeld Junioren:', '25,00 €'], ['Einspruchsgebühr:', '50,00 €']],
    [['Anmeldung öffnet:', 'Do., 15.01.2026'], ['Anmeldeschluss:', 'Mi., 15.04.2026'], ['Zahlungsfrist:', 'Mo., 20.04.2026']],
    [['Match Director:', 'Max Mustermann'], ['Range Master:', 'Erika Musterfrau'], ['Stats Officer:', 'Hans Huber'], ['Auswertung:', 'PractiScore']],
    [['Ansprechperson:', 'Max Mustermann'], ['E-Mail:', 'max@sv.example'], ['Telefon:', '+49 170 1234567'], ['Adresse:', 'Schützenweg 1, 12345 Musterstadt']],
    [['Bank:', 'Sparkasse'], ['Kontoinhaber:', 'SV Musterstadt e.V.'], ['IBAN:', 'DE12 3456'], ['BIC:', 'SPKADE12'],
      ['PayPal:', 'kasse@sv.example'], ['Verwendungszweck:', 'Startgeld + Name'], ['PayPal #2:', 'pp@sv.example'],
      ['Verwendungszweck:', 'Junioren'], ['Bank #3:', '—'], ['Kontoinhaber:', 'Kasse'], ['IBAN:', 'DE00 1111']],
    [['Pre-Match · 18:00:', 'Registrierung'], ['Sa., 02.05.2026 · 08:00:', 'Briefing']],
  ]);
  // The rows stand 5.5 apart, their values at x 65, and the first row at y 52.
  const details = sections[0].rows;
  assert.ok(Math.abs(details[0].baseline - 52) < 0.5);
  assert.ok(Math.abs(details[1].baseline - details[0].baseline - 5.5) < 0.3);
  assert.ok(Math.abs(sections[0].baseline - 46) < 0.5, 'title 4 below the section top');
});

test('a new match: dashes for empty values and 0, "0,00 €" fees, the payment heading alone, one page', () => {
  const path = announcement(matchWith({ name: '', matchDate: '', discipline: 'handgun' }, 1));
  assertFrame(path, 1);
  const sections = docSections(path, 65);
  assert.deepEqual(sections.map((s) => [s.title, rowsOf(s)]), [
    ['MATCH-DETAILS', [['Organisator:', '—'], ['Ort:', '—'], ['Datum:', '—'], ['Stages:', '1'], ['Schusszahl Σ:', '4'],
      ['Max. Teilnehmer:', '—'], ['Divisionen:', ''], ['Kategorien:', '']]],
    ['GEBÜHREN', [['Startgeld:', '0,00 €'], ['Startgeld Junioren:', '0,00 €'], ['Einspruchsgebühr:', '0,00 €']]],
    ['ANMELDUNG', [['Anmeldung öffnet:', '—'], ['Anmeldeschluss:', '—'], ['Zahlungsfrist:', '—']]],
    ['FUNKTIONÄRE', [['Match Director:', '—'], ['Range Master:', '—'], ['Stats Officer:', '—'], ['Auswertung:', '—']]],
    ['KONTAKT', [['Ansprechperson:', '—'], ['E-Mail:', '—'], ['Telefon:', '—']]],
    ['BANKVERBINDUNG & ZAHLUNGSWEGE', []],
  ]);
});

test('header: the match name (or "Match Ausschreibung") and the discipline and level by their names', () => {
  const cases = [
    ['named', { name: 'Bayern Open', discipline: 'pcc', level: 'level3' }, 'BAYERN OPEN', 'PCC · LEVEL III'],
    ['no name', { name: '', discipline: 'handgun', level: 'level2' }, 'MATCH AUSSCHREIBUNG', 'HANDGUN · LEVEL II'],
    ['unknown discipline', { name: 'X', discipline: 'archery', level: 'level1' }, 'X', 'ARCHERY · LEVEL I'],
    ['no level', { name: 'X', discipline: 'handgun', level: '' }, 'X', 'HANDGUN'],
  ];
  for (const [name, fields, title, subtitle] of cases) {
    const path = announcement(matchWith(fields));
    assert.equal(headerText(path, 13), title, name);
    assert.equal(headerText(path, 19.5), subtitle, name);
  }
});

test('row rules: a round count of 0 and 0 participants print "—", dates of one day print once', () => {
  const cases = [
    ['no targets', { participants: 0 }, 0, 'Schusszahl Σ:', '—'],
    ['0 participants', { participants: 0 }, 1, 'Max. Teilnehmer:', '—'],
    ['one-day match', { matchDate: '2026-05-02', matchEndDate: '2026-05-02' }, 1, 'Datum:', 'Sa., 02.05.2026'],
    ['no end date', { matchDate: '2026-05-02', matchEndDate: '' }, 1, 'Datum:', 'Sa., 02.05.2026'],
    ['unreadable date prints as stored', { matchDate: '02.05.2026', matchEndDate: '' }, 1, 'Datum:', '02.05.2026'],
    ['fee as text', { feeMain: '' }, 1, 'Startgeld:', '0,00 €'],
    ['fee with cents', { feeMain: 22.5 }, 1, 'Startgeld:', '22,50 €'],
    ['fee in thousands', { feeAppeal: 1250 }, 1, 'Einspruchsgebühr:', '1.250,00 €'],
    ['address without postcode', { contact: { address: 'Schützenweg 1', plz: '', city: 'Musterstadt' } }, 1, 'Adresse:', 'Schützenweg 1, Musterstadt'],
    ['address alone', { contact: { address: 'Schützenweg 1' } }, 1, 'Adresse:', 'Schützenweg 1'],
  ];
  for (const [name, fields, targets, label, value] of cases) {
    const match = matchWith(fields);
    match.stages[0].targets.length = targets;
    const rows = docSections(announcement(match), 65).flatMap((s) => rowsOf(s));
    assert.deepEqual(rows.find(([l]) => l === label), [label, value], name);
  }
});

test('schedule rows: day and time joined by " · ", ":" for neither, "—" without a label', () => {
  const slots = [
    { day: 'Pre-Match', time: '18:00', label: 'Registrierung' },
    { day: '2026-05-03', time: '', label: 'Finale' },
    { day: '', time: '09:30', label: 'Start' },
    { day: '', time: '', label: 'Siegerehrung' },
    { day: '2026-05-02', time: '08:00', label: '' },
  ];
  const rows = rowsOf(sectionOf(sectionsOf(matchWith({ schedule: { slots } })), 'ZEITPLAN'));
  assert.deepEqual(rows, [
    ['Pre-Match · 18:00:', 'Registrierung'], ['So., 03.05.2026:', 'Finale'], ['09:30:', 'Start'], [':', 'Siegerehrung'], ['Sa., 02.05.2026 · 08:00:', '—'],
  ]);
});

test('English interface: the announcement stays German, dates and payment labels included', () => {
  rememberLang('en', () => undefined);
  try {
    const sections = sectionsOf(fullMatch());
    const payment = sectionOf(sections, 'BANKVERBINDUNG & ZAHLUNGSWEGE');
    assert.deepEqual(rowsOf(payment).map(([label]) => label), [
      'Bank:', 'Kontoinhaber:', 'IBAN:', 'BIC:', 'PayPal:', 'Verwendungszweck:', 'PayPal #2:', 'Verwendungszweck:', 'Bank #3:', 'Kontoinhaber:', 'IBAN:',
    ]);
    assert.deepEqual(rowsOf(sections[0])[2], ['Datum:', 'Sa., 02.05.2026 – So., 03.05.2026']);
    assert.deepEqual(rowsOf(sectionOf(sections, 'ANMELDUNG'))[0], ['Anmeldung öffnet:', 'Do., 15.01.2026']);
  } finally {
    rememberLang('de', () => undefined);
  }
});

test('page flow: schedule and free texts, with "Seite i/n" counting the pages', () => {
  const slots = (n) => ({ slots: Array.from({ length: n }, (_, i) => ({ day: 'Pre-Match', time: `${String(i % 24).padStart(2, '0')}:00`, label: `Punkt ${i + 1}` })) });
  const words = (n) => Array.from({ length: n }, (_, i) => `Wort${i + 1}`).join(' ');
  // Page 1 ends with a payment section of four bank rows at y 245.
  const pageOne = { bank: { eurBank: 'Sparkasse', holder: 'SV', iban: 'DE12', bic: 'SPK' }, extraAccounts: [] };
  const cases = [
    // [name, fields, pages, {section title: its page}]
    ['no schedule, no texts', { schedule: slots(0) }, 1, {}],
    ['three slots fit on page 1', { schedule: slots(3) }, 1, { ZEITPLAN: 1 }],
    ['four slots would reach the footer: the schedule moves whole', { schedule: slots(4) }, 2, { ZEITPLAN: 2 }],
    ['only media text: one more page with it alone', { schedule: slots(0), media: 'Fotos werden veröffentlicht.' }, 2,
      { 'FOTO- UND FILMAUFNAHMEN': 2 }],
    ['schedule moved to page 2, texts on page 3', { schedule: slots(12), terms: 'Auf eigene Gefahr.', safety: 'Safety Area.' }, 3,
      { ZEITPLAN: 2, TEILNAHMEBEDINGUNGEN: 3, SICHERHEITSHINWEISE: 3 }],
    ['a schedule longer than a page goes on from page 1', { schedule: slots(70) }, 3, { ZEITPLAN: 1 }],
    ['a text that does not fit below another moves whole', { schedule: slots(0), terms: words(700), safety: words(400) }, 3,
      { TEILNAHMEBEDINGUNGEN: 2, SICHERHEITSHINWEISE: 3 }],
    ['a text longer than a page goes on', { schedule: slots(0), terms: words(20), media: words(2000) }, 4,
      { TEILNAHMEBEDINGUNGEN: 2, 'FOTO- UND FILMAUFNAHMEN': 2 }],
  ];
  for (const [name, fields, pages, expected] of cases) {
    const match = fullMatch({ ...pageOne, ...fields });
    const path = announcement(match);
    assertFrame(path, pages);
    const sections = docSections(path, 65);
    assert.equal(sectionOf(sections, 'BANKVERBINDUNG & ZAHLUNGSWEGE').page, 1, name);
    for (const [title, page] of Object.entries(expected)) assert.equal(sectionOf(sections, title).page, page, `${name}: ${title}`);
    // Nothing is lost on the way: every schedule row and every word of the texts.
    const slots = match.schedule.slots.length;
    if (slots) assert.equal(sectionOf(sections, 'ZEITPLAN').rows.length, slots, `${name}: schedule rows`);
    for (const [title, field] of [['TEILNAHMEBEDINGUNGEN', 'terms'], ['SICHERHEITSHINWEISE', 'safety'], ['FOTO- UND FILMAUFNAHMEN', 'media']]) {
      if (!match[field]) continue;
      assert.equal(sectionOf(sections, title).rows.map((r) => r.text).join(' '), match[field], `${name}: ${title}`);
    }
  }
});

test('free texts: normal 10 wrapped to W − 28, lines 1.15 × 10 pt apart; the next section 5 per line + 6 further down', () => {
  const words = (n) => Array.from({ length: n }, (_, i) => `Wort${i + 1}`).join(' ');
  const sections = sectionsOf(matchWith({ terms: words(40), safety: 'Safety Area.' }));
  const terms = sectionOf(sections, 'TEILNAHMEBEDINGUNGEN');
  const lines = terms.rows;
  assert.equal(lines.length, 3);
  assert.ok(Math.abs(lines[0].baseline - terms.baseline - 6) < 0.3, 'first line 6 below the title');
  for (const [i, line] of lines.entries()) {
    assert.ok(Math.abs(line.baseline - (lines[0].baseline + i * 11.5 / (72 / 25.4))) < 0.2, `line ${i + 1} at ${line.baseline.toFixed(2)}`);
    assert.ok(line.words.every((w) => Math.abs(w.size - 10) < 0.6 && w.right <= 14 + 182 + 3), `line ${i + 1}: size and width`);
    assert.ok(Math.abs(line.words[0].x - 14) < 0.3, `line ${i + 1} at x 14`);
  }
  assert.ok(lines[0].words.at(-1).right > 14 + 182 - 20, 'a full line fills the width');
  const safety = sectionOf(sections, 'SICHERHEITSHINWEISE');
  assert.ok(Math.abs(safety.baseline - (lines[0].baseline + 3 * 5 + 6 + 4)) < 0.3, `next title at ${safety.baseline.toFixed(2)}`);
});

test('file name: "Ausschreibung_" and the slug of the match name', () => {
  assert.equal(announcementFileName({ name: 'Landesmeisterschaft 2026' }), 'Ausschreibung_landesmeisterschaft_2026.pdf');
  assert.equal(announcementFileName({ name: '' }), 'Ausschreibung_untitled.pdf');
});
