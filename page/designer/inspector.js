// The inspector, the designer's right-hand panel: three tabs (the selected
// element's or the stage's properties, the briefing settings with a preview,
// the rule check's findings), rebuilt whole on every call.

import { state } from '../model/state.js';
import { validateStage } from '../rules/rule-check.js';
import { currentStage } from './current-stage.js';
import { renderPropertiesPane } from './inspector-properties.js';
import { renderBriefingPane } from './inspector-briefing.js';
import { renderValidationPane } from './inspector-validation.js';
import { focusToKeep, restoreFocus } from './inspector-focus.js';

const TABS = [['props', 'Properties'], ['briefing', 'Briefing'], ['validation', 'Validation']];

function tabButton([key, label], open, badge) {
  const count = key === 'validation' && badge > 0 ? `<span class="badge-count">${badge}</span>` : '';
  return `<button type="button" class="insp-tab${key === open ? ' active' : ''}" onclick="setInspectorTab('${key}')">`
    + `${label}${count}</button>`;
}

/** Rebuilds the panel; empty without a match or an active stage. */
export function renderInspector() {
  const panel = document.getElementById('inspector');
  if (!panel) return;
  const stg = currentStage();
  if (!stg) {
    panel.innerHTML = '';
    return;
  }
  const findings = validateStage(stg);
  // Info findings are advice only; the badge counts what needs attention.
  const badge = findings.filter((f) => f.severity === 'error' || f.severity === 'warning').length;
  const open = state.inspectorTab;
  let pane;
  if (open === 'briefing') pane = renderBriefingPane(stg);
  else if (open === 'validation') pane = renderValidationPane(findings);
  else pane = renderPropertiesPane(stg);
  const focus = focusToKeep(panel);
  panel.innerHTML = `<div class="insp-tabs">${TABS.map((tab) => tabButton(tab, open, badge)).join('')}</div>`
    + `<div class="insp-body">${pane}</div>`;
  restoreFocus(panel, focus);
}

/** Opens a tab ("props", "briefing" or "validation"). */
export function setInspectorTab(tab) {
  state.inspectorTab = tab;
  renderInspector();
}
