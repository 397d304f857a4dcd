import test from 'node:test';
import assert from 'node:assert/strict';
import { countTargets } from '../../../page/rules/symbol-table.js';
import { statusText, readoutText } from '../../../page/designer/status-line.js';

const target = (id, type) => ({ id, type, x: 0, y: 0 });
const carrier = (id, kind, ...types) => ({ id, kind, slots: types.map((type, i) => ({ id: `${id}-${i}`, type, role: 'slot' })) });

test('the status line', () => {
  const range = { wide: 25, long: 30 };
  const empty = { number: 1 };
  assert.equal(statusText(1, empty, range, countTargets(empty).counts), 'Phase 1 · Stage 1 · 25m × 30m · 0 Carrier · 0 Props');
  const stage = {
    number: 3,
    targets: [target(1, 'IT'), target(2, 'IP'), target(3, 'IMP'), target(4, 'NS')],
    carriers: [carrier('c', 'PAPER_CARRIER', 'IT', 'IT', 'IT')],
    props: [{ id: 'p', type: 'PALLET' }, { id: 'q', type: 'BARREL' }],
  };
  assert.equal(statusText(2, stage, { wide: 25.5, long: 30 }, countTargets(stage).counts),
    'Phase 2 · Stage 3 · 25.5m × 30m · IT×4 IP×1 IMP×1 N/S×1 · 1 Carrier · 2 Props');
});

test('the cursor read-out', () => {
  const cases = [
    ['one decimal each', { x: 12.345, y: 3.06 }, 'x: 12.3 m  y: 3.1 m'],
    ['the right edge shows the width', { x: 25, y: 0 }, 'x: 25.0 m  y: 0.0 m'],
    ['left of the range', { x: -0.01, y: 5 }, 'x: --  y: --'],
    ['below the range', { x: 5, y: 30.01 }, 'x: --  y: --'],
  ];
  for (const [name, m, expected] of cases) assert.equal(readoutText(m, 25, 30), expected, name);
});
