// The hit graph of the elements' layer (the picture in which each node's
// shape is painted in its own colour, read back under the pointer) is drawn
// when a pointer first asks what lies under it after a redraw, not with every
// redraw: a run of redraws then paints only what is seen. A wheel asks too,
// but no element listens to the wheel (the zoom belongs to the scene root),
// so a wheel is answered "nothing" without drawing it.

const stale = new WeakSet();
const patched = new WeakSet();
// The wheel event being dispatched on the canvas, seen on its way down.
let wheelEvent = null;

/** Marks the hit graph of `layer` out of date; the next look-up under the pointer draws it first. */
export function drawHitWhenAsked(layer) {
  stale.add(layer);
  if (patched.has(layer)) return;
  patched.add(layer);
  layer.getStage()?.container().addEventListener('wheel', (e) => { wheelEvent = e; }, { capture: true, passive: true });
  const lookUp = layer.getIntersection;
  layer.getIntersection = function getIntersection(pos) {
    if (stale.has(this)) {
      if (wheelEvent !== null && globalThis.event === wheelEvent) return null;
      stale.delete(this);
      this.drawHit();
    }
    return lookUp.call(this, pos);
  };
}
