// Starts the real program several times, each time with fresh home and data
// folders (a first start: empty object store, library seeded), and prints the
// median of the runs: the time from process start to the page's load event,
// the peak memory of the program and its WebKit processes, and the time a
// 1 MiB file takes from the page through save_pdf and read_file_bytes back to
// the page. Beside each start of the program it starts a floor program, built
// here from a few lines of C: a bare WebKitGTK window of the same size that
// loads a trivial page, driven by WebKitWebDriver the same way. It prints the
// program's start as a multiple of that floor, measured in the same run, so
// the figure means the same on a fast and a slow (or loaded) machine.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" node scripts/bench-host-start.mjs [PARCORA] [RUNS]
//
// What the start figure includes: WebKitWebDriver starts the program through a
// small bash wrapper that notes the wall clock ($EPOCHREALTIME) just before it
// execs the program. After the page has started, the page's navigation timing
// (performance.timeOrigin plus loadEventEnd, on the same wall clock) is read
// through WebDriver and related to that note, so no polling latency enters
// the figure. It covers the program's start (GTK, the web context, the web and
// network processes), the driver's automation handshake (a program under
// automation starts its page load only once the driver has connected, so a
// plain start is somewhat quicker), loading and running the page's script up
// to the end of its load event. The page's own start-up (object store, seeded
// library) continues after the load event and is not part of the figure.
//
// Memory: every 50 ms the script reads VmHWM (the peak resident set the kernel
// keeps per process) from /proc/<pid>/status of the program and all processes
// below it (web process, network process, sandbox helpers), keeping each
// process's highest figure; the sum of these peaks is printed. Peaks of
// different processes may lie at different moments, so the sum is an upper
// bound of the peak of the whole. "start" is taken one second after the page
// has started, "after transfers" once the byte round trips have run.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { programEnv, startDriver, until, sleep } from '../tests/host/webdriver_session.mjs';

const parcora = resolve(process.argv[2] ?? 'build/parcora');
const runs = Number(process.argv[3] ?? 7);
const TRANSFERS_PER_RUN = 3;
if (!existsSync(parcora)) {
  console.error(`no program at ${parcora} (build first, or give its path)`);
  process.exit(2);
}
if (!process.env.DISPLAY) {
  console.error('no DISPLAY: run under xvfb-run -a -s "-screen 0 1600x1000x24"');
  process.exit(2);
}

// The floor: what any WebKitGTK program needs to show a trivial page under
// WebKitWebDriver (its own web context, a window of the program's size, the
// page served from a scheme of its own).
const FLOOR_SOURCE = `#include <webkit2/webkit2.h>
static WebKitWebView *view;
static const char page[] = "<!doctype html><title>floor</title><p>floor</p>";
static void serve(WebKitURISchemeRequest *request, gpointer d) {
  GInputStream *stream = g_memory_input_stream_new_from_data(page, sizeof page - 1, NULL);
  webkit_uri_scheme_request_finish(request, stream, sizeof page - 1, "text/html");
  g_object_unref(stream);
}
static WebKitWebView *on_create(WebKitAutomationSession *s, gpointer d) { return view; }
static gboolean load(gpointer d) {
  webkit_web_view_load_uri(view, "floor://app/index.html");
  return G_SOURCE_REMOVE;
}
static void on_started(WebKitWebContext *c, WebKitAutomationSession *s, gpointer d) {
  g_signal_connect(s, "create-web-view", G_CALLBACK(on_create), NULL);
  g_idle_add(load, NULL);
}
int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "floor", serve, NULL, NULL);
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_started), NULL);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation", TRUE, NULL));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
`;

function buildFloor() {
  const dir = mkdtempSync(join(tmpdir(), 'parcora-bench-floor-'));
  writeFileSync(join(dir, 'floor.c'), FLOOR_SOURCE);
  const flags = execFileSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1'], { encoding: 'utf8' }).trim().split(/\s+/);
  execFileSync('cc', ['-O2', '-o', join(dir, 'floor'), join(dir, 'floor.c'), ...flags]);
  return { program: join(dir, 'floor'), remove: () => rmSync(dir, { recursive: true, force: true }) };
}

/** The parent of every running process. */
function parents() {
  const map = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      // The command name in parentheses may hold blanks; the fields after it are plain.
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      map.set(Number(name), ppid);
    } catch {
      // The process ended while we looked.
    }
  }
  return map;
}

/** The process and all below it. */
function family(root) {
  const ppid = parents();
  const found = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of ppid) {
      if (!found.has(pid) && found.has(parent)) {
        found.add(pid);
        grew = true;
      }
    }
  }
  return found;
}

/** Keeps the highest VmHWM (KB) seen of each process in the family of root. */
function peakSampler(root) {
  const peaks = new Map();
  const sample = () => {
    for (const pid of family(root)) {
      try {
        const kb = Number(/VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0);
        peaks.set(pid, Math.max(peaks.get(pid) ?? 0, kb));
      } catch {
        // Ended meanwhile: its last sample stands.
      }
    }
  };
  sample();
  const timer = setInterval(sample, 50);
  return {
    totalKb: () => (sample(), [...peaks.values()].reduce((s, v) => s + v, 0)),
    processes: () => peaks.size,
    stop: () => clearInterval(timer),
  };
}

// 1 MiB from the page to a file and back; gives the time in ms, or why it failed.
const ROUND_TRIP = `const [path, done] = arguments;
  const bytes = Array.from({ length: 1 << 20 }, (_, i) => (i * 7 + (i >> 8)) & 255);
  const t0 = performance.now();
  window.__PARCORA__.invoke('save_pdf', { path, bytes })
    .then((written) => window.__PARCORA__.invoke('read_file_bytes', { path: written }))
    .then((back) => {
      const ms = performance.now() - t0;
      const same = back.length === bytes.length && back.every((b, i) => b === bytes[i]);
      done(same ? { ms } : { error: 'the bytes read back differ' });
    })
    .catch((e) => done({ error: String(e) }));`;

// One start of program; with transfers, the 1 MiB round trips run after it.
async function oneRun(n, program, withTransfers) {
  const work = mkdtempSync(join(tmpdir(), 'parcora-bench-start-'));
  const stamp = join(work, 'started');
  const wrapper = join(work, 'parcora-stamped');
  writeFileSync(wrapper, `#!/bin/bash\necho "$$ $EPOCHREALTIME" > '${stamp}'\nexec '${program}' "$@"\n`);
  chmodSync(wrapper, 0o755);
  const driver = await startDriver(programEnv(work));
  let sampler;
  try {
    // The sampler starts as soon as the wrapper has written the program's pid.
    const opening = withTransfers ? driver.openProgram(wrapper)
      : driver.openProgram(wrapper, [], "return document.readyState === 'complete'");
    opening.catch(() => {}); // awaited below; a failure there ends the run
    const [pidText, execText] = (await until('the program to start', () => existsSync(stamp) && readFileSync(stamp, 'utf8').trim()))
      .split(' ');
    sampler = peakSampler(Number(pidText));
    const app = await opening;
    const execMs = Number(execText.replace(',', '.')) * 1000;
    const timing = await until('the load event', () => app.run(`const nav = performance.getEntriesByType('navigation')[0];
      return nav && nav.loadEventEnd > 0 ? { origin: performance.timeOrigin, dcl: nav.domContentLoadedEventEnd, load: nav.loadEventEnd } : null;`));
    await sleep(1000);
    const startKb = sampler.totalKb();
    const transfers = [];
    for (let i = 0; withTransfers && i < TRANSFERS_PER_RUN; i++) {
      const result = await app.runAsync(ROUND_TRIP, [join(work, 'out', `bytes-${i}.bin`)]);
      if (result.error) throw new Error(`round trip: ${result.error}`);
      transfers.push(result.ms);
    }
    const afterKb = sampler.totalKb();
    const row = {
      navigation: timing.origin - execMs,
      domContentLoaded: timing.origin + timing.dcl - execMs,
      load: timing.origin + timing.load - execMs,
      startMb: startKb / 1024,
      afterMb: afterKb / 1024,
      processes: sampler.processes(),
      transfers,
    };
    await app.close();
    return row;
  } finally {
    sampler?.stop();
    await driver.stop();
    try {
      rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (err) {
      console.error(`run ${n}: could not remove ${work}: ${err.message}`);
    }
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cell = (v, unit) => `${v.toFixed(unit === 'MB' ? 1 : 0).padStart(8)} ${unit}`;

const floor = buildFloor();
console.log(`${parcora}, ${runs} runs, each with fresh folders, each beside a run of the floor program;`
  + ' times from process start\n');
console.log('run          navigation   DOM ready     load event   memory start   after transfers   1 MiB round trips');
const rows = [];
const floorRows = [];
const line = (label, r) => console.log(`${label.padEnd(11)}${cell(r.navigation, 'ms')}${cell(r.domContentLoaded, 'ms')}`
  + `${cell(r.load, 'ms')}${cell(r.startMb, 'MB')}   ${cell(r.afterMb, 'MB')}      `
  + `${r.transfers.length ? r.transfers.map((t) => t.toFixed(0)).join(', ') + ' ms' : '-'}  (${r.processes} processes)`);
try {
  for (let n = 1; n <= runs; n++) {
    // Alternating, so a change in the machine's load weighs on both alike.
    const f = await oneRun(n, floor.program, false);
    floorRows.push(f);
    line(`${n} floor`, f);
    const r = await oneRun(n, parcora, true);
    rows.push(r);
    line(`${n} program`, r);
  }
} finally {
  floor.remove();
}
const col = (list, key) => median(list.map((r) => r[key]));
const medianLine = (label, list) => console.log(`${label.padEnd(11)}${cell(col(list, 'navigation'), 'ms')}`
  + `${cell(col(list, 'domContentLoaded'), 'ms')}${cell(col(list, 'load'), 'ms')}${cell(col(list, 'startMb'), 'MB')}   `
  + `${cell(col(list, 'afterMb'), 'MB')}`);
console.log('');
medianLine('median fl.', floorRows);
medianLine('median pr.', rows);
const load = col(rows, 'load');
const floorLoad = col(floorRows, 'load');
console.log(`\nprocess start → page load event: ${load.toFixed(0)} ms (median of ${runs}); `
  + `floor ${floorLoad.toFixed(0)} ms; program / floor = ${(load / floorLoad).toFixed(2)}`);
console.log(`peak memory, program and WebKit processes: ${col(rows, 'startMb').toFixed(1)} MB at start `
  + `(floor ${col(floorRows, 'startMb').toFixed(1)} MB), ${col(rows, 'afterMb').toFixed(1)} MB after the transfers`);
console.log(`1 MiB page → save_pdf → read_file_bytes → page: ${median(rows.flatMap((r) => r.transfers)).toFixed(0)} ms `
  + `(median of ${rows.length * TRANSFERS_PER_RUN})`);
