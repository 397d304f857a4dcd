// Where a pointer position lands on the range: the grid snap to thirds of a
// metre, the end-point snap that joins line points to the ends of existing
// lines, and the inverse of the canvas mapping. Placing, dragging, pasting and
// the previews all go through these, so what is shown and what is stored agree.

import { state } from '../model/state.js';
import { listOf, isRecord, isPoint } from '../value-checks.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { polyline } from './polyline.js';

const ENDPOINT_RADIUS_M = 0.4;

/** A metre value on the nearest third of a metre while the grid is on (halves go up); unchanged while it is off. */
export function snapM(v) {
  if (!state.snap) return v;
  // "+ 0" turns the -0 of values just below zero into 0.
  return Math.round(3 * v) / 3 + 0;
}


// First and last point of every line of a list; a line without points gives none.
function* lineEnds(lines) {
  for (const line of listOf(lines)) {
    const points = listOf(line?.points).filter(isPoint);
    if (points.length === 0) continue;
    yield points[0];
    yield points[points.length - 1];
  }
}

function* endpointCandidates(stage, tool) {
  yield* lineEnds(stage?.walls);
  yield* lineEnds(stage?.faultLines);
  const drawing = polyline;
  const first = drawing && drawing.kind === tool ? listOf(drawing.points)[0] : undefined;
  if (isPoint(first)) yield first;
}

/**
 * The line end nearest to (x, y) m among those strictly closer than 0.4 m, or
 * null: walls' ends, then fault lines' ends, then the first point of the line
 * being drawn with this tool. Among equally near ends the earlier wins. The
 * grid setting plays no part.
 */
export function snapToEndpoint(x, y, stage, tool) {
  let best = null;
  let bestDistance = ENDPOINT_RADIUS_M;
  for (const p of endpointCandidates(stage, tool)) {
    const d = Math.hypot(p.x - x, p.y - y);
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best ? { x: best.x, y: best.y } : null;
}

/** Drawing pixels to metres on the active stage's range, neither snapped nor clamped; {0, 0} without a stage. */
export function pixelToMeters(px, py) {
  const stage = currentStage();
  if (!stage) return { x: 0, y: 0 };
  const { s, ox, oy } = stageMapping(stage);
  return { x: (px - ox) / s, y: (py - oy) / s };
}
