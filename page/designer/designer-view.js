// The designer view: its panels for the current match, the five phases and the
// grid-snap switch.

import { state } from '../model/state.js';
import { noMatchMessage } from '../forms/form-binding.js';
import { stage as root } from './canvas-root.js';
import { initCanvas, fitCanvas } from './canvas.js';
import { drawScene } from './scene.js';
import { discardPolyline } from './polyline.js';
import { renderStageTabs } from './stage-tabs.js';
import { renderToolbox } from './toolbox.js';
import { renderInspector } from './inspector.js';
import { dropWorkOfOtherStage } from './unfinished-work.js';

// The canvas is set up after the panels, once the browser has laid them out.
const CANVAS_DELAY_MS = 50;

function setHtml(id, html) {
  const el = document.getElementById(id);
  if (el) el.innerHTML = html;
}

/** Renders the whole designer for the current match. */
export function renderDesigner() {
  if (!state.match) {
    setHtml('toolbox', noMatchMessage());
    setHtml('inspector', '');
    setHtml('stage-tabs', '');
    return;
  }
  dropWorkOfOtherStage();
  renderPhaseStepper();
  renderStageTabs();
  renderToolbox();
  renderInspector();
  setTimeout(() => {
    if (root) {
      fitCanvas();
    } else {
      initCanvas();
      drawScene();
    }
  }, CANVAS_DELAY_MS);
}

/** Marks the active phase step and the steps before it as done. */
export function renderPhaseStepper() {
  for (const step of document.querySelectorAll('.phase-step')) {
    const phase = Number(step.dataset.phase);
    step.classList.toggle('active', phase === state.phase);
    step.classList.toggle('done', phase < state.phase);
  }
}

/**
 * Switches to phase n (1 to 5). The tool, a waiting trolley placement, a
 * pending activator link and the line being drawn are dropped; the selection
 * stays.
 */
export function setPhase(n) {
  if (!Number.isInteger(n) || n < 1 || n > 5) return;
  state.phase = n;
  state.activeTool = null;
  state.trolleyPlacement = null;
  state.linkPending = null;
  discardPolyline();
  state.inspectorTab = n === 5 ? 'validation' : 'props';
  renderPhaseStepper();
  renderToolbox();
  renderInspector();
  drawScene();
}

/** Switches grid snapping; the snap button shows the accent colour while it is on. */
export function toggleSnap() {
  state.snap = !state.snap;
  const button = document.getElementById('btn-snap');
  if (button) button.style.color = state.snap ? 'var(--accent)' : 'var(--muted)';
}
