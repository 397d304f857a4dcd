// Target numbers on the canvas: one counter per short label over the
// standalone targets and then every carrier slot, so kinds that share a label
// (the IT variants, all plates, the no-shoots) share a counter. The same walk
// gives the totals of the status line.

import { listOf, isRecord } from '../value-checks.js';
import { targetShort } from '../rules/stage-reading.js';

// Labels of the totals in this order; any other label follows in the order in
// which it was first met.
const TOTALS_ORDER = ['IT', 'IMT', 'IP', 'IMP', 'PL', 'TP', 'SZ', 'RK', 'TU', 'N/S'];

function* numberedTargets(stage) {
  for (const target of listOf(stage?.targets)) if (isRecord(target)) yield target;
  for (const carrier of listOf(stage?.carriers)) {
    if (!isRecord(carrier)) continue;
    for (const slot of listOf(carrier.slots)) if (isRecord(slot)) yield slot;
  }
}

/**
 * {numbers, counts}: `numbers` maps a target or slot id to {short, num}, its
 * label and 1-based number within it; `counts` maps each label to how many
 * targets and slots carry it, in the order labels were first met. A kind
 * outside the catalogue counts under its type key.
 */
export function countTargets(stage) {
  const numbers = Object.create(null);
  const counts = new Map();
  for (const target of numberedTargets(stage)) {
    const short = targetShort(target.type);
    const num = (counts.get(short) ?? 0) + 1;
    counts.set(short, num);
    if (target.id !== undefined && target.id !== null) numbers[target.id] = { short, num };
  }
  return { numbers, counts };
}

/** "IT×4 IP×2 N/S×1 CL×3": the counts in their fixed order; empty without any. */
export function targetTotalsText(counts) {
  const fixed = TOTALS_ORDER.filter((label) => counts.has(label));
  const others = [...counts.keys()].filter((label) => !TOTALS_ORDER.includes(label));
  return [...fixed, ...others].map((label) => `${label}×${counts.get(label)}`).join(' ');
}
