// What the page does once its script has been read: attach the frame's
// handlers, then seed the library, load the range cache and the last match,
// apply the language and fill the sidebar and the dashboard. A last match that
// cannot be opened is named, and offered as a file, before the wizard opens.

import { state, replaceMatch } from './model/state.js';
import { loadStartRecords } from './store/object-store.js';
import { offerRefusedMatch } from './store/refused-match.js';
import { whenOnScreen } from './on-screen.js';
import { applyStaticI18n } from './texts/language-switch.js';
import { renderHeader, wireNavigation } from './navigation.js';
import { renderDashboard } from './dashboard.js';
import { wireSaveButton } from './save-button.js';
import { wireWizard } from './forms/wizard.js';
import { showSidebarLogo } from './logos.js';

// An empty start opens the wizard after this delay, once the page has settled.
const WIZARD_DELAY_MS = 500;

async function startSequence() {
  // One read of the object store for the library, the range cache and the last
  // match: a failed read ends the start-up without a match.
  const { match, refused } = await loadStartRecords();
  if (match) replaceMatch(match);
  applyStaticI18n();
  renderHeader();
  renderDashboard();
  if (!state.match) {
    // Asked once the page is on the screen, and not before the wizard would
    // open: a box over an empty window says little.
    await Promise.all([new Promise((resolve) => setTimeout(resolve, WIZARD_DELAY_MS)), refused && whenOnScreen()]);
    if (refused) await offerRefusedMatch(refused);
    document.getElementById('btn-new-match')?.click();
  }
}

/**
 * Runs once. Navigation and the buttons work even when the object store cannot
 * be opened: the sequence then stops at its first step and the page keeps its
 * static markup (the failure reaches the console).
 */
export async function startPage() {
  try {
    wireNavigation();
    wireSaveButton();
    wireWizard();
    showSidebarLogo();
    await startSequence();
  } finally {
    // End-to-end tests wait for this mark, also when the start failed.
    window.__parcoraStarted = true;
  }
}
