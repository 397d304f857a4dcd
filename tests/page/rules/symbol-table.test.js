import test from 'node:test';
import assert from 'node:assert/strict';
import { TARGET_TYPES, CARRIER_TYPES } from '../../../page/model/catalogues.js';
import {
  hexOutline, halfHexOutline, paperOutline, hardcoverBands, targetBadgeText, carrierLayout, catalogueHeight, slotRowText,
  startPosLabel, startPosMark, propSymbol, countTargets,
} from '../../../page/rules/symbol-table.js';

const near = (actual, expected, name) => {
  for (const [key, value] of Object.entries(expected)) {
    assert.ok(Math.abs(actual[key] - value) < 1e-9, `${name}: ${key} is ${actual[key]}, not ${value}`);
  }
};

test('carrier slot pitch, span, rail and bar', () => {
  const cases = [
    ['plate trolley, 2 slots: rail 0.30 + 2 m', 'TROLLEY_PLATE', 2, 1, { pitch: 0.3, span: 0.3, railLength: 2.3 }],
    ['paper trolley, 6 slots: rail 2.25 + 2 m', 'TROLLEY_PAPER', 6, 1, { pitch: 0.45, span: 2.25, railLength: 4.25 }],
    ['paper carrier, 3 slots at 20 px/m', 'PAPER_CARRIER', 3, 20, { pitch: 9, span: 18, barWidth: 24.3 }],
    ['swinger pair draws its slots 0.5 m apart', 'SWINGER_PAIR', 2, 20, { pitch: 10, span: 10 }],
    ['one slot has no span', 'PLATE_CARRIER', 1, 20, { span: 0, barWidth: 2 * Math.max(3, 0.35 * 6) }],
    ['a least pitch on paper: 0.45 m at 5.08 mm/m is below 5.6 mm', 'PAPER_CARRIER', 3, 5.08, { pitch: 5.6, span: 11.2 }, 5.6],
    ['a kind outside the catalogue is spaced 0.5 m', undefined, 2, 20, { pitch: 10 }],
  ];
  for (const [name, kind, n, s, expected, least] of cases) near(carrierLayout(CARRIER_TYPES[kind], n, s, least), expected, name);
});

test('target badge texts', () => {
  const badge = (type, motion, num) => targetBadgeText({ type, motion: motion && { type: motion } }, TARGET_TYPES[type], num);
  const cases = [
    ['plain', 'IT', 'stationary', 3, 'IT3'],
    ['bobber popper', 'IP', 'bobber', 2, 'IP2·BOB'],
    ['swinger', 'IT_HC_CENTER', 'swinger', 3, 'IT3·SWG'],
    ['drop turner', 'IT', 'drop_turner', 1, 'IT1·DT'],
    ['reveal', 'IT', 'reveal', 1, 'IT1·RVL'],
    ['max trap', 'IT', 'max_trap', 1, 'IT1·MAX'],
    ['trolley has no mark', 'IT', 'trolley', 1, 'IT1'],
    ['no motion at all', 'PL_RND_S', undefined, 4, 'PL4'],
    ['paper no-shoot', 'NS', 'stationary', 1, 'N/S1'],
    ['red no-shoot plate', 'NSP_RND', 'stationary', 1, 'N/S1'],
  ];
  for (const [name, type, motion, num, expected] of cases) assert.equal(badge(type, motion, num), expected, name);
});

test('the IPSC outline and its half', () => {
  assert.deepEqual(hexOutline(100, 200).slice(0, 4), [-40, -100, 40, -100]);
  assert.equal(hexOutline(1, 1).length, 16);
  const half = halfHexOutline(46, 29);
  const ys = half.filter((_, i) => i % 2 === 1);
  assert.equal(Math.min(...ys), -14.5);
  assert.equal(Math.max(...ys), 14.5);
  assert.equal(ys.filter((y) => y === 14.5).length, 2, 'cut off flat below');
});

test('badge heights come from the catalogue', () => {
  const cases = [['IT', 0.58], ['IP', 0.85], ['PL_SQ_L', 0.30], ['PL_RND_S', 0.20], ['TRITTPLATTE', 0.40]];
  for (const [type, m] of cases) assert.equal(catalogueHeight(TARGET_TYPES[type]), m, type);
  assert.equal(catalogueHeight(undefined), 0.3, 'a kind outside the catalogue');
});

test('slot-number rows leave out no-shoots and unnumbered slots', () => {
  const numbers = { a: { short: 'IT', num: 3 }, b: { short: 'IT', num: 4 }, n: { short: 'N/S', num: 1 } };
  assert.equal(slotRowText([{ id: 'a', type: 'IT' }, { id: 'b', type: 'IT' }], numbers), 'IT3 · IT4');
  assert.equal(slotRowText([{ id: 'n', type: 'NS' }, { id: 'a', type: 'IT' }], numbers), 'IT3');
  assert.equal(slotRowText([{ id: 'gone', type: 'IT' }, null], numbers), '');
});

test('start position labels', () => {
  const cases = [
    ['one without label', [''], ['Start']],
    ['three', ['', '', ''], ['A', 'B', 'C']],
    ['the first labelled keeps using up its letter', ['Box', '', ''], ['Box', 'B', 'C']],
    ['the 27th and 28th', Array(28).fill(''), [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'AA', 'AB']],
  ];
  for (const [name, labels, expected] of cases) {
    assert.deepEqual(labels.map((label, i) => startPosLabel({ label }, i, labels.length)), expected, name);
  }
});

test('hard-cover bands lie inside the outline, one in the middle or one on each side', () => {
  const cases = [
    ['IT', []],
    ['IT_HC_CENTER', [{ x: -9.2, y: -46.4, w: 18.4, h: 92.8 }]],
    ['IT_HC_SIDES', [{ x: -41.4, y: -46.4, w: 27.6, h: 92.8 }, { x: 13.8, y: -46.4, w: 27.6, h: 92.8 }]],
  ];
  for (const [type, expected] of cases) {
    const bands = hardcoverBands(TARGET_TYPES[type], 92, 116);
    assert.equal(bands.length, expected.length, type);
    bands.forEach((band, i) => near(band, expected[i], `${type} band ${i}`));
    for (const band of bands) assert.ok(band.x >= -46 && band.x + band.w <= 46, `${type}: inside the width`);
  }
  assert.deepEqual(paperOutline(TARGET_TYPES.IT_HALF, 46, 29), halfHexOutline(46, 29), 'the half target keeps its own outline');
  assert.deepEqual(paperOutline(TARGET_TYPES.IMT, 30, 40), hexOutline(30, 40));
});

test('props: sizes and letters, the tunnel with its crossbars; other types have none', () => {
  const cases = [
    ['PALLET', 1.2, 0.8, 'P'], ['BARREL', 0.6, 0.6, 'B'], ['TABLE', 1.4, 0.8, 'T'], ['COLUMN', 0.4, 0.4, 'C'],
    ['CHAIR', 0.5, 0.5, 'Ch'], ['COOPER_TUNNEL', 2.4, 0.7, 'COOPER TUNNEL'],
  ];
  for (const [type, w, h, letter] of cases) assert.deepEqual([propSymbol(type).w, propSymbol(type).h, propSymbol(type).letter], [w, h, letter], type);
  assert.equal(propSymbol('COOPER_TUNNEL').crossbars, 7);
  assert.equal(propSymbol('BARREL').round, true);
  for (const type of ['START', 'TRITTPLATTE', 'constructor', undefined]) assert.equal(propSymbol(type), null, String(type));
});

test('numbers by record, for records without an id too', () => {
  const untitled = { type: 'IT' };
  const slot = { id: 's', type: 'NS' };
  const stage = { targets: [{ id: 'a', type: 'NSP_SQ' }, untitled], carriers: [{ kind: 'SWINGER_PAIR', slots: [slot, null] }] };
  const { labels, numbers } = countTargets(stage);
  assert.deepEqual([labels.get(stage.targets[0]), labels.get(untitled), labels.get(slot)], ['N/S1', 'IT1', 'N/S2']);
  assert.deepEqual(Object.keys(numbers), ['a', 's']);
});

test('start marks by place alone, and labels that are not texts', () => {
  assert.deepEqual([startPosMark(0, 1), startPosMark(1, 3), startPosMark(27, 30)], ['Start', 'B', 'AB']);
  assert.equal(startPosLabel({ label: { toString: 1 } }, 0, 2), 'A');
  assert.equal(startPosLabel({ label: 7 }, 0, 2), '7');
});
