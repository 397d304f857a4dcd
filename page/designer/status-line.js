// The status line above the canvas and the cursor read-out below it.

import { listOf } from '../value-checks.js';
import { targetTotalsText } from './numbering.js';

/**
 * "Phase 2 · Stage 1 · 25m × 30m · IT×4 IP×2 · 1 Carrier · 0 Props": the phase,
 * the stage's number, the range size in shortest decimal form, the target
 * totals when there are any, and the numbers of carriers and props.
 * @param {number} phase
 * @param {object} stage
 * @param {{wide: number, long: number}} range
 * @param {Map<string, number>} counts the label counts of `countTargets`
 */
export function statusText(phase, stage, range, counts) {
  const parts = [`Phase ${phase}`, `Stage ${stage.number}`, `${range.wide}m × ${range.long}m`];
  const totals = targetTotalsText(counts);
  if (totals) parts.push(totals);
  parts.push(`${listOf(stage.carriers).length} Carrier`, `${listOf(stage.props).length} Props`);
  return parts.join(' · ');
}

/**
 * The cursor read-out: "x: 12.3 m  y: 3.1 m" for a point on the range
 * (its edges included), "x: --  y: --" off it.
 */
export function readoutText(m, wide, long) {
  const inside = m.x >= 0 && m.x <= wide && m.y >= 0 && m.y <= long;
  return inside ? `x: ${m.x.toFixed(1)} m  y: ${m.y.toFixed(1)} m` : 'x: --  y: --';
}
