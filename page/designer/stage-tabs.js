// The strip of stage tabs with their buttons, the sidebar's stage counter and
// the view's subtitle. Their drag-and-drop is stage-tab-drag.js's.

import { state } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { esc, setText } from '../utils.js';
import { currentStage } from './current-stage.js';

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
