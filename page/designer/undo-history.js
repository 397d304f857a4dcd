// The designer's undo history: snapshots of whole stages, taken before an
// operation adds or removes elements, newest last. One history serves the
// page, across stages; it lives in memory only. There is no redo.

import { state } from '../model/state.js';
import { langText } from '../texts/language.js';
import { toast } from '../messages.js';
import { persistMatch } from '../store/object-store.js';
import { currentStage } from './current-stage.js';
import { drawScene } from './scene.js';
import { renderToolbox } from './toolbox.js';
import { callPageFunction } from './page-calls.js';

/** The greatest number of snapshots kept. */
export const HISTORY_LIMIT = 30;

/** Undo entries {stageId, snapshot (the stage record as JSON text)}, oldest first. */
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

/**
 * Takes a snapshot of the active stage; callers take it just before they
 * change the stage. A snapshot equal to the newest one is not taken again, so
 * that no undo ever restores what is already there.
 */
export function pushUndo() {
  keepToCurrentMatch();
  const stg = currentStage();
  if (!stg) return;
  const entry = { stageId: stg.id, snapshot: JSON.stringify(stg) };
  const newest = undoStack.at(-1);
  if (newest && newest.stageId === entry.stageId && newest.snapshot === entry.snapshot) return;
  undoStack.push(entry);
  if (undoStack.length > HISTORY_LIMIT) undoStack.shift();
}

/**
 * Puts the newest snapshot back in place of its stage, also when that stage is
 * not the active one. The stage keeps its current number and name: stages are
 * renamed and reordered without a snapshot, and the restored record must not
 * take back an old name or a number that no longer matches its place.
 */
export function undo() {
  keepToCurrentMatch();
  if (undoStack.length === 0) {
    toast(langText('Nothing to undo', 'Nichts rückgängig zu machen'), 'error');
    return;
  }
  const entry = undoStack.pop();
  const stages = state.match?.stages;
  const at = Array.isArray(stages) ? stages.findIndex((stg) => stg && stg.id === entry.stageId) : -1;
  // The stage was deleted since: the entry is used up without a word.
  if (at < 0) return;
  const restored = JSON.parse(entry.snapshot);
  restored.number = stages[at].number;
  restored.name = stages[at].name;
  stages[at] = restored;
  state.selectedNodeId = null;
  persistMatch();
  drawScene();
  callPageFunction('renderInspector');
  // The toolbox of the first, fourth and fifth phase shows counts, links and
  // findings of the stage, which an undo changes as much as the third's.
  renderToolbox();
  toast(langText('Undo', 'Rückgängig'));
}
