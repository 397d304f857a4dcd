import test from 'node:test';
import assert from 'node:assert/strict';
import {
  TARGET_TYPES, CARRIER_TYPES, PROPS, DISCIPLINES, DISCIPLINE_LABELS,
  DIVISIONS_BY_DISCIPLINE, CATEGORIES_LIST, HEX_IT, isAllowedFor, carrierAllowedFor,
} from '../../../page/model/catalogues.js';

const ALL_DISCIPLINES = ['handgun', 'handgun_kk', 'pcc', 'rifle', 'mini_rifle', 'shotgun'];

// The target catalogue in the form of the printed table: key, label, short,
// kind, colour, sizes, hits, shape, further fields.
const TARGET_ROWS = [
  ['IT', 'IPSC Target', 'IT', 'paper', '#c89668', 'w 0.46, h 0.58', 2, 'hex', ''],
  ['IT_HC_CENTER', 'IT (Hardcover mittig)', 'IT', 'paper', '#c89668', 'w 0.46, h 0.58', 2, 'hex', 'hardcover center'],
  ['IT_HC_SIDES', 'IT (Hardcover außen)', 'IT', 'paper', '#c89668', 'w 0.46, h 0.58', 2, 'hex', 'hardcover sides'],
  ['IT_HALF', 'Halbscheibe', 'IT', 'paper', '#c89668', 'w 0.46, h 0.29', 2, 'hex-half', ''],
  ['IMT', 'IPSC Mini Target', 'IMT', 'paper', '#c89668', 'w 0.306, h 0.375', 2, 'hex', ''],
  ['NS', 'No-Shoot', 'N/S', 'paper', '#1a1a1a', 'w 0.46, h 0.58', 0, 'hex', 'isPenalty'],
  ['IP', 'IPSC Popper', 'IP', 'metal', '#f0c44c', 'headD 0.30, totalH 0.85', 1, 'popper', 'canActivate'],
  ['IMP', 'IPSC Mini Popper', 'IMP', 'metal', '#f0c44c', 'headD 0.20, totalH 0.56', 1, 'popper', 'canActivate'],
  ['PL_RND_L', 'Plate rund groß (HG)', 'PL', 'metal', '#f0c44c', 'd 0.30', 1, 'circle', 'plateGroup handgun, canActivate'],
  ['PL_RND_S', 'Plate rund klein (HG)', 'PL', 'metal', '#f0c44c', 'd 0.20', 1, 'circle', 'plateGroup handgun, canActivate'],
  ['PL_SQ_L', 'Plate eckig groß (HG)', 'PL', 'metal', '#f0c44c', 'w 0.30, h 0.30', 1, 'square', 'plateGroup handgun, canActivate'],
  ['PL_SQ_S', 'Plate eckig klein (HG)', 'PL', 'metal', '#f0c44c', 'w 0.15, h 0.15', 1, 'square', 'plateGroup handgun, canActivate'],
  ['PLR_RND_L', 'Plate rund groß (RIF)', 'PL', 'metal', '#f0c44c', 'd 0.30', 1, 'circle', 'plateGroup longarm, canActivate'],
  ['PLR_RND_S', 'Plate rund klein (RIF)', 'PL', 'metal', '#f0c44c', 'd 0.15', 1, 'circle', 'plateGroup longarm, canActivate'],
  ['PLR_SQ_L', 'Plate eckig groß (RIF)', 'PL', 'metal', '#f0c44c', 'w 0.45, h 0.30', 1, 'square', 'plateGroup longarm, canActivate'],
  ['PLR_SQ_S', 'Plate eckig klein (RIF)', 'PL', 'metal', '#f0c44c', 'w 0.15, h 0.15', 1, 'square', 'plateGroup longarm, canActivate'],
  ['NSP_RND', 'No-Shoot Plate (rund)', 'N/S', 'metal', '#dc2626', 'd 0.30', 0, 'circle', 'isPenalty'],
  ['NSP_SQ', 'No-Shoot Plate (eckig)', 'N/S', 'metal', '#dc2626', 'w 0.30, h 0.30', 0, 'square', 'isPenalty'],
  ['CLAY', 'Clay Target', 'CL', 'metal', '#ff8800', 'd 0.11', 1, 'circle', 'plateGroup shotgun'],
  ['TRITTPLATTE', 'Trittplatte', 'TP', 'special_activator', '#888888', 'w 0.40, h 0.40', 0, 'square-marked', 'canActivate'],
  ['SEILZUG', 'Seilzug', 'SZ', 'special_activator', '#a0805a', 'w 0.30, h 0.15', 0, 'square-marked', 'canActivate'],
  ['ROLLENDE_KUGEL', 'Rollende Kugel', 'RK', 'special_activator', '#666666', 'd 0.20', 0, 'circle-marked', 'canActivate'],
  ['TUERE', 'Türe', 'TU', 'special_activator', '#5a4520', 'w 0.90, h 0.10', 0, 'square-marked', 'canActivate'],
];

// "a 1, b two" → {a: 1, b: 'two'}; a bare name is a true flag.
function fieldsOf(text) {
  const out = {};
  for (const part of text.split(', ').filter(Boolean)) {
    const [name, value] = part.split(' ');
    out[name] = value === undefined ? true : Number.isNaN(Number(value)) ? value : Number(value);
  }
  return out;
}

test('the target catalogue holds exactly the 23 types of the table, in order', () => {
  assert.deepEqual(Object.keys(TARGET_TYPES), TARGET_ROWS.map((r) => r[0]));
  for (const [key, label, short, kind, color, dim, scoringHits, shape, other] of TARGET_ROWS) {
    assert.deepEqual(
      TARGET_TYPES[key],
      { label, short, kind, color, dim: fieldsOf(dim), scoringHits, shape, ...fieldsOf(other) },
      key,
    );
  }
});

test('HEX_IT is the paper outline of eight unit points', () => {
  assert.deepEqual(HEX_IT.map((p) => [p.x, p.y]), [
    [0.10, 0], [0.90, 0], [1, 0.20], [1, 0.80], [0.85, 1], [0.15, 1], [0, 0.80], [0, 0.20],
  ]);
});

test('disciplines, labels, divisions and categories', () => {
  assert.deepEqual(Object.entries(DISCIPLINES).map(([k, d]) => [k, d.label, d.weaponClass]), [
    ['handgun', 'Handgun', 'handgun'],
    ['handgun_kk', 'Handgun KK', 'handgun'],
    ['pcc', 'PCC', 'longarm'],
    ['rifle', 'Rifle', 'longarm'],
    ['mini_rifle', 'Mini Rifle', 'longarm'],
    ['shotgun', 'Shotgun', 'longarm'],
  ]);
  assert.deepEqual(Object.entries(DISCIPLINE_LABELS), Object.entries(DISCIPLINES).map(([k, d]) => [k, d.label]));
  assert.deepEqual({ ...DIVISIONS_BY_DISCIPLINE }, {
    handgun: ['Open', 'Standard', 'Production', 'Production Optics', 'Classic', 'Revolver'],
    handgun_kk: ['Open', 'Standard', 'Production', 'Production Optics', 'Classic'],
    pcc: ['PCC Optics', 'PCC Iron'],
    rifle: ['Semi-Auto Open', 'Semi-Auto Standard', 'Bolt Action'],
    mini_rifle: ['Open', 'Standard'],
    shotgun: ['Open', 'Modified', 'Standard', 'Standard Manual'],
  });
  assert.deepEqual(Object.keys(DIVISIONS_BY_DISCIPLINE), ALL_DISCIPLINES);
  assert.deepEqual(CATEGORIES_LIST, [
    'Lady', 'Junior', 'Senior', 'Senior Lady', 'Super Senior', 'Super Senior Lady', 'Grand Senior', 'Overall',
  ]);
});

test('a key outside a catalogue finds no entry, inherited names included', () => {
  const tables = { DISCIPLINES, DISCIPLINE_LABELS, DIVISIONS_BY_DISCIPLINE, TARGET_TYPES, CARRIER_TYPES, PROPS };
  for (const [name, catalogue] of Object.entries(tables)) {
    for (const key of ['constructor', 'toString', 'hasOwnProperty', '__proto__', 'valueOf', 'air_rifle', 'XX']) {
      assert.equal(catalogue[key], undefined, `${name}[${key}]`);
      assert.equal(key in catalogue, false, `${key} in ${name}`);
    }
  }
  assert.deepEqual(Object.keys(DISCIPLINE_LABELS), ALL_DISCIPLINES);
  assert.equal(JSON.stringify(DISCIPLINE_LABELS).startsWith('{"handgun":"Handgun"'), true);
});

test('carrier kinds: names, slot limits, spacing, fixed slots and flags', () => {
  const rows = Object.entries(CARRIER_TYPES).map(([k, c]) => [
    k, c.label, c.short, c.icon, c.minSlots, c.defaultSlots, c.maxSlots, c.spacing,
    Boolean(c.isRevealPair), Boolean(c.isSwingerPair), Boolean(c.isTrolley),
  ]);
  assert.deepEqual(rows, [
    ['PLATE_CARRIER', 'Plate-Carrier (PLMT)', 'PLMT', '◯◯◯', 1, 2, 4, 0.30, false, false, false],
    ['PAPER_CARRIER', 'Paper-Carrier (ITMT)', 'ITMT', '▭▭▭', 1, 3, 6, 0.45, false, false, false],
    ['REVEAL_PAIR', 'Reveal-Pair (IMP + Target)', 'RP', '⊙→▭', 2, 2, 2, 0.40, true, false, false],
    ['SWINGER_PAIR', 'Swinger-Pair (NS vor IT)', 'SWG', '▮▭', 2, 2, 2, 0.0, false, true, false],
    ['TROLLEY_PAPER', 'Trolley (Paper)', 'ITMT-T', '═══◯', 1, undefined, 6, 0.45, false, false, true],
    ['TROLLEY_PLATE', 'Trolley (Plates)', 'PLMT-T', '═══●', 1, undefined, 4, 0.30, false, false, true],
  ]);
  assert.deepEqual(CARRIER_TYPES.REVEAL_PAIR.fixedSlots, [{ type: 'IMP', role: 'activator' }, { type: 'IT', role: 'revealed' }]);
  assert.deepEqual(CARRIER_TYPES.SWINGER_PAIR.fixedSlots, [{ type: 'NS', role: 'cover' }, { type: 'IT', role: 'revealed' }]);
  for (const key of ['PLATE_CARRIER', 'PAPER_CARRIER', 'TROLLEY_PAPER', 'TROLLEY_PLATE']) {
    assert.equal(CARRIER_TYPES[key].fixedSlots, undefined, key);
  }
});

test('props: nine types with their German names, no special activator among them', () => {
  assert.deepEqual(Object.entries(PROPS), [
    ['PALLET', 'Palette'], ['BARREL', 'Fass'], ['TABLE', 'Tisch'], ['COLUMN', 'Säule'], ['CHAIR', 'Stuhl'],
    ['COOPER_TUNNEL', 'Cooper Tunnel'], ['START', 'Startpos.'], ['WALL', 'Wand'], ['FAULT', 'Fault Line'],
  ]);
});

test('the catalogues cannot be changed at run time', () => {
  const attempts = [
    () => { TARGET_TYPES.IT.label = 'x'; },
    () => { TARGET_TYPES.IT.dim.w = 9; },
    () => { TARGET_TYPES.NEW = {}; },
    () => { CARRIER_TYPES.PLATE_CARRIER.allowedHandgun.push('CLAY'); },
    () => { CARRIER_TYPES.REVEAL_PAIR.fixedSlots[0].type = 'IP'; },
    () => { DISCIPLINES.shotgun.weaponClass = 'shotgun'; },
    () => { DISCIPLINE_LABELS.pcc = 'P'; },
    () => { DIVISIONS_BY_DISCIPLINE.pcc.push('Open'); },
    () => { CATEGORIES_LIST.push('Regional'); },
    () => { HEX_IT[0].x = 0; },
    () => { PROPS.WALL = 'Mauer'; },
  ];
  for (const attempt of attempts) assert.throws(attempt, TypeError);
  assert.equal(TARGET_TYPES.IT.dim.w, 0.46);
  // Sub-records are not shared between entries, so freezing one froze no other by accident.
  assert.notEqual(TARGET_TYPES.IT.dim, TARGET_TYPES.NS.dim);
});

// Which discipline columns admit a target type: H handgun classes, L pcc/rifle/
// mini_rifle, S shotgun.
const ADMISSION = [
  ['HLS', ['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'NS', 'IP', 'IMP',
    'NSP_RND', 'NSP_SQ', 'TRITTPLATTE', 'SEILZUG', 'ROLLENDE_KUGEL', 'TUERE']],
  ['H', ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S']],
  ['LS', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S']],
  ['S', ['CLAY']],
  ['', ['XX', 'it', '', undefined, null, 'constructor', 'toString', '__proto__']],
];
const COLUMN = { handgun: 'H', handgun_kk: 'H', pcc: 'L', rifle: 'L', mini_rifle: 'L', shotgun: 'S' };

test('isAllowedFor: every target type against every discipline', () => {
  const covered = ADMISSION.flatMap(([, keys]) => keys).filter((k) => Object.hasOwn(TARGET_TYPES, k ?? ''));
  assert.equal(covered.length, 23);
  for (const [columns, keys] of ADMISSION) {
    for (const key of keys) {
      for (const discipline of ALL_DISCIPLINES) {
        assert.equal(isAllowedFor(key, discipline), columns.includes(COLUMN[discipline]), `${key} in ${discipline}`);
      }
    }
  }
});

test('isAllowedFor on a discipline outside the catalogue refuses every plate group only', () => {
  for (const discipline of ['air_rifle', undefined, 'constructor']) {
    assert.equal(isAllowedFor('IT', discipline), true);
    assert.equal(isAllowedFor('TUERE', discipline), true);
    for (const key of ['PL_RND_L', 'PLR_RND_L', 'CLAY']) assert.equal(isAllowedFor(key, discipline), false, key);
  }
});

const PAPER = ['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'NS'];
const HG = ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S'];
const RIF = ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S'];

test('carrierAllowedFor: slot types of each carrier kind per discipline', () => {
  const expected = {
    PLATE_CARRIER: { H: HG, L: RIF, S: [...RIF, 'CLAY'] },
    TROLLEY_PLATE: { H: HG, L: RIF, S: [...RIF, 'CLAY'] },
    PAPER_CARRIER: { H: PAPER, L: PAPER, S: PAPER },
    TROLLEY_PAPER: { H: PAPER, L: PAPER, S: PAPER },
    REVEAL_PAIR: { H: [], L: [], S: [] },
    SWINGER_PAIR: { H: [], L: [], S: [] },
    NO_SUCH_KIND: { H: [], L: [], S: [] },
    constructor: { H: [], L: [], S: [] },
  };
  for (const [kind, byColumn] of Object.entries(expected)) {
    for (const discipline of ALL_DISCIPLINES) {
      assert.deepEqual(carrierAllowedFor(kind, discipline), byColumn[COLUMN[discipline]], `${kind} in ${discipline}`);
    }
  }
});

test('carrierAllowedFor gives a fresh list the caller may change', () => {
  const first = carrierAllowedFor('PLATE_CARRIER', 'shotgun');
  first.length = 0;
  first.push('IT');
  assert.deepEqual(carrierAllowedFor('PLATE_CARRIER', 'shotgun'), [...RIF, 'CLAY']);
  assert.notEqual(carrierAllowedFor('PAPER_CARRIER', 'pcc'), CARRIER_TYPES.PAPER_CARRIER.allowedAny);
  assert.equal(Object.isFrozen(carrierAllowedFor('PAPER_CARRIER', 'pcc')), false);
});

test('every slot type a carrier offers is a catalogue type a stage of that discipline admits', () => {
  for (const kind of Object.keys(CARRIER_TYPES)) {
    for (const discipline of ALL_DISCIPLINES) {
      for (const type of carrierAllowedFor(kind, discipline)) {
        assert.ok(isAllowedFor(type, discipline), `${kind} ${discipline} ${type}`);
      }
    }
  }
});

test('carrierAllowedFor on a discipline outside the catalogue still gives a default slot type', () => {
  assert.deepEqual(carrierAllowedFor('PLATE_CARRIER', 'air_rifle'), RIF);
  assert.deepEqual(carrierAllowedFor('PAPER_CARRIER', undefined), PAPER);
});
