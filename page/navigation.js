// Switching views, and the sidebar's summary of the current match.

import { state } from './model/state.js';
import { DISCIPLINE_LABELS } from './model/catalogues.js';
import { LANG, t } from './texts/language.js';
import { renderHelpView } from './texts/help-centre.js';
import { renderGeneralForm } from './forms/general-form.js';
import { renderAusschreibungForm } from './forms/announcement-form.js';
import { renderSanktionierungForm } from './forms/sanction-form.js';
import { renderLibrary } from './store/library-view.js';
import { renderDashboard } from './dashboard.js';

// Callers reach the sidebar summary and the dashboard counters through here.
export { renderDashboard };

// Every view is rebuilt at each visit; export has static content only.
const VIEW_RENDERERS = {
  dashboard: () => renderDashboard(),
  general: () => renderGeneralForm(),
  ausschreibung: () => renderAusschreibungForm(),
  sanktionierung: () => renderSanktionierungForm(),
  // Every visit starts on the facilities tab.
  library: () => renderLibrary('locations'),
  help: () => renderHelpView(),
};

/**
 * Shows the view of `key`, marks its navigation item and renders its content.
 * A key without a view hides every view and marks nothing.
 * @param {string} key
 */
export function goto(key) {
  state.view = key;
  for (const view of document.querySelectorAll('.view')) {
    view.classList.toggle('active', view.id === `view-${key}`);
  }
  for (const item of document.querySelectorAll('.nav-item[data-view]')) {
    item.classList.toggle('active', item.dataset.view === key);
  }
  if (document.getElementById(`view-${key}`) && Object.hasOwn(VIEW_RENDERERS, key)) VIEW_RENDERERS[key]();
}

function setText(id, text) {
  const el = document.getElementById(id);
  if (el) el.textContent = text;
}

/** Rewrites the sidebar's match summary, the stage count and the language marks. */
export function renderHeader() {
  const match = state.match;
  if (match) {
    const discipline = Object.hasOwn(DISCIPLINE_LABELS, match.discipline)
      ? DISCIPLINE_LABELS[match.discipline]
      : String(match.discipline ?? '');
    setText('match-name', String(match.name ?? ''));
    setText('match-meta', `${discipline} · ${match.level ?? ''} · ${match.matchDate || '—'}`);
    setText('stage-count-badge', String(match.stages.length));
  } else {
    setText('match-name', t('no_match'));
    setText('match-meta', t('click_new_match'));
    setText('stage-count-badge', '0');
  }
  document.getElementById('lang-de')?.classList.toggle('active', LANG === 'de');
  document.getElementById('lang-en')?.classList.toggle('active', LANG === 'en');
}

/** Lets every navigation item show its view. */
export function wireNavigation() {
  for (const item of document.querySelectorAll('.nav-item[data-view]')) {
    item.addEventListener('click', () => goto(item.dataset.view));
  }
}
