// What the canvas node of an element does under the pointer. The drawing
// marks every node with its element's id (`qvId`; lines also with `qvKind`),
// which the selection and the drags look up; the canvas root hears the clicks
// and drags of all of them (canvas.js, drag.js). A node is the whole element
// to the pointer, its number badge and slot rows included. Nodes are kept
// from one redraw to the next: an attribute is set only when it changes, as
// each setting of `draggable` binds the library's drag handlers anew.

import { state } from '../model/state.js';

/** Binds the node of a target, carrier, start position or prop; it can be dragged. */
export function bindElementNode(node, element) {
  node.setAttr('qvId', element.id);
  if (!node.draggable()) node.draggable(true);
}

/**
 * Binds the node of a wall (kind "wall") or fault line ("fault"). Lines are not
 * draggable while a line tool is active, so that a click on them reaches the
 * canvas and may land on their end point.
 */
export function bindLineNode(node, line, kind) {
  node.setAttr('qvId', line.id);
  node.setAttr('qvKind', kind);
  const draggable = state.activeTool !== 'WALL' && state.activeTool !== 'FAULT';
  if (node.draggable() !== draggable) node.draggable(draggable);
}
