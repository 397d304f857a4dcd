// Work the user has begun on one stage and not finished: a trolley placement
// waiting for its second click, a line being drawn and a pending activator
// link. It belongs to the stage it was begun on, so it is dropped as soon as
// another stage or another match is current: nothing carries over.

import { state } from '../model/state.js';
import { discardPolyline } from './polyline.js';

let workMatch = null;
let workStageId = null;

/** Drops the unfinished work when the current match or active stage is not the one it was begun on. */
export function dropWorkOfOtherStage() {
  const match = state.match;
  const stageId = match?.activeStageId ?? null;
  if (match === workMatch && stageId === workStageId) return;
  workMatch = match;
  workStageId = stageId;
  state.trolleyPlacement = null;
  state.linkPending = null;
  discardPolyline();
}
