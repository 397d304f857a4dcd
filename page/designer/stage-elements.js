// The element lists of a stage and the kind of element each holds. Selection,
// dragging, deleting, the clipboard and undo name an element by its id and
// its kind; ids are unique within one stage only, so every lookup is made in
// one stage.

import { state } from '../model/state.js';
import { langText } from '../texts/language.js';
import { isRecord, listOf } from '../value-checks.js';
import { LIST_LIMITS } from '../store/match-check.js';
import { roomFor } from '../store/list-room.js';

/** The stage's element lists with their kinds, in the order `lookupNode` searches them. */
export const ELEMENT_LISTS = Object.freeze([
  ['targets', 'target'],
  ['carriers', 'carrier'],
  ['walls', 'wall'],
  ['faultLines', 'fault'],
  ['startPositions', 'startPos'],
  ['props', 'prop'],
]);

/** The list key of an element kind ("target" → "targets"). */
export const LIST_OF_KIND = Object.freeze(Object.fromEntries(ELEMENT_LISTS.map(([key, kind]) => [kind, key])));

/** Is this kind drawn as a line (wall or fault line) rather than at one position? */
export const isLineKind = (kind) => kind === 'wall' || kind === 'fault';

/**
 * The element of stage `stg` with this id as {kind, data}, `data` being the
 * record itself; null when no list holds it. A missing list counts as empty.
 */
export function lookupNode(stg, id) {
  if (!isRecord(stg) || id === null || id === undefined) return null;
  for (const [key, kind] of ELEMENT_LISTS) {
    const list = stg[key];
    if (!Array.isArray(list)) continue;
    const data = list.find((e) => isRecord(e) && e.id === id);
    if (data) return { kind, data };
  }
  return null;
}

/**
 * The stage's list of this key, made an empty list first when the stage has
 * none (older or hand-made stages), so that an element can be appended.
 */
export function elementList(stg, key) {
  if (!Array.isArray(stg[key])) stg[key] = [];
  return stg[key];
}

// An element list as the user's messages name it.
const LIST_NAMES = {
  targets: () => 'Targets',
  carriers: () => 'Carrier',
  walls: () => langText('Walls', 'Wände'),
  faultLines: () => 'Fault Lines',
  startPositions: () => langText('Start positions', 'Startpositionen'),
  props: () => 'Props',
};

/**
 * Whether `more` elements still fit into the stage's list of this key (as
 * many as a match file may hold); when not, an error message names the list
 * in the user's language and says so.
 */
export function roomInList(stg, key, more = 1) {
  const number = listOf(state.match?.stages).indexOf(stg) + 1;
  const name = Object.hasOwn(LIST_NAMES, key) ? LIST_NAMES[key]() : key;
  return roomFor(stg[key], more, LIST_LIMITS.elements, `Stage ${number}, ${name}`);
}
