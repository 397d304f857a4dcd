// The texts of the sanction mail: its subject, its letter, the signature that
// sending appends, and the mail link that stands in for the mail command. The
// German mail prints dates the German way, the English one the English way;
// level and discipline print as their names.
import { PRODUCT_INFO_URL, isShippedPlaceholder } from '../model/settings.js';
import { disciplineLabel, levelLabel } from '../match-labels.js';
import { isRecord, listOf } from '../value-checks.js';
import { formatDocDate, matchDateValue } from '../forms/format-date.js';

const text = (value) => (value === undefined || value === null ? '' : String(value));
const orDash = (value) => (value ? String(value) : '—');

// Each label is padded so that its value begins in the 17th column.
const LETTER = {
  de: {
    greeting: 'Sehr geehrte Damen und Herren,',
    intro: 'anbei zur Sanktionierung unser Antrag inkl. Ausschreibung und Stage-Plan für folgendes Match:',
    organizer: '  Veranstalter: ',
    date: '  Datum:        ',
    location: '  Ort:          ',
    discipline: '  Disziplin:    ',
    rounds: '  Schusszahl:   ',
    participants: '  Teilnehmer:   ',
    attachments: ['Anhänge:', '  - Ausschreibung', '  - Sanktionierungsantrag', '  - Stage-Plan (alle Stages)'],
    regards: 'Mit freundlichen Grüßen',
    subject: 'Sanktionierungsantrag ',
    createdWith: 'Diese Ausschreibung wurde mit Parcora erstellt.',
    moreInfo: 'Mehr Informationen: ',
  },
  en: {
    greeting: 'Dear Sir or Madam,',
    intro: 'please find attached our sanctioning application incl. match announcement and stage plan for the following match:',
    organizer: '  Organizer:    ',
    date: '  Date:         ',
    location: '  Location:     ',
    discipline: '  Discipline:   ',
    rounds: '  Round count:  ',
    participants: '  Participants: ',
    attachments: ['Attachments:', '  - Match announcement', '  - Sanctioning application', '  - Stage plan (all stages)'],
    regards: 'Kind regards',
    subject: 'Sanctioning application ',
    createdWith: 'This match was created using Parcora.',
    moreInfo: 'More information: ',
  },
};

const words = (lang) => (lang === 'en' ? LETTER.en : LETTER.de);

const mailLang = (lang) => (lang === 'en' ? 'en' : 'de');

/**
 * "Sanktionierungsantrag Landesmeisterschaft 2026 (Sa., 02.05.2026 · Handgun)";
 * what the match does not name is left out of the parentheses, and the
 * parentheses too when nothing is left.
 */
export function permivoSubject(match, lang) {
  const date = match.matchDate ? formatDocDate(match.matchDate, mailLang(lang)) : '';
  const about = [date, disciplineLabel(match.discipline)].filter(Boolean).join(' · ');
  return `${words(lang).subject}${text(match.name)}${about ? ` (${about})` : ''}`;
}

/** The letter to the sanctioning office, ending with a line break; `rounds` is the match's round count. */
export function permivoMailText(match, rounds, lang) {
  const w = words(lang);
  const officials = isRecord(match.officials) ? match.officials : {};
  const contact = isRecord(match.contact) ? match.contact : {};
  const lines = [
    w.greeting,
    '',
    w.intro,
    '',
    `  Match:        ${text(match.name)}`,
    w.organizer + text(match.organizingClub),
    w.date + (match.matchDate ? matchDateValue(match, mailLang(lang)) : ''),
    w.location + text(match.matchCity),
    `  Level:        ${levelLabel(match.level)}`,
    w.discipline + disciplineLabel(match.discipline),
    `  Stages:       ${listOf(match.stages).length}`,
    w.rounds + rounds,
    w.participants + orDash(match.participants),
    '',
    `Match Director: ${orDash(officials.md)}`,
    `Range Master:   ${orDash(officials.rm)}`,
    `Stats Officer:  ${orDash(officials.stats)}`,
    '',
    ...w.attachments,
    '',
    w.regards,
    text(contact.name),
    text(contact.email),
    text(contact.phone),
  ];
  return `${lines.join('\n')}\n`;
}

const RULE = '—'.repeat(31);

/**
 * What sending appends to the mail text: the program's note between two rules,
 * with the product's web address unless that is still a placeholder.
 */
export function mailSignature(lang) {
  const w = words(lang);
  const more = isShippedPlaceholder(PRODUCT_INFO_URL) ? '' : `\n${w.moreInfo}${PRODUCT_INFO_URL}`;
  return `\n\n${RULE}\n${w.createdWith}${more}\n${RULE}`;
}

/**
 * "mailto:" with the recipient, the copy recipient (only when one is given), subject
 * and body, each percent-encoded as a URI component.
 */
export function mailtoLink(to, cc, subject, body) {
  const enc = encodeURIComponent;
  const copy = cc ? `cc=${enc(cc)}&` : '';
  return `mailto:${enc(to)}?${copy}subject=${enc(subject)}&body=${enc(body)}`;
}
