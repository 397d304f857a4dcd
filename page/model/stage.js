// Stage and motion records with their defaults.

import { uid } from './ids.js';

/** A new motion record; "stationary" unless another motion type is given. */
export function newMotion(type = 'stationary') {
  return { type, visibleAtRest: true, activatorTargetId: null };
}

/** The briefing settings of a new stage; also what a stage without them is read with. */
export function newBriefing() {
  return {
    handgunReady: 'loaded_holstered',
    longarmOption: 1,
    startPositionMode: 'anywhere',
    timeStarts: 'audible',
    procedureExtras: '',
  };
}

/**
 * A new stage. Its discipline is fixed here for good: a later change of the
 * match's discipline does not reach existing stages. Every call builds its own
 * lists and sub-records, so no two stages share one.
 */
export function newStage(num, discipline, rangeId = null) {
  const now = new Date().toISOString();
  return {
    id: uid(),
    number: num,
    name: `Stage ${num}`,
    designer: '',
    discipline,
    targets: [],
    carriers: [],
    props: [],
    walls: [],
    faultLines: [],
    startPositions: [],
    paperHits: 2,
    ammoType: '',
    briefing: newBriefing(),
    rangeId: rangeId ?? null,
    rangeFallback: { wide: 25, long: 30 },
    createdAt: now,
    updatedAt: now,
  };
}
