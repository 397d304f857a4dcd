// The designer's canvas: made once on the designer's first showing, with its
// layer and rotate handle, and the input that belongs to no single element:
// zoom by wheel and toolbar, pan with the right button, the pointer read-out,
// fitting the canvas to the window, a click on the empty canvas, and the
// designer's keys (keyboard.js).

import { state } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { esc, setText } from '../utils.js';
import { persistMatch } from '../store/object-store.js';
import { listOf, isRecord } from '../value-checks.js';
import { Konva, Stage, Layer, Transformer } from './konva.js';
import { stage as root, layer, transformer, keepCanvas } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { pixelToMeters } from './snapping.js';
import { polyline } from './polyline.js';
import { drawScene } from './scene.js';
import { readoutText } from './status-line.js';
import { MONO, SANS } from './symbol-geometry.js';
import { onDesignerKey } from './keyboard.js';
import { callPageFunction } from './page-calls.js';

const RETRY_MS = 30;
const MAX_RETRIES = 10;
const WHEEL_STEP = 1.08;
const MIN_ZOOM = 0.3;
const MAX_ZOOM = 6;
const CANVAS_FONTS = [`bold 10px ${MONO}`, `10px ${MONO}`, `bold 11px ${SANS}`];

let waitingForSize = false;
let pan = null;

function showLibraryNotice(container) {
  const english = LANG === 'en';
  const heading = english ? 'The drawing library could not be loaded.' : 'Die Zeichenbibliothek konnte nicht geladen werden.';
  const advice = english
    ? 'The stage designer needs a drawing surface (canvas). Restart Parcora, or open its single-file page dist/index.html in a current browser.'
    : 'Der Stage-Designer braucht eine Zeichenfläche (Canvas). Starten Sie Parcora neu oder öffnen Sie die Einzeldatei-Seite dist/index.html in einem aktuellen Browser.';
  container.innerHTML = '<div class="canvas-notice">'
    + `<h3>${esc(heading)}</h3><p>${esc(advice)}</p></div>`;
}

function makeTransformer() {
  return new Transformer({
    rotateEnabled: true,
    resizeEnabled: false,
    anchorFill: '#ff6b00',
    anchorStroke: '#ff6b00',
    anchorStrokeWidth: 1,
    anchorSize: 8,
    borderStroke: '#ff6b00',
    borderStrokeWidth: 1,
    borderDash: [4, 3],
    rotateAnchorOffset: 22,
  });
}

/**
 * Makes the canvas in `stage-canvas` once. While the container has no size yet
 * it tries again every 30 ms, ten times at most; after that a missing width
 * counts as 600 px and a missing height as 500 px.
 * @param {number} [retries] earlier attempts
 */
export function initCanvas(retries = 0) {
  if (root) return;
  // Only one chain of attempts at a time: a second designer render while the
  // first still waits must not make a second canvas.
  if (waitingForSize && retries === 0) return;
  const container = document.getElementById('stage-canvas');
  if (typeof Konva?.Stage !== 'function') {
    console.error('The 2D drawing library is missing');
    if (container) showLibraryNotice(container);
    return;
  }
  if (!container) {
    console.error('stage-canvas container missing');
    return;
  }
  if ((container.clientWidth === 0 || container.clientHeight === 0) && retries < MAX_RETRIES) {
    waitingForSize = true;
    setTimeout(() => initCanvas(retries + 1), RETRY_MS);
    return;
  }
  waitingForSize = false;
  let made;
  try {
    made = new Stage({ container, width: container.clientWidth || 600, height: container.clientHeight || 500 });
  } catch (e) {
    // The library refuses a page that cannot draw on a canvas.
    console.error('The 2D drawing library cannot draw here:', e);
    showLibraryNotice(container);
    return;
  }
  const madeLayer = new Layer();
  made.add(madeLayer);
  madeLayer.add(makeTransformer());
  keepCanvas(made, madeLayer, madeLayer.getChildren()[0]);
  bindCanvasInput(container);
  bindWindowInput();
  // The designer's own redraw ran while there was no canvas yet.
  if (retries > 0) drawScene();
  redrawWithFonts();
}

// Canvas texts take a stand-in font until the page's own fonts have loaded;
// the scene is drawn again once they have.
function redrawWithFonts() {
  const fonts = document.fonts;
  if (!fonts) return;
  Promise.all(CANVAS_FONTS.map((font) => fonts.load(font))).then(() => drawScene(), (e) => console.error(e));
}

function setZoom(z, position) {
  root.scale({ x: z, y: z });
  if (position) root.position(position);
  state.zoomScale = z;
  drawScene();
}

/** Zooms the canvas by `factor` about the canvas point where the drawing's origin lies; not clamped. */
export function zoom(factor) {
  if (!root) return;
  setZoom(root.scaleX() * factor);
}

/** Back to zoom 1 without pan. */
export function zoomReset() {
  if (!root) return;
  setZoom(1, { x: 0, y: 0 });
}

// The drawing point under the pointer stays under it.
function onWheel(e) {
  e.evt.preventDefault();
  const pointer = root.getPointerPosition();
  if (!pointer) return;
  const z0 = root.scaleX();
  const stepped = e.evt.deltaY > 0 ? z0 / WHEEL_STEP : z0 * WHEEL_STEP;
  const z1 = Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, stepped));
  const p0 = root.position();
  const mx = (pointer.x - p0.x) / z0;
  const my = (pointer.y - p0.y) / z0;
  setZoom(z1, { x: pointer.x - mx * z1, y: pointer.y - my * z1 });
}

function onPointerMove() {
  const stage = currentStage();
  if (!stage) return;
  const pointer = root.getRelativePointerPosition();
  if (!pointer) return;
  const m = pixelToMeters(pointer.x, pointer.y);
  state.cursorM = m;
  const { wide, long } = stageMapping(stage);
  setText('cursor-readout', readoutText(m, wide, long));
  // The previews follow the cursor while a line is drawn or a trolley waits.
  const drawing = polyline;
  const lineTool = state.activeTool === 'WALL' || state.activeTool === 'FAULT';
  if ((drawing && listOf(drawing.points).length > 0) || lineTool || state.trolleyPlacement) drawScene();
}

// A click that hit no element (the empty canvas, or a mark that takes no
// pointer events) clears the selection; only the primary button counts.
function onCanvasClick(e) {
  if (e.evt.button !== 0) return;
  if (state.activeTool) {
    callPageFunction('placeTool', state.activeTool, root.getRelativePointerPosition());
    return;
  }
  if (e.target !== root || state.marquee) return;
  transformer.nodes([]);
  state.selectedNodeId = null;
  state.selectedNodeIds = [];
  callPageFunction('renderInspector');
  drawScene();
}

// The rotation a user gives a target or carrier with the rotate handle is
// stored when the turn ends, in whole degrees from 0 to 359, and saved; like a
// drag it takes no undo entry.
function onRotateEnd() {
  const node = transformer.nodes()[0];
  const stage = currentStage();
  if (!node || !stage) return;
  const id = node.getAttr('qvId');
  const element = [...listOf(stage.targets), ...listOf(stage.carriers)].find((e) => isRecord(e) && e.id === id);
  if (!element) return;
  element.rotation = ((Math.round(node.rotation()) % 360) + 360) % 360;
  persistMatch();
  drawScene();
  callPageFunction('renderInspector');
}

function bindCanvasInput(container) {
  root.on('wheel', onWheel);
  root.on('mousemove', onPointerMove);
  root.on('click tap', onCanvasClick);
  root.on('mousedown', (e) => {
    if (e.evt.button !== 2) return;
    pan = { x: e.evt.clientX, y: e.evt.clientY, from: root.position() };
  });
  // The turn happens about the element's own position, which its record holds.
  let origin = null;
  transformer.on('transformstart', () => {
    origin = transformer.nodes()[0]?.position() ?? null;
  });
  transformer.on('transform', () => {
    const node = transformer.nodes()[0];
    if (node && origin) node.position(origin);
  });
  transformer.on('transformend', onRotateEnd);
  container.addEventListener('contextmenu', (e) => e.preventDefault());
}

// The window-level handlers live as long as the page.
function bindWindowInput() {
  window.addEventListener('mousemove', (e) => {
    if (!pan) return;
    root.position({ x: pan.from.x + e.clientX - pan.x, y: pan.from.y + e.clientY - pan.y });
    layer.batchDraw();
  });
  window.addEventListener('mouseup', () => {
    pan = null;
  });
  window.addEventListener('resize', () => {
    if (state.view === 'designer') fitCanvas();
  });
  window.addEventListener('keydown', onDesignerKey);
}

/** Gives the canvas the current size of its container and redraws. */
export function fitCanvas() {
  const container = document.getElementById('stage-canvas');
  if (!root || !container) return;
  root.size({ width: container.clientWidth, height: container.clientHeight });
  drawScene();
}
