// Public names of this subsystem; page/main.js makes them globals.
export { hitsForTarget, stageRounds, totalRounds } from './round-count.js';
export { generateBriefingItems, generateBriefing } from './briefing.js';
export { validateStage, validateMatch } from './rule-check.js';
