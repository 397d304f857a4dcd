// Public names of this subsystem; page/main.js makes them globals.
export * from './kit.js';
