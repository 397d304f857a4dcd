// The designer's left panel: per phase the stage's information, the tools of
// targets, carriers, trolleys and special activators, the geometry and prop
// tools, the activators and movers, and the rule-check status with the
// exports. Choosing a tool sets `state.activeTool`; the canvas places it on
// the next click. The panel is rebuilt whole by every `renderToolbox`.

import { state } from '../model/state.js';
import { TARGET_TYPES, CARRIER_TYPES, DISCIPLINES, DISCIPLINE_LABELS, isAllowedFor } from '../model/catalogues.js';
import { resolveRange } from '../model/range-lookup.js';
import { stageRounds } from '../rules/round-count.js';
import { validateStage } from '../rules/rule-check.js';
import { targetShort, carrierShort, isMoving, activatorIdOf, hasLiveActivator } from '../rules/stage-reading.js';
import { t } from '../texts/language.js';
import { esc } from '../utils.js';
import { listOf, isRecord } from '../value-checks.js';
import { currentStage } from './current-stage.js';
import { findActivator, activatorLabel } from './activators.js';
import { polyline } from './polyline.js';
import { targetIconSvg } from './target-icons.js';
import { drawScene } from './scene.js';

const MIN_TROLLEY_SLOTS = 1;
const MAX_TROLLEY_SLOTS = 6;

const isActive = (key) => state.activeTool === key;
const toolClass = (key, more = '') => `tool${more}${isActive(key) ? ' active' : ''}`;
const selectAttrs = (key) => `data-tool="${esc(key)}" onclick="selectTool(this.dataset.tool)"`;

function banner(title, text, kind = '') {
  return `<div class="phase-banner${kind ? ` ${kind}` : ''}"><div class="phase-banner-title">${esc(title)}</div>`
    + `<div class="phase-banner-text">${text}</div></div>`;
}

const heading = (text) => `<h4 class="tool-section-title">${esc(text)}</h4>`;
const grid = (buttons) => `<div class="tool-grid">${buttons.join('')}</div>`;

/** A target kind's button; a kind the discipline does not allow is shown disabled and does nothing. */
function targetBtn(key, discipline) {
  const kind = TARGET_TYPES[key];
  const allowed = isAllowedFor(key, discipline);
  const action = allowed ? selectAttrs(key) : `data-tool="${esc(key)}" aria-disabled="true"`;
  return `<button type="button" class="${toolClass(key, allowed ? '' : ' disabled')}" title="${esc(kind.label)}" ${action}>`
    + `<span class="tool-icon">${targetIconSvg(key)}</span><span class="tool-name">${esc(kind.short)}</span></button>`;
}

function kindBtn(prefix, kind) {
  const key = prefix + kind;
  const carrier = CARRIER_TYPES[kind];
  return `<button type="button" class="${toolClass(key)}" title="${esc(carrier.label)}" ${selectAttrs(key)}>`
    + `<span class="tool-icon carrier-icon">${esc(carrier.icon)}</span><span class="tool-name">${esc(carrier.short)}</span></button>`;
}

/** The markup of a trolley's button (tool key "T:" + kind). */
export const trolleyBtn = (kind) => kindBtn('T:', kind);

const textBtn = (key, label, wide = false) => `<button type="button" class="${toolClass(key, wide ? ' wide' : '')}" ${selectAttrs(key)}>`
  + `<span class="tool-name">${esc(label)}</span></button>`;

const deselectBtn = (label) => `<button type="button" class="tool wide deselect" onclick="clearTool()"><span class="tool-name">${esc(label)}</span></button>`;

const infoRow = (caption, value) => `<div class="tool-info"><b>${esc(caption)}</b> ${esc(value)}</div>`;

function setupPhase(stg) {
  const range = resolveRange(stg);
  const discipline = Object.hasOwn(DISCIPLINE_LABELS, stg.discipline) ? DISCIPLINE_LABELS[stg.discipline] : stg.discipline;
  return banner('Phase 1 · Setup', esc('Range zuordnen und Stage-Briefing einstellen. Im Inspector (rechts) tab "Briefing".'))
    + heading('Stage-Info')
    + infoRow('Disziplin:', discipline ?? '—')
    + infoRow('Range:', range.name || '—')
    + infoRow('Maße:', `${range.wide}m × ${range.long}m`)
    + infoRow('Targets:', listOf(stg.targets).length)
    + infoRow('Carriers:', listOf(stg.carriers).length)
    + infoRow('Schusszahl:', stageRounds(stg))
    + '<button type="button" class="btn-primary tool-next" onclick="setPhase(2)">Weiter → Phase 2</button>';
}

const PLATE_GROUPS = {
  handgun: ['Plates (Handgun)', ['PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S', 'NSP_RND', 'NSP_SQ']],
  longarm: ['Plates (Rifle / PCC)', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'NSP_RND', 'NSP_SQ']],
  shotgun: ['Plates / Clays (Shotgun)', ['PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'CLAY', 'NSP_RND', 'NSP_SQ']],
};

// The plate group of the stage's own discipline: shotgun has its own, the
// other disciplines go by their weapon class; none for an unknown discipline.
function plateGroup(discipline) {
  if (discipline === 'shotgun') return PLATE_GROUPS.shotgun;
  const weaponClass = Object.hasOwn(DISCIPLINES, discipline) ? DISCIPLINES[discipline].weaponClass : undefined;
  return weaponClass ? PLATE_GROUPS[weaponClass] : null;
}

const clampSlots = (n) => Math.min(MAX_TROLLEY_SLOTS, Math.max(MIN_TROLLEY_SLOTS, Math.round(Number(n)) || MIN_TROLLEY_SLOTS));

function slotSelector() {
  const n = clampSlots(state.trolleySlotCount);
  return `<div class="slot-count-selector"><span>Slots:</span>`
    + `<button type="button" onclick="setTrolleySlots(${n - 1})">−</button><span class="count">${n}</span>`
    + `<button type="button" onclick="setTrolleySlots(${n + 1})">+</button></div>`;
}

function targetsPhase(stg) {
  const d = stg.discipline;
  const targets = (keys) => grid(keys.map((key) => targetBtn(key, d)));
  const plates = plateGroup(d);
  return banner('Phase 2 · Targets & Carriers', esc('Werkzeug wählen, dann auf Range klicken zum Platzieren.'))
    + heading('Paper Targets') + targets(['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'NS'])
    + heading('Steel / Popper') + targets(['IP', 'IMP'])
    + (plates ? heading(plates[0]) + targets(plates[1]) : '')
    + heading('Carriers') + grid([kindBtn('C:', 'PLATE_CARRIER'), kindBtn('C:', 'PAPER_CARRIER')])
    + heading('Special Movers') + grid([kindBtn('C:', 'REVEAL_PAIR'), kindBtn('C:', 'SWINGER_PAIR')])
    + heading('Trolley') + slotSelector() + grid([trolleyBtn('TROLLEY_PAPER'), trolleyBtn('TROLLEY_PLATE')])
    + heading('Sonderauslöser') + targets(['TRITTPLATTE', 'SEILZUG', 'ROLLENDE_KUGEL', 'TUERE'])
    + deselectBtn('Werkzeug abwählen');
}

const PROP_TOOLS = [
  ['PALLET', 'p_pallet'], ['BARREL', 'p_barrel'], ['TABLE', 'p_table'],
  ['COLUMN', 'p_column'], ['CHAIR', 'p_chair'], ['COOPER_TUNNEL', 'p_cooper_tunnel'],
];

function drawingBanner() {
  const line = polyline;
  if (!line) return '';
  const n = listOf(line.points).length;
  const title = `${line.kind === 'FAULT' ? 'Fault Line' : 'Wand'} zeichnen`;
  return banner(title, `${n} Punkte. <b>Enter</b> oder Button: fertig. <b>Esc</b>: abbrechen.`
    + '<span class="phase-banner-actions"><button type="button" class="btn-emerald" onclick="finishPolyline()">Fertig</button>'
    + '<button type="button" class="btn-ghost" onclick="cancelPolyline()">Abbrechen</button></span>', 'drawing');
}

function geometryPhase() {
  return banner('Phase 3 · Geometrie & Props', esc('Walls und Fault Lines: mehrfach klicken für Polylinie, dann "Fertig".'))
    + drawingBanner()
    + heading(t('tb_geometry'))
    + grid([textBtn('START', t('t_start'), true), textBtn('WALL', t('t_wall'), true), textBtn('FAULT', t('t_fault'), true)])
    + heading(t('tb_props'))
    + grid(PROP_TOOLS.map(([type, key]) => textBtn(`P:${type}`, t(key))))
    + deselectBtn(t('tb_deselect'));
}

const canActivate = (target) => !!(isRecord(target) && Object.hasOwn(TARGET_TYPES, target.type) && TARGET_TYPES[target.type].canActivate);
const pairOf = (carrier) => (isRecord(carrier) && Object.hasOwn(CARRIER_TYPES, carrier.kind) ? CARRIER_TYPES[carrier.kind] : null);
const isPair = (carrier) => !!(pairOf(carrier)?.isRevealPair || pairOf(carrier)?.isSwingerPair);

// One row of the mover list: its kind, and its activator or the mark "open".
// A link whose activator no longer exists counts as open.
function moverRow(stg, element, kind) {
  const name = kind === 'target' ? targetShort(element.type) : carrierShort(element.kind);
  const activatorId = activatorIdOf(element);
  const activator = findActivator(stg, activatorId);
  const link = activator
    ? ` ← <b class="mover-link">${esc(activatorLabel(activatorId) || activator.label)}</b>`
      + `<button type="button" class="mover-unlink" title="Verknüpfung lösen" data-kind="${kind}" data-id="${esc(element.id)}"`
      + ' onclick="unlinkActivator(this.dataset.kind, this.dataset.id)">✕</button>'
    : ' <span class="mover-open">? offen</span>';
  return `<div class="mover-row"><span>${esc(name)}</span>${link}</div>`;
}

function linkingPhase(stg) {
  const targets = listOf(stg.targets).filter(isRecord);
  const carriers = listOf(stg.carriers).filter(isRecord);
  const activators = targets.filter(canActivate).length + carriers.filter(isPair).length;
  // A pair moves by itself; one that an activator starts is a mover too.
  const movers = [
    ...targets.filter(isMoving).map((e) => moverRow(stg, e, 'target')),
    ...carriers.filter((c) => !isPair(c) || hasLiveActivator(stg, c)).map((e) => moverRow(stg, e, 'carrier')),
  ];
  const pending = state.linkPending
    ? banner('Aktivator gewählt', esc('Klicken Sie nun auf ein bewegliches Target oder Carrier.')
      + '<span class="phase-banner-actions"><button type="button" class="btn-ghost" onclick="cancelLinking()">Abbrechen</button></span>', 'linking')
    : '';
  return banner('Phase 4 · Aktivator-Linking', esc('Zuerst auf Aktivator klicken (Popper, Plate, Sonderauslöser, RP, SP), dann auf bewegliches Target.'))
    + pending
    + heading(`Aktivatoren (${activators})`)
    + '<div class="tool-hint">Auf Canvas klicken zum Auswählen</div>'
    + heading(`Mover (${movers.length})`)
    + (movers.length > 0
      ? `<div class="mover-list">${movers.join('')}</div>`
      : '<div class="tool-hint">Noch keine beweglichen Targets. Im Inspector eines Targets/Carriers den Motion-Typ ändern (z.B. swinger, bobber).</div>');
}

const EXPORTS = [
  ['Diese Stage → PDF', 'exportCurrentStage'],
  ['Alle Stages → PDF', 'exportAllStages'],
  ['Ausschreibung → PDF', 'exportAusschreibung'],
  ['Sanktionierung → PDF', 'exportSanction'],
];

function statusCount(n, colour, label) {
  return `<div class="tool-info"><b style="color:var(${n > 0 ? colour : '--emerald'})">${n}</b> ${label}</div>`;
}

function reviewPhase(stg) {
  const findings = validateStage(stg);
  const count = (severity) => findings.filter((f) => f.severity === severity).length;
  return banner('Phase 5 · Review', esc('Validation und Export. Im Inspector rechts den Validation-Tab anschauen.'))
    + heading('Status')
    + statusCount(count('error'), '--rose', 'Errors')
    + statusCount(count('warning'), '--accent-2', 'Warnings')
    + infoRow('Schusszahl:', stageRounds(stg))
    + heading('Export')
    + EXPORTS.map(([label, name]) => `<button type="button" class="btn-ghost tool-export" onclick="${name}()">${esc(label)}</button>`).join('')
    + '<button type="button" class="btn-emerald tool-export" onclick="goto(\'permivo\')">Permivo →</button>';
}

const PHASES = { 1: setupPhase, 2: targetsPhase, 3: geometryPhase, 4: linkingPhase, 5: reviewPhase };

/** Rebuilds the toolbox for the current phase and the active stage; empty without an active stage. */
export function renderToolbox() {
  const panel = document.getElementById('toolbox');
  if (!panel) return;
  const stg = currentStage();
  panel.innerHTML = stg && Object.hasOwn(PHASES, state.phase) ? PHASES[state.phase](stg) : '';
}

/** Makes `tool` the active tool, or no tool when it already is. */
export function selectTool(tool) {
  state.activeTool = state.activeTool === tool ? null : tool;
  renderToolbox();
  drawScene();
}

/** No tool is active afterwards. */
export function clearTool() {
  state.activeTool = null;
  renderToolbox();
  drawScene();
}

/** Sets the slot count of new trolleys, held within 1 to 6. */
export function setTrolleySlots(n) {
  state.trolleySlotCount = clampSlots(n);
  renderToolbox();
}
