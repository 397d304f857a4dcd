// The designer's canvas: made once on the designer's first showing, with its
// layer and rotate handle, and its pointer input: clicks (handed to the
// element hit, to the active tool or clearing the selection), the double
// click that ends a line, the window selection, zoom by wheel and toolbar, pan
// with the right button, the pointer read-out, fitting the canvas to the
// window, and the designer's keys (keyboard.js).

import { state } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { esc, setText } from '../utils.js';
import { listOf, isRecord } from '../value-checks.js';
import { Konva, Stage, Layer, Transformer } from './konva.js';
import { stage as root, layer, transformer, keepCanvas } from './canvas-root.js';
import { currentStage } from './current-stage.js';
import { stageMapping } from './mapping.js';
import { pixelToMeters } from './snapping.js';
import { polyline } from './polyline.js';
import { drawScene } from './scene.js';
import { repaintRangeOnNextShow } from './range-layer.js';
import { readoutText } from './status-line.js';
import { MONO, SANS } from './symbol-paint.js';
import { placeTool } from './placing.js';
import { finishPolyline, cancelPolyline } from './line-drawing.js';
import { elementClick, clearSelection, finalizeMarqueeSelection } from './selection.js';
import { lookupNode } from './stage-elements.js';
import { onDesignerKey } from './keyboard.js';
import { renderInspector } from './inspector.js';
import { onElementDrag } from './drag.js';
import { apply, stageBefore } from './actions.js';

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
let fontsRedraw = Promise.resolve();

function redrawWithFonts() {
  const fonts = document.fonts;
  if (!fonts) return;
  fontsRedraw = Promise.all(CANVAS_FONTS.map((font) => fonts.load(font))).then(() => drawScene(), (e) => console.error(e));
}

/**
 * Settles once the canvas has been drawn again with the page's own fonts, for
 * whoever drives the page and must not have that redraw land under its next
 * step; at once when none is waiting.
 */
export function canvasFontsDrawn() {
  return fontsRedraw;
}

// The redraw paints the new zoom; the library's own repaint of the scene
// root's change would paint it a second time in the next frame.
function setZoom(z, position) {
  const autoDraw = Konva.autoDrawEnabled;
  Konva.autoDrawEnabled = false;
  try {
    root.scale({ x: z, y: z });
    if (position) root.position(position);
  } finally {
    Konva.autoDrawEnabled = autoDraw;
  }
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

// The primary press on the canvas that may end in a click: its canvas
// position, the node it hit (the root for the empty canvas) and whether a drag
// started from it. Clicks are taken from the press and its release here, not
// from the library's click: the library sends that only when press and release
// hit the same node, and the redraw on every pointer move while a line is
// drawn or a trolley waits makes new nodes between the two.
let press = null;
// A release this close to its press (canvas pixels) is a click.
const CLICK_SLOP_PX = 5;
// The start of a window selection in drawing pixels, from a primary press on
// the empty canvas while no tool is active, until the pointer moves (then
// `state.marquee` runs) or the button is released.
let marqueeStart = null;

const lineToolActive = () => state.activeTool === 'WALL' || state.activeTool === 'FAULT';
const dragRuns = () => Konva.isDragging() || !!press?.dragged;

function onPointerMove() {
  const stage = currentStage();
  if (!stage) return;
  const pointer = root.getRelativePointerPosition();
  if (!pointer) return;
  const m = pixelToMeters(pointer.x, pointer.y);
  state.cursorM = m;
  const { wide, long } = stageMapping(stage);
  setText('cursor-readout', readoutText(m, wide, long));
  if (dragRuns()) {
    marqueeStart = null;
    state.marquee = null;
    return;
  }
  if (marqueeStart && !state.marquee) state.marquee = { x1: marqueeStart.x, y1: marqueeStart.y, x2: pointer.x, y2: pointer.y };
  if (state.marquee) {
    state.marquee.x2 = pointer.x;
    state.marquee.y2 = pointer.y;
    drawScene();
    return;
  }
  // The previews follow the cursor while a line is drawn or a trolley waits;
  // not while the button is held on a node, which the redraw would replace
  // just as a drag of it may start.
  if (press && press.target !== root) return;
  const drawing = polyline;
  if ((drawing && listOf(drawing.points).length > 0) || lineToolActive() || state.trolleyPlacement) drawScene();
}

function onPress(e) {
  if (e.evt.button === 2) {
    pan = { x: e.evt.clientX, y: e.evt.clientY, from: root.position() };
    return;
  }
  if (e.evt.button !== 0) return;
  press = { at: root.getPointerPosition(), target: e.target, dragged: false };
  // Element nodes may be dragged, and the rotate handle turns its element:
  // only a press on the empty canvas starts a window selection.
  if (!state.activeTool && e.target === root) marqueeStart = root.getRelativePointerPosition();
}

// The element of the active stage whose node (or a node within it) was hit,
// {handle: true} for the rotate handle, or null.
function elementHit(target) {
  for (let node = target; node && node !== root; node = node.getParent()) {
    if (node === transformer) return { handle: true };
    const id = node.getAttr('qvId');
    if (id !== undefined) return lookupNode(currentStage(), id);
  }
  return null;
}

// A primary click. The rotate handle keeps it; an element takes it next;
// what it lets through places the active tool, and a click on the empty
// canvas without a tool clears the selection.
function onPrimaryClick(target) {
  const hit = elementHit(target);
  if (hit?.handle) return;
  if (hit && !elementClick(hit)) return;
  if (state.activeTool) {
    placeTool(state.activeTool, root.getRelativePointerPosition());
    return;
  }
  if (target === root) clearSelection();
}

function onRelease(e) {
  if (e.evt.button !== 0 || !press) return;
  const { at, target, dragged } = press;
  press = null;
  const now = root.getPointerPosition();
  if (dragged || !at || !now || Math.hypot(now.x - at.x, now.y - at.y) > CLICK_SLOP_PX) return;
  // A press on the empty canvas that moved began a window selection; its
  // release belongs to that (one too small changes nothing), not to a click
  // that would clear the selection.
  if (state.marquee) return;
  marqueeStart = null;
  state.marquee = null;
  onPrimaryClick(target);
}

// A double click ends the line being drawn. Its two clicks each added a point;
// the second is dropped when it lies within 0.6 m of the first.
function onDoubleClick(e) {
  if (e.button !== 0 || !polyline) return;
  const points = polyline.points;
  if (points.length === 1) {
    cancelPolyline();
    return;
  }
  const [a, b] = points.slice(-2);
  if (Math.abs(a.x - b.x) < 0.6 && Math.abs(a.y - b.y) < 0.6) points.pop();
  finishPolyline();
}

// A release anywhere in the window ends a pan and a window selection; only a
// primary release applies the selection, when its diagonal is over 5 drawing
// pixels.
function onWindowRelease(e) {
  pan = null;
  if (e.button === 0) press = null;
  marqueeStart = null;
  const rect = state.marquee;
  if (!rect) return;
  state.marquee = null;
  if (e.button === 0 && Math.hypot(rect.x2 - rect.x1, rect.y2 - rect.y1) > 5) finalizeMarqueeSelection(rect);
  drawScene();
  if (e.button === 0) renderInspector();
}

// The rotation a user gives a target or carrier with the rotate handle is
// stored when the turn ends, in whole degrees from 0 to 359: one action,
// undone as a whole, from the stage as it was when the turn began.
function onRotateEnd(before) {
  const node = transformer.nodes()[0];
  if (!node) return;
  const id = node.getAttr('qvId');
  apply((stage) => {
    const element = [...listOf(stage?.targets), ...listOf(stage?.carriers)].find((e) => isRecord(e) && e.id === id);
    if (!element) return false;
    element.rotation = ((Math.round(node.rotation()) % 360) + 360) % 360;
    return true;
  }, { before });
}

function bindCanvasInput(container) {
  root.on('wheel', onWheel);
  root.on('mousemove', onPointerMove);
  root.on('mousedown', onPress);
  root.on('mouseup', onRelease);
  root.on('dragstart', (e) => {
    if (press) press.dragged = true;
    onElementDrag('dragstart', e.target);
  });
  root.on('dragmove', (e) => onElementDrag('dragmove', e.target));
  root.on('dragend', (e) => onElementDrag('dragend', e.target));
  container.addEventListener('dblclick', onDoubleClick);
  // The turn happens about the element's own position, which its record holds.
  let origin = null;
  let before = null;
  transformer.on('transformstart', () => {
    origin = transformer.nodes()[0]?.position() ?? null;
    before = stageBefore();
  });
  transformer.on('transform', () => {
    const node = transformer.nodes()[0];
    if (node && origin) node.position(origin);
  });
  transformer.on('transformend', () => onRotateEnd(before));
  container.addEventListener('contextmenu', (e) => e.preventDefault());
}

// The window-level handlers live as long as the page.
function bindWindowInput() {
  window.addEventListener('mousemove', (e) => {
    if (!pan) return;
    root.position({ x: pan.from.x + e.clientX - pan.x, y: pan.from.y + e.clientY - pan.y });
    layer.batchDraw();
  });
  window.addEventListener('mouseup', onWindowRelease);
  window.addEventListener('resize', () => {
    if (state.view === 'designer') fitCanvas();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && state.view === 'designer') fitCanvas();
  });
  window.addEventListener('keydown', onDesignerKey);
}

/**
 * Gives the canvas the current size of its container and paints all of it,
 * the range too: it runs whenever the designer shows again (the view, the
 * window shown or resized), and the web view does not show again what a
 * canvas held while hidden.
 */
export function fitCanvas() {
  const container = document.getElementById('stage-canvas');
  if (!root || !container) return;
  root.size({ width: container.clientWidth, height: container.clientHeight });
  repaintRangeOnNextShow();
  drawScene();
}
