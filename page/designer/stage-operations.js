// Switching, moving, renaming, adding, duplicating and deleting stages. None of
// these takes an undo entry; every change is saved (not awaited) and the
// panels it concerns are rendered again.

import { state } from '../model/state.js';
import { newStage } from '../model/stage.js';
import { LANG } from '../texts/language.js';
import { toast } from '../messages.js';
import { persistMatch } from '../store/object-store.js';
import { LIST_LIMITS } from '../store/match-check.js';
import { roomFor } from '../store/list-room.js';
import { currentStage } from './current-stage.js';
import { drawScene } from './scene.js';
import { renderStageTabs } from './stage-tabs.js';
import { renumberStages, moveStageInList, stageCopy } from './stage-list.js';
import { callPageFunction } from './page-calls.js';

const text = (en, de) => (LANG === 'en' ? en : de);

function renderStagePanels() {
  renderStageTabs();
  callPageFunction('renderToolbox');
  callPageFunction('renderInspector');
  drawScene();
}

// A selection or pending link names elements of the stage that was active;
// since ids repeat across duplicated stages, they are dropped when another
// stage becomes active.
function forgetStageSelection() {
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
  state.linkPending = null;
}

const indexOfStage = (id) => (state.match ? state.match.stages.findIndex((s) => s.id === id) : -1);

/** Makes the stage with this id the active one. */
export function switchStage(id) {
  if (!state.match) return;
  state.match.activeStageId = id;
  forgetStageSelection();
  persistMatch();
  renderStagePanels();
}

/** Moves a stage one place to the left (dir −1) or right (dir +1). */
export function moveStage(id, dir) {
  const stages = state.match?.stages;
  const i = indexOfStage(id);
  const j = i + dir;
  if (i < 0 || j < 0 || j >= stages.length) return;
  moveStageInList(stages, i, j);
  persistMatch();
  renderStageTabs();
  if (id === state.match.activeStageId) callPageFunction('renderToolbox');
}

/** Asks for a new name; a cancelled or blank answer changes nothing. */
export function renameStage(id) {
  const stage = state.match?.stages[indexOfStage(id)];
  if (!stage) return;
  const answer = prompt(text('Stage name:', 'Stage-Name:'), stage.name);
  const name = answer === null ? '' : answer.trim();
  if (!name) return;
  stage.name = name;
  persistMatch();
  renderStageTabs();
  callPageFunction('renderInspector');
  toast(`${text('Renamed to ', 'Umbenannt zu ')}"${name}"`);
}

/** The "×" of a tab: deletes that stage after a confirmation. */
export function deleteStageById(id) {
  const stages = state.match?.stages ?? [];
  if (stages.length <= 1) {
    toast(text('At least one stage required', 'Mindestens eine Stage erforderlich'), 'error');
    return;
  }
  const i = indexOfStage(id);
  if (i < 0) return;
  const name = stages[i].name;
  if (!confirm(text(`Delete stage "${name}"? This cannot be undone.`,
    `Stage "${name}" wirklich löschen? Kann nicht rückgängig gemacht werden.`))) return;
  const wasActive = stages[i].id === state.match.activeStageId;
  stages.splice(i, 1);
  renumberStages(stages);
  // The stage that takes the deleted one's place, or the new last one.
  if (wasActive) state.match.activeStageId = stages[Math.min(i, stages.length - 1)].id;
  forgetStageSelection();
  persistMatch();
  renderStagePanels();
  toast(text('Stage deleted', 'Stage gelöscht'));
}

/** Appends a new stage with the match's discipline and makes it active. */
export function addStage() {
  const match = state.match;
  if (!match || !roomFor(match.stages, 1, LIST_LIMITS.stages, 'Stages')) return;
  const stage = newStage(match.stages.length + 1, match.discipline);
  match.stages.push(stage);
  match.activeStageId = stage.id;
  forgetStageSelection();
  persistMatch();
  if (state.view === 'designer') renderStagePanels();
}

/** Appends a copy of the active stage and makes it active. */
export function duplicateStage() {
  const source = currentStage();
  if (!source || !roomFor(state.match.stages, 1, LIST_LIMITS.stages, 'Stages')) return;
  const copy = stageCopy(source, state.match.stages.length + 1);
  state.match.stages.push(copy);
  state.match.activeStageId = copy.id;
  forgetStageSelection();
  persistMatch();
  renderStagePanels();
}

/** The header's "Löschen": deletes the active stage after a confirmation; the first stage becomes active. */
export function deleteStage() {
  const match = state.match;
  if (!match || match.stages.length <= 1) {
    toast('Mindestens 1 Stage erforderlich', 'error');
    return;
  }
  if (!confirm('Stage löschen?')) return;
  const i = indexOfStage(match.activeStageId);
  if (i >= 0) match.stages.splice(i, 1);
  renumberStages(match.stages);
  match.activeStageId = match.stages[0].id;
  forgetStageSelection();
  persistMatch();
  renderStagePanels();
}
