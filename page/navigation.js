// The navigation items, and the sidebar's summary of the current match.

import { state } from './model/state.js';
import { LANG, t } from './texts/language.js';
import { disciplineLabel, levelLabel } from './match-labels.js';
import { setText, textOf } from './utils.js';
import { goto } from './views.js';

/** Rewrites the sidebar's match summary, the stage count and the language marks. */
export function renderHeader() {
  const match = state.match;
  const nameBox = document.getElementById('match-name');
  // The summary cuts a long name; the tooltip holds it whole.
  if (nameBox) nameBox.title = match ? textOf(match.name) : '';
  if (match) {
    setText('match-name', textOf(match.name));
    setText('match-meta', `${disciplineLabel(match.discipline)} · ${levelLabel(match.level)} · ${match.matchDate || '—'}`);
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
