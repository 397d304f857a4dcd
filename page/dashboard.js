// The dashboard's four counters. The rest of the dashboard is static markup.

import { state } from './model/state.js';
import { totalRounds } from './rules/round-count.js';

// Only the targets standing on their own: targets in carrier slots are not counted.
function targetCount(match) {
  return match.stages.reduce((sum, stage) => sum + (Array.isArray(stage.targets) ? stage.targets.length : 0), 0);
}

// "level3" → "L3"; any other stored text only loses its "level".
function levelShort(level) {
  return String(level ?? '').replace('level', 'L') || '—';
}

function setText(id, text) {
  const el = document.getElementById(id);
  if (el) el.textContent = String(text);
}

/** Rewrites the dashboard's counters from the current match. */
export function renderDashboard() {
  const match = state.match;
  setText('stat-stages', match ? match.stages.length : 0);
  setText('stat-targets', match ? targetCount(match) : 0);
  setText('stat-rounds', match ? totalRounds() : 0);
  setText('stat-level', match ? levelShort(match.level) : '—');
}
