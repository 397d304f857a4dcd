// The three-step new-match wizard: match data, facility, a range per stage.
// Its markup is the frame's dialog #modal-new-match; this module fills the
// location list and the assignment table and runs the buttons.

import { replaceMatch } from '../model/state.js';
import { newMatch } from '../model/match.js';
import { uid } from '../model/ids.js';
import { dbAll, dbPut, persistMatch, reloadRangeCache } from '../store/object-store.js';
import { openMatchMayGo } from '../store/match-file.js';
import { LANG } from '../texts/language.js';
import { esc, textOf, cutText } from '../utils.js';
import { toast } from '../messages.js';
import { goto, refreshShell } from '../views.js';
import { refusalMessage, textProblem } from './form-binding.js';

const MAX_STAGES = 30;
const DEFAULT_RANGE = { name: 'Range 1', wide: 25, long: 30 };

function defaults() {
  return {
    name: '',
    level: 'level2',
    discipline: 'handgun',
    dateFrom: '',
    dateTo: '',
    organizer: '',
    city: '',
    stageCount: 6,
    locationId: null,
    stageRangeMap: {},
  };
}

/** The wizard's state; mutated in place (page globals hold this very object). */
export const wiz = { step: 1, data: defaults() };

// The records behind the rendered cards and lists. Handlers find a record by
// its place in these lists, so an id never has to pass through markup.
let shownLocations = [];
let shownRanges = [];
// Only the latest of overlapping asynchronous renders may write its markup.
let locationsRender = 0;
let stagesRender = 0;

const $ = (id) => document.getElementById(id);
const fieldValue = (id) => $(id)?.value ?? '';

function closeWizard() {
  $('modal-new-match')?.classList.remove('open');
}

/** Opens the wizard on step 1 with fresh data; typed fields are kept. */
export function wizOpen() {
  wiz.step = 1;
  Object.assign(wiz.data, defaults());
  wizRenderStep();
  $('modal-new-match')?.classList.add('open');
}

const inEnglish = () => LANG === 'en';

/**
 * "+ Neues Match". A new match takes the open one's place, so over an open
 * match the user is asked first, and offered to write its match file, before
 * the wizard opens.
 */
export async function newMatchAsked() {
  const mayGo = await openMatchMayGo((name) => (inEnglish()
    ? `A new match replaces the open match "${name}", which can then only be opened again from a match file. Create a new match?`
    : `Ein neues Match ersetzt das offene Match "${name}", das sich danach nur über eine Match-Datei wieder öffnen lässt. Neues Match anlegen?`));
  if (mayGo) wizOpen();
}

/** Shows the current step: indicator, pane and foot buttons. */
export function wizRenderStep() {
  for (const item of document.querySelectorAll('#modal-new-match .wiz-step[data-step]')) {
    const n = Number(item.dataset.step);
    item.classList.toggle('active', n === wiz.step);
    item.classList.toggle('done', n < wiz.step);
    const num = item.querySelector('.wiz-step-num');
    if (num) num.textContent = n < wiz.step ? '✓' : String(n);
  }
  for (let n = 1; n <= 3; n++) $(`wiz-pane-${n}`)?.classList.toggle('active', n === wiz.step);
  const back = $('wiz-back');
  if (back) back.disabled = wiz.step === 1;
  const next = $('wiz-next');
  if (next) next.hidden = wiz.step === 3;
  const create = $('wiz-create');
  if (create) create.hidden = wiz.step !== 3;
  if (wiz.step === 2) wizRenderLocations();
  if (wiz.step === 3) wizRenderStages();
}

// A typed count above the field's maximum is reduced to it.
function stageCountOf(text) {
  const n = parseInt(text, 10);
  if (!Number.isFinite(n) || n < 1) return 1;
  return Math.min(n, MAX_STAGES);
}

/** Reads the step-1 fields into the wizard's data. */
export function wizCollectStep1() {
  const d = wiz.data;
  d.name = fieldValue('nm-name').trim();
  d.level = fieldValue('nm-level');
  d.discipline = fieldValue('nm-discipline');
  d.dateFrom = fieldValue('nm-date-from');
  d.dateTo = fieldValue('nm-date-to');
  d.organizer = fieldValue('nm-organizer').trim();
  d.city = fieldValue('nm-city').trim();
  d.stageCount = stageCountOf(fieldValue('nm-stages'));
}

// The text fields of step 1. One longer than a match may hold is refused at
// "Weiter", named with the limit, and stays in its field to be shortened.
const STEP1_TEXTS = ['nm-name', 'nm-organizer', 'nm-city'];

function step1TextRefused() {
  for (const id of STEP1_TEXTS) {
    const problem = textProblem(fieldValue(id).trim());
    if (problem) {
      toast(refusalMessage(document.querySelector(`label[for="${id}"]`)?.textContent, problem, 'nicht übernommen'), 'error');
      return true;
    }
  }
  return false;
}

function wizNext() {
  if (wiz.step === 1) {
    if (step1TextRefused()) return;
    wizCollectStep1();
    if (!wiz.data.name) {
      toast('Bitte Match-Name eingeben', 'error');
      return;
    }
  } else if (wiz.step === 2 && (wiz.data.locationId === null || wiz.data.locationId === undefined)) {
    toast('Bitte eine Schießanlage wählen', 'error');
    return;
  }
  if (wiz.step < 3) {
    wiz.step += 1;
    wizRenderStep();
  }
}

function wizBack() {
  if (wiz.step > 1) {
    wiz.step -= 1;
    wizRenderStep();
  }
}

const rangeWord = (n) => `${n} Range${n === 1 ? '' : 's'}`;

/** Rebuilds the facility list of step 2 from the library. */
export async function wizRenderLocations() {
  const token = ++locationsRender;
  const [locations, ranges] = await Promise.all([dbAll('locations'), dbAll('ranges')]);
  const list = $('wiz-location-list');
  if (token !== locationsRender || !list) return;
  shownLocations = locations;
  if (locations.length === 0) {
    list.innerHTML =
      '<div class="wiz-empty">Noch keine Schießanlagen in der Library. Klicken Sie auf ' +
      '<b>"+ Neue Schießanlage anlegen"</b>.</div>';
    return;
  }
  list.innerHTML = locations
    .map((loc, i) => {
      const count = ranges.filter((r) => r.locationId === loc.id).length;
      const selected = loc.id === wiz.data.locationId ? ' selected' : '';
      return (
        `<button type="button" class="wiz-loc-card${selected}" data-index="${i}">` +
        '<span class="wiz-radio"></span>' +
        '<span class="wiz-loc-main">' +
        cutText('span', 'wiz-loc-name', loc.name) +
        cutText('span', 'wiz-loc-addr', loc.address ? loc.address : 'Keine Adresse hinterlegt') +
        '</span>' +
        `<span class="badge wiz-loc-count">${esc(rangeWord(count))}</span>` +
        '</button>'
      );
    })
    .join('');
}

/** Makes the facility with this id the chosen one. */
export function wizPickLocation(id) {
  wiz.data.locationId = id;
  wizRenderLocations();
}

function showNewLocationForm() {
  const form = $('wiz-new-location-form');
  if (form) form.hidden = false;
  $('wiz-new-loc-name')?.focus();
}

function hideNewLocationForm() {
  const form = $('wiz-new-location-form');
  if (form) form.hidden = true;
}

async function saveNewLocation() {
  const name = fieldValue('wiz-new-loc-name').trim();
  const address = fieldValue('wiz-new-loc-addr').trim();
  if (!name) {
    toast('Bitte Name eingeben', 'error');
    return;
  }
  const button = $('wiz-save-new-location');
  if (button) button.disabled = true;
  try {
    const location = { id: uid(), name, address, createdAt: new Date().toISOString() };
    await dbPut('locations', location);
    await dbPut('ranges', {
      id: uid(),
      locationId: location.id,
      ...DEFAULT_RANGE,
      createdAt: new Date().toISOString(),
    });
    await reloadRangeCache();
    wiz.data.locationId = location.id;
  } catch (e) {
    console.error('Schießanlage konnte nicht gespeichert werden:', e);
    return;
  } finally {
    if (button) button.disabled = false;
  }
  hideNewLocationForm();
  $('wiz-new-loc-name').value = '';
  $('wiz-new-loc-addr').value = '';
  wizRenderLocations();
  toast(`"${name}" angelegt — mit Default-Range "${DEFAULT_RANGE.name}" (${DEFAULT_RANGE.wide}×${DEFAULT_RANGE.long}m)`);
}

const rangeLabel = (r) => `${textOf(r.name)} (${textOf(r.wide)}×${textOf(r.long)}m)`;

/** Rebuilds the range assignment of step 3 for the chosen facility. */
export async function wizRenderStages() {
  const token = ++stagesRender;
  const chosen = wiz.data.locationId;
  const ranges = (await dbAll('ranges')).filter((r) => r.locationId === chosen);
  const area = $('wiz-step3-content');
  if (token !== stagesRender || !area) return;
  shownRanges = ranges;
  const map = wiz.data.stageRangeMap;

  if (ranges.length === 0) {
    for (const key of Object.keys(map)) delete map[key];
    area.innerHTML =
      '<div class="wiz-no-ranges">' +
      '<p>Diese Schießanlage hat noch keine Ranges in der Library.</p>' +
      '<p>Bitte legen Sie unter <b>Library → Ranges</b> mindestens eine Range an, ' +
      'oder gehen Sie zurück und wählen eine andere Anlage.</p>' +
      '<button type="button" class="btn-ghost" data-wiz-to-library>Zur Library</button>' +
      '</div>';
    return;
  }

  // Assignments of another facility fall back to this one's first range;
  // those within the same facility survive going back and forth.
  for (let i = 0; i < wiz.data.stageCount; i++) {
    if (!ranges.some((r) => r.id === map[i])) map[i] = ranges[0].id;
  }

  const options = (assignedId) =>
    ranges
      .map((r, k) => `<option value="${k}"${r.id === assignedId ? ' selected' : ''}>${esc(rangeLabel(r))}</option>`)
      .join('');
  const rows = [];
  for (let i = 0; i < wiz.data.stageCount; i++) {
    const assigned = ranges.find((r) => r.id === map[i]);
    rows.push(
      `<tr><td>${i + 1}</td><td>Stage ${i + 1}</td>` +
        `<td><select data-wiz-stage="${i}" title="${esc(rangeLabel(assigned))}">${options(map[i])}</select></td></tr>`,
    );
  }
  area.innerHTML =
    '<div class="wiz-bulk"><span><b>Schnellzuweisung:</b> Alle Stages auf</span>' +
    `<select data-wiz-bulk><option value="">— Range wählen —</option>${options(undefined)}</select></div>` +
    '<table class="wiz-stage-table"><thead><tr><th>Stage</th><th>Name</th><th>Range</th></tr></thead>' +
    `<tbody>${rows.join('')}</tbody></table>`;
}

/** Assigns one range to every stage and shows the table again. */
export function wizBulkAssign(rangeId) {
  if (rangeId === '' || rangeId === null || rangeId === undefined) return;
  for (let i = 0; i < wiz.data.stageCount; i++) wiz.data.stageRangeMap[i] = rangeId;
  wizRenderStages();
}

/** Assigns a range to one stage (0-based index); the table already shows it. */
export function wizAssignStageRange(stageIndex, rangeId) {
  wiz.data.stageRangeMap[stageIndex] = rangeId;
}

async function wizCreate() {
  const d = wiz.data;
  const assigned = [];
  for (let i = 0; i < d.stageCount; i++) assigned.push(Object.hasOwn(d.stageRangeMap, i) ? d.stageRangeMap[i] : null);
  const used = [...new Set(assigned.filter((id) => id !== null && id !== undefined))];
  const match = newMatch({
    name: d.name || 'Neues Match',
    level: d.level,
    discipline: d.discipline,
    dateFrom: d.dateFrom,
    dateTo: d.dateTo,
    organizer: d.organizer,
    city: d.city,
    locationId: d.locationId,
    rangeIds: used,
    stageCount: d.stageCount,
    defaultRangeId: used.length > 0 ? used[0] : null,
  });
  match.stages.forEach((stage, i) => {
    stage.rangeId = assigned[i] ?? null;
  });

  const button = $('wiz-create');
  if (button) button.disabled = true;
  replaceMatch(match);
  const saved = await persistMatch();
  if (button) button.disabled = false;

  closeWizard();
  refreshShell();
  goto('general');
  if (saved) toast(`Match angelegt: ${match.name}`);
  else toast(`Match angelegt, aber nicht gespeichert: ${match.name}`, 'error');
}

function rangeAt(value) {
  const index = Number(value);
  return Number.isInteger(index) && index >= 0 && index < shownRanges.length ? shownRanges[index] : null;
}

/** Attaches the wizard's handlers to the frame's dialog and to "+ Neues Match". */
export function wireWizard() {
  $('btn-new-match')?.addEventListener('click', () => newMatchAsked());
  $('wiz-next')?.addEventListener('click', () => wizNext());
  $('wiz-back')?.addEventListener('click', () => wizBack());
  $('wiz-create')?.addEventListener('click', () => wizCreate());
  $('wiz-new-location')?.addEventListener('click', () => showNewLocationForm());
  $('wiz-cancel-new-location')?.addEventListener('click', () => hideNewLocationForm());
  $('wiz-save-new-location')?.addEventListener('click', () => saveNewLocation());
  for (const el of document.querySelectorAll('#modal-new-match [data-close]')) {
    el.addEventListener('click', () => closeWizard());
  }
  $('wiz-location-list')?.addEventListener('click', (e) => {
    const card = e.target.closest('[data-index]');
    const location = card ? shownLocations[Number(card.dataset.index)] : undefined;
    if (location) wizPickLocation(location.id);
  });
  const area = $('wiz-step3-content');
  area?.addEventListener('change', (e) => {
    const select = e.target;
    if (select.hasAttribute('data-wiz-bulk')) {
      const range = rangeAt(select.value);
      if (range) wizBulkAssign(range.id);
    } else if (select.hasAttribute('data-wiz-stage')) {
      const range = rangeAt(select.value);
      if (range) {
        wizAssignStageRange(Number(select.dataset.wizStage), range.id);
        select.title = rangeLabel(range);
      }
    }
  });
  area?.addEventListener('click', (e) => {
    if (e.target.closest('[data-wiz-to-library]')) {
      closeWizard();
      goto('library');
    }
  });
}
