// The stage designer in the real window, driven by WebKitWebDriver (run by
// CTest under xvfb-run): a stage with an element of every kind is opened
// through the navigation, zoomed with the toolbar, and its picture on the
// screen shows the range, the furniture and a no-shoot plate where their
// metres say. The screenshot stays in the run's folder unless
// PARCORA_SCREENSHOT names where to keep it for a look after the run.
// usage: node designer_webdriver.mjs PARCORA
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, startDriver, until } from './webdriver_session.mjs';

const parcora = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'parcora-designer-'));
const screenshot = process.env.PARCORA_SCREENSHOT || join(work, 'designer.png');
const stage = JSON.parse(readFileSync(new URL('../fixtures/designer/every-kind-stage.json', import.meta.url), 'utf8'));

const driver = await startDriver(programEnv(work, { LC_ALL: 'C.UTF-8' }));
let app;
after(async () => {
  await app?.close().catch(() => {});
  await driver.stop();
  removeWorkFolder(work);
});

// The mean colour of a 3 × 3 pixel square of the screenshot around (x, y), 0 to 255.
function colourAt(x, y) {
  const out = String(execFileSync('convert', [screenshot, '-crop', `3x3+${Math.round(x) - 1}+${Math.round(y) - 1}`,
    '-format', '%[fx:mean.r*255] %[fx:mean.g*255] %[fx:mean.b*255]', 'info:']));
  return out.trim().split(' ').map((v) => Math.round(Number(v)));
}

test('a stage of every kind is drawn to scale in the real window', async () => {
  app = await driver.openProgram(parcora);
  await until('the wizard', () => app.run(`return document.getElementById('modal-new-match').classList.contains('open')`));
  await app.click('#modal-new-match .modal-close');
  await app.run(`const stage = arguments[0];
    const match = newMatch({ name: 'Designer' });
    match.stages = [stage];
    match.activeStageId = stage.id;
    state.match = match;
    state.phase = 4;
    refreshShell();
    return persistMatch();`, [stage]);
  await app.click('.nav-item[data-view="designer"]');
  await until('the drawn stage', () => app.run(`return !!window.layer?.findOne((n) => n.getAttr('qvId') === 't-ip')`));
  await app.click('#canvas-toolbar button[title="Vergrößern"]');
  await app.runAsync('const done = arguments[0]; document.fonts.ready.then(() => requestAnimationFrame(() => done(true)))');

  // Screen positions (the window sits at the screen's corner) of metre points of the range.
  const at = await app.run(`const box = document.getElementById('stage-canvas').getBoundingClientRect();
    const cw = stage.width();
    const ch = stage.height();
    const s = Math.min((cw - 160) / 25, (ch - 160) / 30);
    const z = stage.scaleX();
    const p = stage.position();
    const point = ([x, y]) => [box.x + p.x + z * ((cw - 25 * s) / 2 + x * s), box.y + p.y + z * ((ch - 30 * s) / 2 + y * s)];
    return { z, status: document.getElementById('canvas-status').textContent,
      empty: point([23.5, 2.5]), table: point([8.45, 25.25]), noShootPlate: point([14, 10]) };`);
  assert.equal(at.z, 1.25);
  assert.match(at.status, /^Phase 4 · Stage 1 · 25m × 30m · IT×11 /);

  // The window shows a new picture a moment after the page drew it.
  const expected = { empty: [0x1a, 0x1f, 0x28], table: [0x3a, 0x3f, 0x4a], noShootPlate: [0xdc, 0x26, 0x26] };
  let seen = {};
  const matches = () => Object.entries(expected).every(([what, rgb]) => seen[what].every((v, i) => Math.abs(v - rgb[i]) <= 6));
  await until('the designer on screen', () => {
    execFileSync('import', ['-window', 'root', screenshot]);
    seen = Object.fromEntries(Object.keys(expected).map((what) => [what, colourAt(...at[what])]));
    return matches();
  }, 50).catch(() => {});
  assert.ok(matches(), `colours on screen ${JSON.stringify(seen)}, expected ${JSON.stringify(expected)}`);
});
