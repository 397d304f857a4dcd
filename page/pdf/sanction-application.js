// The sanction application ("Sanktionierungsantrag") to the sanctioning body:
// applicant, match, statistics, the table of stages with their round counts,
// the sanction data, a payment hint and two signature lines. German whatever
// language the interface speaks.
import { state } from '../model/state.js';
import { stageRounds, totalRounds } from '../rules/round-count.js';
import { formatDocDate } from '../forms/format-date.js';
import { levelLabel } from '../match-labels.js';
import { slugify } from '../utils.js';
import { isRecord, listOf } from '../value-checks.js';
import { pdfFont, pdfTextColor, pdfText, pdfWrap, pdfFill, pdfStroke, pdfLineHeight } from './kit.js';
import { drawDocHeader, drawDocFooters } from './doc-frame.js';
import { DocFlow, LABEL_COLOR, VALUE_COLOR, euroAmount } from './doc-flow.js';
import { matchDateValue } from '../forms/format-date.js';
import { docSubtitle, contactAddress } from './announcement.js';
import { exportMatchDocument } from './export-steps.js';
import { placeholderFields } from './placeholder-hint.js';

const HINT_FILL = [248, 247, 243];
const HINT_TEXT = [80, 80, 90];
const TABLE_RULE = [180, 180, 180];
const BLACK = [0, 0, 0];
// Room left of the right-aligned round counts.
const NAME_GAP = 20;

/** "Sanktionierungsantrag_landesmeisterschaft_2026.pdf". */
export function sanctionFileName(match) {
  return `Sanktionierungsantrag_${slugify(match.name)}.pdf`;
}

/** Today's calendar day on this machine as an ISO date text. */
function todayIso() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

// The table's headings, the rule under them, and y below both.
function tableHeadings(doc) {
  const pdf = doc.pdf;
  pdfFont(pdf, 'normal', 9);
  pdfTextColor(pdf, LABEL_COLOR);
  pdfText(pdf, 'Nr.', 14, doc.y);
  pdfText(pdf, 'Name', 30, doc.y);
  pdfText(pdf, 'Schusszahl', doc.W - 30, doc.y, 'right');
  doc.y += 4;
  pdfStroke(pdf, TABLE_RULE);
  pdf.setLineWidth(0.2);
  pdf.line(14, doc.y, doc.W - 14, doc.y);
  doc.y += 4;
}

/**
 * The stage table: one line per stage in list order. A table longer than the
 * page goes on on the next one, under its headings again.
 */
function stageTable(doc, stages) {
  const pdf = doc.pdf;
  // The bar stays with the headings and the first stage (8 below the headings).
  doc.section('Stages-Übersicht', stages.length > 0 ? 8 : 4);
  tableHeadings(doc);
  for (const stg of stages) {
    if (doc.y > doc.bottom) {
      doc.newPage();
      tableHeadings(doc);
    }
    const s = isRecord(stg) ? stg : {};
    pdfFont(pdf, 'normal', 9);
    pdfTextColor(pdf, VALUE_COLOR);
    // A long name wraps in its column, clear of the round count.
    const name = pdfWrap(pdf, String(s.name ?? ''), doc.W - 30 - NAME_GAP - 30);
    pdfText(pdf, String(s.number ?? ''), 14, doc.y);
    pdfText(pdf, name, 30, doc.y);
    pdfText(pdf, String(stageRounds(s)), doc.W - 30, doc.y, 'right');
    doc.y += 5 + (name.length - 1) * pdfLineHeight(pdf);
  }
}

// The payment hint in its light box, moved whole to the next page when it does
// not fit above the footer.
function hintBox(doc, bankText) {
  const pdf = doc.pdf;
  pdfFont(pdf, 'normal', 8);
  const text = `Hinweis: Bitte überweisen an: ${bankText ?? ''}. Antrag mindestens 4 Wochen (Level I/II) bzw. 12 Wochen (Level III) vor dem Match einreichen.`;
  // The box spans x 14 to W − 14 and its text starts 3 inside: 3 inside at the right as well.
  const lines = pdfWrap(pdf, text, doc.W - 34);
  const boxH = lines.length * 4 + 6;
  doc.keepTogether(3 + boxH);
  const y = doc.y + 6;
  pdfFill(pdf, HINT_FILL);
  pdf.roundedRect(14, y - 3, doc.W - 28, boxH, 1.5, 1.5, 'F');
  pdfTextColor(pdf, HINT_TEXT);
  pdfText(pdf, lines, 17, y + 1);
  doc.y = y + boxH + 6;
}

// The two signature lines 12 below the hint, with their labels 4 below them;
// on a new page when the labels would not stay above the footer.
function signatures(doc) {
  const pdf = doc.pdf;
  doc.ensure(12 + 4);
  const sy = doc.y + 12;
  pdfStroke(pdf, BLACK);
  pdf.setLineWidth(0.3);
  pdf.line(14, sy, 80, sy);
  pdf.line(doc.W - 80, sy, doc.W - 14, sy);
  pdfFont(pdf, 'normal', 8);
  pdfTextColor(pdf, LABEL_COLOR);
  pdfText(pdf, 'Ort, Datum', 14, sy + 4);
  pdfText(pdf, 'Unterschrift Antragsteller', doc.W - 80, sy + 4);
  doc.y = sy + 4;
}

/**
 * Draws the whole sanction application of the current match into the empty A4
 * portrait document `pdf`, with the header on the first page and a footer on
 * every page.
 */
export function buildSanctionPdf(pdf) {
  const match = state.match ?? {};
  drawDocHeader(pdf, 'Sanktionierungsantrag', docSubtitle(match));
  const contact = isRecord(match.contact) ? match.contact : {};
  const officials = isRecord(match.officials) ? match.officials : {};
  const sanction = isRecord(match.sanction) ? match.sanction : {};
  const stages = listOf(match.stages);
  const doc = new DocFlow(pdf, 70, 42);

  const address = contactAddress(contact);
  doc.rowSection('Antragsteller', [
    ['Name:', contact.name],
    ...(address === null ? [] : [['Adresse:', address]]),
    ['E-Mail:', contact.email],
    ['Telefon:', contact.phone],
  ]);
  doc.rowSection('Match', [
    ['Name:', match.name],
    ['Veranstalter:', match.organizingClub],
    ['Datum:', matchDateValue(match, 'de')],
    ['Ort:', match.matchCity],
    ['Level:', levelLabel(match.level)],
    ['Match Director:', officials.md],
    ['Range Master:', officials.rm],
    ['Stats Officer:', officials.stats],
  ]);
  doc.rowSection('Match-Statistik', [
    ['Anzahl Stages:', stages.length],
    ['Schusszahl Σ:', totalRounds()],
    ['Teilnehmer (geplant):', match.participants],
  ]);
  stageTable(doc, stages);
  doc.rowSection('Sanktionierung', [
    ['Sanktionierungsstelle:', sanction.office],
    ['Sanktionierungs-Kosten:', euroAmount(sanction.costs)],
    ['Antragsdatum:', formatDocDate(sanction.appDate || todayIso(), 'de')],
  ]);

  if (doc.y > pdf.internal.pageSize.getHeight() - 70) doc.newPage();
  hintBox(doc, sanction.bankBDS);
  signatures(doc);
  drawDocFooters(pdf);
}

/**
 * The fields of the sanction form that the application prints while they
 * still hold a shipped placeholder: the office and the bank line.
 */
export function sanctionPlaceholders(match) {
  const sanction = isRecord(match?.sanction) ? match.sanction : {};
  return placeholderFields([
    { value: sanction.office, label: 'Sanktionierungsstelle (E-Mail)', form: 'Sanktionierung' },
    { value: sanction.bankBDS, label: 'BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)', form: 'Sanktionierung' },
  ]);
}

/** Saves the current match's sanction application as an A4 PDF and says where it went. */
export function exportSanction() {
  return exportMatchDocument(buildSanctionPdf, sanctionFileName, sanctionPlaceholders);
}
