// Resolving an activator id within one stage. Links are stored on the movers
// only, so a link can outlive its activator: such an id resolves to nothing.

import { TARGET_TYPES, CARRIER_TYPES } from '../model/catalogues.js';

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
