// Resolving and naming activators within one stage. Links are stored on the
// movers only, so a link can outlive its activator: such an id resolves to
// nothing.

import { TARGET_TYPES, CARRIER_TYPES } from '../model/catalogues.js';
import { listOf, isRecord } from '../value-checks.js';
import { carrierKind, targetShort, activatorIdOf, hasLiveActivator } from '../rules/stage-reading.js';
import { currentStage } from './current-stage.js';

const shortOf = (table, key) => (Object.hasOwn(table, key) ? table[key].short : undefined) || key;

/**
 * The activator reference {kind, node, x, y, label} for `id` in stage `stg`:
 * the first stand-alone target with that id, else the first carrier (of any
 * kind); null when there is none or no id.
 */
export function findActivator(stg, id) {
  if (id === null || id === undefined || id === '' || !stg) return null;
  const target = (Array.isArray(stg.targets) ? stg.targets : []).find((t) => t && t.id === id);
  if (target) {
    return { kind: 'target', node: target, x: target.x, y: target.y, label: shortOf(TARGET_TYPES, target.type) };
  }
  const carrier = (Array.isArray(stg.carriers) ? stg.carriers : []).find((c) => c && c.id === id);
  if (carrier) {
    return { kind: 'carrier', node: carrier, x: carrier.x, y: carrier.y, label: shortOf(CARRIER_TYPES, carrier.kind) };
  }
  return null;
}

/**
 * The activator labels of a stage, element id → label ("IP1", "PL2", "RP1"):
 * the stand-alone targets but NS counted per short code in list order, then the
 * reveal and swinger pairs per short code. Kinds that share a short code share
 * its counter. This numbering is the briefing's, not the canvas badges'.
 */
export function activatorLabels(stg) {
  const labels = new Map();
  const counts = new Map();
  const count = (id, short) => {
    const n = (counts.get(short) ?? 0) + 1;
    counts.set(short, n);
    if (!labels.has(id)) labels.set(id, `${short}${n}`);
  };
  for (const target of listOf(stg?.targets)) {
    if (isRecord(target) && target.type !== 'NS') count(target.id, targetShort(target.type));
  }
  for (const carrier of listOf(stg?.carriers)) {
    const kind = isRecord(carrier) ? carrierKind(carrier.kind) : undefined;
    if (kind && (kind.isRevealPair || kind.isSwingerPair)) count(carrier.id, kind.short);
  }
  return labels;
}

/**
 * The label of an activator id in the active stage; the id's first six
 * characters when no numbered element has it; empty without a stage or an id.
 */
export function activatorLabel(id) {
  const stg = currentStage();
  if (!stg || id === null || id === undefined || id === '') return '';
  return activatorLabels(stg).get(id) ?? String(id).slice(0, 6);
}

/**
 * The activator id of a mover when that activator is still in the stage, else
 * null: a link whose activator was deleted shows as open wherever links are
 * shown.
 */
export function linkedActivatorId(stg, mover) {
  return hasLiveActivator(stg, mover) ? activatorIdOf(mover) : null;
}
