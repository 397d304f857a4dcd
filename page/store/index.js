// Public names of this subsystem; page/main.js makes them globals.
export {};
export * from './object-store.js';
