// The designer's canvas objects: the scene root (`stage`), its one layer
// (`layer`) and the rotate handle (`transformer`). They are made once, on the
// designer's first showing, and live for the page's lifetime; before that they
// are null. They are page globals too, which checks read nodes through.

export let stage = null;
export let layer = null;
export let transformer = null;

/** Keeps the newly made canvas objects. */
export function keepCanvas(root, sceneLayer, rotateHandle) {
  stage = root;
  layer = sceneLayer;
  transformer = rotateHandle;
}
