// What the match documents and the request mail print for a match's dates,
// level, discipline and amounts, read back from the PDF bytes, for several
// matches in both interface languages: the German documents stay German, the
// English mail writes English dates, and all of them agree on one value.
import test from 'node:test';
import assert from 'node:assert/strict';
import { rememberLang } from '../../../page/texts/language.js';
import { buildAusschreibungPdf } from '../../../page/pdf/announcement.js';
import { buildSanctionPdf } from '../../../page/pdf/sanction-application.js';
import { permivoSubject, permivoMailText } from '../../../page/pdf/sanction-mail.js';
import { documentPdf, matchWith, docSections, sectionOf, rowsOf, headerText, bodyLines, W } from './documents.js';

const MATCHES = [
  // [name, match fields, {subtitle, date (German documents), fee, costs, mail date de, mail date en, mail level, subject discipline part}]
  ['two days, level II', { name: 'Landesmeisterschaft 2026', discipline: 'handgun', level: 'level2', matchDate: '2026-05-02', matchEndDate: '2026-05-03', feeMain: 22.5, sanction: { costs: 150 } },
    { subtitle: 'HANDGUN · LEVEL II', date: 'Sa., 02.05.2026 – So., 03.05.2026', fee: '22,50 €', costs: '150,00 €', level: 'Level II',
      mailDe: 'Sa., 02.05.2026 – So., 03.05.2026', mailEn: 'Sat, 02/05/2026 – Sun, 03/05/2026', subjectDe: '(Sa., 02.05.2026 · Handgun)' }],
  ['one day, its end set to its start', { name: 'Vereinsmeisterschaft', discipline: 'pcc', level: 'level1', matchDate: '2026-09-12', matchEndDate: '2026-09-12', feeMain: 30 },
    { subtitle: 'PCC · LEVEL I', date: 'Sa., 12.09.2026', fee: '30,00 €', costs: '0,00 €', level: 'Level I',
      mailDe: 'Sa., 12.09.2026', mailEn: 'Sat, 12/09/2026', subjectDe: '(Sa., 12.09.2026 · PCC)' }],
  ['no date, a discipline and level outside the lists', { name: 'Sonderwettkampf', discipline: 'archery', level: 'regional', matchDate: '', matchEndDate: '', feeMain: 1250 },
    { subtitle: 'ARCHERY · REGIONAL', date: '—', fee: '1.250,00 €', costs: '0,00 €', level: 'regional',
      mailDe: '', mailEn: '', subjectDe: '(archery)' }],
];

test('dates, level, discipline and amounts: the same in the header, the Datum rows, the amounts and the mail, in either interface language', () => {
  try {
    for (const lang of ['de', 'en']) {
      rememberLang(lang, () => undefined);
      for (const [name, fields, want] of MATCHES) {
        const match = matchWith(fields);
        const at = `${name} (${lang})`;
        const announcement = documentPdf(buildAusschreibungPdf, match, 'announcement');
        assert.equal(headerText(announcement, 19.5), want.subtitle, `${at}: announcement subtitle`);
        assert.equal(headerText(announcement, 28.5), want.date === '—' ? undefined : want.date, `${at}: header date`);
        const rows = docSections(announcement, 65).flatMap(rowsOf);
        assert.deepEqual(rows.find(([label]) => label === 'Datum:'), ['Datum:', want.date], `${at}: announcement Datum`);
        assert.deepEqual(rows.find(([label]) => label === 'Startgeld:'), ['Startgeld:', want.fee], `${at}: fee`);

        const application = documentPdf(buildSanctionPdf, match, 'application');
        assert.equal(headerText(application, 19.5), want.subtitle, `${at}: application subtitle`);
        const matchRows = rowsOf(sectionOf(docSections(application, 70), 'MATCH'));
        assert.deepEqual(matchRows.find(([label]) => label === 'Datum:'), ['Datum:', want.date], `${at}: application Datum`);
        assert.deepEqual(matchRows.find(([label]) => label === 'Level:'), ['Level:', want.level], `${at}: application level`);
        const costs = rowsOf(sectionOf(docSections(application, 70), 'SANKTIONIERUNG'))[1];
        assert.deepEqual(costs, ['Sanktionierungs-Kosten:', want.costs], `${at}: costs`);

        // The mail's language is the one it is written in, whatever the documents speak.
        const german = permivoMailText(match, 0, 'de').split('\n');
        const english = permivoMailText(match, 0, 'en').split('\n');
        assert.equal(german[6], `  Datum:        ${want.mailDe}`, `${at}: German mail date`);
        assert.equal(english[6], `  Date:         ${want.mailEn}`, `${at}: English mail date`);
        assert.equal(german[8], `  Level:        ${want.level}`, `${at}: mail level`);
        assert.equal(permivoSubject(match, 'de'), `Sanktionierungsantrag ${fields.name} ${want.subjectDe}`, `${at}: subject`);
      }
    }
  } finally {
    rememberLang('de', () => undefined);
  }
});

test('long values wrap within the page: an address of three long fields, a long stage name', () => {
  const contact = {
    name: 'Maximilian Alexander Mustermann-Lüdenscheidt', phone: '0170 123',
    address: 'Schützenvereinsheim an der alten Kiesgrube, Hintereingang neben dem Parkplatz Nord',
    plz: '41179', city: 'Mönchengladbach-Rheindahlen-Ost am Niederrhein', email: 'max@example.org',
  };
  const match = matchWith({ contact });
  match.stages[0].name = 'Die lange Flucht durch das Tal der tausend Türen und Fenster bis zum letzten Stahlziel und wieder zurück zum Start';
  const address = `${contact.address}, ${contact.plz} ${contact.city}`;
  for (const [build, valueX, title] of [[buildAusschreibungPdf, 65, 'KONTAKT'], [buildSanctionPdf, 70, 'ANTRAGSTELLER']]) {
    const path = documentPdf(build, match, 'long-values');
    for (const line of bodyLines(path)) {
      for (const word of line.words) assert.ok(word.right <= W - 14 + 0.3, `"${word.text}" ends at ${word.right.toFixed(1)}, past W − 14`);
    }
    const rows = sectionOf(docSections(path, valueX), title).rows;
    const at = rows.findIndex((r) => r.label === 'Adresse:');
    // The address's lines follow its label, nothing left out.
    const shown = rows.slice(at).filter((r, i) => i === 0 || r.label === '').map((r) => r.value).join(' ');
    assert.ok(shown.startsWith(address), `${title}: ${shown}`);
  }
  // The stage's name wraps in its column; the round count stays on its first line.
  const [first, ...more] = sectionOf(docSections(documentPdf(buildSanctionPdf, match, 'long-stage'), 70), 'STAGES-ÜBERSICHT').rows.slice(1).map((r) => r.text);
  assert.ok(more.length > 0 && first.endsWith(' 4'), first);
  assert.equal([first.slice(0, -2), ...more].join(' '), `1 ${match.stages[0].name}`);
});
