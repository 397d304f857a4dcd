// The wall or fault line being drawn: {kind "WALL" or "FAULT", points in
// metres} or null; at most one. It belongs to the designer, not to a stage.
// It is also the page global `polyline`.

export let polyline = null;

/** Makes `next` the line being drawn (null: none). */
export function setPolyline(next) {
  polyline = next ?? null;
}

/**
 * Forgets the line being drawn and hides the drawing banner with it. The
 * finished walls and fault lines of the stage stay as they are.
 */
export function discardPolyline() {
  setPolyline(null);
  const banner = typeof document === 'undefined' ? null : document.getElementById('poly-overlay');
  if (banner) banner.style.display = 'none';
}
