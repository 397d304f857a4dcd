// Public names of this subsystem; page/main.js makes them globals.
import './pdf.css';
import { registerView } from '../views.js';
import { renderPermivo } from './sanction-request.js';

export * from './kit.js';
export {
  MIN_PAPER_W, MIN_CIRCLE_R, LINK_BLUE, hexRGB, drawPdfTarget, drawPdfNumberBadge, placeBadgeNoOverlap,
  drawStageTopView,
} from './stage-sketch.js';
export { drawStagePdfPage, sheetGeometry, railTexts, propLabel, matchDateText } from './stage-sheet.js';
export {
  exportCurrentStage, exportAllStages, stageSheetFileName, stageBookletFileName, stageBookletPdf,
} from './stage-export.js';
export { drawDocHeader, drawDocFooter, drawDocFooters } from './doc-frame.js';
export { DocFlow, rowValue, matchDateValue } from './doc-flow.js';
export {
  buildAusschreibungPdf, exportAusschreibung, announcementFileName, docSubtitle, contactAddress,
} from './announcement.js';
export { buildSanctionPdf, exportSanction, sanctionFileName } from './sanction-application.js';
export { permivoSubject, permivoMailText, mailSignature, mailtoLink } from './sanction-mail.js';
export { renderPermivo, buildAndDownloadPdfs, permivoPreview, permivoSend } from './sanction-request.js';

registerView('permivo', renderPermivo);
