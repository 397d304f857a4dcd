// Drawing walls and fault lines point by point: each click of the line tool
// adds a point to the line being drawn; finishing stores it in the active
// stage, cancelling drops it. The toolbox of the third phase shows the line's
// point count, so it is rendered again after every step there.

import { state } from '../model/state.js';
import { uid } from '../model/ids.js';
import { listOf } from '../value-checks.js';
import { langText } from '../texts/language.js';
import { LIST_LIMITS } from '../store/match-check.js';
import { roomFor } from '../store/list-room.js';
import { currentStage } from './current-stage.js';
import { polyline, setPolyline, updatePolyOverlay, discardPolyline } from './polyline.js';
import { elementList, roomInList } from './stage-elements.js';
import { drawScene } from './scene.js';
import { renderToolbox } from './toolbox.js';
import { apply } from './actions.js';
import { dropWorkOfOtherStage } from './unfinished-work.js';

const LINE_LISTS = { WALL: 'walls', FAULT: 'faultLines' };

function showLineState() {
  drawScene();
  updatePolyOverlay();
  if (state.phase === 3) renderToolbox();
}

/**
 * Adds the point (x, y) m to the line being drawn. A point of the other kind
 * starts a new line in its place, dropping the unfinished one.
 * @param {'WALL'|'FAULT'} kind
 */
export function addPolylinePoint(kind, x, y) {
  const point = { x, y };
  if (polyline?.kind === kind) {
    if (!roomFor(polyline.points, 1, LIST_LIMITS.points, langText('Line', 'Linie'))) return;
    polyline.points.push(point);
  } else {
    // A new line only where the stage has room for one more.
    const stg = currentStage();
    if (stg && Object.hasOwn(LINE_LISTS, kind) && !roomInList(stg, LINE_LISTS[kind])) return;
    setPolyline({ kind, points: [point] });
  }
  showLineState();
}

/** Does the line have two points that differ? Only such a line has a length to store. */
function hasLength(points) {
  return points.some((p) => p.x !== points[0].x || p.y !== points[0].y);
}

/**
 * Stores the line being drawn as a wall or fault line of the active stage,
 * when it has at least two distinct points, with one undo entry; a shorter
 * line is dropped without a word. Either way no line is drawn afterwards.
 */
export function finishPolyline() {
  dropWorkOfOtherStage();
  if (!polyline) return;
  const { kind } = polyline;
  const points = listOf(polyline.points).map((p) => ({ x: p.x, y: p.y }));
  setPolyline(null);
  updatePolyOverlay();
  const stored = Object.hasOwn(LINE_LISTS, kind) && points.length >= 2 && hasLength(points) && apply((stg) => {
    if (!stg) return false;
    elementList(stg, LINE_LISTS[kind]).push({ id: uid(), points });
    return true;
  });
  if (!stored) showLineState();
}

/** Drops the line being drawn. */
export function cancelPolyline() {
  discardPolyline();
  showLineState();
}
