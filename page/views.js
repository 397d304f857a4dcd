// The views of the page frame: which view is shown, and who renders each one.
// The view modules register their renderers here (each subsystem's index does
// it when it is read), so this module imports no view, and views switch to one
// another through `goto` without importing each other.

import { state } from './model/state.js';

const renderers = new Map();

/** Makes `render` the function that fills the view `key` at every visit. */
export function registerView(key, render) {
  renderers.set(key, render);
}

/**
 * Shows the view of `key`, marks its navigation item and renders its content.
 * A key without a view hides every view and marks nothing.
 * @param {string} key
 */
export function goto(key) {
  state.view = key;
  for (const view of document.querySelectorAll('.view')) {
    view.classList.toggle('active', view.id === `view-${key}`);
  }
  for (const item of document.querySelectorAll('.nav-item[data-view]')) {
    item.classList.toggle('active', item.dataset.view === key);
  }
  if (document.getElementById(`view-${key}`) && renderers.has(key)) renderers.get(key)();
}

// The shell's sidebar summary and dashboard follow the current match. Views
// that change the match or the language call `refreshShell`; the shell says
// once, at start, what that does.
let shellRefresh = () => {};

/** Sets what `refreshShell` runs (the shell calls this once). */
export function setShellRefresh(refresh) {
  shellRefresh = refresh;
}

/** Rewrites the sidebar's match summary and the dashboard from the current match and language. */
export function refreshShell() {
  shellRefresh();
}
