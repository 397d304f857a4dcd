// What a user does in the designer, by mouse and keyboard only: clicks and
// drags at metre positions of the range, window selections, typing into and
// choosing in the inspector's fields, and the places of the symbols' badges.
import { screenAt } from './designer-helpers.js';

/** A left click at metre (x, y) of the range. */
export async function clickAt(page, x, y) {
  await page.mouse.click(...(await screenAt(page, x, y)));
}

/** Presses at screen point `from`, moves in steps to `to` and releases there. */
export async function dragScreen(page, from, to, steps = 8) {
  await page.mouse.move(...from);
  await page.mouse.down();
  await page.mouse.move(...to, { steps });
  await page.mouse.up();
}

/** Presses at metre `from`, moves in steps to metre `to` and releases there (a drag, or a window selection from the empty range). */
export async function dragMetres(page, from, to, steps = 8) {
  await dragScreen(page, await screenAt(page, ...from), await screenAt(page, ...to), steps);
}

/** Chooses a tool by its toolbox button, unless it is already the active one. */
export async function chooseTool(page, key) {
  if (await page.evaluate(() => state.activeTool) !== key) await page.click(`#toolbox .tool[data-tool="${key}"]`);
}

/** The control of the inspector field labelled exactly `label`. */
export function inspectorControl(page, label) {
  return page.locator('#inspector .insp-field')
    .filter({ has: page.locator('label', { hasText: new RegExp(`^${label.replace(/[()]/g, '\\$&')}$`) }) })
    .first().locator('input, select, textarea');
}

/** Types into a field as a user does: click, select all, type, then Tab to commit it. */
export async function typeInto(page, locator, text) {
  await locator.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await page.keyboard.press('Tab');
}

/** Chooses the option `value` of a selection list by the keyboard: focus, then arrow keys, each committing its option. */
export async function chooseByKeys(page, locator, value) {
  const values = await locator.locator('option').evaluateAll((options) => options.map((o) => o.value));
  const to = values.indexOf(value);
  if (to < 0) throw new Error(`no option ${value} in ${values}`);
  await locator.focus();
  const from = values.indexOf(await locator.inputValue());
  const key = to > from ? 'ArrowDown' : 'ArrowUp';
  for (let i = 0; i < Math.abs(to - from); i++) await page.keyboard.press(key);
}

/** Resolves after the page has drawn two more frames, so that anything it refreshes in the next frame is there. */
export function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

/** Presses a key after clicking the view's subtitle, so that no field has the focus and the key is the designer's. */
export async function pressOutsideFields(page, key) {
  await page.click('#designer-subtitle');
  await page.keyboard.press(key);
}

/**
 * A screen point on a badge of element `id` that lies off the element's own
 * shape, near the badge's end: `which` is "badge" (a target's number, a
 * carrier's kind) or "slots" (a carrier's slot row). Also gives the badge's
 * box on screen and the symbol's own width on screen.
 */
export function badgePoint(page, id, which = 'badge') {
  return page.evaluate(([qvId, part]) => {
    const node = layer.findOne((n) => n.getAttr('qvId') === qvId);
    const parts = node.getAttr('parts');
    const groups = parts.filter((p) => p.type === 'group');
    const group = part === 'slots' ? groups.at(-2) : groups.at(-1);
    const box = group.parts.find((p) => p.type === 'rect');
    // Five screen pixels in from the badge's left end, halfway up it.
    const local = { x: group.x + (box.x + 5) * group.scale, y: group.y + (box.y + box.h / 2) * group.scale };
    const own = { x1: Infinity, x2: -Infinity, y1: Infinity, y2: -Infinity };
    for (const p of parts.filter((q) => q.type !== 'group' && q.type !== 'text')) {
      const xs = p.type === 'circle' ? [p.x - p.r, p.x + p.r] : p.type === 'rect' ? [p.x, p.x + p.w] : p.points.filter((_, i) => i % 2 === 0);
      const ys = p.type === 'circle' ? [p.y - p.r, p.y + p.r] : p.type === 'rect' ? [p.y, p.y + p.h] : p.points.filter((_, i) => i % 2 === 1);
      own.x1 = Math.min(own.x1, ...xs);
      own.x2 = Math.max(own.x2, ...xs);
      own.y1 = Math.min(own.y1, ...ys);
      own.y2 = Math.max(own.y2, ...ys);
    }
    const onShape = local.x >= own.x1 && local.x <= own.x2 && local.y >= own.y1 && local.y <= own.y2;
    const canvas = document.getElementById('stage-canvas').getBoundingClientRect();
    const p = node.getAbsoluteTransform().point(local);
    const zoom = node.getAbsoluteScale().x;
    return {
      point: [canvas.x + p.x, canvas.y + p.y],
      onShape,
      badge: [box.w * group.scale * zoom, box.h * group.scale * zoom],
      ownWidth: (own.x2 - own.x1) * zoom,
    };
  }, [id, which]);
}
