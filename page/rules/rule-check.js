// The stage rule check against the course-design rules of BDS and IPSC. It is
// advisory: findings are shown, never enforced. Messages are German.
import { resolveRange } from '../model/range-lookup.js';
import { stageRounds } from './round-count.js';
import {
  carrierKind, carrierShort, hasLiveActivator, isMoving, motionTypeOf, paperHitsOf,
  targetKind, targetShort,
} from './stage-reading.js';
import { isObject, listOf } from '../value-checks.js';

const finding = (severity, message, source) => (source === undefined
  ? { severity, message }
  : { severity, message, source });

// One pass over the standalone targets and every carrier slot. Types outside
// the catalogue count nowhere.
function countTargets(stage) {
  const counts = { paper: 0, steel: 0, noShoots: 0, specialActivators: 0, paperHits: [] };
  const take = (element) => {
    const kind = targetKind(element.type);
    if (!kind) return;
    if (kind.isPenalty) counts.noShoots += 1;
    else if (kind.kind === 'paper') {
      counts.paper += 1;
      counts.paperHits.push(paperHitsOf(element));
    } else if (kind.kind === 'metal') counts.steel += 1;
  };
  for (const target of listOf(stage.targets)) {
    if (!isObject(target)) continue;
    take(target);
    if (targetKind(target.type)?.kind === 'special_activator') counts.specialActivators += 1;
  }
  for (const carrier of listOf(stage.carriers)) {
    if (!isObject(carrier)) continue;
    for (const slot of listOf(carrier.slots)) if (isObject(slot)) take(slot);
  }
  return counts;
}

// A link to an activator that is no longer in the stage counts as none.
const lacksActivator = (stage, element) => isMoving(element) && !hasLiveActivator(stage, element);

function motionFindings(stage) {
  const findings = [];
  listOf(stage.carriers).forEach((carrier, i) => {
    const kind = carrierKind(carrier?.kind);
    // A reveal pair's own popper is its activator.
    if (!kind || kind.isRevealPair || !lacksActivator(stage, carrier)) return;
    findings.push(finding('warning',
      `Carrier #${i + 1} (${kind.label}) hat Motion "${motionTypeOf(carrier)}" aber keinen Aktivator verknüpft.`,
      'BDS §1.1.7'));
  });
  listOf(stage.targets).forEach((target, i) => {
    if (!isObject(target) || !lacksActivator(stage, target)) return;
    findings.push(finding('warning',
      `Target ${targetShort(target.type)}-${i + 1} hat Motion "${motionTypeOf(target)}" aber keinen Aktivator verknüpft.`,
      'BDS §1.1.7'));
  });
  return findings;
}

// A position that is no finite number (damaged file) cannot lie on the range
// either, so it is reported like one beyond the edge.
function outside(element, range) {
  const { x, y } = element;
  if (!Number.isFinite(x) || !Number.isFinite(y)) return true;
  return x < 0 || x > range.wide || y < 0 || y > range.long;
}

function rangeFindings(stage) {
  const range = resolveRange(stage);
  const message = (what) => `${what} liegt außerhalb der Range (${range.wide}×${range.long}m).`;
  const findings = [];
  listOf(stage.targets).forEach((target, i) => {
    if (isObject(target) && outside(target, range)) {
      findings.push(finding('error', message(`Target #${i + 1} (${targetShort(target.type)})`)));
    }
  });
  listOf(stage.carriers).forEach((carrier, i) => {
    if (isObject(carrier) && outside(carrier, range)) {
      findings.push(finding('error', message(`Carrier #${i + 1} (${carrierShort(carrier.kind)})`)));
    }
  });
  return findings;
}

/** Findings of one stage, in rule order; an empty list for no stage. */
export function validateStage(stage) {
  if (!isObject(stage)) return [];
  const { paper, steel, noShoots, specialActivators, paperHits } = countTargets(stage);
  const scoring = paper + steel;
  const rounds = stageRounds(stage);
  const paperSum = paperHits.reduce((sum, hits) => sum + hits, 0);
  const findings = [];

  if (scoring > 0 && rounds !== paperSum + steel) {
    findings.push(finding('warning',
      `Schusszahl-Diskrepanz: Stage zählt ${rounds} Treffer, erwartet ${paperSum + steel} (= ${paperSum} Paper + ${steel} Steel). Bitte Treffer pro Ziel prüfen.`,
      'Hits Integrity'));
  }
  const overTwo = paperHits.filter((hits) => hits > 2);
  if (overTwo.length > 0) {
    findings.push(finding('warning',
      `${overTwo.length}× Paper-Target hat >2 Treffer eingestellt (${overTwo.join(', ')}). Standard ist 2 — Sonderfall?`,
      'IPSC 9.1'));
  }
  if (scoring === 0 && specialActivators === 0) {
    findings.push(finding('error', 'Stage hat keine Wertungsziele.', 'BDS §1.1.2'));
  }
  if (scoring === 0 && noShoots > 0) {
    findings.push(finding('error', 'Stage hat nur No-Shoots, keine Wertungsziele.', 'BDS §1.1.2'));
  }
  if (paper > 0 && steel > 2 * paper) {
    findings.push(finding('warning',
      `Mehr Steel (${steel}) als das Doppelte der Paper Targets (${paper}). 3:2:1-Regel beachten.`,
      'BDS §1.1.5'));
  }
  if (scoring > 0 && noShoots > Math.ceil(scoring * 0.25)) {
    findings.push(finding('warning',
      `No-Shoots (${noShoots}) > 25% der Wertungsziele (${scoring}). Übermäßig?`,
      'BDS §1.1.5'));
  }
  findings.push(...motionFindings(stage));
  if (stage.rangeId === undefined || stage.rangeId === null || stage.rangeId === '') {
    findings.push(finding('warning', 'Keine Range zugewiesen — Default 25×30m wird verwendet.'));
  }
  if (listOf(stage.startPositions).filter(isObject).length === 0) {
    findings.push(finding('info', 'Keine Startposition definiert.', 'BDS §3.2.1'));
  }
  findings.push(...rangeFindings(stage));
  if (rounds === 0 && scoring > 0) {
    findings.push(finding('error', 'Stage hat Ziele aber 0 Schusszahl.'));
  }
  return findings;
}

/** Findings of every stage of a match, each marked with its stage number. */
export function validateMatch(match) {
  if (!isObject(match)) return [];
  const stages = listOf(match.stages);
  if (stages.length === 0) return [finding('error', 'Match hat keine Stages.')];
  return stages.flatMap((stage) => validateStage(stage).map((f) => ({ ...f, stage: stage.number })));
}
