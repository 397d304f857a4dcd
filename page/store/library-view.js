// The library view: shooting facilities (locations) and their ranges, edited
// through the web view's prompt and confirm dialogs. Its texts are German in
// both languages.
//
// Card buttons carry their record's id in an escaped data attribute and pass
// `this.dataset.id` to the handler, so an id reaches the handler as a value and
// never as script text, whatever characters it holds.

import { dbAll, dbGet, dbPut, dbDelete, reloadRangeCache } from './object-store.js';
import { uid } from '../model/ids.js';
import { esc, textOf, cutText, quoted } from '../utils.js';
import { parseDecimal } from '../decimal-numbers.js';
import { toast } from '../messages.js';
import { importLibraryFile } from './library-file.js';
import { pickFile } from './file-reading.js';

const TABS = ['locations', 'ranges', 'templates'];

// The tab shown; every visit of the view starts again on the facilities.
export let libCurrentTab = 'locations';
// Bumped per render, so that the reads of an earlier render that finish late
// never overwrite the content of a later one.
let renderTurn = 0;

/**
 * A range size as typed into a prompt, read as the forms and the designer read
 * numbers: the whole answer as a decimal number with a comma or a point ("12,5"
 * gives 12.5). Null for anything that is not a finite number above 0 (text
 * around the number, 0, negative, "1e999"), which the questions refuse.
 */
export function parseRangeSize(answer) {
  const n = parseDecimal(answer);
  return n > 0 ? n : null;
}

// The size questions of a range: the field each fills, its question, and the
// answer it offers for a new range.
const SIZE_QUESTIONS = [['wide', 'Breite (m)', '25'], ['long', 'Tiefe (m)', '30']];

/**
 * Asks for a range's width and depth and puts the answers into `range`. A new
 * range ends at a cancel, without a word; an edited one keeps a size whose
 * question is cancelled or answered empty. A size that is no number above 0 is
 * named in a message, never replaced by a default or the old value. Gives
 * false when the operation ends there, with nothing to store.
 */
function askSizes(range, editing) {
  for (const [field, question, offered] of SIZE_QUESTIONS) {
    const answer = prompt(`${question}:`, editing ? textOf(range[field]) : offered);
    if (editing && (answer === null || answer.trim() === '')) continue;
    if (answer === null) return false;
    const size = parseRangeSize(answer);
    if (size === null) {
      toast(`${question}: keine Zahl über 0 – Range nicht ${editing ? 'geändert' : 'angelegt'}`, 'error');
      return false;
    }
    range[field] = size;
  }
  return true;
}

const emptyState = (text) => `<div class="empty-state">${esc(text)}</div>`;

function cardButtons(editFn, deleteFn, id) {
  const idAttr = esc(id);
  return '<div class="card-actions">'
    + `<button type="button" class="btn-ghost" data-id="${idAttr}" onclick="${editFn}(this.dataset.id)">Bearbeiten</button>`
    + `<button type="button" class="btn-danger" data-id="${idAttr}" onclick="${deleteFn}(this.dataset.id)">Löschen</button>`
    + '</div>';
}

// Names and addresses keep to one line: a long one is cut and shows in full on hover.
function locationCard(loc) {
  return `<div class="lib-card">${cutText('h3', '', loc.name)}`
    + cutText('div', 'lib-card-line muted', loc.address ? loc.address : 'Keine Adresse')
    + `${cardButtons('editLocation', 'deleteLocation', loc.id)}</div>`;
}

function rangeCard(range, locationNames) {
  const facility = locationNames.has(range.locationId) ? locationNames.get(range.locationId) : '—';
  return `<div class="lib-card">${cutText('h3', '', range.name)}`
    + cutText('div', 'lib-card-line muted', `Anlage: ${textOf(facility)}`)
    + cutText('div', 'lib-card-line mono', `${textOf(range.wide)}m × ${textOf(range.long)}m`)
    + `${cardButtons('editRange', 'deleteRange', range.id)}</div>`;
}

async function tabContent(tab) {
  if (tab === 'locations') {
    const locations = await dbAll('locations');
    if (locations.length === 0) return emptyState('Noch keine Schießanlagen. Klicken Sie oben auf "+ Schießanlage".');
    return `<div class="lib-grid">${locations.map(locationCard).join('')}</div>`;
  }
  if (tab === 'ranges') {
    const [ranges, locations] = await Promise.all([dbAll('ranges'), dbAll('locations')]);
    if (ranges.length === 0) return emptyState('Noch keine Ranges. Klicken Sie oben auf "+ Range".');
    const names = new Map(locations.map((l) => [l.id, l.name]));
    return `<div class="lib-grid">${ranges.map((r) => rangeCard(r, names)).join('')}</div>`;
  }
  return emptyState('Stage-Vorlagen werden in einer späteren Version unterstützt.');
}

/**
 * Makes `tab` current when given, marks it, and rebuilds the content of
 * `lib-content` once the store has answered. A failed read leaves the content
 * as it was.
 * @param {'locations'|'ranges'|'templates'} [tab]
 */
export async function renderLibrary(tab) {
  if (TABS.includes(tab)) {
    libCurrentTab = tab;
  }
  const shown = libCurrentTab;
  for (const button of document.querySelectorAll('[data-lib-tab]')) {
    button.classList.toggle('active', button.dataset.libTab === shown);
  }
  const turn = ++renderTurn;
  let html;
  try {
    html = await tabContent(shown);
  } catch (e) {
    console.error('Library konnte nicht gelesen werden:', e);
    return;
  }
  const content = document.getElementById('lib-content');
  if (content && turn === renderTurn) content.innerHTML = html;
}

/** Opens the file picker; the chosen library file is merged into the store, then shown with the outcome. */
export function importLibrary() {
  pickFile('application/json', async (file) => {
    const { text, kind } = await importLibraryFile(file);
    await renderLibrary();
    toast(text, kind);
  });
}

export async function addLocation() {
  const name = prompt('Name der Schießanlage:');
  if (!name || name.trim() === '') return;
  const address = prompt('Adresse:') ?? '';
  await dbPut('locations', { id: uid(), name, address, createdAt: new Date().toISOString() });
  await renderLibrary();
  toast('Schießanlage angelegt');
}

export async function editLocation(id) {
  const loc = await dbGet('locations', id);
  if (!loc) return;
  const name = prompt('Name:', textOf(loc.name));
  if (name && name.trim() !== '') loc.name = name;
  // Cancel keeps the address; an empty answer clears it.
  const address = prompt('Adresse:', textOf(loc.address));
  if (address !== null) loc.address = address;
  await dbPut('locations', loc);
  await renderLibrary();
}

// The facility's ranges stay: they show "Anlage: —" and stages keep their size.
export async function deleteLocation(id) {
  if (!confirm('Schießanlage löschen?')) return;
  await dbDelete('locations', id);
  await renderLibrary();
}

export async function addRange() {
  const locations = await dbAll('locations');
  if (locations.length === 0) {
    toast('Erst eine Schießanlage anlegen', 'error');
    return;
  }
  let locationId = locations[0].id;
  if (locations.length > 1) {
    const list = locations.map((l) => `${textOf(l.id)}: ${quoted(l.name)}`).join('\n');
    const answer = prompt(`Schießanlage-ID:\n${list}`, textOf(locations[0].id));
    if (!answer) return;
    // A range of a facility that does not exist would be reached by no view.
    if (!locations.some((l) => l.id === answer)) {
      toast(`Keine Schießanlage mit der ID "${answer}" – keine Range angelegt`, 'error');
      return;
    }
    locationId = answer;
  }
  const range = { id: uid(), locationId, name: prompt('Range-Name:', 'Range 1') || 'Range' };
  if (!askSizes(range, false)) return;
  range.createdAt = new Date().toISOString();
  await dbPut('ranges', range);
  await reloadRangeCache();
  await renderLibrary();
}

export async function editRange(id) {
  const range = await dbGet('ranges', id);
  if (!range) return;
  const name = prompt('Name:', textOf(range.name));
  if (name) range.name = name;
  // A refused size stores nothing, the new name neither.
  if (!askSizes(range, true)) return;
  await dbPut('ranges', range);
  await reloadRangeCache();
  await renderLibrary();
}

// Stages that used the range fall back to their own size from now on.
export async function deleteRange(id) {
  if (!confirm('Range löschen?')) return;
  await dbDelete('ranges', id);
  await reloadRangeCache();
  await renderLibrary();
}
