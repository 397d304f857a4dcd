// The activator links of phase 4: a thin line from each activator to its mover.

import { listOf, isRecord, activatorIdOf } from '../rules/stage-reading.js';
import { Line } from './konva.js';
import { canvasLayer } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { findActivator } from './activators.js';

/** Adds the link lines of the active stage; a link whose activator is gone draws nothing. */
export function drawActivatorLinks(ox, oy, s) {
  const stage = currentStage();
  if (!stage) return;
  const movers = [...listOf(stage.targets), ...listOf(stage.carriers)].filter(isRecord);
  for (const mover of movers) {
    const activator = findActivator(stage, activatorIdOf(mover));
    if (!activator) continue;
    canvasLayer().add(new Line({
      points: [ox + activator.x * s, oy + activator.y * s, ox + mover.x * s, oy + mover.y * s],
      stroke: '#4ec5e9', strokeWidth: 0.6, dash: [3, 2.5], opacity: 0.55, listening: false,
    }));
  }
}
