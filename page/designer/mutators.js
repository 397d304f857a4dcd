// The changes behind the inspector's fields and buttons. Each writes one value
// into the active stage or one of its elements (found by id in that stage
// only) through the action path, so each committed field is one undo step
// and every panel shows the new value at once. Values arrive converted by the
// panes and are stored as they are: positions are neither snapped nor kept
// on the range.

import { state } from '../model/state.js';
import { carrierAllowedFor } from '../model/catalogues.js';
import { newBriefing, newMotion } from '../model/stage.js';
import { uid } from '../model/ids.js';
import { listOf, isRecord } from '../value-checks.js';
import { carrierKind } from '../rules/stage-reading.js';
import { clampHits } from './inspector-numbers.js';
import { LIST_OF_KIND } from './stage-elements.js';
import { apply } from './actions.js';

const elementIn = (stg, list, id) => listOf(stg?.[list]).find((e) => isRecord(e) && e.id === id) ?? null;

function updateElement(list, id, field, val) {
  apply((stg) => {
    const element = elementIn(stg, list, id);
    if (!element) return false;
    element[field] = val;
    return true;
  });
}

/** A carrier's slot by its index in stage `stg`; null when the carrier or slot is missing. */
function slotOf(stg, carrierId, slotIdx) {
  const carrier = elementIn(stg, 'carriers', carrierId);
  const slot = carrier ? listOf(carrier.slots)[slotIdx] : undefined;
  return isRecord(slot) ? slot : null;
}

/**
 * Name, designer, paper hits or ammunition of the active stage. Undo keeps a
 * stage's name, so a new name is no undo step.
 */
export function updateStage(field, val) {
  apply((stg) => {
    if (!stg) return false;
    stg[field] = val;
    stg.updatedAt = new Date().toISOString();
    return true;
  }, { undo: field !== 'name' });
}

/** A field of the active stage's briefing settings (made with a new stage's when it has none). */
export function updateBriefing(field, val) {
  apply((stg) => {
    if (!stg) return false;
    if (!isRecord(stg.briefing)) stg.briefing = newBriefing();
    stg.briefing[field] = val;
    return true;
  });
}

/**
 * The library range of the active stage; an empty value clears it. A chosen
 * range joins the match's `rangeIds`, which never lose an id here.
 */
export function updateStageRange(rangeId) {
  apply((stg) => {
    if (!stg) return false;
    const id = rangeId === undefined || rangeId === null || rangeId === '' ? null : rangeId;
    stg.rangeId = id;
    const match = state.match;
    if (id !== null) {
      if (!Array.isArray(match.rangeIds)) match.rangeIds = [];
      if (!match.rangeIds.includes(id)) match.rangeIds.push(id);
    }
    return true;
  });
}

export const updateTarget = (id, field, val) => updateElement('targets', id, field, val);
export const updateProp = (id, field, val) => updateElement('props', id, field, val);
export const updateCarrier = (id, field, val) => updateElement('carriers', id, field, val);
export const updateStartPos = (id, field, val) => updateElement('startPositions', id, field, val);

/** A slot's kind; its own hit count goes, so that the new kind's default applies. */
export function updateCarrierSlot(carrierId, slotIdx, newType) {
  apply((stg) => {
    const slot = slotOf(stg, carrierId, slotIdx);
    if (!slot) return false;
    slot.type = newType;
    delete slot.customHits;
    return true;
  });
}

/** A slot's required hits, kept within 1 to 9. */
export function updateCarrierSlotHits(carrierId, slotIdx, hits) {
  apply((stg) => {
    const slot = slotOf(stg, carrierId, slotIdx);
    if (!slot) return false;
    slot.customHits = clampHits(hits);
    return true;
  });
}

/** A new slot at the end, of the last slot's kind, while the carrier's kind allows one more. */
export function addCarrierSlot(carrierId) {
  apply((stg) => {
    const carrier = elementIn(stg, 'carriers', carrierId);
    if (!carrier) return false;
    const slots = listOf(carrier.slots);
    if (slots.length >= (carrierKind(carrier.kind)?.maxSlots ?? 6)) return false;
    const last = slots.at(-1);
    const type = (isRecord(last) ? last.type : undefined) ?? carrierAllowedFor(carrier.kind, stg.discipline)[0] ?? 'IT';
    if (!Array.isArray(carrier.slots)) carrier.slots = slots;
    carrier.slots.push({ id: uid(), type, role: 'slot' });
    return true;
  });
}

/** The last slot goes, while the carrier keeps at least its kind's minimum. */
export function removeCarrierSlot(carrierId) {
  apply((stg) => {
    const carrier = elementIn(stg, 'carriers', carrierId);
    if (!carrier) return false;
    const slots = listOf(carrier.slots);
    if (slots.length <= (carrierKind(carrier.kind)?.minSlots ?? 1)) return false;
    slots.pop();
    return true;
  });
}

/** Deletes one element ("target", "carrier", "startPos", "wall", "fault", else a prop). */
export function deleteNode(id, kind) {
  // Any kind but the five others is a prop.
  const list = Object.hasOwn(LIST_OF_KIND, kind) ? LIST_OF_KIND[kind] : 'props';
  apply((stg) => {
    const element = elementIn(stg, list, id);
    if (!element) return false;
    stg[list].splice(stg[list].indexOf(element), 1);
    state.selectedNodeId = null;
    return true;
  });
}

// Changing the motion type keeps a stored link: it shows again once the
// element moves again.
function updateMotion(list, id, field, val) {
  apply((stg) => {
    const element = elementIn(stg, list, id);
    if (!element) return false;
    if (!isRecord(element.motion)) element.motion = newMotion();
    element.motion[field] = val;
    return true;
  });
}

export const updateTargetMotion = (id, field, val) => updateMotion('targets', id, field, val);
export const updateCarrierMotion = (id, field, val) => updateMotion('carriers', id, field, val);
