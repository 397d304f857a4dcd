// The inspector's properties pane: the fields of the single selected element,
// or of the stage when nothing (or a window selection of several) is selected.

import { state } from '../model/state.js';
import { langText } from '../texts/language.js';
import { PROPS, carrierAllowedFor } from '../model/catalogues.js';
import { esc } from '../utils.js';
import { listOf, isRecord } from '../value-checks.js';
import { hitsForTarget } from '../rules/round-count.js';
import { carrierKind, motionTypeOf, paperHitsOf, targetKind } from '../rules/stage-reading.js';
import { activatorLabel, linkedActivatorId } from './activators.js';
import { oneDecimal } from './inspector-numbers.js';
import {
  field, pair, heading, shownValue, numberInput, positionInput, hitsInput, selectList, button,
} from './inspector-fields.js';
import { renderStagePane } from './inspector-stage.js';

const TARGET_MOTIONS = ['stationary', 'swinger', 'bobber', 'drop_turner', 'reveal'];
const CARRIER_MOTIONS = ['stationary', 'swinger', 'bobber', 'drop_turner'];
const HITS_LABEL = () => langText('Hits required', 'Treffer erforderlich');

// Where the pane looks for the selected id, and which pane shows it.
const SELECTABLE = [
  ['walls', (stg, wall) => linePane(wall, 'wall')],
  ['faultLines', (stg, line) => linePane(line, 'fault')],
  ['targets', targetPane],
  ['props', (stg, prop) => propPane(prop)],
  ['startPositions', (stg, startPos) => startPosPane(startPos)],
  ['carriers', carrierPane],
];

const deleteButton = (label, id, kind) => button(label, `deleteNode(this.dataset.id, '${kind}')`, { id, cls: 'btn-danger' });

function linePane(line, kind) {
  const wall = kind === 'wall';
  const points = listOf(line.points).filter(isRecord);
  return heading(wall ? langText('Wall', 'Wand') : 'Fault Line')
    + field(langText('Points', 'Punkte'), `<div class="insp-value mono">${points.length}</div>`)
    + `<div class="insp-points mono">${points.map((p) => `(${oneDecimal(p.x)} / ${oneDecimal(p.y)})`).join(' → ')}</div>`
    + deleteButton(wall ? langText('Delete wall', 'Wand löschen') : langText('Delete fault line', 'Fault Line löschen'), line.id, kind)
    + `<div class="insp-hint">${langText('or press Delete', 'oder Entf-Taste')}</div>`;
}

function positionFields(element, mutator) {
  return pair(field('Position X (m)', positionInput(element.id, element, 'x', mutator)),
    field('Position Y (m)', positionInput(element.id, element, 'y', mutator)));
}

const rotationInput = (element, mutator) => numberInput({
  id: element.id, value: typeof element.rotation === 'number' ? element.rotation : 0, mutator, fieldName: 'rotation',
});

// The activator of a mover: its label with a button that removes the link, or
// the hint where to make one. A link whose activator is gone shows as open.
function activatorField(stg, mover, kind) {
  const id = linkedActivatorId(stg, mover);
  if (id === null) return field('Aktivator', shownValue('(in Phase 4 verknüpfen)'));
  return field('Aktivator', `<div class="insp-link">${shownValue(activatorLabel(id), 'mono')}`
    + `${button('✕ Lösen', `unlinkActivator('${kind}', this.dataset.id)`, { id: mover.id, title: 'Verknüpfung lösen' })}</div>`);
}

function targetHitsField(target) {
  const kind = targetKind(target.type);
  if (kind?.kind === 'paper' && !kind.isPenalty) {
    return field(HITS_LABEL(), hitsInput(target.id, hitsForTarget(target)), langText('Default 2 for paper', 'Standard 2 für Papier'));
  }
  if (kind?.kind === 'special_activator' || kind?.isPenalty || target.type === 'NS') return '';
  return field(HITS_LABEL(), shownValue('1'), langText('Steel always 1 hit', 'Stahl immer 1 Treffer'));
}

function targetPane(stg, target) {
  const motion = motionTypeOf(target) ?? 'stationary';
  const kind = targetKind(target.type);
  return heading(kind ? kind.label : String(target.type ?? '?'))
    + positionFields(target, 'updateTarget')
    + pair(field('Rotation (°)', rotationInput(target, 'updateTarget')),
      field('Höhe Oberkante (m)', numberInput({
        id: target.id, value: oneDecimal(typeof target.topHeightM === 'number' ? target.topHeightM : 1.4),
        step: 0.1, mutator: 'updateTarget', fieldName: 'topHeightM',
      })))
    + targetHitsField(target)
    + field('Motion-Typ', selectList(TARGET_MOTIONS.map((m) => [m, m]), motion,
      `data-id="${esc(target.id)}" onchange="updateTargetMotion(this.dataset.id, 'type', this.value)"`))
    + (motion === 'stationary' ? '' : activatorField(stg, target, 'target'))
    + deleteButton('Target löschen', target.id, 'target');
}

function propPane(prop) {
  // Older stages may still hold START props; they show their key like any type outside the list.
  const name = prop.type !== 'START' && Object.hasOwn(PROPS, prop.type) ? PROPS[prop.type] : String(prop.type ?? '?');
  return heading(name)
    + positionFields(prop, 'updateProp')
    + deleteButton('Prop löschen', prop.id, 'prop');
}

function startPosPane(startPos) {
  return heading('Startposition')
    + positionFields(startPos, 'updateStartPos')
    + field('Label (optional)', `<input type="text" value="${esc(startPos.label ?? '')}" placeholder="z.B. A / B"`
      + ` data-id="${esc(startPos.id)}" onchange="updateStartPos(this.dataset.id, 'label', this.value)">`)
    + deleteButton('Startpos. löschen', startPos.id, 'startPos');
}

function carrierMotions(kind) {
  if (kind?.isTrolley) return ['stationary', 'trolley'];
  if (kind?.isRevealPair) return ['reveal'];
  if (kind?.isSwingerPair) return ['swinger'];
  return CARRIER_MOTIONS;
}

function slotBox(stg, carrier, slot, i, fixed) {
  const slotKind = targetKind(slot.type);
  const caption = `Slot ${i + 1}${slot.role ? ` · ${slot.role}` : ''}`;
  const kindControl = fixed
    ? shownValue(slotKind ? slotKind.label : String(slot.type ?? '?'))
    : selectList(carrierAllowedFor(carrier.kind, stg.discipline).map((type) => [type, targetKind(type)?.label ?? type]), slot.type,
      `data-id="${esc(carrier.id)}" data-slot="${i}" onchange="updateCarrierSlot(this.dataset.id, Number(this.dataset.slot), this.value)"`);
  let hits = '';
  if (slotKind?.kind === 'paper' && !slotKind.isPenalty) hits = field(HITS_LABEL(), hitsInput(carrier.id, paperHitsOf(slot), i));
  else if (!slotKind?.isPenalty && slot.type !== 'NS') hits = field(HITS_LABEL(), shownValue('1'));
  return `<div class="insp-slot"><div class="insp-slot-caption">${esc(caption)}</div>${kindControl}${hits}</div>`;
}

function carrierPane(stg, carrier) {
  const kind = carrierKind(carrier.kind);
  const fixed = !!kind?.fixedSlots;
  const slots = listOf(carrier.slots);
  const motion = motionTypeOf(carrier) ?? 'stationary';
  let markup = heading(kind ? kind.label : String(carrier.kind ?? '?'))
    + positionFields(carrier, 'updateCarrier')
    + field('Rotation (°)', rotationInput(carrier, 'updateCarrier'))
    + field('Motion-Typ', selectList(carrierMotions(kind).map((m) => [m, m]), motion,
      `data-id="${esc(carrier.id)}"${fixed ? ' disabled class="dimmed"' : ''} onchange="updateCarrierMotion(this.dataset.id, 'type', this.value)"`));
  markup += kind?.isRevealPair
    ? '<div class="insp-hint-box">Reveal-Pair: IMP ist intern der Aktivator. Kein externer Aktivator nötig.</div>'
    : activatorField(stg, carrier, 'carrier');
  markup += heading(`Slots (${slots.length})`)
    + slots.map((slot, i) => (isRecord(slot) ? slotBox(stg, carrier, slot, i, fixed) : '')).join('');
  if (!fixed) {
    const buttons = [];
    if (slots.length < (kind?.maxSlots ?? 6)) buttons.push(button('+ Slot', 'addCarrierSlot(this.dataset.id)', { id: carrier.id }));
    if (slots.length > (kind?.minSlots ?? 1)) buttons.push(button('− Slot', 'removeCarrierSlot(this.dataset.id)', { id: carrier.id }));
    if (buttons.length > 0) markup += `<div class="insp-row">${buttons.join('')}</div>`;
  }
  return markup + deleteButton('Carrier löschen', carrier.id, 'carrier');
}

/** Markup of the properties pane for stage `stg`. */
export function renderPropertiesPane(stg) {
  const id = state.selectedNodeId;
  if (id !== null && id !== undefined) {
    for (const [list, pane] of SELECTABLE) {
      const element = listOf(stg[list]).find((e) => isRecord(e) && e.id === id);
      if (element) return pane(stg, element);
    }
  }
  return renderStagePane(stg);
}
