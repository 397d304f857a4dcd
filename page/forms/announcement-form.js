// The announcement form (view "ausschreibung"): fees, registration and payment
// dates, participant limit, day schedule, payment accounts and notes.
import { state } from '../model/state.js';
import { persistMatch } from '../store/object-store.js';
import { esc } from '../utils.js';
import { t } from '../texts/language.js';
import { LIST_LIMITS } from '../store/match-check.js';
import { listFull } from '../store/list-room.js';
import { toast } from '../messages.js';
import { bindForm, noMatchMessage, refusalMessage, textProblem } from './form-binding.js';
import { boundField, formGrid, formSection, hintBox } from './fields.js';
import { scheduleRow, scheduleSlots, addSlot, removeSlot, setSlotField, SLOT_LABELS } from './schedule.js';
import {
  extraAccountRow, extraAccounts, addAccount, removeAccount, setAccountField, accountFieldLabel,
  PAYPAL_PLACEHOLDER, PAYPAL_NOTE_PLACEHOLDER,
} from './extra-accounts.js';

const IBAN_PLACEHOLDER = 'DE00 0000 0000 0000 0000 00';

function scheduleSection(m) {
  const rows = scheduleSlots(m).map((slot, i) => scheduleRow(slot, i, m)).join('');
  return '<p class="field-hint">Tag · Uhrzeit · Aktivität. Mit „+ Slot hinzufügen" für jeden Programmpunkt.</p>'
    + `<table class="schedule-table"><thead><tr><th>${SLOT_LABELS.day}</th><th>${SLOT_LABELS.time}</th><th>${SLOT_LABELS.label}</th>`
    + '<th class="col-remove"></th></tr></thead>'
    + `<tbody id="schedule-tbody">${rows}</tbody></table>`
    + '<button type="button" class="btn-ghost" onclick="addScheduleSlot()">+ Slot hinzufügen</button>';
}

function paymentSection(m) {
  const main = formGrid([
    boundField(m, { label: t('bank_name'), path: 'bank.eurBank' }),
    boundField(m, { label: t('bank_holder'), path: 'bank.holder' }),
    boundField(m, { label: 'IBAN', path: 'bank.iban', placeholder: IBAN_PLACEHOLDER }),
    boundField(m, { label: 'BIC', path: 'bank.bic' }),
    boundField(m, { label: t('paypal_account'), path: 'bank.paypal', placeholder: PAYPAL_PLACEHOLDER }),
    boundField(m, { label: t('paypal_recipient'), path: 'bank.paypalNote', placeholder: PAYPAL_NOTE_PLACEHOLDER }),
  ].join(''));
  const cards = extraAccounts(m).map((a, i) => extraAccountRow(a, i)).join('');
  return main
    + `<div class="extra-accounts"><label class="sub-label">${esc(t('extra_accounts'))}</label>`
    + `<div id="extra-accounts-list">${cards}</div>`
    + '<div class="button-row">'
    + `<button type="button" class="btn-ghost" onclick="addExtraAccount('bank')">+ ${esc(t('add_bank'))}</button>`
    + `<button type="button" class="btn-ghost" onclick="addExtraAccount('paypal')">+ ${esc(t('add_paypal'))}</button>`
    + '</div></div>';
}

export function renderAusschreibungForm() {
  const box = document.getElementById('form-ausschreibung');
  if (!box) return;
  const m = state.match;
  if (!m) {
    box.innerHTML = noMatchMessage();
    return;
  }
  const fee = { type: 'number', min: 0 };
  box.innerHTML = hintBox('Diese Daten erscheinen in der Matchausschreibung (PDF). Die in <b>"Allgemein"</b> erfassten Daten '
      + '(Name, Datum, Verein, Funktionäre, Kontakt) werden automatisch übernommen.')
    + formSection(1, 'Teilnahmegebühren', formGrid([
      boundField(m, { label: 'Startgeld (€)', path: 'feeMain', ...fee }),
      boundField(m, { label: 'Startgeld Junioren (€)', path: 'feeJunior', ...fee }),
      boundField(m, { label: 'Einspruchsgebühr (€)', path: 'feeAppeal', ...fee }),
    ].join(''), 3))
    + formSection(2, 'Anmeldung & Zahlung', formGrid([
      boundField(m, { label: 'Anmeldung öffnet', path: 'regOpen', type: 'date' }),
      boundField(m, { label: 'Anmeldeschluss', path: 'regClose', type: 'date' }),
      boundField(m, { label: 'Zahlungsfrist', path: 'payDeadline', type: 'date' }),
      boundField(m, { label: 'Max. Teilnehmer', path: 'participants', type: 'number', min: 0, whole: true }),
    ].join(''), 3))
    + formSection(3, 'Zeitplan', scheduleSection(m))
    + formSection(4, t('aus_payment'), paymentSection(m))
    + formSection(5, 'Hinweise zur Ausschreibung', formGrid([
      boundField(m, { label: 'Teilnahmebedingungen', path: 'terms', rows: 4, full: true,
        placeholder: 'z.B. Mitgliedschaft in einem IPSC-Verband, Versicherungsnachweis, …' }),
      boundField(m, { label: 'Sicherheitshinweise', path: 'safety', rows: 4, full: true,
        placeholder: 'z.B. Cold Range, Eye+Ear Protection, …' }),
      boundField(m, { label: 'Foto- und Filmaufnahmen', path: 'media', rows: 3, full: true,
        placeholder: 'z.B. Mit der Teilnahme erklärt sich der Schütze einverstanden, dass …' }),
    ].join('')));
  bindForm('form-ausschreibung');
}

// The handlers of the schedule rows and account cards: each edits the current
// match, saves it and, when rows came or went, rebuilds the form. A field typed
// into is stored keystroke by keystroke without a rebuild, so the caret stays.
function changeRows(edit, rebuild = true) {
  const m = state.match;
  if (!m || !edit(m)) return;
  persistMatch();
  if (rebuild) renderAusschreibungForm();
}

// A text typed into a row is refused as in the bound fields when it is longer
// than a match may hold: named in a message, the form shows the stored value
// again, and the match is not touched.
function changeRowText(label, value, edit) {
  const problem = textProblem(value);
  if (!problem) {
    changeRows(edit, false);
    return;
  }
  toast(refusalMessage(label, problem), 'error');
  renderAusschreibungForm();
}

// A list as long as a match file may hold takes no more rows.
export function addScheduleSlot() {
  changeRows((m) => addSlot(m) || listFull('Ablauf', LIST_LIMITS.slots));
}

export function removeScheduleSlot(index) {
  changeRows((m) => removeSlot(m, index));
}

export function updateScheduleSlot(index, field, value) {
  changeRowText(SLOT_LABELS[field], value, (m) => setSlotField(m, index, field, value));
}

export function addExtraAccount(type) {
  changeRows((m) => addAccount(m, type) || listFull('Weitere Konten', LIST_LIMITS.extraAccounts));
}

export function removeExtraAccount(index) {
  changeRows((m) => removeAccount(m, index));
}

export function updateExtraAccount(index, field, value) {
  changeRowText(accountFieldLabel(field), value, (m) => setAccountField(m, index, field, value));
}
