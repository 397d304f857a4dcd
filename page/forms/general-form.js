// The general form (view "general"): identity, level, discipline, dates, place,
// club and its logo, divisions and categories, officials and contact person.
import { state } from '../model/state.js';
import { DISCIPLINE_LABELS, DIVISIONS_BY_DISCIPLINE, CATEGORIES_LIST } from '../model/catalogues.js';
import { persistMatch } from '../store/object-store.js';
import { esc } from '../utils.js';
import { listOf } from '../value-checks.js';
import { t } from '../texts/language.js';
import { LEVEL_LABELS } from '../match-labels.js';
import { bindForm, noMatchMessage } from './form-binding.js';
import { boundField, boundSelect, formField, formGrid, formSection } from './fields.js';
import { clubLogoBox, takeClubLogo, dropClubLogo } from './club-logo.js';

function chipRow(label, names, chosen, toggle) {
  const chips = names.map((name) => `<button type="button" class="chip${chosen.includes(name) ? ' on' : ''}" `
    + `data-name="${esc(name)}" onclick="${toggle}(this.dataset.name)">${esc(name)}</button>`);
  return formField(label, `<div class="chips">${chips.join('')}</div>`, true);
}

export function renderGeneralForm() {
  const box = document.getElementById('form-general');
  if (!box) return;
  const m = state.match;
  if (!m) {
    box.innerHTML = noMatchMessage();
    return;
  }
  const disciplines = Object.entries(DISCIPLINE_LABELS);
  const identity = formGrid([
    boundField(m, { label: 'Match-Name', path: 'name', full: true }),
    boundSelect(m, 'Level', 'level', Object.entries(LEVEL_LABELS)),
    boundSelect(m, 'Hauptdisziplin', 'discipline', disciplines),
    boundField(m, { label: 'Datum von', path: 'matchDate', type: 'date' }),
    boundField(m, { label: 'Datum bis', path: 'matchEndDate', type: 'date' }),
    boundField(m, { label: 'Ort / Stadt', path: 'matchCity' }),
    boundField(m, { label: 'Veranstaltender Verein', path: 'organizingClub' }),
    clubLogoBox(m),
    chipRow(t('f_divisions'), DIVISIONS_BY_DISCIPLINE[m.discipline] ?? [], listOf(m.divisions), 'toggleDivision'),
    chipRow(t('f_categories'), CATEGORIES_LIST, listOf(m.categories), 'toggleCategory'),
  ].join(''));
  const officials = formGrid([
    boundField(m, { label: 'Match Director (MD)', path: 'officials.md' }),
    boundField(m, { label: 'Range Master (RM)', path: 'officials.rm' }),
    boundField(m, { label: 'Stats Officer', path: 'officials.stats' }),
    boundField(m, { label: 'Auswertungs-System', path: 'officials.scoring', placeholder: 'Tellvane / Practiscore' }),
  ].join(''));
  const contact = formGrid([
    boundField(m, { label: 'Vor- und Nachname', path: 'contact.name' }),
    boundField(m, { label: 'Telefon', path: 'contact.phone', type: 'tel' }),
    boundField(m, { label: 'Straße + Hausnr.', path: 'contact.address', full: true }),
    boundField(m, { label: 'PLZ', path: 'contact.plz' }),
    boundField(m, { label: 'Ort', path: 'contact.city' }),
    boundField(m, { label: 'E-Mail', path: 'contact.email', type: 'email', full: true }),
  ].join(''));
  box.innerHTML = formSection(1, 'Match-Information', identity)
    + formSection(2, 'Funktionäre', officials)
    + formSection(3, 'Kontakt-Person', contact);
  bindForm('form-general', (path) => {
    if (path === 'discipline') disciplineChanged();
  });
}

/**
 * A new main discipline offers other divisions: the chips are rebuilt, and
 * divisions the new discipline does not offer are dropped, so that the
 * announcement never prints a division the form no longer shows. Names both
 * disciplines offer ("Open", "Standard") stay chosen. Existing stages keep the
 * discipline they were created with.
 */
function disciplineChanged() {
  const m = state.match;
  const offered = DIVISIONS_BY_DISCIPLINE[m.discipline] ?? [];
  const kept = listOf(m.divisions).filter((name) => offered.includes(name));
  if (kept.length !== listOf(m.divisions).length) {
    m.divisions = kept;
    persistMatch();
  }
  renderGeneralForm();
}

function toggleIn(field, name) {
  const m = state.match;
  if (!m) return;
  if (!Array.isArray(m[field])) m[field] = [];
  const list = m[field];
  const at = list.indexOf(name);
  if (at >= 0) list.splice(at, 1);
  else list.push(name);
  persistMatch();
  renderGeneralForm();
}

export function toggleDivision(name) {
  toggleIn('divisions', name);
}

export function toggleCategory(name) {
  toggleIn('categories', name);
}

/** The logo's file field: the chosen image becomes the club logo. */
export function uploadClubLogo(input) {
  return takeClubLogo(input, renderGeneralForm);
}

export function removeClubLogo() {
  dropClubLogo(renderGeneralForm);
}
