// Placing the active tool's element where the canvas was clicked: targets,
// carriers with their slots, trolleys by two clicks, props and start
// positions on the 1/3-m grid, and the points of walls and fault lines with
// their end-point snap. The element records are built by `placedElement`
// and `trolleyRecord`, whose field order is the one stored.

import { state } from '../model/state.js';
import { TARGET_TYPES, CARRIER_TYPES, carrierAllowedFor } from '../model/catalogues.js';
import { uid } from '../model/ids.js';
import { newMotion } from '../model/stage.js';
import { langText } from '../texts/language.js';
import { toast } from '../messages.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { snapM, snapToEndpoint, pixelToMeters } from './snapping.js';
import { addPolylinePoint } from './line-drawing.js';
import { elementList, roomInList } from './stage-elements.js';
import { drawScene } from './scene.js';
import { autoFillProcedureExtras } from './linking.js';
import { apply } from './actions.js';
import { dropWorkOfOtherStage } from './unfinished-work.js';

const carrierOf = (kind) => (Object.hasOwn(CARRIER_TYPES, kind) ? CARRIER_TYPES[kind] : undefined);

/** The type new slots of a carrier kind take in a discipline: the first it allows, else "IT". */
function defaultSlotType(kind, discipline) {
  return carrierAllowedFor(kind, discipline)[0] ?? 'IT';
}

const slotsOf = (count, type) => Array.from({ length: count }, () => ({ id: uid(), type, role: 'slot' }));

function carrierSlots(kind, discipline) {
  const carrier = CARRIER_TYPES[kind];
  if (carrier.fixedSlots) return carrier.fixedSlots.map(({ type, role }) => ({ id: uid(), type, role }));
  return slotsOf(carrier.defaultSlots, defaultSlotType(kind, discipline));
}

function carrierMotion(kind) {
  const carrier = CARRIER_TYPES[kind];
  if (carrier.isRevealPair) return newMotion('reveal');
  if (carrier.isSwingerPair) return newMotion('swinger');
  return newMotion();
}

/**
 * The element that `tool` places at (x, y) m on a stage of `discipline`, as
 * {list, record} (`list` the stage's list key), or null for a trolley, a line
 * tool, an unknown carrier kind or an unknown key.
 */
export function placedElement(tool, x, y, discipline) {
  if (typeof tool !== 'string') return null;
  if (tool.startsWith('C:')) {
    const kind = tool.slice(2);
    if (!carrierOf(kind)) return null;
    return {
      list: 'carriers',
      record: { id: uid(), kind, x, y, rotation: 0, motion: carrierMotion(kind), slots: carrierSlots(kind, discipline) },
    };
  }
  if (tool.startsWith('P:')) return { list: 'props', record: { id: uid(), type: tool.slice(2), x, y } };
  if (tool === 'START') return { list: 'startPositions', record: { id: uid(), x, y, label: '' } };
  if (Object.hasOwn(TARGET_TYPES, tool)) {
    return { list: 'targets', record: { id: uid(), type: tool, x, y, rotation: 0, topHeightM: 1.4, motion: newMotion() } };
  }
  return null;
}

/**
 * A trolley of `kind` whose rail runs from `start` to `end` (metres): placed
 * at the rail's midpoint, with `slotCount` slots of the kind's default type.
 */
export function trolleyRecord(kind, start, end, slotCount, discipline) {
  return {
    id: uid(),
    kind,
    x: (start.x + end.x) / 2,
    y: (start.y + end.y) / 2,
    rotation: 0,
    motion: newMotion('trolley'),
    slots: slotsOf(slotCount, defaultSlotType(kind, discipline)),
    railStart: { x: start.x, y: start.y },
    railEnd: { x: end.x, y: end.y },
  };
}

const inside = (x, y, { wide, long }) => x >= 0 && x <= wide && y >= 0 && y <= long;

// Stores one new element as one action; nothing when the stage's list is
// full (a message says so).
function storePlacement(list, record) {
  apply((stg) => {
    if (!roomInList(stg, list)) return false;
    elementList(stg, list).push(record);
    // A pair works by itself; the stage's procedure text says so when it is empty.
    const pair = list === 'carriers' ? CARRIER_TYPES[record.kind] : null;
    if (pair && (pair.isRevealPair || pair.isSwingerPair)) autoFillProcedureExtras(stg);
    return true;
  });
}

// The first click of a trolley remembers its start, the second places it.
// A second click whose rail would put the trolley (at the rail's midpoint)
// off the range is refused with a message; the start stays, so the user can
// click again. Any other click off the range does nothing, as for every tool.
function placeTrolley(stg, kind, x, y, range) {
  if (!carrierOf(kind)?.isTrolley) return;
  const waiting = state.trolleyPlacement;
  if (!waiting) {
    if (!inside(x, y, range)) return;
    state.trolleyPlacement = { kind, slotCount: state.trolleySlotCount, startPoint: { x, y } };
    drawScene();
    return;
  }
  // The kind of this second click counts; the slot count of the first.
  const record = trolleyRecord(kind, waiting.startPoint, { x, y }, waiting.slotCount, stg.discipline);
  if (!inside(record.x, record.y, range)) {
    toast(langText('The trolley would stand off the range: not placed. Click its rail\'s end on the range.',
      'Der Trolley stünde außerhalb der Range: nicht platziert. Klicken Sie das Schienenende auf der Range an.'), 'error');
    return;
  }
  if (!inside(x, y, range)) return;
  state.trolleyPlacement = null;
  storePlacement('carriers', record);
}

/**
 * Places `tool` at `pos`, a click position in drawing pixels. Clicks outside
 * the range, unknown kinds and unknown keys change nothing. The tool stays
 * active and the new element is not selected.
 * @param {string} tool a tool key
 * @param {{x: number, y: number}} pos
 */
export function placeTool(tool, pos) {
  dropWorkOfOtherStage();
  const stg = currentStage();
  if (!stg || !pos) return;
  const range = stageMapping(stg);
  const raw = pixelToMeters(pos.x, pos.y);
  if (tool === 'WALL' || tool === 'FAULT') {
    if (!inside(raw.x, raw.y, range)) return;
    const end = snapToEndpoint(raw.x, raw.y, stg, tool);
    addPolylinePoint(tool, end ? end.x : snapM(raw.x), end ? end.y : snapM(raw.y));
    return;
  }
  // Bounds after snapping: a click just outside an edge lands on it.
  const x = snapM(raw.x);
  const y = snapM(raw.y);
  if (typeof tool === 'string' && tool.startsWith('T:')) {
    placeTrolley(stg, tool.slice(2), x, y, range);
    return;
  }
  if (!inside(x, y, range)) return;
  const placed = placedElement(tool, x, y, stg.discipline);
  if (placed) storePlacement(placed.list, placed.record);
}
