// Public names of this subsystem; page/main.js makes them globals.
export {};
export * from './object-store.js';
export * from './library-view.js';
export * from './library-file.js';
export * from './match-file.js';
