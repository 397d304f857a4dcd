// Entry of the page's second script, pdf.js (see loader.js): the public names
// of this subsystem, which become globals when it has been read.

export * from './kit.js';
export { SUITE_LOGOS } from '../suite-logos.js';
export {
  MIN_PAPER_W, MIN_CIRCLE_R, LINK_BLUE, hexRGB, drawPdfTarget, drawPdfNumberBadge, placeBadgeNoOverlap,
  drawStageTopView,
} from './stage-sketch.js';
export { drawStagePdfPage, sheetGeometry, railTexts, propLabel, matchDateText } from './stage-sheet.js';
export {
  exportCurrentStage, exportAllStages, stageSheetFileName, stageBookletFileName, stageBookletPdf,
} from './stage-export.js';
export { drawDocHeader, drawDocFooter, drawDocFooters } from './doc-frame.js';
export { DocFlow, rowValue } from './doc-flow.js';
export { matchDateValue } from '../forms/format-date.js';
export {
  buildAusschreibungPdf, exportAusschreibung, announcementFileName, docSubtitle, contactAddress,
} from './announcement.js';
export { buildSanctionPdf, exportSanction, sanctionFileName } from './sanction-application.js';
export { permivoSubject, permivoMailText, mailSignature, mailtoLink } from './sanction-mail.js';
export { buildAndDownloadPdfs, permivoPreview, permivoSend } from './sanction-request.js';
export { renderPermivo } from './sanction-view.js';
