// A label space filled and asked, for tests that run it in a worker (see
// ../in-worker.js).
import { labelSpace } from '../../../page/rules/label-placement.js';

/** Whether each of `probes` overlaps what a space of cells of side `cell` holds once `boxes` are added. */
export function overlapsAfter(cell, boxes, probes) {
  const space = labelSpace(cell);
  for (const box of boxes) space.add(box);
  return probes.map((probe) => space.overlaps(probe));
}
