// The nodes of the designer's layer from one redraw to the next. A redraw
// lists its nodes in drawing order (later ones lie on top). The node of an
// element is kept from the redraw before, found by the element's kind and id,
// and the redraw only sets its attributes anew: making, binding and
// destroying a few hundred nodes cost a quarter of every redraw, and a node
// kept stays the one the pointer pressed. Everything else (previews, rings,
// the badge overlay) is made for one redraw only.

// Element nodes by kind, then by id (any value: a damaged record's id is
// never turned into text): those of the last redraw, and those of the redraw
// being listed.
let kept = new Map();
let listedKept = new Map();
// The nodes of the redraw being listed, in drawing order.
let listed = [];

/** Starts listing the nodes of a redraw. */
export function startNodes() {
  listed = [];
  listedKept = new Map();
}

/** Lists `node`, made for this redraw only, on top of those listed so far. */
export function addNode(node) {
  listed.push(node);
  return node;
}

/**
 * The node of element `id` of kind `kind` ("target", "wall", …), listed on
 * top of those listed so far: the node of the last redraw when there was one,
 * else `make()`'s. The caller sets its attributes. An id listed twice (a
 * damaged stage) gets a node of its own for this redraw only.
 */
export function elementNode(kind, id, make) {
  if (!listedKept.has(kind)) listedKept.set(kind, new Map());
  const listedOfKind = listedKept.get(kind);
  if (listedOfKind.has(id)) return addNode(make());
  const node = kept.get(kind)?.get(id) ?? make();
  listedOfKind.set(id, node);
  return addNode(node);
}

/** The element node of kind `kind` and id `id` listed in this redraw, or undefined. */
export function listedElementNode(kind, id) {
  return listedKept.get(kind)?.get(id);
}

/** The nodes listed so far, in drawing order. */
export function listedNodes() {
  return listed;
}

/**
 * Makes `layer` hold exactly the listed nodes in their order, with `handle`
 * (the rotate handle, which lives as long as the layer) on top when
 * `handleOnTop`, else under them all. Nodes not listed are destroyed; the
 * element nodes listed are kept for the next redraw.
 */
export function finishNodes(layer, handle, handleOnTop) {
  const keep = new Set(listed);
  keep.add(handle);
  const dropped = layer.getChildren((node) => !keep.has(node));
  for (const node of listed) if (node.getParent() !== layer) layer.add(node);
  // The layer's child list is set at once: moving each kept node into place
  // one by one would renumber all children for every move.
  const order = handleOnTop ? [...listed, handle] : [handle, ...listed];
  layer.children = order;
  order.forEach((node, i) => {
    node.index = i;
  });
  // Detached first, as the library's own clearing of a layer does, so that
  // destroying them does not renumber the children each time.
  for (const node of dropped) {
    node.parent = null;
    node.index = 0;
    node.destroy();
  }
  kept = listedKept;
}
