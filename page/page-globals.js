// The page's globals: templates call the public functions by name from their
// event attributes, and tests read state such as `LANG` through the window.

/**
 * Makes every export of the given module namespaces a property of `target`.
 * Each property reads the module's live binding, so a `let` export that
 * changes (the language, the library's tab) is current on the window without
 * being assigned there. Assigning the property (a test's stand-in) replaces it
 * with the assigned value.
 */
export function exposeGlobals(namespaces, target = globalThis) {
  for (const ns of namespaces) {
    for (const name of Object.keys(ns)) {
      Object.defineProperty(target, name, {
        configurable: true,
        enumerable: true,
        get: () => ns[name],
        set: (value) => {
          Object.defineProperty(target, name, { configurable: true, enumerable: true, writable: true, value });
        },
      });
    }
  }
}
