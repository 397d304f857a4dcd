// Public names of this subsystem; page/main.js makes them globals.
import './library.css';
import { registerView } from '../views.js';
import { renderLibrary } from './library-view.js';

export * from './object-store.js';
export * from './library-view.js';
export * from './library-file.js';
export * from './match-file.js';
export { checkStorable } from './match-check.js';

// Every visit starts on the facilities tab.
registerView('library', () => renderLibrary('locations'));
