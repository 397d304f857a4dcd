// Public names of this subsystem; page/main.js makes them globals.
export * from './language.js';
export * from './language-switch.js';
export * from './help-topics.js';
export * from './help-centre.js';
