// The match announcement ("Ausschreibung"): everything competitors need to know
// about the match, in German whatever language the interface speaks.
import { state } from '../model/state.js';
import { disciplineLabel, levelLabel } from '../match-labels.js';
import { totalRounds } from '../rules/round-count.js';
import { formatDocDate } from '../forms/format-date.js';
import { slugify } from '../utils.js';
import { isRecord, listOf } from '../value-checks.js';
import { drawDocHeader, drawDocFooters } from './doc-frame.js';
import { DocFlow, euroAmount } from './doc-flow.js';
import { matchDateValue } from '../forms/format-date.js';
import { exportMatchDocument } from './export-steps.js';
import { placeholderFields } from './placeholder-hint.js';

/** "Ausschreibung_landesmeisterschaft_2026.pdf". */
export function announcementFileName(match) {
  return `Ausschreibung_${slugify(match.name)}.pdf`;
}

/** "Handgun · Level II": the documents' subtitle, leaving out what the match does not name. */
export function docSubtitle(match) {
  return [disciplineLabel(match.discipline), levelLabel(match.level)].filter(Boolean).join(' · ');
}

/** "Bahnhofstr. 1, 12345 Musterstadt", or null when the contact has no address. */
export function contactAddress(contact) {
  if (!contact?.address) return null;
  const place = [contact.plz, contact.city].map((part) => String(part ?? '').trim()).filter(Boolean).join(' ');
  return place ? `${contact.address}, ${place}` : String(contact.address);
}

function paymentRows(match) {
  const holder = 'Kontoinhaber:';
  const reference = 'Verwendungszweck:';
  const bank = isRecord(match.bank) ? match.bank : {};
  const rows = [];
  if (bank.eurBank || bank.holder || bank.iban || bank.bic) {
    rows.push(['Bank:', bank.eurBank], [holder, bank.holder], ['IBAN:', bank.iban], ['BIC:', bank.bic]);
  }
  if (bank.paypal) {
    rows.push(['PayPal:', bank.paypal]);
    if (bank.paypalNote) rows.push([reference, bank.paypalNote]);
  }
  // Further accounts are numbered from 2, after the main account, whatever their kind.
  listOf(match.extraAccounts).forEach((account, i) => {
    const acc = isRecord(account) ? account : {};
    const n = i + 2;
    if (acc.type === 'paypal') {
      rows.push([`PayPal #${n}:`, acc.email]);
      if (acc.note) rows.push([reference, acc.note]);
    } else {
      rows.push([`Bank #${n}:`, acc.bank]);
      if (acc.holder) rows.push([holder, acc.holder]);
      if (acc.iban) rows.push(['IBAN:', acc.iban]);
      if (acc.bic) rows.push(['BIC:', acc.bic]);
    }
  });
  return rows;
}

/** "Sa., 02.05.2026 · 08:00:", "Pre-Match · 18:00:", or ":" for a slot without day and time. */
function slotLabel(slot) {
  const day = String(slot.day ?? '');
  const dayText = /^\d{4}-\d{2}-\d{2}$/.test(day) ? formatDocDate(day, 'de') : day;
  return `${[dayText, slot.time].filter(Boolean).join(' · ')}:`;
}

/**
 * Draws the whole announcement of the current match into the empty A4 portrait
 * document `pdf`, with the header on the first page and a footer on every page.
 */
export function buildAusschreibungPdf(pdf) {
  const match = state.match ?? {};
  drawDocHeader(pdf, match.name || 'Match Ausschreibung', docSubtitle(match));
  const officials = isRecord(match.officials) ? match.officials : {};
  const contact = isRecord(match.contact) ? match.contact : {};
  const doc = new DocFlow(pdf, 65, 42);

  doc.rowSection('MATCH-DETAILS', [
    ['Organisator:', match.organizingClub],
    ['Ort:', match.matchCity],
    ['Datum:', matchDateValue(match, 'de')],
    ['Stages:', listOf(match.stages).length],
    ['Schusszahl Σ:', totalRounds()],
    ['Max. Teilnehmer:', match.participants],
    ['Divisionen:', listOf(match.divisions)],
    ['Kategorien:', listOf(match.categories)],
  ]);
  doc.rowSection('GEBÜHREN', [
    ['Startgeld:', euroAmount(match.feeMain)],
    ['Startgeld Junioren:', euroAmount(match.feeJunior)],
    ['Einspruchsgebühr:', euroAmount(match.feeAppeal)],
  ]);
  doc.rowSection('ANMELDUNG', [
    ['Anmeldung öffnet:', formatDocDate(match.regOpen, 'de')],
    ['Anmeldeschluss:', formatDocDate(match.regClose, 'de')],
    ['Zahlungsfrist:', formatDocDate(match.payDeadline, 'de')],
  ]);
  doc.rowSection('FUNKTIONÄRE', [
    ['Match Director:', officials.md],
    ['Range Master:', officials.rm],
    ['Stats Officer:', officials.stats],
    ['Auswertung:', officials.scoring],
  ]);
  const address = contactAddress(contact);
  doc.rowSection('KONTAKT', [
    ['Ansprechperson:', contact.name],
    ['E-Mail:', contact.email],
    ['Telefon:', contact.phone],
    ...(address === null ? [] : [['Adresse:', address]]),
  ]);
  doc.rowSection('BANKVERBINDUNG & ZAHLUNGSWEGE', paymentRows(match));

  const slots = listOf(match.schedule?.slots).filter(isRecord);
  if (slots.length > 0) doc.rowSection('ZEITPLAN', slots.map((slot) => [slotLabel(slot), slot.label]));

  const texts = [
    ['TEILNAHMEBEDINGUNGEN', match.terms],
    ['SICHERHEITSHINWEISE', match.safety],
    ['FOTO- UND FILMAUFNAHMEN', match.media],
  ].filter(([, text]) => text);
  if (texts.length > 0) doc.newPage();
  for (const [title, text] of texts) doc.textSection(title, String(text));

  drawDocFooters(pdf);
}

/**
 * The IBANs that the announcement prints while they are still the all-zero
 * example of the shipped bank line: the main account's and those of the
 * further bank accounts, named as the announcement form's cards name them.
 */
export function announcementPlaceholders(match) {
  const bank = isRecord(match?.bank) ? match.bank : {};
  const ibans = [{ value: bank.iban, label: 'IBAN', form: 'Ausschreibung' }];
  listOf(match?.extraAccounts).forEach((account, i) => {
    if (isRecord(account) && account.type !== 'paypal') ibans.push({ value: account.iban, label: `IBAN (Bank #${i + 1})`, form: 'Ausschreibung' });
  });
  return placeholderFields(ibans);
}

/** Saves the current match's announcement as an A4 PDF and says where it went. */
export function exportAusschreibung() {
  return exportMatchDocument(buildAusschreibungPdf, announcementFileName, announcementPlaceholders);
}
