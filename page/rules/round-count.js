// Round counts of a target, a stage and the current match. Computed afresh on
// every render from the records; nothing here is cached or changed.
import { state } from '../model/state.js';
import { targetKind, paperHitsOf } from './stage-reading.js';
import { isObject, listOf } from '../value-checks.js';

/** Hits one target (or carrier slot) requires. */
export function hitsForTarget(target) {
  if (!isObject(target) || target.type === 'NS') return 0;
  const kind = targetKind(target.type);
  if (kind?.kind === 'paper') return paperHitsOf(target);
  // Steel, special activators and unknown types: the catalogue decides, and a
  // customHits left on such a target is ignored.
  return kind?.scoringHits ?? 0;
}

/** The stage's round count: its standalone targets and every carrier slot. */
export function stageRounds(stage) {
  if (!isObject(stage)) return 0;
  let rounds = 0;
  for (const target of listOf(stage.targets)) rounds += hitsForTarget(target);
  for (const carrier of listOf(stage.carriers)) {
    if (!isObject(carrier)) continue;
    for (const slot of listOf(carrier.slots)) rounds += hitsForTarget(slot);
  }
  return rounds;
}

/** The round count of the current match; 0 when no match is loaded. */
export function totalRounds() {
  const match = state.match;
  if (!isObject(match)) return 0;
  let rounds = 0;
  for (const stage of listOf(match.stages)) rounds += stageRounds(stage);
  return rounds;
}
