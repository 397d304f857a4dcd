// The sanction mail's texts: the letter in both languages line by line, its
// value rules, the subject, the signature and the percent-encoded mail link.
import test from 'node:test';
import assert from 'node:assert/strict';
import { permivoSubject, permivoMailText, mailSignature, mailtoLink } from '../../../page/pdf/sanction-mail.js';
import { PRODUCT_INFO_URL, isShippedPlaceholder } from '../../../page/model/settings.js';

const MATCH = {
  name: 'Landesmeisterschaft 2026', organizingClub: 'SV Musterstadt', matchDate: '2026-05-02', matchEndDate: '2026-05-03',
  matchCity: 'Musterstadt', level: 'level2', discipline: 'handgun', stages: [{}, {}, {}], participants: 120,
  officials: { md: 'Max Mustermann', rm: 'Erika Musterfrau', stats: '' },
  contact: { name: 'Max Mustermann', email: 'max@sv.example', phone: '0170 123' },
};

test('the German letter, line by line, ending with a line break', () => {
  assert.equal(permivoMailText(MATCH, 36, 'de'), [
    'Sehr geehrte Damen und Herren,',
    '',
    'anbei zur Sanktionierung unser Antrag inkl. Ausschreibung und Stage-Plan für folgendes Match:',
    '',
    '  Match:        Landesmeisterschaft 2026',
    '  Veranstalter: SV Musterstadt',
    '  Datum:        Sa., 02.05.2026 – So., 03.05.2026',
    '  Ort:          Musterstadt',
    '  Level:        Level II',
    '  Disziplin:    Handgun',
    '  Stages:       3',
    '  Schusszahl:   36',
    '  Teilnehmer:   120',
    '',
    'Match Director: Max Mustermann',
    'Range Master:   Erika Musterfrau',
    'Stats Officer:  —',
    '',
    'Anhänge:',
    '  - Ausschreibung',
    '  - Sanktionierungsantrag',
    '  - Stage-Plan (alle Stages)',
    '',
    'Mit freundlichen Grüßen',
    'Max Mustermann',
    'max@sv.example',
    '0170 123',
    '',
  ].join('\n'));
});

test('the English letter, line by line', () => {
  const lines = permivoMailText(MATCH, 36, 'en').split('\n');
  assert.equal(lines.length, 28);
  assert.deepEqual([lines[0], lines[2]], [
    'Dear Sir or Madam,',
    'please find attached our sanctioning application incl. match announcement and stage plan for the following match:',
  ]);
  assert.deepEqual(lines.slice(4, 13), [
    '  Match:        Landesmeisterschaft 2026',
    '  Organizer:    SV Musterstadt',
    '  Date:         Sat, 02/05/2026 – Sun, 03/05/2026',
    '  Location:     Musterstadt',
    '  Level:        Level II',
    '  Discipline:   Handgun',
    '  Stages:       3',
    '  Round count:  36',
    '  Participants: 120',
  ]);
  assert.deepEqual(lines.slice(18, 24), [
    'Attachments:', '  - Match announcement', '  - Sanctioning application', '  - Stage plan (all stages)', '', 'Kind regards',
  ]);
  // Every label of the match block lets its value begin in the 17th column.
  for (const line of lines.slice(4, 17).filter(Boolean)) assert.match(line, /^.{16}\S/, line);
});

test('letter values: one date for a one-day match, level and discipline by name, dashes for 0 or empty, empty texts stay empty', () => {
  const cases = [
    ['end date equal to the start', { matchEndDate: '2026-05-02' }, 6, '  Datum:        Sa., 02.05.2026'],
    ['no end date', { matchEndDate: '' }, 6, '  Datum:        Sa., 02.05.2026'],
    ['no date', { matchDate: '', matchEndDate: '' }, 6, '  Datum:        '],
    ['a level outside the list as stored', { level: 'regional' }, 8, '  Level:        regional'],
    ['0 participants', { participants: 0 }, 12, '  Teilnehmer:   —'],
    ['empty organiser', { organizingClub: '' }, 5, '  Veranstalter: '],
    ['no officials record', { officials: undefined }, 14, 'Match Director: —'],
    ['no contact', { contact: undefined }, 24, ''],
    ['unknown discipline', { discipline: 'archery' }, 9, '  Disziplin:    archery'],
    ['no stages', { stages: undefined }, 10, '  Stages:       0'],
  ];
  for (const [name, fields, line, expected] of cases) {
    assert.equal(permivoMailText({ ...MATCH, ...fields }, 0, 'de').split('\n')[line], expected, name);
  }
  assert.equal(permivoMailText(MATCH, 0, 'de').split('\n')[11], '  Schusszahl:   0', 'the round count as it is');
});

test('subject: name, and in parentheses the start date in the language of the mail and the discipline, leaving out what is missing', () => {
  const cases = [
    ['German', {}, 'de', 'Sanktionierungsantrag Landesmeisterschaft 2026 (Sa., 02.05.2026 · Handgun)'],
    ['English', {}, 'en', 'Sanctioning application Landesmeisterschaft 2026 (Sat, 02/05/2026 · Handgun)'],
    ['no date', { matchDate: '' }, 'de', 'Sanktionierungsantrag Landesmeisterschaft 2026 (Handgun)'],
    ['no discipline', { discipline: '' }, 'de', 'Sanktionierungsantrag Landesmeisterschaft 2026 (Sa., 02.05.2026)'],
    ['neither', { matchDate: '', discipline: undefined }, 'de', 'Sanktionierungsantrag Landesmeisterschaft 2026'],
    ['a discipline outside the catalogue as stored', { discipline: 'archery' }, 'de', 'Sanktionierungsantrag Landesmeisterschaft 2026 (Sa., 02.05.2026 · archery)'],
  ];
  for (const [name, fields, lang, expected] of cases) assert.equal(permivoSubject({ ...MATCH, ...fields }, lang), expected, name);
});

test('signature: two line breaks, the program note between rules of 31 em dashes, no final line break', () => {
  const rule = '—'.repeat(31);
  // The shipped web address is a placeholder: the line that would name it is left out.
  assert.equal(isShippedPlaceholder(PRODUCT_INFO_URL), true);
  assert.equal(mailSignature('de'), `\n\n${rule}\nDiese Ausschreibung wurde mit Parcora erstellt.\n${rule}`);
  assert.equal(mailSignature('en'), `\n\n${rule}\nThis match was created using Parcora.\n${rule}`);
});

test('mail link: every part percent-encoded, the copy only when given', () => {
  assert.equal(
    mailtoLink('office@bds.example', null, 'Tür & Tor (1)', 'a b\nä!'),
    'mailto:office%40bds.example?subject=T%C3%BCr%20%26%20Tor%20(1)&body=a%20b%0A%C3%A4!',
  );
  assert.equal(mailtoLink('a@b.example', 'md@c.example', 's', 'b'), 'mailto:a%40b.example?cc=md%40c.example&subject=s&body=b');
  assert.equal(mailtoLink('a@b.example', '', 's', "it's ~*"), "mailto:a%40b.example?subject=s&body=it's%20~*");
});
