// The status line's target totals, from the counts of the shared numbering.

// Labels of the totals in this order; any other label follows in the order in
// which it was first met.
const TOTALS_ORDER = ['IT', 'IMT', 'IP', 'IMP', 'PL', 'TP', 'SZ', 'RK', 'TU', 'N/S'];

/** "IT×4 IP×2 N/S×1 CL×3": the counts in their fixed order; empty without any. */
export function targetTotalsText(counts) {
  const fixed = TOTALS_ORDER.filter((label) => counts.has(label));
  const others = [...counts.keys()].filter((label) => !TOTALS_ORDER.includes(label));
  return [...fixed, ...others].map((label) => `${label}×${counts.get(label)}`).join(' ');
}
