// Parts of the page that are not in its first script (app.js) and are read at
// their first use, from beside index.html: a classic script, as app.js (module
// scripts are refused from file://, and the page also runs from dist/index.html
// in a plain browser), and the part's own style sheet if it has one. File
// names and globals are given by scripts/build-page.mjs.
import { exposeGlobals } from './page-globals.js';
import { toast } from './messages.js';

/** Reads the element that `make` builds into the document head; resolves at its load event. */
function readInto(make, name) {
  return new Promise((resolve, reject) => {
    const el = make();
    el.onload = () => resolve();
    el.onerror = () => {
      el.remove();
      reject(new Error(`${name} could not be read`));
    };
    document.head.append(el);
  });
}

function readScript(src) {
  return readInto(() => Object.assign(document.createElement('script'), { src }), src);
}

function readStyleSheet(href) {
  return readInto(() => Object.assign(document.createElement('link'), { rel: 'stylesheet', href }), href);
}

/**
 * A part read once: `load()` reads its script (which leaves its public names
 * under `globalName`) and its style sheet, makes those names the page's
 * globals and resolves to them. A failed read is told to the user with
 * `failure()` and tried again at the next call. `callThrough(name)` stands in
 * for one of the part's names until then: it starts the read and calls
 * through; after a failed read the call does nothing.
 */
export function onDemandPart({ script, globalName, styleSheet = null, failure }) {
  let loading = null;
  const load = () => {
    loading ??= Promise.all([readScript(script), styleSheet && readStyleSheet(styleSheet)]).then(
      () => {
        const names = globalThis[globalName];
        exposeGlobals([names]);
        return names;
      },
      (err) => {
        loading = null;
        toast(failure(), 'error');
        throw err;
      },
    );
    return loading;
  };
  const callThrough = (name) => async (...args) => (await load().catch(() => null))?.[name](...args);
  return { load, callThrough };
}
