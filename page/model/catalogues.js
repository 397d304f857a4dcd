// The fixed catalogues of the match model: disciplines with their divisions and
// categories, target types, carrier kinds and props. Records store the keys and
// names of these tables and other parts of the page compare them by name, so
// every key and text here is fixed. The tables are deep-frozen: nothing may
// change them while the page runs.

function deepFreeze(value) {
  if (value && typeof value === 'object' && !Object.isFrozen(value)) {
    for (const inner of Object.values(value)) deepFreeze(inner);
    Object.freeze(value);
  }
  return value;
}

// A keyed catalogue without a prototype, frozen: a key that is not in it, such
// as "constructor" or "toString" from an unchecked match file, finds no entry
// instead of one of Object's own members.
const table = (entries) => deepFreeze(Object.assign(Object.create(null), entries));

// ---------------------------------------------------------------- disciplines

export const DISCIPLINES = table({
  handgun: { label: 'Handgun', weaponClass: 'handgun' },
  handgun_kk: { label: 'Handgun KK', weaponClass: 'handgun' },
  pcc: { label: 'PCC', weaponClass: 'longarm' },
  rifle: { label: 'Rifle', weaponClass: 'longarm' },
  mini_rifle: { label: 'Mini Rifle', weaponClass: 'longarm' },
  shotgun: { label: 'Shotgun', weaponClass: 'longarm' },
});

export const DISCIPLINE_LABELS = table(
  Object.fromEntries(Object.entries(DISCIPLINES).map(([key, d]) => [key, d.label])),
);

export const DIVISIONS_BY_DISCIPLINE = table({
  handgun: ['Open', 'Standard', 'Production', 'Production Optics', 'Classic', 'Revolver'],
  handgun_kk: ['Open', 'Standard', 'Production', 'Production Optics', 'Classic'],
  pcc: ['PCC Optics', 'PCC Iron'],
  rifle: ['Semi-Auto Open', 'Semi-Auto Standard', 'Bolt Action'],
  mini_rifle: ['Open', 'Standard'],
  shotgun: ['Open', 'Modified', 'Standard', 'Standard Manual'],
});

export const CATEGORIES_LIST = deepFreeze([
  'Lady', 'Junior', 'Senior', 'Senior Lady',
  'Super Senior', 'Super Senior Lady', 'Grand Senior', 'Overall',
]);

// Only own keys count: "constructor" or "toString" are not disciplines.
function weaponClassOf(discipline) {
  return Object.hasOwn(DISCIPLINES, discipline) ? DISCIPLINES[discipline].weaponClass : undefined;
}

// --------------------------------------------------------------- target types

const PAPER = '#c89668';
const STEEL = '#f0c44c';
const IT_DIM = { w: 0.46, h: 0.58 };

export const TARGET_TYPES = table({
  IT: { label: 'IPSC Target', short: 'IT', kind: 'paper', color: PAPER, dim: { ...IT_DIM }, scoringHits: 2, shape: 'hex' },
  IT_HC_CENTER: { label: 'IT (Hardcover mittig)', short: 'IT', kind: 'paper', color: PAPER, dim: { ...IT_DIM }, scoringHits: 2, shape: 'hex', hardcover: 'center' },
  IT_HC_SIDES: { label: 'IT (Hardcover außen)', short: 'IT', kind: 'paper', color: PAPER, dim: { ...IT_DIM }, scoringHits: 2, shape: 'hex', hardcover: 'sides' },
  IT_HALF: { label: 'Halbscheibe', short: 'IT', kind: 'paper', color: PAPER, dim: { w: 0.46, h: 0.29 }, scoringHits: 2, shape: 'hex-half' },
  IMT: { label: 'IPSC Mini Target', short: 'IMT', kind: 'paper', color: PAPER, dim: { w: 0.306, h: 0.375 }, scoringHits: 2, shape: 'hex' },
  // No outline colour here: the canvas picks the paper no-shoot's white outline
  // by its key, and the stage sheet outlines it black like every other type.
  NS: { label: 'No-Shoot', short: 'N/S', kind: 'paper', color: '#1a1a1a', dim: { ...IT_DIM }, scoringHits: 0, shape: 'hex', isPenalty: true },
  IP: { label: 'IPSC Popper', short: 'IP', kind: 'metal', color: STEEL, dim: { headD: 0.30, totalH: 0.85 }, scoringHits: 1, shape: 'popper', canActivate: true },
  IMP: { label: 'IPSC Mini Popper', short: 'IMP', kind: 'metal', color: STEEL, dim: { headD: 0.20, totalH: 0.56 }, scoringHits: 1, shape: 'popper', canActivate: true },
  PL_RND_L: { label: 'Plate rund groß (HG)', short: 'PL', kind: 'metal', color: STEEL, dim: { d: 0.30 }, scoringHits: 1, shape: 'circle', plateGroup: 'handgun', canActivate: true },
  PL_RND_S: { label: 'Plate rund klein (HG)', short: 'PL', kind: 'metal', color: STEEL, dim: { d: 0.20 }, scoringHits: 1, shape: 'circle', plateGroup: 'handgun', canActivate: true },
  PL_SQ_L: { label: 'Plate eckig groß (HG)', short: 'PL', kind: 'metal', color: STEEL, dim: { w: 0.30, h: 0.30 }, scoringHits: 1, shape: 'square', plateGroup: 'handgun', canActivate: true },
  PL_SQ_S: { label: 'Plate eckig klein (HG)', short: 'PL', kind: 'metal', color: STEEL, dim: { w: 0.15, h: 0.15 }, scoringHits: 1, shape: 'square', plateGroup: 'handgun', canActivate: true },
  PLR_RND_L: { label: 'Plate rund groß (RIF)', short: 'PL', kind: 'metal', color: STEEL, dim: { d: 0.30 }, scoringHits: 1, shape: 'circle', plateGroup: 'longarm', canActivate: true },
  PLR_RND_S: { label: 'Plate rund klein (RIF)', short: 'PL', kind: 'metal', color: STEEL, dim: { d: 0.15 }, scoringHits: 1, shape: 'circle', plateGroup: 'longarm', canActivate: true },
  PLR_SQ_L: { label: 'Plate eckig groß (RIF)', short: 'PL', kind: 'metal', color: STEEL, dim: { w: 0.45, h: 0.30 }, scoringHits: 1, shape: 'square', plateGroup: 'longarm', canActivate: true },
  PLR_SQ_S: { label: 'Plate eckig klein (RIF)', short: 'PL', kind: 'metal', color: STEEL, dim: { w: 0.15, h: 0.15 }, scoringHits: 1, shape: 'square', plateGroup: 'longarm', canActivate: true },
  NSP_RND: { label: 'No-Shoot Plate (rund)', short: 'N/S', kind: 'metal', color: '#dc2626', dim: { d: 0.30 }, scoringHits: 0, shape: 'circle', isPenalty: true },
  NSP_SQ: { label: 'No-Shoot Plate (eckig)', short: 'N/S', kind: 'metal', color: '#dc2626', dim: { w: 0.30, h: 0.30 }, scoringHits: 0, shape: 'square', isPenalty: true },
  CLAY: { label: 'Clay Target', short: 'CL', kind: 'metal', color: '#ff8800', dim: { d: 0.11 }, scoringHits: 1, shape: 'circle', plateGroup: 'shotgun' },
  TRITTPLATTE: { label: 'Trittplatte', short: 'TP', kind: 'special_activator', color: '#888888', dim: { w: 0.40, h: 0.40 }, scoringHits: 0, shape: 'square-marked', canActivate: true },
  SEILZUG: { label: 'Seilzug', short: 'SZ', kind: 'special_activator', color: '#a0805a', dim: { w: 0.30, h: 0.15 }, scoringHits: 0, shape: 'square-marked', canActivate: true },
  ROLLENDE_KUGEL: { label: 'Rollende Kugel', short: 'RK', kind: 'special_activator', color: '#666666', dim: { d: 0.20 }, scoringHits: 0, shape: 'circle-marked', canActivate: true },
  TUERE: { label: 'Türe', short: 'TU', kind: 'special_activator', color: '#5a4520', dim: { w: 0.90, h: 0.10 }, scoringHits: 0, shape: 'square-marked', canActivate: true },
});

// Outline of the IPSC paper target in a unit square, x to the right, y down,
// closed from the last point back to the first. The lower corners are cut
// deeper (0.15 across) than the upper ones (0.10).
export const HEX_IT = deepFreeze([
  { x: 0.10, y: 0.00 },
  { x: 0.90, y: 0.00 },
  { x: 1.00, y: 0.20 },
  { x: 1.00, y: 0.80 },
  { x: 0.85, y: 1.00 },
  { x: 0.15, y: 1.00 },
  { x: 0.00, y: 0.80 },
  { x: 0.00, y: 0.20 },
]);

/** May a target of this type stand on a stage of this discipline? */
export function isAllowedFor(targetTypeKey, discipline) {
  if (!Object.hasOwn(TARGET_TYPES, targetTypeKey)) return false;
  const group = TARGET_TYPES[targetTypeKey].plateGroup;
  const weaponClass = weaponClassOf(discipline);
  // A discipline outside the catalogue (only from an unchecked match file) has
  // no weapon class, so every plate group is refused there.
  if (group === 'handgun' && weaponClass !== 'handgun') return false;
  if (group === 'longarm' && weaponClass !== 'longarm') return false;
  if (group === 'shotgun' && discipline !== 'shotgun') return false;
  return true;
}

// -------------------------------------------------------------- carrier kinds

const PAPER_SLOTS = ['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'NS'];
const PLATE_SLOTS = {
  allowedHandgun: ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S'],
  allowedLongarm: ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S'],
  allowedShotgun: ['CLAY'],
};
const plateSlots = () => structuredClone(PLATE_SLOTS);

// Trolleys have no default slot count: they take the toolbox's slot count.
export const CARRIER_TYPES = table({
  PLATE_CARRIER: { label: 'Plate-Carrier (PLMT)', short: 'PLMT', icon: '◯◯◯', minSlots: 1, defaultSlots: 2, maxSlots: 4, ...plateSlots(), spacing: 0.30 },
  PAPER_CARRIER: { label: 'Paper-Carrier (ITMT)', short: 'ITMT', icon: '▭▭▭', minSlots: 1, defaultSlots: 3, maxSlots: 6, allowedAny: [...PAPER_SLOTS], spacing: 0.45 },
  REVEAL_PAIR: {
    label: 'Reveal-Pair (IMP + Target)', short: 'RP', icon: '⊙→▭', minSlots: 2, defaultSlots: 2, maxSlots: 2,
    fixedSlots: [{ type: 'IMP', role: 'activator' }, { type: 'IT', role: 'revealed' }],
    spacing: 0.40, isRevealPair: true,
  },
  SWINGER_PAIR: {
    label: 'Swinger-Pair (NS vor IT)', short: 'SWG', icon: '▮▭', minSlots: 2, defaultSlots: 2, maxSlots: 2,
    fixedSlots: [{ type: 'NS', role: 'cover' }, { type: 'IT', role: 'revealed' }],
    // The cover hangs directly in front of the revealed target.
    spacing: 0.0, isSwingerPair: true,
  },
  TROLLEY_PAPER: { label: 'Trolley (Paper)', short: 'ITMT-T', icon: '═══◯', minSlots: 1, maxSlots: 6, allowedAny: [...PAPER_SLOTS], spacing: 0.45, isTrolley: true },
  TROLLEY_PLATE: { label: 'Trolley (Plates)', short: 'PLMT-T', icon: '═══●', minSlots: 1, maxSlots: 4, ...plateSlots(), spacing: 0.30, isTrolley: true },
});

/**
 * The target types the slots of a carrier kind take in a discipline, the first
 * being the default type of a new slot. A fresh list on every call, so callers
 * may keep or change it. Empty for the two pairs (their slots are fixed) and for
 * a kind outside the catalogue.
 */
export function carrierAllowedFor(carrierKind, discipline) {
  if (!Object.hasOwn(CARRIER_TYPES, carrierKind)) return [];
  const kind = CARRIER_TYPES[carrierKind];
  if (kind.allowedAny) return [...kind.allowedAny];
  // Everything that is not a handgun discipline takes the long-gun list, a
  // discipline outside the catalogue included, so a carrier placed on such a
  // stage still gets a slot type.
  const list = weaponClassOf(discipline) === 'handgun' ? kind.allowedHandgun : kind.allowedLongarm;
  const result = [...(list || [])];
  if (discipline === 'shotgun' && kind.allowedShotgun) result.push(...kind.allowedShotgun);
  return result;
}

// ---------------------------------------------------------------------- props

// Prop type → German name. The toolbox offers the first six; START, WALL and
// FAULT only occur in older stages, where they are still drawn.
export const PROPS = table({
  PALLET: 'Palette',
  BARREL: 'Fass',
  TABLE: 'Tisch',
  COLUMN: 'Säule',
  CHAIR: 'Stuhl',
  COOPER_TUNNEL: 'Cooper Tunnel',
  START: 'Startpos.',
  WALL: 'Wand',
  FAULT: 'Fault Line',
});
