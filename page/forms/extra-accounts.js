// The additional payment accounts of the announcement form: bank accounts and
// PayPal accounts beside the main bank details, in the match's extraAccounts.
// The form's handlers apply these edits to the current match, save it and show
// the form again.
import { esc } from '../utils.js';
import { t } from '../texts/language.js';
import { LIST_LIMITS } from '../store/match-check.js';

export const PAYPAL_PLACEHOLDER = 'zahlung@verein.de';
export const PAYPAL_NOTE_PLACEHOLDER = 'z.B. Startgeld + Name';

/** The accounts of a match; an older match without the list has none. */
export function extraAccounts(match) {
  return Array.isArray(match?.extraAccounts) ? match.extraAccounts : [];
}

// The texts naming each field of a card; IBAN and BIC are the same in every language.
const FIELD_TEXTS = { email: 'paypal_account', note: 'paypal_recipient', bank: 'bank_name', holder: 'bank_holder' };

/** The label of an account card's field in the interface's language. */
export function accountFieldLabel(field) {
  return Object.hasOwn(FIELD_TEXTS, field) ? t(FIELD_TEXTS[field]) : String(field).toUpperCase();
}

function cardField(index, field, value, placeholder) {
  const ph = placeholder ? ` placeholder="${esc(placeholder)}"` : '';
  return `<div class="form-field"><label>${esc(accountFieldLabel(field))}</label>`
    + `<input type="text" value="${esc(value)}"${ph} oninput="updateExtraAccount(${index}, '${field}', this.value)"></div>`;
}

/** The card of one additional account; `index` is its place in the whole list. */
export function extraAccountRow(account, index) {
  const i = Number(index);
  const a = account && typeof account === 'object' ? account : {};
  const paypal = a.type === 'paypal';
  const fields = paypal
    ? [cardField(i, 'email', a.email, PAYPAL_PLACEHOLDER), cardField(i, 'note', a.note, PAYPAL_NOTE_PLACEHOLDER)]
    : ['bank', 'holder', 'iban', 'bic'].map((field) => cardField(i, field, a[field]));
  return `<div class="account-card" data-account-idx="${i}">`
    + `<div class="account-card-head"><span>${paypal ? '💳 PayPal' : '🏦 Bank'} #${i + 1}</span>`
    + `<button type="button" class="btn-ghost" onclick="removeExtraAccount(${i})">✕ ${esc(t('remove'))}</button></div>`
    + `<div class="form-grid">${fields.join('')}</div></div>`;
}

/**
 * Appends an empty account of the type ("paypal", else a bank account); false
 * when the list holds as many accounts as a match file may.
 */
export function addAccount(match, type) {
  if (!Array.isArray(match.extraAccounts)) match.extraAccounts = [];
  if (match.extraAccounts.length >= LIST_LIMITS.extraAccounts) return false;
  match.extraAccounts.push(type === 'paypal'
    ? { type: 'paypal', email: '', note: '' }
    : { type: 'bank', bank: '', holder: '', iban: '', bic: '' });
  return true;
}

/** Removes the account at `index`; false when there is none. */
export function removeAccount(match, index) {
  const list = extraAccounts(match);
  if (!Number.isInteger(index) || index < 0 || index >= list.length) return false;
  list.splice(index, 1);
  return true;
}

/** Sets one field of the account at `index`; false when there is none. */
export function setAccountField(match, index, field, value) {
  const account = extraAccounts(match)[index];
  if (!account || typeof account !== 'object') return false;
  account[field] = value;
  return true;
}
