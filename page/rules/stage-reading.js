// Tolerant reading of stage records for the round count, the briefing and the
// rule check. Stages come from old or damaged files as well as from the
// designer, so every list may be absent, an element may lack its type or its
// motion, and a type may be unknown; these readers turn all of that into plain
// values instead of exceptions.
import { TARGET_TYPES, CARRIER_TYPES } from '../model/catalogues.js';
import { isObject, listOf } from '../value-checks.js';

/** The catalogue entry of a target type, or undefined ("constructor" is no type). */
export function targetKind(type) {
  return typeof type === 'string' && Object.hasOwn(TARGET_TYPES, type) ? TARGET_TYPES[type] : undefined;
}

/** The catalogue entry of a carrier kind, or undefined. */
export function carrierKind(kind) {
  return typeof kind === 'string' && Object.hasOwn(CARRIER_TYPES, kind) ? CARRIER_TYPES[kind] : undefined;
}

/** The key under which a type or kind is counted and shown; "?" when it has none. */
export function keyOf(typeOrKind) {
  return typeOrKind === undefined || typeOrKind === null || typeOrKind === '' ? '?' : String(typeOrKind);
}

/** Short code of a target type; a type outside the catalogue shows its key. */
export function targetShort(type) {
  return targetKind(type)?.short ?? keyOf(type);
}

/** Short code of a carrier kind; a kind outside the catalogue shows its key. */
export function carrierShort(kind) {
  return carrierKind(kind)?.short ?? keyOf(kind);
}

/** The motion type of a target or carrier, or null when it has none. */
export function motionTypeOf(element) {
  const type = isObject(element?.motion) ? element.motion.type : undefined;
  return type === undefined || type === null || type === '' ? null : String(type);
}

/** Does the element move (a motion type that is set and not "stationary")? */
export function isMoving(element) {
  const type = motionTypeOf(element);
  return type !== null && type !== 'stationary';
}

/** The activator id a mover names, or null. */
export function activatorIdOf(element) {
  const id = isObject(element?.motion) ? element.motion.activatorTargetId : undefined;
  return id === undefined || id === null || id === '' ? null : id;
}

/**
 * Does the mover name an activator that the stage still holds (a target or a
 * carrier with that id)? A link whose activator was deleted stays stored, but
 * counts as no link.
 */
export function hasLiveActivator(stage, element) {
  const id = activatorIdOf(element);
  if (id === null) return false;
  const holds = (list) => listOf(list).some((e) => isObject(e) && e.id === id);
  return holds(stage?.targets) || holds(stage?.carriers);
}

/**
 * Hits a paper target or slot requires: its own whole number above 0, else 2.
 * The inspector only stores whole numbers 1 to 9; a fraction or a text from a
 * hand-edited file counts as not set, so round counts stay whole numbers.
 */
export function paperHitsOf(element) {
  const hits = element?.customHits;
  return Number.isSafeInteger(hits) && hits > 0 ? hits : 2;
}
