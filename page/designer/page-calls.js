// Parts of the designer that other modules add to the page (the toolbox, the
// inspector, placing, selecting and dragging elements) are called by their
// page-global names at the moment of the call, so the designer draws and
// manages stages whichever of them the page holds.

/** Calls the page function `name` with `args` when the page has it; undefined otherwise. */
export function callPageFunction(name, ...args) {
  const fn = globalThis[name];
  return typeof fn === 'function' ? fn(...args) : undefined;
}
