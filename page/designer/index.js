// Public names of this subsystem; page/main.js makes them globals.
import './designer.css';

export { currentStage } from './current-stage.js';
export { findActivator } from './activators.js';
