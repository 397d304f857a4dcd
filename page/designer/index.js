// Public names of this subsystem; page/main.js makes them globals.
export { currentStage } from './current-stage.js';
export { findActivator } from './activators.js';
