// The dashboard's four counters. The rest of the dashboard is static markup.

import { state } from './model/state.js';
import { totalRounds } from './rules/round-count.js';
import { levelShort } from './match-labels.js';
import { setText } from './utils.js';

// Only the targets standing on their own: targets in carrier slots are not counted.
function targetCount(match) {
  return match.stages.reduce((sum, stage) => sum + (Array.isArray(stage.targets) ? stage.targets.length : 0), 0);
}

/** Rewrites the dashboard's counters from the current match. */
export function renderDashboard() {
  const match = state.match;
  setText('stat-stages', String(match ? match.stages.length : 0));
  setText('stat-targets', String(match ? targetCount(match) : 0));
  setText('stat-rounds', String(match ? totalRounds() : 0));
  setText('stat-level', match ? levelShort(match.level) || '—' : '—');
}
