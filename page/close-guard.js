// Before the page goes away (its window closes, or it is reloaded), whatever
// the user has typed into the field they are still in is committed as if they
// had left the field, and the match is saved. The host calls
// saveBeforeLeaving() and waits for it before it closes the window or reloads.
import { persistMatch } from './store/object-store.js';

/**
 * Commits the focused field (leaving it fires its change, which stores the
 * typed value and starts a save) and saves the current match once more. The
 * store runs its writes in order, so when this save has settled, so has the
 * field's. Resolves true when saved; false when there is no match or the
 * write failed (persistMatch logs it). Never rejects.
 * @param {Document} [doc]
 */
export async function saveBeforeLeaving(doc = globalThis.document) {
  const field = doc?.activeElement;
  if (field && field !== doc.body && typeof field.blur === 'function') field.blur();
  return persistMatch();
}

// A page that goes away without the host asking (a reload in a browser) still
// commits the field and starts the save; nothing can wait for it there.
if (typeof window !== 'undefined') window.addEventListener('pagehide', () => saveBeforeLeaving());
