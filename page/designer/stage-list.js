// The match's list of stages: numbering by position, reordering, and the copy
// that duplicating makes. Pure functions of the records they are given.

import { uid } from '../model/ids.js';
import { listOf, isRecord } from '../value-checks.js';

/** Gives every stage its 1-based place in the list as its number. */
export function renumberStages(stages) {
  stages.forEach((stage, i) => {
    stage.number = i + 1;
  });
}

/**
 * Moves the stage at index `from` to the index `to` had before the move, so it
 * takes that stage's place and those between shift towards its old place.
 */
export function moveStageInList(stages, from, to) {
  const [moved] = stages.splice(from, 1);
  stages.splice(to, 0, moved);
  renumberStages(stages);
}

/**
 * A deep copy of `source` to be appended as stage `number`: a new id, the
 * source's name with " (Kopie)", new ids for its targets and props. Carriers
 * (with their slots), walls, fault lines and start positions keep their ids,
 * which need to be unique within one stage only. Links to the source's
 * targets point to their copies.
 */
export function stageCopy(source, number) {
  const copy = structuredClone(source);
  copy.id = uid();
  copy.number = number;
  copy.name = `${source.name} (Kopie)`;
  const newIds = new Map();
  for (const target of listOf(copy.targets)) {
    if (!isRecord(target)) continue;
    const id = uid();
    if (target.id !== undefined && target.id !== null) newIds.set(target.id, id);
    target.id = id;
  }
  for (const prop of listOf(copy.props)) if (isRecord(prop)) prop.id = uid();
  for (const mover of [...listOf(copy.targets), ...listOf(copy.carriers)]) {
    const motion = isRecord(mover) ? mover.motion : null;
    if (isRecord(motion) && newIds.has(motion.activatorTargetId)) motion.activatorTargetId = newIds.get(motion.activatorTargetId);
  }
  return copy;
}
