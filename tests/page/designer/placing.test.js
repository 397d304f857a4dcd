import test from 'node:test';
import assert from 'node:assert/strict';
import { placedElement, trolleyRecord } from '../../../page/designer/placing.js';

const stationary = { type: 'stationary', visibleAtRest: true, activatorTargetId: null };
// A record without its ids, which are new each time.
const withoutIds = ({ id, slots, ...rest }) => (slots ? { ...rest, slots: slots.map(({ id: slotId, ...slot }) => slot) } : rest);
const slotsOf = (n, type) => Array(n).fill({ type, role: 'slot' });

test('every tool places its record, in its list, with the fields in their stored order', () => {
  const cases = [
    ['target', 'IT', 'handgun', 'targets', { type: 'IT', x: 4, y: 5, rotation: 0, topHeightM: 1.4, motion: stationary }],
    ['special activator', 'TRITTPLATTE', 'rifle', 'targets', { type: 'TRITTPLATTE', x: 4, y: 5, rotation: 0, topHeightM: 1.4, motion: stationary }],
    ['plate carrier, handgun', 'C:PLATE_CARRIER', 'handgun', 'carriers',
      { kind: 'PLATE_CARRIER', x: 4, y: 5, rotation: 0, motion: stationary, slots: slotsOf(2, 'PL_RND_L') }],
    ['plate carrier, shotgun', 'C:PLATE_CARRIER', 'shotgun', 'carriers',
      { kind: 'PLATE_CARRIER', x: 4, y: 5, rotation: 0, motion: stationary, slots: slotsOf(2, 'PLR_RND_L') }],
    ['paper carrier', 'C:PAPER_CARRIER', 'pcc', 'carriers',
      { kind: 'PAPER_CARRIER', x: 4, y: 5, rotation: 0, motion: stationary, slots: slotsOf(3, 'IT') }],
    ['reveal pair', 'C:REVEAL_PAIR', 'handgun', 'carriers', {
      kind: 'REVEAL_PAIR', x: 4, y: 5, rotation: 0, motion: { ...stationary, type: 'reveal' },
      slots: [{ type: 'IMP', role: 'activator' }, { type: 'IT', role: 'revealed' }],
    }],
    ['swinger pair', 'C:SWINGER_PAIR', 'handgun', 'carriers', {
      kind: 'SWINGER_PAIR', x: 4, y: 5, rotation: 0, motion: { ...stationary, type: 'swinger' },
      slots: [{ type: 'NS', role: 'cover' }, { type: 'IT', role: 'revealed' }],
    }],
    ['prop', 'P:COOPER_TUNNEL', 'handgun', 'props', { type: 'COOPER_TUNNEL', x: 4, y: 5 }],
    ['start position', 'START', 'handgun', 'startPositions', { x: 4, y: 5, label: '' }],
  ];
  for (const [name, tool, discipline, list, record] of cases) {
    const placed = placedElement(tool, 4, 5, discipline);
    assert.equal(placed.list, list, name);
    assert.deepEqual(withoutIds(placed.record), record, name);
    assert.deepEqual(Object.keys(placed.record), ['id', ...Object.keys(record)], `${name}: field order`);
  }
});

test('ids are new for every element and slot, and no element shares its motion or slots with another', () => {
  const a = placedElement('C:PAPER_CARRIER', 1, 1, 'handgun').record;
  const b = placedElement('C:PAPER_CARRIER', 1, 1, 'handgun').record;
  const ids = [a.id, b.id, ...a.slots.map((s) => s.id), ...b.slots.map((s) => s.id)];
  assert.equal(new Set(ids).size, 8);
  assert.notEqual(a.motion, b.motion);
});

test('trolleys, line tools, unknown kinds and keys place nothing here', () => {
  for (const tool of ['T:TROLLEY_PAPER', 'WALL', 'FAULT', 'C:NOPE', 'C:constructor', 'XYZ', 'constructor', '', null]) {
    assert.equal(placedElement(tool, 1, 1, 'handgun'), null, String(tool));
  }
});

test('a trolley stands at the middle of its rail with the remembered number of default slots', () => {
  const cases = [
    ['across', 'TROLLEY_PAPER', [2, 5], [5, 5], 3, 'handgun', { x: 3.5, y: 5 }, slotsOf(3, 'IT')],
    ['along the depth', 'TROLLEY_PAPER', [2, 5], [2, 8], 1, 'handgun', { x: 2, y: 6.5 }, slotsOf(1, 'IT')],
    ['six plates in a rifle stage', 'TROLLEY_PLATE', [1, 1], [3, 2], 6, 'rifle', { x: 2, y: 1.5 }, slotsOf(6, 'PLR_RND_L')],
    ['plates in a handgun stage', 'TROLLEY_PLATE', [1, 1], [1, 1], 2, 'handgun_kk', { x: 1, y: 1 }, slotsOf(2, 'PL_RND_L')],
  ];
  for (const [name, kind, [sx, sy], [ex, ey], count, discipline, at, slots] of cases) {
    const record = trolleyRecord(kind, { x: sx, y: sy }, { x: ex, y: ey }, count, discipline);
    assert.deepEqual(withoutIds(record), {
      kind, ...at, rotation: 0, motion: { ...stationary, type: 'trolley' }, slots, railStart: { x: sx, y: sy }, railEnd: { x: ex, y: ey },
    }, name);
    assert.deepEqual(Object.keys(record), ['id', 'kind', 'x', 'y', 'rotation', 'motion', 'slots', 'railStart', 'railEnd'], name);
  }
});
