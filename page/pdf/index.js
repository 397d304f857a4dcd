// Public names of this subsystem; page/main.js makes them globals.
import './pdf.css';

export * from './kit.js';
export {
  MIN_PAPER_W, MIN_CIRCLE_R, LINK_BLUE, hexRGB, drawPdfTarget, drawPdfNumberBadge, placeBadgeNoOverlap,
  targetNumberLabels, drawStageTopView,
} from './stage-sketch.js';
export { drawStagePdfPage, sheetGeometry, railTexts, propLabel } from './stage-sheet.js';
export { exportCurrentStage, exportAllStages, stageSheetFileName, stageBookletFileName } from './stage-export.js';
