// The page's local storage, where the few things kept outside the object store
// live (the chosen language, the id of the last saved match).

/**
 * The page's local storage, or undefined where there is none. Reaching it can
 * itself throw (storage disabled in the profile), so callers look it up only
 * inside a try block.
 * @returns {Storage | undefined}
 */
export function pageStorage() {
  return globalThis.localStorage;
}
