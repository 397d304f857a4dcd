// The wall or fault line being drawn: {kind "WALL" or "FAULT", points in
// metres} or null; at most one. It belongs to the designer, not to a stage.
// It is also the page global `polyline`. The drawing banner above the canvas
// shows it.

import { langText } from '../texts/language.js';
import { listOf } from '../value-checks.js';

export let polyline = null;

/** Makes `next` the line being drawn (null: none). */
export function setPolyline(next) {
  polyline = next ?? null;
}

/** "Wand · 1 Punkt", "Fault Line · 3 points": the banner's text for a line of `kind` with n points. */
export function polylineBannerText(kind, n) {
  const name = kind === 'FAULT' ? 'Fault Line' : langText('Wall', 'Wand');
  const word = n === 1 ? langText('point', 'Punkt') : langText('points', 'Punkte');
  return `${name} · ${n} ${word}`;
}

/** Shows the drawing banner while a line with at least one point is drawn, and hides it otherwise. */
export function updatePolyOverlay() {
  if (typeof document === 'undefined') return;
  const banner = document.getElementById('poly-overlay');
  const text = document.getElementById('poly-overlay-text');
  if (!banner || !text) return;
  const n = polyline ? listOf(polyline.points).length : 0;
  if (n > 0) {
    text.textContent = polylineBannerText(polyline.kind, n);
    banner.style.display = 'flex';
  } else {
    banner.style.display = 'none';
  }
}

/**
 * Forgets the line being drawn and hides the drawing banner with it. The
 * finished walls and fault lines of the stage stay as they are.
 */
export function discardPolyline() {
  setPolyline(null);
  updatePolyOverlay();
}
