// Page shell: utilities, messages, views, navigation, dashboard and start-up.
import { registerView, setShellRefresh } from './views.js';
import { renderHeader } from './navigation.js';
import { renderDashboard } from './dashboard.js';

export * from './utils.js';
export * from './decimal-numbers.js';
export * from './messages.js';
export * from './version.js';
export * from './logos.js';
export * from './views.js';
export * from './navigation.js';
export * from './dashboard.js';
export * from './save-button.js';
export * from './startup.js';
export * from './close-guard.js';

registerView('dashboard', renderDashboard);
setShellRefresh(() => {
  renderHeader();
  renderDashboard();
});
