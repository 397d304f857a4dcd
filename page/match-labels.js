// How a match's discipline and level keys are shown on screen (and printed).

import { DISCIPLINE_LABELS } from './model/catalogues.js';

/** Display name of a discipline; a key outside the catalogue shows as it is. */
export function disciplineLabel(key) {
  return Object.hasOwn(DISCIPLINE_LABELS, key) ? DISCIPLINE_LABELS[key] : String(key ?? '');
}

/** The levels a match can have, with the names the user picks them by. */
export const LEVEL_LABELS = { level1: 'Level I', level2: 'Level II', level3: 'Level III', level4: 'Level IV' };

/** "level2" → "Level II"; a level outside the list shows as it is. */
export function levelLabel(key) {
  return Object.hasOwn(LEVEL_LABELS, key ?? '') ? LEVEL_LABELS[key] : String(key ?? '');
}

/** "level3" → "L3"; any other stored text only loses its "level". */
export function levelShort(level) {
  return String(level ?? '').replace('level', 'L');
}
