// Public names of this subsystem; page/main.js makes them globals.
import './designer.css';
import './inspector.css';
import { registerView } from '../views.js';
import { renderDesigner } from './designer-view.js';

export { currentStage } from './current-stage.js';
export { findActivator, activatorLabels, activatorLabel, linkedActivatorId } from './activators.js';
export { handleLinkClick, cancelLinking, unlinkActivator, autoFillProcedureExtras } from './linking.js';
export { stage, layer, transformer } from './canvas-root.js';
export { canvasMapping, stageMapping } from './mapping.js';
export { snapM, snapToEndpoint, pixelToMeters } from './snapping.js';
export { polyline, setPolyline, discardPolyline, updatePolyOverlay } from './polyline.js';
export { addPolylinePoint, finishPolyline, cancelPolyline } from './line-drawing.js';
export { placeTool } from './placing.js';
export { lookupNode } from './stage-elements.js';
export { finalizeMarqueeSelection } from './selection.js';
export { groupDragSnapshot } from './drag.js';
export { HISTORY_LIMIT, undoStack, pushUndo } from './undo-history.js';
export { undo } from './actions.js';
export { clipboard, copySelection, pasteClipboard, duplicateSelection } from './clipboard.js';
export {
  renderToolbox, selectTool, clearTool, setTrolleySlots, trolleyBtn,
} from './toolbox.js';
export { targetIconSvg } from './target-icons.js';
export { countTargets } from '../rules/symbol-table.js';
export { statusText } from './status-line.js';
export { drawTarget, drawCarrier, drawStartPos, drawProp } from './symbols.js';
export { drawActivatorLinks } from './activator-links.js';
export { drawScene } from './scene.js';
export { initCanvas, zoom, zoomReset, fitCanvas, canvasFontsDrawn } from './canvas.js';
export { renderDesigner, renderPhaseStepper, setPhase, toggleSnap } from './designer-view.js';
export { renderStageTabs } from './stage-tabs.js';
export {
  stageDragId, onStageDragStart, onStageDragOver, onStageDragLeave, onStageDrop, onStageDragEnd,
} from './stage-tab-drag.js';
export { renderInspector, setInspectorTab } from './inspector.js';
export { renderPropertiesPane } from './inspector-properties.js';
export { renderStagePane } from './inspector-stage.js';
export { renderBriefingPane } from './inspector-briefing.js';
export { renderValidationPane } from './inspector-validation.js';
export { commitNumberField, commitHitsField, stepNumberField } from './inspector-commit.js';
export {
  updateStage, updateBriefing, updateStageRange, updateTarget, updateProp, updateCarrier, updateStartPos,
  updateCarrierSlot, updateCarrierSlotHits, addCarrierSlot, removeCarrierSlot, deleteNode,
  updateTargetMotion, updateCarrierMotion,
} from './mutators.js';
export { deleteSelection } from './keyboard.js';
export {
  switchStage, moveStage, moveStageTo, renameStage, deleteStageById, addStage, duplicateStage, deleteStage,
} from './stage-operations.js';

registerView('designer', renderDesigner);
