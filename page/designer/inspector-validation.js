// The inspector's validation pane: the stage's rule-check findings, most severe
// first.

import { esc } from '../utils.js';

// Class and mark by severity; a severity the check does not know sorts last.
const SEVERITIES = {
  error: { rank: 0, cls: 'err', mark: '✕' },
  warning: { rank: 1, cls: 'warn', mark: '!' },
  info: { rank: 2, cls: 'ok', mark: 'i' },
};
const OTHER = { rank: 3, cls: 'ok', mark: '?' };

const severityOf = (finding) => (Object.hasOwn(SEVERITIES, finding?.severity) ? SEVERITIES[finding.severity] : OTHER);

function item(finding) {
  const { cls, mark } = severityOf(finding);
  const rule = finding.source === undefined || finding.source === null ? '' : `<div class="vrule">${esc(finding.source)}</div>`;
  return `<li class="vitem ${cls}"><span class="vmark">${mark}</span>`
    + `<div class="vtext"><div>${esc(finding.message)}</div>${rule}</div></li>`;
}

/** Markup of the pane for a list of findings; the list itself is left as it is. */
export function renderValidationPane(findings) {
  if (findings.length === 0) {
    return '<h4 class="insp-title">Validation</h4><ul class="vlist">'
      + '<li class="vitem ok"><span class="vmark">✓</span><div class="vtext">Keine Befunde. Stage ist regelkonform.</div></li></ul>';
  }
  // A stable sort keeps the check's order among findings of one severity.
  const sorted = [...findings].sort((a, b) => severityOf(a).rank - severityOf(b).rank);
  const n = findings.length;
  return `<h4 class="insp-title">Validation · ${n} ${n === 1 ? 'Befund' : 'Befunde'}</h4>`
    + `<ul class="vlist">${sorted.map(item).join('')}</ul>`;
}
