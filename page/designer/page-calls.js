// Parts of the designer that other modules add to the page (the toolbox, the
// inspector, placing, selecting and dragging elements) are called by their
// page-global names at the moment of the call, so the designer draws and
// manages stages whichever of them the page holds.

/** Does the page have a function of this name? */
export const hasPageFunction = (name) => typeof globalThis[name] === 'function';

/** Calls the page function `name` with `args` when the page has it; undefined otherwise. */
export function callPageFunction(name, ...args) {
  return hasPageFunction(name) ? globalThis[name](...args) : undefined;
}
