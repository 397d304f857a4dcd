// Benchmark (not a test): the designer's redraw of a 300-element stage in
// Debian's Chromium, at zoom 1 and zoom 4: the median time of `drawScene` and
// of one wheel-zoom step, each with whatever its next frame paints, beside
// its floor measured in the same run (a bare stage of the library holding as
// many plain rectangles, rebuilt and drawn, or rescaled and drawn); and per
// pointer event, a move while a wall is drawn (its preview redraws the stage)
// and a move of a group drag of 50 elements (the handler and the layer's
// repaint in that frame). A plain script; run after `bash scripts/build.sh`:
//   node scripts/bench-designer.mjs [built page folder, dist/ by default]
// Given another build's folder (a copy of another checkout's dist/), it
// measures that one, so that two builds compare on the same machine state.
import { resolve, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { openApp, closeBrowser } from '../tests/e2e/harness.js';

const RUNS = 60;
// Redraws before each series is measured: the page's first seconds after
// loading (fonts, store, compiler) would otherwise weigh on the first series.
const WARM_UP = 30;

// 300 elements: 150 targets of every kind (every fifth moving, linked to a
// popper or plate), 40 carriers of every kind with slots, 35 walls, 25 fault
// lines, 40 props, 10 start positions; drawn in phase 4, so the links show.
function benchStage() {
  const types = Object.keys(TARGET_TYPES);
  const carrierKinds = Object.keys(CARRIER_TYPES);
  const props = ['PALLET', 'BARREL', 'TABLE', 'COLUMN', 'CHAIR', 'COOPER_TUNNEL'];
  const stage = newStage(1, 'handgun');
  stage.rangeFallback = { wide: 40, long: 50 };
  const at = (i, n) => ({ x: 1 + (i % n) * (38 / n), y: 1 + Math.floor(i / n) * 1.6 });
  const activators = [];
  for (let i = 0; i < 150; i++) {
    const type = types[i % types.length];
    const target = { id: `t${i}`, type, ...at(i, 15), rotation: (i * 7) % 360, topHeightM: 1.4, motion: newMotion() };
    if (TARGET_TYPES[type].canActivate) activators.push(target.id);
    else if (i % 5 === 0 && activators.length) target.motion = { ...newMotion('swinger'), activatorTargetId: activators.at(-1) };
    stage.targets.push(target);
  }
  for (let i = 0; i < 40; i++) {
    const kind = carrierKinds[i % carrierKinds.length];
    const k = CARRIER_TYPES[kind];
    const slotTypes = k.fixedSlots ? k.fixedSlots.map((f) => f.type)
      : Array(k.defaultSlots ?? 3).fill(carrierAllowedFor(kind, 'handgun')[0]);
    const { x, y } = at(i, 8);
    stage.carriers.push({
      id: `c${i}`, kind, x, y: y + 17, rotation: 0, motion: { ...newMotion(), activatorTargetId: activators[i % activators.length] },
      slots: slotTypes.map((type, j) => ({ id: `c${i}s${j}`, type, role: 'slot' })),
    });
  }
  for (let i = 0; i < 35; i++) {
    const x = 1 + (i % 7) * 5;
    const y = 27 + Math.floor(i / 7) * 2;
    stage.walls.push({ id: `w${i}`, points: [{ x, y }, { x: x + 2, y }, { x: x + 2, y: y + 1 }, { x: x + 4, y: y + 1 }] });
  }
  for (let i = 0; i < 25; i++) {
    const y = 38 + (i % 5) * 0.5;
    stage.faultLines.push({ id: `f${i}`, points: [{ x: 1 + Math.floor(i / 5) * 7, y }, { x: 6 + Math.floor(i / 5) * 7, y }] });
  }
  for (let i = 0; i < 40; i++) stage.props.push({ id: `p${i}`, type: props[i % props.length], ...at(i, 8), y: 42 + Math.floor(i / 8) * 1.5 });
  for (let i = 0; i < 10; i++) stage.startPositions.push({ id: `s${i}`, x: 2 + i * 3.5, y: 49, label: '' });
  return stage;
}

const dist = process.argv[2];
const app = await openApp({
  viewport: { width: 1600, height: 1000 },
  url: dist ? pathToFileURL(join(resolve(dist), 'index.html')).href : undefined,
});
try {
  const { page } = app;
  await page.evaluate((source) => {
    document.getElementById('modal-new-match')?.classList.remove('open');
    const match = newMatch({ name: 'Benchmark' });
    const stage = (0, eval)(`(${source})`)();
    match.stages = [stage];
    match.activeStageId = stage.id;
    state.match = match;
    state.phase = 4;
    goto('designer');
  }, benchStage.toString());
  await page.waitForFunction(() => window.layer && layer.getChildren().length > 300);
  await page.evaluate(() => document.fonts.ready);

  const results = await page.evaluate(async ([runs, warmUp]) => {
    // The median, and the fastest run as the cost on an otherwise idle machine.
    const summary = (xs) => {
      xs.sort((a, b) => a - b);
      return { median: xs[Math.floor(xs.length / 2)], min: xs[0] };
    };
    const box = document.getElementById('stage-canvas').getBoundingClientRect();
    const wheelAt = (deltaY) => new WheelEvent('wheel', {
      deltaY, clientX: box.x + box.width / 2, clientY: box.y + box.height / 2, bubbles: true, cancelable: true,
    });
    // Each redraw in a frame of its own, as pointer and wheel events come, so
    // that the canvas is painted between them.
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const frameEnd = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    // Layer paints of the designer's stage, however many layers it has: their
    // time, and the most times one layer was painted, since the last reset.
    const paints = { ms: 0, count: 0, of: new Map() };
    let paintStart = 0;
    for (const l of stage.getLayers()) {
      l.on('beforeDraw.bench', () => { paintStart = performance.now(); });
      l.on('draw.bench', () => {
        paints.ms += performance.now() - paintStart;
        paints.of.set(l, (paints.of.get(l) ?? 0) + 1);
        paints.count = Math.max(...paints.of.values());
      });
    }
    const nodes = stage.find(() => true).length;

    // The floor: a bare stage of the library's own, as large as the designer's,
    // holding as many plain rectangles as the designer's stage holds nodes.
    const Stage = stage.constructor;
    const Layer = stage.getLayers()[0].constructor;
    const Rect = stage.findOne('Rect').constructor;
    const host = document.createElement('div');
    host.style.cssText = `position:fixed;left:0;top:0;width:${stage.width()}px;height:${stage.height()}px;visibility:hidden`;
    document.body.append(host);
    const bare = new Stage({ container: host, width: stage.width(), height: stage.height() });
    const bareLayer = new Layer();
    bare.add(bareLayer);
    const buildBare = () => {
      bareLayer.destroyChildren();
      for (let i = 0; i < nodes; i++) {
        bareLayer.add(new Rect({
          x: 80 + (i % 30) * 40, y: 80 + Math.floor(i / 30) * 40, width: 24, height: 16,
          fill: '#c89668', stroke: '#000', strokeWidth: 0.4,
        }));
      }
    };

    const out = {};
    for (const z of [1, 4]) {
      // The most layer paints one run caused, in its handler and its next frame.
      let mostPaints = 0;
      const time = async (fn) => {
        const xs = [];
        mostPaints = 0;
        for (let i = 0; i < runs + warmUp; i++) {
          stage.scale({ x: z, y: z });
          bare.scale({ x: z, y: z });
          state.zoomScale = z;
          drawScene();
          await nextFrame();
          paints.ms = 0;
          paints.count = 0;
          paints.of.clear();
          const t0 = performance.now();
          fn(i);
          const handled = performance.now() - t0;
          // Paints inside the handler are part of its time already.
          paints.ms = 0;
          await frameEnd();
          mostPaints = Math.max(mostPaints, paints.count);
          if (i >= warmUp) xs.push(handled + paints.ms);
        }
        return { ...summary(xs), paints: mostPaints };
      };
      // The pointer must be over the canvas for the wheel to know where it is.
      stage.setPointersPositions(wheelAt(0));
      out[`zoom ${z}`] = {
        drawScene: await time(() => drawScene()),
        bareRebuild: await time(() => {
          buildBare();
          bareLayer.draw();
        }),
        // A wheel step: its handler, and whatever the next frame paints.
        wheelStep: await time((i) => stage.content.dispatchEvent(wheelAt(i % 2 ? 100 : -100))),
        bareRescale: await time((i) => {
          const k = i % 2 ? 1.1 : 1 / 1.1;
          bare.scale({ x: bare.scaleX() * k, y: bare.scaleY() * k });
          bareLayer.draw();
        }),
      };
    }
    for (const l of stage.getLayers()) l.off('.bench');
    bare.destroy();
    host.remove();
    return { nodes, out };
  }, [RUNS, WARM_UP]);
  const editing = await page.evaluate(async ([runs, warmUp]) => {
    const summary = (xs) => {
      xs.sort((a, b) => a - b);
      return { median: xs[Math.floor(xs.length / 2)], min: xs[0] };
    };
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    stage.scale({ x: 1.5, y: 1.5 });
    stage.position({ x: -100, y: -60 });
    state.zoomScale = 1.5;
    const box = stage.content.getBoundingClientRect();
    const m = stageMapping(currentStage());
    // The window position of metre (x, y).
    const at = (x, y) => {
      const p = layer.getAbsoluteTransform().point({ x: m.ox + x * m.s, y: m.oy + y * m.s });
      return { clientX: box.x + p.x, clientY: box.y + p.y };
    };
    const mouse = (type, where, buttons = 0) => new MouseEvent(type, { ...where, button: 0, buttons, bubbles: true, cancelable: true });

    // A wall of two points being drawn; the pointer moves over the range.
    state.phase = 3;
    state.activeTool = 'WALL';
    setPolyline({ kind: 'WALL', points: [{ x: 3, y: 30 }, { x: 10, y: 31 }] });
    const wallMoves = [];
    for (let i = 0; i < runs + warmUp; i++) {
      await nextFrame();
      const t0 = performance.now();
      stage.content.dispatchEvent(mouse('mousemove', at(12 + (i % 20) * 0.4, 32 + (i % 7) * 0.3)));
      if (i >= warmUp) wallMoves.push(performance.now() - t0);
    }
    cancelPolyline();
    state.activeTool = null;
    drawScene();

    // 50 targets selected; the first leads the drag from its node.
    const ids = currentStage().targets.slice(0, 50).map((t) => t.id);
    state.selectedNodeIds = ids;
    state.selectedNodeId = null;
    drawScene();
    let painted = 0;
    let paintStart = 0;
    layer.on('beforeDraw.bench', () => { paintStart = performance.now(); });
    layer.on('draw.bench', () => { painted += performance.now() - paintStart; });
    const lead = currentStage().targets[0];
    stage.content.dispatchEvent(mouse('mousedown', at(lead.x, lead.y), 1));
    const dragMoves = [];
    for (let i = 0; i < runs + warmUp; i++) {
      await nextFrame();
      painted = 0;
      const t0 = performance.now();
      window.dispatchEvent(mouse('mousemove', at(lead.x + 0.5 + (i % 10) * 0.2, lead.y + (i % 5) * 0.1), 1));
      const handled = performance.now() - t0;
      // The layer repaints in the next frame.
      await new Promise((resolve) => requestAnimationFrame(() => resolve()));
      if (i >= warmUp) dragMoves.push(handled + painted);
    }
    const dragged = !!groupDragSnapshot && groupDragSnapshot.items.length;
    window.dispatchEvent(mouse('mouseup', at(lead.x + 1, lead.y)));
    layer.off('.bench');
    return { wallMove: summary(wallMoves), groupDragMove: summary(dragMoves), dragged };
  }, [RUNS, WARM_UP]);
  const ms = ({ median, min }) => `${median.toFixed(1)} ms (fastest ${min.toFixed(1)})`;
  const ratio = (a, b) => `${(a.median / b.median).toFixed(2)} ×`;
  for (const [zoom, r] of Object.entries(results.out)) {
    console.log(`${zoom}: drawScene with any paint of its next frame ${ms(r.drawScene)}; bare stage of ${results.nodes} rectangles rebuilt and drawn `
      + `${ms(r.bareRebuild)}; ratio ${ratio(r.drawScene, r.bareRebuild)}`);
    console.log(`${zoom}: wheel step with its paint ${ms(r.wheelStep)}, each layer painted at most ${r.wheelStep.paints} time(s) per step; `
      + `bare stage rescaled and drawn ${ms(r.bareRescale)}; ratio ${ratio(r.wheelStep, r.bareRescale)}`);
  }
  const frame = ({ median, min }) => `${median.toFixed(1)} ms (fastest ${min.toFixed(1)})${median <= 16 ? '' : ', over one frame of 16 ms'}`;
  console.log(`zoom 1.5: pointer move while drawing a wall, with its redraw ${frame(editing.wallMove)}; `
    + `group drag of ${editing.dragged + 1} elements, one pointer move with the repaint ${frame(editing.groupDragMove)}; median of ${RUNS}`);
  if (app.errors.length) console.error('page errors:', app.errors.map(String));
} finally {
  await app.close();
  await closeBrowser();
}
