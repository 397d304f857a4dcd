// The designer, its panels, the rule check panes and the stage-sheet export all
// work on one stage: the active stage of the current match.

import { state } from '../model/state.js';

/** The active stage record, or null without a match or when no stage has the active id. */
export function currentStage() {
  const match = state.match;
  if (!match || !Array.isArray(match.stages)) return null;
  return match.stages.find((stg) => stg && stg.id === match.activeStageId) ?? null;
}
