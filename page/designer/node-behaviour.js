// What the canvas node of an element does under the pointer. The drawing
// marks every node with its element's id (`qvId`; lines also with `qvKind`),
// which the selection and the drags look up. Drag behaviour comes from
// `attachGroupDrag` and `attachLineDrag` once the page has them; until then a
// node is not draggable, so that nothing can be moved without being stored.

import { state } from '../model/state.js';
import { callPageFunction, hasPageFunction } from './page-calls.js';

/** Binds the node of a target, carrier, start position or prop. */
export function bindElementNode(node, element) {
  node.setAttr('qvId', element.id);
  if (hasPageFunction('attachGroupDrag')) {
    node.draggable(true);
    callPageFunction('attachGroupDrag', node, element);
  }
}

/**
 * Binds the node of a wall (kind "wall") or fault line ("fault"). Lines are not
 * draggable while a line tool is active, so that a click on them reaches the
 * canvas and may land on their end point.
 */
export function bindLineNode(node, line, kind, s) {
  node.setAttr('qvId', line.id);
  node.setAttr('qvKind', kind);
  if (hasPageFunction('attachLineDrag')) {
    node.draggable(state.activeTool !== 'WALL' && state.activeTool !== 'FAULT');
    callPageFunction('attachLineDrag', node, line, kind, s);
  }
}
