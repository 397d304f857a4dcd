// Public names of this subsystem; page/main.js makes them globals.
import { registerView } from '../views.js';
import { renderHelpView } from './help-centre.js';

export * from './language.js';
export * from './language-switch.js';
export * from './help-topics.js';
export * from './help-centre.js';

registerView('help', renderHelpView);
