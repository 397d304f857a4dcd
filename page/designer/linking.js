// Linking activators to movers in phase 4: the first click chooses the
// activator, the second the mover, whose motion record then names it. Making
// and removing a link are each one undo step. The messages of the two clicks
// are German in both languages.

import { state } from '../model/state.js';
import { newMotion } from '../model/stage.js';
import { langText } from '../texts/language.js';
import { toast } from '../messages.js';
import { listOf, isRecord } from '../value-checks.js';
import {
  activatorIdOf, carrierKind, carrierShort, hasLiveActivator, isMoving, motionTypeOf, targetKind, targetShort,
} from '../rules/stage-reading.js';
import { currentStage } from './current-stage.js';
import { activatorLabels } from './activators.js';
import { drawScene } from './scene.js';
import { renderToolbox } from './toolbox.js';
import { apply } from './actions.js';

const LINK_MESSAGES = Object.freeze({
  targetChosen: 'Aktivator gewählt. Jetzt Mover anklicken.',
  pairChosen: 'RP/SP als Aktivator gewählt. Jetzt Mover anklicken.',
  notAnActivator: 'Nicht als Aktivator nutzbar. Wählen Sie einen Popper, Plate oder Sonderauslöser.',
  carrierNotAnActivator: 'Nur Aktivatoren (Popper, Plate, Trittplatte, Seilzug, RP, SP) können Aktivatoren sein.',
  needsMotion: 'Target muss zuerst einen Motion-Typ haben (Inspector → Properties → Motion-Typ).',
  revealPair: 'Reveal-Pair hat internen Aktivator — keine externe Verknüpfung nötig.',
  linked: 'Verknüpft ✓',
  activatorGone: 'Der gewählte Aktivator ist nicht mehr in dieser Stage. Verknüpfung abgebrochen.',
  noLink: 'Kein Aktivator verknüpft.',
});

const elementOf = (stg, kind, id) => {
  const list = kind === 'target' ? stg.targets : kind === 'carrier' ? stg.carriers : [];
  return listOf(list).find((e) => isRecord(e) && e.id === id) ?? null;
};

const isPair = (carrier) => {
  const kind = carrierKind(carrier.kind);
  return !!(kind && (kind.isRevealPair || kind.isSwingerPair));
};

// The scene rings the pending activator and the toolbox shows its banner.
function setPending(pending) {
  state.linkPending = pending;
  drawScene();
  renderToolbox();
}

function link(mover, activatorId) {
  state.linkPending = null;
  apply((stg) => {
    if (!isRecord(mover.motion)) mover.motion = newMotion();
    mover.motion.activatorTargetId = activatorId;
    autoFillProcedureExtras(stg);
    return true;
  });
  toast(LINK_MESSAGES.linked);
}

function chooseActivator(node, element) {
  if (node.kind === 'target') {
    if (targetKind(element.type)?.canActivate) {
      setPending({ kind: 'target', id: node.id });
      toast(LINK_MESSAGES.targetChosen);
    } else {
      toast(LINK_MESSAGES.notAnActivator, 'error');
    }
  } else if (isPair(element)) {
    setPending({ kind: 'carrier', id: node.id });
    toast(LINK_MESSAGES.pairChosen);
  } else {
    toast(LINK_MESSAGES.carrierNotAnActivator, 'error');
  }
}

function chooseMover(node, element, pending) {
  if (node.kind === 'target') {
    if (pending.kind === 'target' && pending.id === node.id) {
      setPending(null);
    } else if (!isMoving(element)) {
      toast(LINK_MESSAGES.needsMotion, 'error');
    } else {
      link(element, pending.id);
    }
    return;
  }
  if (carrierKind(element.kind)?.isRevealPair) {
    setPending(null);
    toast(LINK_MESSAGES.revealPair, 'error');
  } else if (pending.kind === 'carrier' && pending.id === node.id) {
    setPending(null);
  } else {
    link(element, pending.id);
  }
}

/**
 * One click on a target ({kind "target", id, target}) or a carrier ({kind
 * "carrier", id, carrier}) in phase 4: chooses the activator, or links the
 * pending one to the clicked mover. The element is taken from the active stage
 * by its id.
 */
export function handleLinkClick(node) {
  const stg = currentStage();
  if (!stg || !isRecord(node)) return;
  const element = elementOf(stg, node.kind, node.id);
  if (!element) return;
  const pending = state.linkPending;
  if (!pending) {
    chooseActivator(node, element);
  } else if (!elementOf(stg, pending.kind, pending.id)) {
    // Deleted or undone since the first click: nothing may be linked to it.
    setPending(null);
    toast(LINK_MESSAGES.activatorGone, 'error');
  } else {
    chooseMover(node, element, pending);
  }
}

/** Drops the pending activator. */
export function cancelLinking() {
  setPending(null);
}

/** Removes the link of the target ("target") or carrier ("carrier") with this id in the active stage. */
export function unlinkActivator(kind, id) {
  const stg = currentStage();
  if (!stg) return;
  const mover = elementOf(stg, kind, id);
  if (!mover || !isRecord(mover.motion)) return;
  if (activatorIdOf(mover) === null) {
    toast(LINK_MESSAGES.noLink, 'error');
    return;
  }
  apply(() => {
    mover.motion.activatorTargetId = null;
    return true;
  });
  toast(langText('Link removed', 'Verknüpfung gelöst'));
}

// The sentences of the automatic procedure text. A link whose activator is
// gone describes nothing.
function procedureSentences(stg) {
  const labels = activatorLabels(stg);
  const activator = (mover) => labels.get(activatorIdOf(mover)) ?? 'activator';
  const sentences = [];
  for (const target of listOf(stg.targets)) {
    if (!isRecord(target) || !hasLiveActivator(stg, target)) continue;
    const own = labels.get(target.id) ?? targetShort(target.type);
    sentences.push(`${activator(target)} activates ${own} (${motionTypeOf(target) ?? 'stationary'})`);
  }
  for (const carrier of listOf(stg.carriers)) {
    if (!isRecord(carrier)) continue;
    const kind = carrierKind(carrier.kind);
    const pair = kind?.isRevealPair || kind?.isSwingerPair;
    if (pair && hasLiveActivator(stg, carrier)) {
      // A pair that an activator starts says which one.
      const [name, motion] = kind.isRevealPair ? ['RP', 'reveal'] : ['SP', 'swinger'];
      sentences.push(`${activator(carrier)} activates ${name} (${motionTypeOf(carrier) ?? motion})`);
    } else if (kind?.isRevealPair) {
      sentences.push('hitting the IMP popper reveals the Reveal-Pair (RP) target');
    } else if (kind?.isSwingerPair) {
      sentences.push('the Swinger-Pair (SP) presents its IT when triggered');
    } else if (hasLiveActivator(stg, carrier)) {
      sentences.push(`${activator(carrier)} activates ${carrierShort(carrier.kind)} carrier (${motionTypeOf(carrier) ?? 'stationary'})`);
    }
  }
  return sentences;
}

/**
 * Writes the procedure text of stage `stg` from its links and pairs, only when
 * the stage's field holds nothing but blanks: text the user wrote is never
 * overwritten. The caller saves.
 */
export function autoFillProcedureExtras(stg) {
  const briefing = stg?.briefing;
  if (!isRecord(briefing)) return;
  const extras = briefing.procedureExtras;
  if (extras !== undefined && extras !== null && String(extras).trim() !== '') return;
  const sentences = procedureSentences(stg);
  if (sentences.length === 0) return;
  briefing.procedureExtras = `${sentences.map((s) => s[0].toUpperCase() + s.slice(1)).join('. ')}.`;
}
