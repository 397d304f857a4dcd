import test from 'node:test';
import assert from 'node:assert/strict';
import { targetTotalsText } from '../../../page/designer/numbering.js';
import { countTargets } from '../../../page/rules/symbol-table.js';

const target = (id, type) => ({ id, type, x: 0, y: 0 });
const carrier = (id, kind, ...types) => ({ id, kind, slots: types.map((type, i) => ({ id: `${id}-${i}`, type, role: 'slot' })) });
const labels = (numbers) => Object.fromEntries(Object.entries(numbers).map(([id, { short, num }]) => [id, `${short}${num}`]));

test('targets and slots are numbered per short label, standalone targets first', () => {
  const stage = {
    targets: [target('a', 'IT'), target('ns', 'NS'), target('b', 'IT_HC_SIDES'), target('nsp', 'NSP_RND'), target('x', 'XYZ'), null],
    carriers: [carrier('c', 'PAPER_CARRIER', 'IT', 'IT_HALF', 'IT'), carrier('p', 'PLATE_CARRIER', 'PL_RND_L', 'PL_SQ_S')],
  };
  assert.deepEqual(labels(countTargets(stage).numbers), {
    a: 'IT1', ns: 'N/S1', b: 'IT2', nsp: 'N/S2', x: 'XYZ1', 'c-0': 'IT3', 'c-1': 'IT4', 'c-2': 'IT5', 'p-0': 'PL1', 'p-1': 'PL2',
  });
});

test('the totals follow the fixed label order, other labels after them as first met', () => {
  const cases = [
    ['nothing', {}, ''],
    ['fixed order', { targets: [target(1, 'NS'), target(2, 'IP'), target(3, 'IT'), target(4, 'IT')] }, 'IT×2 IP×1 N/S×1'],
    ['clay after every fixed label', { targets: [target(1, 'CLAY'), target(2, 'TUERE')] }, 'TU×1 CL×1'],
    ['unknown kinds by their key', { targets: [target(1, 'ZZ'), target(2, 'CLAY'), target(3, 'ZZ')] }, 'ZZ×2 CL×1'],
    ['slots count too', { carriers: [carrier('c', 'SWINGER_PAIR', 'NS', 'IT')] }, 'IT×1 N/S×1'],
  ];
  for (const [name, stage, expected] of cases) assert.equal(targetTotalsText(countTargets(stage).counts), expected, name);
});
