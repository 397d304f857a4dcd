// The changes behind the inspector's fields and buttons. Each writes one value
// into the active stage or one of its elements (found by id in that stage
// only), saves the match and redraws what shows the value. Only deleting an
// element takes an undo entry; nothing else here can be undone. Values arrive
// converted by the panes and are stored as they are: positions are neither
// snapped nor kept on the range.

import { state } from '../model/state.js';
import { carrierAllowedFor } from '../model/catalogues.js';
import { newBriefing, newMotion } from '../model/stage.js';
import { uid } from '../model/ids.js';
import { persistMatch } from '../store/object-store.js';
import { listOf, isRecord } from '../value-checks.js';
import { carrierKind } from '../rules/stage-reading.js';
import { currentStage } from './current-stage.js';
import { drawScene } from './scene.js';
import { renderStageTabs } from './stage-tabs.js';
import { renderInspector } from './inspector.js';
import { clampHits } from './inspector-numbers.js';
import { LIST_OF_KIND } from './stage-elements.js';
import { callPageFunction } from './page-calls.js';

const elementIn = (stg, list, id) => listOf(stg?.[list]).find((e) => isRecord(e) && e.id === id) ?? null;

function updateElement(list, id, field, val) {
  const element = elementIn(currentStage(), list, id);
  if (!element) return;
  element[field] = val;
  persistMatch();
  drawScene();
}

/** A carrier's slot by its index, with the carrier; null when either is missing. */
function slotOf(carrierId, slotIdx) {
  const carrier = elementIn(currentStage(), 'carriers', carrierId);
  const slot = carrier ? listOf(carrier.slots)[slotIdx] : undefined;
  return isRecord(slot) ? slot : null;
}

function saveDrawInspect() {
  persistMatch();
  drawScene();
  renderInspector();
}

/** Name, designer, paper hits or ammunition of the active stage. */
export function updateStage(field, val) {
  const stg = currentStage();
  if (!stg) return;
  stg[field] = val;
  stg.updatedAt = new Date().toISOString();
  persistMatch();
  renderStageTabs();
  renderInspector();
}

/** A field of the active stage's briefing settings (made with a new stage's when it has none). */
export function updateBriefing(field, val) {
  const stg = currentStage();
  if (!stg) return;
  if (!isRecord(stg.briefing)) stg.briefing = newBriefing();
  stg.briefing[field] = val;
  persistMatch();
  renderInspector();
}

/**
 * The library range of the active stage; an empty value clears it. A chosen
 * range joins the match's `rangeIds`, which never lose an id here.
 */
export function updateStageRange(rangeId) {
  const stg = currentStage();
  if (!stg) return;
  const id = rangeId === undefined || rangeId === null || rangeId === '' ? null : rangeId;
  stg.rangeId = id;
  const match = state.match;
  if (id !== null) {
    if (!Array.isArray(match.rangeIds)) match.rangeIds = [];
    if (!match.rangeIds.includes(id)) match.rangeIds.push(id);
  }
  saveDrawInspect();
}

export const updateTarget = (id, field, val) => updateElement('targets', id, field, val);
export const updateProp = (id, field, val) => updateElement('props', id, field, val);
export const updateCarrier = (id, field, val) => updateElement('carriers', id, field, val);
export const updateStartPos = (id, field, val) => updateElement('startPositions', id, field, val);

/** A slot's kind; its own hit count goes, so that the new kind's default applies. */
export function updateCarrierSlot(carrierId, slotIdx, newType) {
  const slot = slotOf(carrierId, slotIdx);
  if (!slot) return;
  slot.type = newType;
  delete slot.customHits;
  saveDrawInspect();
}

/** A slot's required hits, kept within 1 to 9. */
export function updateCarrierSlotHits(carrierId, slotIdx, hits) {
  const slot = slotOf(carrierId, slotIdx);
  if (!slot) return;
  slot.customHits = clampHits(hits);
  persistMatch();
  drawScene();
}

/** A new slot at the end, of the last slot's kind, while the carrier's kind allows one more. */
export function addCarrierSlot(carrierId) {
  const stg = currentStage();
  const carrier = elementIn(stg, 'carriers', carrierId);
  if (!carrier) return;
  const slots = listOf(carrier.slots);
  if (slots.length >= (carrierKind(carrier.kind)?.maxSlots ?? 6)) return;
  const last = slots.at(-1);
  const type = (isRecord(last) ? last.type : undefined) ?? carrierAllowedFor(carrier.kind, stg.discipline)[0] ?? 'IT';
  if (!Array.isArray(carrier.slots)) carrier.slots = slots;
  carrier.slots.push({ id: uid(), type, role: 'slot' });
  saveDrawInspect();
}

/** The last slot goes, while the carrier keeps at least its kind's minimum. */
export function removeCarrierSlot(carrierId) {
  const carrier = elementIn(currentStage(), 'carriers', carrierId);
  if (!carrier) return;
  const slots = listOf(carrier.slots);
  if (slots.length <= (carrierKind(carrier.kind)?.minSlots ?? 1)) return;
  slots.pop();
  saveDrawInspect();
}

/** Deletes one element ("target", "carrier", "startPos", "wall", "fault", else a prop); undoable. */
export function deleteNode(id, kind) {
  const stg = currentStage();
  // Any kind but the five others is a prop.
  const list = Object.hasOwn(LIST_OF_KIND, kind) ? LIST_OF_KIND[kind] : 'props';
  const element = elementIn(stg, list, id);
  if (!element) return;
  callPageFunction('pushUndo');
  stg[list].splice(stg[list].indexOf(element), 1);
  state.selectedNodeId = null;
  saveDrawInspect();
}

// Changing the motion type keeps a stored link: it shows again once the
// element moves again.
function updateMotion(list, id, field, val) {
  const element = elementIn(currentStage(), list, id);
  if (!element) return;
  if (!isRecord(element.motion)) element.motion = newMotion();
  element.motion[field] = val;
  saveDrawInspect();
}

export const updateTargetMotion = (id, field, val) => updateMotion('targets', id, field, val);
export const updateCarrierMotion = (id, field, val) => updateMotion('carriers', id, field, val);
