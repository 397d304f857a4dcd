// The strip of stage tabs with their buttons and drag-and-drop reordering, the
// sidebar's stage counter and the view's subtitle.

import { state } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { esc, setText } from '../utils.js';
import { persistMatch } from '../store/object-store.js';
import { currentStage } from './current-stage.js';
import { moveStageInList } from './stage-list.js';

/** The id of the stage whose tab is being dragged, or null. */
export let stageDragId = null;

const text = (en, de) => (LANG === 'en' ? en : de);

// A small tab button calling `fn` with its tab's stage id and `more` arguments.
function tabButton(symbol, title, fn, more = '', inert = false) {
  const style = inert ? ' style="opacity:.25;pointer-events:none"' : '';
  return `<button type="button" class="tab-btn" title="${esc(title)}"${style}`
    + ` onclick="event.stopPropagation(); ${fn}(this.closest('.stage-tab').dataset.stageId${more})">${symbol}</button>`;
}

function tabMarkup(stage, i, stages, activeId) {
  const canDelete = stages.length > 1;
  return `<div class="stage-tab${stage.id === activeId ? ' active' : ''}" draggable="true" data-stage-id="${esc(stage.id)}"`
    + ` title="${esc(text('Click to switch · Drag to reorder', 'Klicken zum Wechseln · Ziehen zum Umsortieren'))}"`
    + ' onclick="switchStage(this.dataset.stageId)" ondragstart="onStageDragStart(event, this.dataset.stageId)"'
    + ' ondragover="onStageDragOver(event)" ondragleave="onStageDragLeave(event)"'
    + ' ondrop="onStageDrop(event, this.dataset.stageId)" ondragend="onStageDragEnd(event)">'
    + `<span class="tab-num">${i + 1}.</span><span class="tab-name">${esc(stage.name)}</span>`
    + tabButton('‹', text('Move left', 'Nach links'), 'moveStage', ', -1', i === 0)
    + tabButton('›', text('Move right', 'Nach rechts'), 'moveStage', ', 1', i === stages.length - 1)
    + tabButton('✎', text('Rename', 'Umbenennen'), 'renameStage')
    + (canDelete ? tabButton('×', text('Delete', 'Löschen'), 'deleteStageById') : '')
    + '</div>';
}

/** Rebuilds the tab strip, the sidebar's stage counter and the subtitle. */
export function renderStageTabs() {
  const match = state.match;
  const stages = match ? match.stages : [];
  const strip = document.getElementById('stage-tabs');
  if (strip) {
    strip.innerHTML = stages.map((stage, i) => tabMarkup(stage, i, stages, match.activeStageId)).join('')
      + `<div class="stage-tab-add" title="${esc(text('Add stage', 'Stage hinzufügen'))}" onclick="addStage()">+</div>`;
  }
  setText('stage-count-badge', String(stages.length));
  const active = currentStage();
  setText('designer-subtitle', active ? `Stage ${active.number}: ${active.name}` : '—');
}

/** @param {DragEvent} e @param {string} id */
export function onStageDragStart(e, id) {
  stageDragId = id;
  e.dataTransfer.effectAllowed = 'move';
  e.dataTransfer.setData('text/plain', id);
  e.currentTarget.style.opacity = '0.5';
}

/** @param {DragEvent} e */
export function onStageDragOver(e) {
  if (stageDragId === null) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'move';
  e.currentTarget.style.borderLeft = '3px solid #ff6b00';
}

/** @param {DragEvent} e */
export function onStageDragLeave(e) {
  e.currentTarget.style.borderLeft = '';
}

/** Puts the dragged stage in the place of the tab it was dropped on. */
export function onStageDrop(e, dropOnId) {
  e.preventDefault();
  e.currentTarget.style.borderLeft = '';
  const stages = state.match?.stages;
  if (stageDragId === null || dropOnId === stageDragId || !stages) return;
  const from = stages.findIndex((s) => s.id === stageDragId);
  const to = stages.findIndex((s) => s.id === dropOnId);
  if (from < 0 || to < 0) return;
  moveStageInList(stages, from, to);
  persistMatch();
  renderStageTabs();
}

/** @param {DragEvent} e */
export function onStageDragEnd(e) {
  e.currentTarget.style.opacity = '';
  stageDragId = null;
  for (const tab of document.querySelectorAll('.stage-tab')) tab.style.borderLeft = '';
}
