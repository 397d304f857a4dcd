// The stage briefing: ordered label/value items in English, and the plain text
// the inspector previews. The stage sheet looks items up by their labels, so
// every label here is a fixed text.
import { stageRounds } from './round-count.js';
import {
  activatorIdOf, carrierKind, carrierShort, isMoving, keyOf, motionTypeOf,
  targetKind, targetShort,
} from './stage-reading.js';
import { isObject, listOf } from '../value-checks.js';

const HANDGUN_DISCIPLINES = new Set(['handgun', 'handgun_kk']);

// Only the two non-default handgun conditions get an item; the sheet prints its
// own default for "loaded_holstered".
const HANDGUN_READY = {
  loaded_chamber_empty: 'Loaded — magazine inserted, chamber empty',
  unloaded_empty: 'Unloaded — empty chamber, empty magwell',
};

const LONGARM_READY = {
  1: 'Loaded — Option 1',
  2: 'Loaded — Option 2',
  3: 'Unloaded — Option 3',
};

const START_SENTENCES = {
  anywhere: 'Standing anywhere, as demonstrated',
  positionA: 'Standing on position A, one foot touching the mark, as demonstrated',
  positionAB: 'Standing on position A or B, one foot touching the mark, as demonstrated',
  sitting: 'Sitting on chair, hands relaxed on knees',
  lying: 'Lying on bench, both hands flat on bench',
  kneeling: 'Kneeling on knee pad, as demonstrated',
  prone: 'Prone behind cover, firearm placed on prop, as demonstrated',
  handsHead: 'Standing, hands on head, wrists crossed',
  handsShoulders: 'Standing, hands on shoulders, wrists crossed',
  facingDownrange: 'Standing, facing downrange, hands relaxed at sides',
  facingUprange: 'Standing, facing uprange, hands relaxed at sides',
};

const REVEAL_PAIR_LINE = 'Reveal-Pair (RP): hitting the IMP popper reveals the IT target';
const SWINGER_PAIR_LINE = 'Swinger-Pair (SP): the IT swings into view when triggered';
const ACTIVATOR_SEPARATOR = '  ·  ';

const lookup = (table, key) => (Object.hasOwn(table, String(key)) ? table[String(key)] : undefined);
const text = (value) => (typeof value === 'string' ? value : '');
const records = (value) => listOf(value).filter(isObject);

// Paper first, then poppers, other steel, unknown types, special activators,
// and the paper no-shoot last.
function targetOrder(type) {
  if (type === 'NS') return 9;
  const kind = targetKind(type);
  if (kind?.kind === 'paper') return 1;
  if (kind?.shape === 'popper') return 2;
  if (kind?.kind === 'metal') return 3;
  if (kind?.kind === 'special_activator') return 5;
  return 4;
}

function targetsValue(targets, carriers) {
  const counts = new Map();
  const count = (element) => {
    const key = keyOf(element.type);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  };
  targets.forEach(count);
  for (const carrier of carriers) records(carrier.slots).forEach(count);
  if (counts.size === 0) return '—';
  // Array sort is stable: equal order keys keep their first-seen order.
  return [...counts]
    .sort(([a], [b]) => targetOrder(a) - targetOrder(b))
    .map(([key, n]) => `${n}× ${targetKind(key)?.label ?? key} (${targetShort(key)})`)
    .join(', ');
}

function roundItems(stage) {
  const rounds = String(stageRounds(stage));
  if (stage.discipline === 'shotgun') {
    // A stage from before the field existed reads as the default of a new stage.
    const paperHits = Number.isFinite(stage.paperHits) ? stage.paperHits : 2;
    const items = [
      { label: 'Minimum number of rounds', value: rounds },
      { label: 'Number of scoring hits for paper targets', value: String(paperHits) },
    ];
    const ammo = text(stage.ammoType);
    if (ammo !== '') items.push({ label: 'Ammunition type', value: ammo });
    return items;
  }
  if (stage.discipline === 'pcc') return [{ label: 'Minimum number of rounds', value: rounds }];
  return [{ label: 'Number of rounds to be scored', value: rounds }];
}

function readyItem(discipline, briefing) {
  if (HANDGUN_DISCIPLINES.has(discipline)) {
    const value = lookup(HANDGUN_READY, briefing.handgunReady);
    return value === undefined ? null : { label: 'The handgun ready condition', value };
  }
  const label = discipline === 'shotgun' ? 'The shotgun ready condition'
    : discipline === 'pcc' ? 'The firearm ready condition'
      : 'The rifle ready condition';
  // An option outside 1 to 3 (old or damaged file) reads as a new stage's 1.
  return { label, value: lookup(LONGARM_READY, briefing.longarmOption) ?? LONGARM_READY[1] };
}

function startPositionValue(briefing, markerCount) {
  const mode = briefing.startPositionMode;
  if (mode === 'other') return text(briefing.startPositionCustom).trim() || 'See stage layout';
  const sentence = lookup(START_SENTENCES, mode);
  if ((sentence === undefined || mode === 'anywhere') && markerCount > 0) {
    return markerCount === 1
      ? 'Standing on the defined Start Position marker, as demonstrated'
      : `Standing on one of the ${markerCount} defined Start Position markers, as demonstrated`;
  }
  return sentence ?? START_SENTENCES.anywhere;
}

// Movers grouped by the activator they name, so each activator finds its
// movers without a search through the whole stage.
function groupByActivator(elements) {
  const groups = new Map();
  for (const element of elements) {
    const id = activatorIdOf(element);
    if (id === null) continue;
    if (!groups.has(id)) groups.set(id, []);
    groups.get(id).push(element);
  }
  return groups;
}

const linkedTo = (groups, id) => (id === undefined || id === null || id === '' ? [] : groups.get(id) ?? []);
const motionName = (element) => motionTypeOf(element) ?? 'mover';

function activatorLines(targets, carriers) {
  const targetsByActivator = groupByActivator(targets);
  const carriersByActivator = groupByActivator(carriers);
  const lines = [];
  for (const target of targets) {
    const kind = targetKind(target.type);
    if (!kind || !(kind.canActivate || kind.kind === 'special_activator')) continue;
    // Carriers it starts count too: a swinger pair linked to a popper moves when the popper falls.
    const entries = [
      ...linkedTo(targetsByActivator, target.id).map((mover) => `${targetShort(mover.type)} ${motionName(mover)}`),
      ...linkedTo(carriersByActivator, target.id).map((c) => `${carrierShort(c.kind)} (${motionName(c)})`),
    ];
    if (entries.length === 0) continue;
    lines.push(`${kind.short} activates: ${entries.join(', ')}`);
  }
  for (const carrier of carriers) {
    const kind = carrierKind(carrier.kind);
    if (kind?.isRevealPair || kind?.isSwingerPair) {
      const base = kind.isRevealPair ? REVEAL_PAIR_LINE : SWINGER_PAIR_LINE;
      const entries = [
        ...linkedTo(targetsByActivator, carrier.id).map((t) => `${targetShort(t.type)} ${motionName(t)}`),
        ...linkedTo(carriersByActivator, carrier.id).map((c) => `${carrierShort(c.kind)} (${motionName(c)})`),
      ];
      lines.push(entries.length > 0 ? `${base}. Also activates: ${entries.join(', ')}` : base);
    } else if (isMoving(carrier)) {
      const scoring = records(carrier.slots).filter((slot) => slot.type !== 'NS').length;
      lines.push(`Carrier ${carrierShort(carrier.kind)}: ${scoring} target(s) in ${motionTypeOf(carrier)} motion`);
    }
  }
  return lines;
}

// Drops a closing run of full stops and the white space after it, so the
// final "." of the procedure is never doubled.
function withoutClosingStops(extras) {
  let end = extras.length;
  while (end > 0 && /\s/.test(extras[end - 1])) end -= 1;
  let stops = end;
  while (stops > 0 && extras[stops - 1] === '.') stops -= 1;
  return stops < end ? extras.slice(0, stops) : extras;
}

function procedureValue(targets, carriers, briefing) {
  const mentions = [];
  for (const target of targets) {
    if (isMoving(target)) mentions.push(`${targetShort(target.type)} (${motionTypeOf(target)})`);
  }
  for (const carrier of carriers) {
    const kind = carrierKind(carrier.kind);
    if (kind?.isRevealPair) mentions.push('Reveal-Pair (RP)');
    else if (kind?.isSwingerPair) mentions.push('Swinger-Pair (SP)');
    else if (isMoving(carrier)) mentions.push(`${carrierShort(carrier.kind)} (${motionTypeOf(carrier)})`);
  }
  const parts = [mentions.length > 0
    ? `Engage all targets, including moving targets: ${mentions.join(', ')}`
    : 'Engage all targets'];
  const extras = text(briefing.procedureExtras);
  if (extras !== '') parts.push(withoutClosingStops(extras));
  return `${parts.join('. ')}.`;
}

/** The stage's briefing as ordered items; an empty list for no stage. */
export function generateBriefingItems(stage) {
  if (!isObject(stage)) return [];
  const briefing = isObject(stage.briefing) ? stage.briefing : {};
  const targets = records(stage.targets);
  const carriers = records(stage.carriers);
  const items = [{ label: 'Targets', value: targetsValue(targets, carriers) }, ...roundItems(stage)];
  const ready = readyItem(stage.discipline, briefing);
  if (ready) items.push(ready);
  items.push({ label: 'Start position', value: startPositionValue(briefing, records(stage.startPositions).length) });
  const timeStarts = text(briefing.timeStarts) || 'audible';
  items.push({ label: 'Time starts', value: `${timeStarts} signal` });
  const activators = activatorLines(targets, carriers);
  if (activators.length > 0) items.push({ label: 'Activators', value: activators.join(ACTIVATOR_SEPARATOR) });
  items.push({ label: 'Procedure', value: procedureValue(targets, carriers, briefing) });
  return items;
}

/** The briefing as text, one "label: value" line per item. */
export function generateBriefing(stage) {
  return generateBriefingItems(stage).map((item) => `${item.label}: ${item.value}`).join('\n');
}
