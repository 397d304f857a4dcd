// The designer's undo history: snapshots taken before each change, newest
// last. One history serves the page, across stages; it lives in memory only.
// There is no redo. Entries are made and used by the action path (actions.js);
// this module only keeps them and puts one back.

import { state } from '../model/state.js';
import { currentStage } from './current-stage.js';
import { renumberStages } from './stage-list.js';

/** The greatest number of snapshots kept. */
export const HISTORY_LIMIT = 30;

/**
 * Undo entries, oldest first: {stageId, snapshot} puts a stage's content back
 * (the stage record as JSON text); {stageId, snapshot, deletedAt} puts a
 * deleted stage back at its index.
 */
export const undoStack = [];

// The match the entries were taken from. Entries name stages by id, and a
// match read again from its file has the same ids: its stages must not get
// the snapshots of the match it replaced. So the history is emptied as soon as
// it sees another current match (start-up, match file, wizard).
let historyMatch = null;

function keepToCurrentMatch() {
  if (state.match === historyMatch) return;
  undoStack.length = 0;
  historyMatch = state.match;
}

/** The entry that puts stage `stg` back as it is now. */
export const stageEntry = (stg) => ({ stageId: stg.id, snapshot: JSON.stringify(stg) });

/**
 * Keeps `entry` (by default a snapshot of the active stage as it is now). An
 * entry equal to the newest one is not kept again, so that no undo ever
 * restores what is already there.
 */
export function pushUndo(entry) {
  keepToCurrentMatch();
  if (!entry) {
    const stg = currentStage();
    if (!stg) return;
    entry = stageEntry(stg);
  }
  const newest = undoStack.at(-1);
  if (newest && newest.stageId === entry.stageId && newest.snapshot === entry.snapshot
    && newest.deletedAt === entry.deletedAt) return;
  undoStack.push(entry);
  if (undoStack.length > HISTORY_LIMIT) undoStack.shift();
}

/** Takes the newest entry off the history; null when there is none. */
export function popUndo() {
  keepToCurrentMatch();
  return undoStack.pop() ?? null;
}

/**
 * Puts an entry's stage back into the current match; false when there is
 * nothing to put back (its stage was deleted since). A restored stage keeps
 * its current number and name: stages are renamed and reordered without a
 * snapshot, and the restored record must not take back an old name or a
 * number that no longer matches its place. A deleted stage comes back at
 * its old place and becomes the active one.
 */
export function restoreUndoEntry(entry) {
  const stages = state.match?.stages;
  if (!Array.isArray(stages)) return false;
  const restored = JSON.parse(entry.snapshot);
  const at = stages.findIndex((stg) => stg && stg.id === entry.stageId);
  if (entry.deletedAt !== undefined) {
    if (at >= 0) return false;
    stages.splice(Math.min(entry.deletedAt, stages.length), 0, restored);
    renumberStages(stages);
    state.match.activeStageId = restored.id;
  } else {
    if (at < 0) return false;
    restored.number = stages[at].number;
    restored.name = stages[at].name;
    stages[at] = restored;
  }
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
  return true;
}
