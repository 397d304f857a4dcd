// The activator links of phase 4: a thin dashed line from each activator to
// its mover, all painted by one node that takes no pointer events.

import { listOf, isRecord } from '../value-checks.js';
import { activatorIdOf } from '../rules/stage-reading.js';
import { currentStage } from './current-stage.js';
import { findActivator } from './activators.js';
import { symbolNode } from './symbol-paint.js';
import { addNode } from './scene-nodes.js';

/** Adds the link lines of the active stage; a link whose activator is gone draws nothing. */
export function drawActivatorLinks(ox, oy, s) {
  const stage = currentStage();
  if (!stage) return;
  const links = [];
  for (const mover of [...listOf(stage.targets), ...listOf(stage.carriers)]) {
    const activator = isRecord(mover) ? findActivator(stage, activatorIdOf(mover)) : null;
    if (!activator) continue;
    links.push({
      type: 'poly', points: [ox + activator.x * s, oy + activator.y * s, ox + mover.x * s, oy + mover.y * s],
      stroke: '#4ec5e9', strokeWidth: 0.6, dash: [3, 2.5],
    });
  }
  if (links.length > 0) addNode(symbolNode({ name: 'activator-links', opacity: 0.55, listening: false }, links));
}
