// Switching, moving, renaming, adding, duplicating and deleting stages, each
// one action. Deleting a stage is an undo step that brings it back; the
// others take none (undo keeps a stage's name and number).

import { state } from '../model/state.js';
import { newStage } from '../model/stage.js';
import { LANG } from '../texts/language.js';
import { toast } from '../messages.js';
import { quoted } from '../utils.js';
import { LIST_LIMITS } from '../store/match-check.js';
import { roomFor } from '../store/list-room.js';
import { currentStage } from './current-stage.js';
import { renumberStages, moveStageInList, stageCopy } from './stage-list.js';
import { stageEntry } from './undo-history.js';
import { apply } from './actions.js';

const text = (en, de) => (LANG === 'en' ? en : de);

// A selection names elements of the stage that was active; since ids repeat
// across duplicated stages, it is dropped when another stage becomes active.
// The work begun on that stage goes with the action's refresh.
function forgetStageSelection() {
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
}

const indexOfStage = (id) => (state.match ? state.match.stages.findIndex((s) => s.id === id) : -1);

/** Makes the stage with this id the active one. */
export function switchStage(id) {
  apply(() => {
    state.match.activeStageId = id;
    forgetStageSelection();
    return true;
  }, { undo: false });
}

/** Moves a stage one place to the left (dir −1) or right (dir +1). */
export function moveStage(id, dir) {
  apply(() => {
    const stages = state.match.stages;
    const i = indexOfStage(id);
    const j = i + dir;
    if (i < 0 || j < 0 || j >= stages.length) return false;
    moveStageInList(stages, i, j);
    return true;
  }, { undo: false });
}

/** Puts the stage `fromId` in the place of the stage `toId` (a tab dropped on another). */
export function moveStageTo(fromId, toId) {
  apply(() => {
    const from = indexOfStage(fromId);
    const to = indexOfStage(toId);
    if (from < 0 || to < 0 || from === to) return false;
    moveStageInList(state.match.stages, from, to);
    return true;
  }, { undo: false });
}

/** Asks for a new name; a cancelled or blank answer changes nothing. */
export function renameStage(id) {
  const stage = state.match?.stages[indexOfStage(id)];
  if (!stage) return;
  const answer = prompt(text('Stage name:', 'Stage-Name:'), stage.name);
  const name = answer === null ? '' : answer.trim();
  if (!name) return;
  // The stage renamed need not be the active one: a name the match may not be
  // stored with (a text too long) is taken back on it.
  const renamed = apply(() => {
    stage.name = name;
    return true;
  }, { undo: false, before: stageEntry(stage) });
  if (renamed) toast(`${text('Renamed to ', 'Umbenannt zu ')}"${quoted(name)}"`);
}

// Deletes the stage at index i as one undo step; the stage at `nextActive`
// of the remaining list becomes active when the deleted one was.
function removeStage(i, nextActive) {
  const stages = state.match.stages;
  const removed = stages[i];
  return apply(() => {
    const wasActive = removed.id === state.match.activeStageId;
    stages.splice(i, 1);
    renumberStages(stages);
    if (wasActive) state.match.activeStageId = stages[nextActive(i, stages)].id;
    forgetStageSelection();
    return true;
  }, { undo: { ...stageEntry(removed), deletedAt: i } });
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
  const name = quoted(stages[i].name);
  if (!confirm(text(`Delete stage "${name}"? Ctrl+Z brings it back.`,
    `Stage "${name}" wirklich löschen? Strg+Z holt sie zurück.`))) return;
  // The stage that takes the deleted one's place, or the new last one.
  if (removeStage(i, (at, rest) => Math.min(at, rest.length - 1))) toast(text('Stage deleted', 'Stage gelöscht'));
}

/** Appends a new stage with the match's discipline and makes it active. */
export function addStage() {
  const match = state.match;
  if (!match || !roomFor(match.stages, 1, LIST_LIMITS.stages, 'Stages')) return;
  apply(() => {
    const stage = newStage(match.stages.length + 1, match.discipline);
    match.stages.push(stage);
    match.activeStageId = stage.id;
    forgetStageSelection();
    return true;
  }, { undo: false });
}

/** Appends a copy of the active stage and makes it active. */
export function duplicateStage() {
  const source = currentStage();
  if (!source || !roomFor(state.match.stages, 1, LIST_LIMITS.stages, 'Stages')) return;
  apply(() => {
    const copy = stageCopy(source, state.match.stages.length + 1);
    state.match.stages.push(copy);
    state.match.activeStageId = copy.id;
    forgetStageSelection();
    return true;
  }, { undo: false });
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
  if (i >= 0) removeStage(i, () => 0);
}
