// The one way the designer changes the current match. `apply` takes the undo
// snapshot, makes the change, checks that the match can still be stored,
// saves it once and shows it once in every panel: canvas and status line,
// stage tabs, toolbox and inspector. So no change can leave a panel showing
// an old value, be saved twice, or escape the undo history by accident.

import { state } from '../model/state.js';
import { langText } from '../texts/language.js';
import { toast } from '../messages.js';
import { persistMatch } from '../store/object-store.js';
import { checkStorable } from '../store/match-check.js';
import { currentStage } from './current-stage.js';
import { pushUndo, popUndo, restoreUndoEntry, stageEntry } from './undo-history.js';
import { drawScene } from './scene.js';
import { renderStageTabs } from './stage-tabs.js';
import { renderToolbox } from './toolbox.js';
import { renderInspector } from './inspector.js';
import { dropWorkOfOtherStage } from './unfinished-work.js';

/** Shows the current match in every panel of the designer. */
export function refreshDesigner() {
  dropWorkOfOtherStage();
  renderStageTabs();
  renderToolbox();
  renderInspector();
  drawScene();
}

/**
 * What the active stage is like now, for a change that takes time (a drag, a
 * turn): taken at its start and given to `apply` as `before` at its end, so
 * that undo and a refused change go back to where it began.
 */
export function stageBefore() {
  const stg = currentStage();
  return stg ? stageEntry(stg) : null;
}

/**
 * Why the match, as changed, must not be stored; null when it may be. Every
 * change passes here, and only here, before it is saved.
 */
const refusalOf = checkStorable;

// What a refused change puts back: the list of stages, the active stage's
// content, the active stage and the match's ranges as they were before.
function takeRollback(match, before) {
  return {
    stages: [...match.stages],
    activeStageId: match.activeStageId,
    rangeIds: Array.isArray(match.rangeIds) ? [...match.rangeIds] : match.rangeIds,
    before,
  };
}

function rollBack(match, was) {
  match.stages.splice(0, match.stages.length, ...was.stages);
  match.activeStageId = was.activeStageId;
  match.rangeIds = was.rangeIds;
  if (!was.before) return;
  const at = match.stages.findIndex((stg) => stg && stg.id === was.before.stageId);
  if (at >= 0) match.stages[at] = JSON.parse(was.before.snapshot);
}

/**
 * Makes one change to the current match: `change(stage)` gets the active
 * stage (null when there is none) and changes the match; it gives false when
 * it found nothing to change, and then nothing is saved or shown.
 *
 * `undo`: true (the default) keeps the active stage as it was as one undo
 * step, when the change altered it; an undo entry keeps that entry instead
 * (a deleted stage); false keeps none. `before`: the active stage as it was
 * when a longer change began (`stageBefore`).
 *
 * A change the match may not be stored with is taken back whole, with an
 * error message, and the stored match stays as it was. Gives whether the
 * change was made.
 */
export function apply(change, { undo = true, before } = {}) {
  const match = state.match;
  if (!match || !Array.isArray(match.stages)) return false;
  const start = before ?? stageBefore();
  const was = takeRollback(match, start);
  if (change(currentStage()) === false) return false;
  const refusal = refusalOf(match);
  if (refusal) {
    rollBack(match, was);
    toast(refusal, 'error');
    refreshDesigner();
    return false;
  }
  if (undo === true) {
    const now = start ? match.stages.find((stg) => stg && stg.id === start.stageId) : null;
    if (now && JSON.stringify(now) !== start.snapshot) pushUndo(start);
  } else if (undo) {
    pushUndo(undo);
  }
  persistMatch();
  refreshDesigner();
  return true;
}

/**
 * Takes back the newest change, also when it was made on another stage than
 * the active one; one whose stage was deleted since is used up without a word.
 */
export function undo() {
  const entry = popUndo();
  if (!entry) {
    toast(langText('Nothing to undo', 'Nichts rückgängig zu machen'), 'error');
    return;
  }
  if (apply(() => restoreUndoEntry(entry), { undo: false })) toast(langText('Undo', 'Rückgängig'));
}
