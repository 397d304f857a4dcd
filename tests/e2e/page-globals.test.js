// The names that templates, tests and the page's own parts reach as globals of
// the page are globals once the script that holds them has been read: the
// first script's at start, the designer's and the PDF modules' after their
// read. A name that moves between the scripts must stay a global.
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from './harness.js';

// The page's shared helpers, records and constants, and the bridge.
const FIRST_SCRIPT = [
  'esc', 'sel', 'slugify', 'toast', 'downloadJSON', 'VERSION', 't', 'LANG', 'goto', 'formatDate',
  'IN_HOST', 'hostInvoke', 'savePdfDoc', 'pickFolder', 'presentFile',
  'state', 'TARGET_TYPES', 'CARRIER_TYPES', 'DISCIPLINES', 'DISCIPLINE_LABELS', 'DIVISIONS_BY_DISCIPLINE',
  'CATEGORIES_LIST', 'HEX_IT', 'isAllowedFor', 'carrierAllowedFor', 'uid', 'newMatch', 'newStage', 'newMotion',
  'libRangeCache', 'reloadRangeCache', 'resolveRange', 'migrateMatch',
  'DB_NAME', 'DB_VER', 'dbAll', 'dbGet', 'dbPut', 'dbDelete', 'seedLibrary', 'persistMatch', 'loadLastMatch',
  'exportMatchJSON', 'importMatchJSON', 'renderHeader', 'renderDashboard', 'applyStaticI18n', 'noMatchMessage',
  'stageRounds', 'generateBriefingItems', 'generateBriefing', 'validateStage',
];

// The canvas and its editing, the stage tabs and the inspector's operations.
const DESIGNER = [
  'stage', 'layer', 'transformer', 'polyline', 'groupDragSnapshot', 'snapM', 'snapToEndpoint', 'pixelToMeters',
  'initCanvas', 'drawScene', 'pushUndo', 'currentStage', 'renderDesigner', 'renderPhaseStepper', 'setPhase',
  'toggleSnap', 'renderStageTabs', 'switchStage', 'moveStage', 'onStageDragStart', 'onStageDragOver',
  'onStageDragLeave', 'onStageDrop', 'onStageDragEnd', 'renameStage', 'deleteStageById', 'addStage',
  'duplicateStage', 'deleteStage', 'renderToolbox', 'renderInspector', 'updateStage', 'updateBriefing',
  'updateStageRange', 'updateTarget', 'updateProp', 'updateCarrier', 'updateStartPos', 'updateCarrierSlot',
  'updateCarrierSlotHits', 'addCarrierSlot', 'removeCarrierSlot', 'deleteNode', 'updateTargetMotion',
  'updateCarrierMotion',
];

// The PDFs' palette, logos and builders.
const PDF_MODULES = ['NAVY', 'ORANGE', 'SUITE_LOGOS', 'drawStagePdfPage', 'buildAusschreibungPdf', 'buildSanctionPdf'];

const missing = (page, names) => page.evaluate((list) => list.filter((name) => !(name in window)), names);

test('every page global is one once the script that holds it has been read', async () => {
  const { page } = await openApp();
  assert.deepEqual(await missing(page, FIRST_SCRIPT), [], 'globals of the first script');
  await page.evaluate(() => Promise.all([loadDesigner(), loadPdfModules()]));
  assert.deepEqual(await missing(page, [...FIRST_SCRIPT, ...DESIGNER, ...PDF_MODULES]), []);
  const logos = await page.evaluate(() => Object.keys(SUITE_LOGOS));
  assert.deepEqual(logos, ['parcora', 'tellvane', 'oskel', 'listrel'], 'the footer row, in order');
});
