// The designer's canvas objects: the scene root, its one layer and the rotate
// handle. They are made once, on the designer's first showing, and live for the
// page's lifetime. They are also page globals (`stage`, `layer`,
// `transformer`), set here when made, since templates and checks reach them by
// name; the designer's own modules ask these getters.

let root = null;
let sceneLayer = null;
let rotateHandle = null;

/** Keeps the newly made canvas objects and publishes them as page globals. */
export function keepCanvas(stage, layer, transformer) {
  root = stage;
  sceneLayer = layer;
  rotateHandle = transformer;
  Object.assign(globalThis, { stage, layer, transformer });
}

/** The scene root, or null before the canvas exists. */
export const canvasRoot = () => root;
/** The layer every redraw rebuilds, or null before the canvas exists. */
export const canvasLayer = () => sceneLayer;
/** The rotate handle, or null before the canvas exists. */
export const canvasTransformer = () => rotateHandle;

