// The element symbols' parts against the sizes, colours and texts they must
// have, in drawing pixels at a given scale s (px/m) and zoom z.
import test from 'node:test';
import assert from 'node:assert/strict';
import { TARGET_TYPES, CARRIER_TYPES } from '../../../page/model/catalogues.js';
import { targetParts } from '../../../page/designer/target-parts.js';
import { carrierParts } from '../../../page/designer/carrier-parts.js';
import { startPosParts, propParts } from '../../../page/designer/place-parts.js';

const near = (a, b) => Math.abs(a - b) < 1e-9;
const badgeOf = (parts) => parts.filter((p) => p.type === 'group').at(-1);
const badgeText = (group) => group.parts.find((p) => p.type === 'text');
const badgeBox = (group) => group.parts.find((p) => p.type === 'rect');
const target = (type, motion = 'stationary') => ({ id: 'x', type, motion: { type: motion } });

test('a popper at 40 px/m: head radius 6 at y −11, body from −11 to 17, 8.4 wide at the top and 6 at the bottom', () => {
  const [head, body] = targetParts(target('IP'), TARGET_TYPES.IP, 1, 40, 1);
  assert.deepEqual([head.type, head.x, head.r], ['circle', 0, 6]);
  assert.ok(near(head.y, -11));
  const ys = body.points.filter((_, i) => i % 2 === 1);
  const xs = body.points.filter((_, i) => i % 2 === 0);
  assert.ok(near(Math.min(...ys), -11) && near(Math.max(...ys), 17));
  assert.ok(near(xs[1] - xs[0], 8.4) && near(xs[2] - xs[3], 6));
  assert.deepEqual([head.fill, head.stroke, head.strokeWidth], ['#f0c44c', '#000', 0.4]);
});

test('special activators keep a minimum size, while their badge sits at half the catalogue size', () => {
  const tp = targetParts(target('TRITTPLATTE'), TARGET_TYPES.TRITTPLATTE, 1, 20, 1);
  assert.deepEqual([tp[0].w, tp[0].h, tp[0].x, tp[0].y], [18, 14, -9, -7]);
  assert.deepEqual([tp[1].text, tp[1].fill, tp[1].bold], ['TP', '#ffffff', true]);
  assert.ok(near(tp[1].size, 8.1));
  assert.equal(badgeOf(tp).y, -(0.4 * 20) / 2 - 12);
  const rk = targetParts(target('ROLLENDE_KUGEL'), TARGET_TYPES.ROLLENDE_KUGEL, 1, 20, 1);
  assert.deepEqual([rk[0].type, rk[0].r, rk[1].text, rk[1].size], ['circle', 10, 'RK', 8]);
  assert.equal(badgeOf(rk).y, -(0.2 * 20) / 2 - 12);
});

test('target badges: text, box and colours, kept at one size on screen', () => {
  const cases = [
    ['a bobber popper', target('IP', 'bobber'), 2, { text: 'IP2·BOB', width: 52, stroke: '#10b981', strokeWidth: 0.8 }],
    ['a red no-shoot plate', target('NSP_RND'), 1, { text: 'N/S1', width: 36, stroke: '#ff6b00', strokeWidth: 0.5 }],
    ['an IPSC target', target('IT'), 3, { text: 'IT3', width: 36, stroke: '#ff6b00', strokeWidth: 0.5 }],
  ];
  for (const [name, t, num, expected] of cases) {
    const group = badgeOf(targetParts(t, TARGET_TYPES[t.type], num, 20, 2));
    const box = badgeBox(group);
    const text = badgeText(group);
    assert.equal(group.scale, 0.5, `${name}: scaled by 1/z`);
    assert.deepEqual({ text: text.text, width: box.w, stroke: box.stroke, strokeWidth: box.strokeWidth },
      expected, name);
    assert.deepEqual([box.x, box.y, box.h, box.radius, box.fill, text.size, text.fill], [-expected.width / 2, -7, 14, 3, '#0d0f12', 10, expected.stroke], name);
  }
  const it = targetParts(target('IT'), TARGET_TYPES.IT, 1, 20, 2);
  assert.equal(badgeOf(it).y, -(0.58 * 20) / 2 - 6, 'hexagon badge 12 screen pixels above its top');
});

test('the paper targets: the no-shoot in black and white, hardcover bands', () => {
  const [ns] = targetParts(target('NS'), TARGET_TYPES.NS, 1, 20, 1);
  assert.deepEqual([ns.fill, ns.stroke, ns.closed, ns.points.length], ['#1a1a1a', '#ffffff', true, 16]);
  const sides = targetParts(target('IT_HC_SIDES'), TARGET_TYPES.IT_HC_SIDES, 1, 100, 1).filter((p) => p.type === 'rect');
  assert.deepEqual(sides.map((r) => [Math.round(r.x), Math.round(r.w)]), [[-21, 14], [7, 14]]);
  const center = targetParts(target('IT_HC_CENTER'), TARGET_TYPES.IT_HC_CENTER, 1, 100, 1).filter((p) => p.type === 'rect');
  assert.deepEqual(center.map((r) => [Math.round(r.x * 10) / 10, Math.round(r.w * 10) / 10, r.fill]), [[-4.6, 9.2, '#1a1a1a']]);
});

const slotsOf = (kind, types) => types.map((type, i) => ({ id: `${kind}${i}`, type, role: 'slot' }));
const shapes = (parts) => parts.filter((p) => p.type !== 'group');

test('carriers: bar, rail, connector and pivot to scale', () => {
  const paper = carrierParts(CARRIER_TYPES.PAPER_CARRIER, slotsOf('p', ['IT', 'IT', 'IT']), null, 20, 1);
  const bar = paper[0];
  assert.deepEqual([bar.type, bar.h, bar.fill, bar.stroke], ['rect', 2, '#3a3f4a', '#5a6172']);
  assert.ok(near(bar.w, 24.3));
  const slotCentres = paper.slice(1, 4).map((p) => (Math.min(...p.points.filter((_, i) => i % 2 === 0)) + Math.max(...p.points.filter((_, i) => i % 2 === 0))) / 2);
  assert.deepEqual(slotCentres.map((x) => Math.round(x * 10) / 10), [-9, 0, 9], 'pitch 0.45 m');
  assert.ok(paper.slice(1, 4).every((p) => p.dash.join() === '3,2'), 'slots dashed as movers');

  const trolley = carrierParts(CARRIER_TYPES.TROLLEY_PLATE, slotsOf('t', ['PL_RND_L', 'PL_RND_L']), null, 10, 1);
  assert.deepEqual(trolley[0].points, [-11.5, 0, 11.5, 0], 'rail of 2.3 m');
  assert.deepEqual([trolley[0].stroke, trolley[0].strokeWidth, trolley[1].r, trolley[2].x], ['#5a6172', 3, 4, 11.5]);
  assert.equal(badgeOf(trolley).y, -20, 'trolley badge 20 screen pixels above');

  const reveal = carrierParts(CARRIER_TYPES.REVEAL_PAIR, slotsOf('r', ['IMP', 'IT']), null, 20, 1);
  assert.deepEqual([reveal[0].points, reveal[0].dash], [[-8, 0, 8, 0], [4, 3]]);
  assert.equal(badgeOf(reveal).y, -(0.6 * 20) / 2 - 14, 'a popper first slot has no height: 0.6 m');
  const plates = carrierParts(CARRIER_TYPES.PLATE_CARRIER, slotsOf('q', ['PL_SQ_L', 'PL_RND_L']), null, 20, 1);
  assert.equal(badgeOf(plates).y, -(0.3 * 20) / 2 - 14, "a square plate's 0.30 m");
  assert.equal(badgeText(badgeOf(plates)).text, 'PLMT');
});

test("a swinger pair shows its NS and IT 0.5 m apart, and numbers only the IT", () => {
  const slots = slotsOf('s', ['NS', 'IT']);
  const numbers = { s0: { short: 'N/S', num: 1 }, s1: { short: 'IT', num: 4 } };
  const parts = carrierParts(CARRIER_TYPES.SWINGER_PAIR, slots, numbers, 20, 1);
  const [pivot, drop, ns, it] = shapes(parts);
  assert.deepEqual([pivot.x, pivot.y, pivot.r, pivot.fill], [0, -6, 3, '#ff6b00']);
  assert.deepEqual([drop.points, drop.dash, drop.strokeWidth], [[0, -6, 0, 0], [3, 3], 1.5]);
  const centre = (p) => (Math.min(...p.points.filter((_, i) => i % 2 === 0)) + Math.max(...p.points.filter((_, i) => i % 2 === 0))) / 2;
  assert.ok(near(centre(it) - centre(ns), 10));
  assert.deepEqual([ns.fill, ns.stroke], ['#1a1a1a', '#ffffff']);
  const row = parts.filter((p) => p.type === 'group')[0];
  assert.equal(badgeText(row).text, 'IT4');
  assert.equal(badgeBox(row).w, 40);
  assert.equal(row.y, (0.58 * 20) / 2 + 8);
});

test('start positions and props', () => {
  const [disc, label] = startPosParts('Start', 1, 20, 4);
  assert.deepEqual([disc.r, disc.fill, disc.strokeWidth], [8, '#10b981', 1.5]);
  assert.deepEqual([label.scale, badgeText(label).size, badgeText(label).text], [0.25, 11, 'Start']);
  assert.equal(badgeText(startPosParts('B', 3, 20, 1)[1]).size, 14);
  // The label's pill in the disc's green, wide enough for "Start" at size 11.
  const pill = badgeBox(label);
  assert.deepEqual([pill.fill, pill.h], ['#10b981', 17]);
  assert.ok(pill.w >= 0.6 * 11 * 5 && pill.w <= 56);

  const cases = [
    ['PALLET', 'rect', 24, 16, 'P'],
    ['TABLE', 'rect', 28, 16, 'T'],
    ['COLUMN', 'rect', 8, 8, 'C'],
    ['CHAIR', 'rect', 10, 10, 'Ch'],
    ['BARREL', 'circle', 12, 12, 'B'],
  ];
  for (const [type, shape, w, h, letter] of cases) {
    const { body: [p], letter: l } = propParts(type, 20);
    assert.equal(p.type, shape, type);
    if (shape === 'rect') assert.deepEqual([p.x, p.y, p.w, p.h], [-w / 2, -h / 2, w, h], type);
    else assert.equal(p.r, w / 2, type);
    assert.deepEqual([p.fill, l.text, l.fill, l.size], ['#3a3f4a', letter, '#ffffff', Math.max(8, Math.min(0.4 * w, 0.55 * h))], type);
  }
  const tunnel = propParts('COOPER_TUNNEL', 20);
  assert.equal(tunnel.body.filter((p) => p.type === 'poly').length, 7, 'seven crossbars');
  assert.deepEqual([tunnel.body[0].w, tunnel.body[0].h, tunnel.body[0].stroke], [48, 14, '#a0805a']);
  assert.equal(tunnel.body.at(-1).text, 'COOPER TUNNEL');
  assert.equal(tunnel.letter, null);
  for (const type of ['TRITTPLATTE', 'SEILZUG', 'ROLLENDE_KUGEL', 'TUERE', 'NOPE']) assert.equal(propParts(type, 20), null, type);
  assert.deepEqual(propParts('FAULT', 20).body[0].points, [0, 0, 30, 0]);
});
