// Public names of this subsystem; page/main.js makes them globals.
export * from './catalogues.js';
export * from './ids.js';
export * from './settings.js';
export * from './stage.js';
export * from './match.js';
export * from './state.js';
export * from './range-lookup.js';
export * from './migrate.js';
