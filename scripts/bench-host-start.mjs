// Starts the real program several times as a plain process, as its user does
// (no automation), and beside each start a floor program, built here from a
// few lines of C: a bare WebKitGTK window of the same size that loads a
// trivial page. It prints the medians of: the time from process start to the
// page's load event, for the program and the floor, and their ratio; the time
// from process start to the end of the page's start-up in a returning start,
// with a saved match of 30 stages as the last match; the peak memory of the
// program and its WebKit processes; and the time a 1 MiB file takes from the
// page through save_pdf and read_file_bytes back to the page. With several
// programs (builds compared with each other) the runs go round them in turn,
// so that they share the machine's load alike.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" node scripts/bench-host-start.mjs [RUNS] [PROGRAM ...]
//
// RUNS defaults to 7, PROGRAM to build/parcora.
//
// How the times are taken: the script notes the wall clock just before it
// starts a process. Both programs note their page's load event on the page's
// own clock (performance.timeOrigin plus performance.now(), the same wall
// clock) and print it: the floor always, the program when PARCORA_START_MARKS
// is set, which also prints the end of the page's start-up (the moment the
// page sets window.__parcoraStarted) with the number of stages the start-up
// loaded. Nothing polls, so no polling latency enters the figures.
//
// Each start of the program has fresh home and data folders: a first start
// (empty object store, library seeded) and a returning start (a copy of
// folders in which a WebDriver session once saved a 30-stage match; only that
// preparation is automated). Memory: every 50 ms the script reads VmHWM (the
// peak resident set the kernel keeps per process) from /proc/<pid>/status of
// the program and all processes below it (web process, network process,
// sandbox helpers), keeping each process's highest figure; the sum of these
// peaks is printed, taken one second after the first start's start-up has
// ended. Peaks of different processes may lie at different moments, so the
// sum is an upper bound of the peak of the whole. The 1 MiB round trips run
// under WebDriver in one session per program, after the starts.
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { programEnv, startDriver, removeWorkFolder, sleep } from '../tests/host/webdriver_session.mjs';

const args = process.argv.slice(2);
const runs = Number(args.find((a) => /^\d+$/.test(a)) ?? 7);
const programs = args.filter((a) => !/^\d+$/.test(a)).map((a) => resolve(a));
if (programs.length === 0) programs.push(resolve('build/parcora'));
const TRANSFERS = 3 * runs;
const SAVED_STAGES = 30;
// Generous: only a start that never reaches its page should reach it.
const START_TIMEOUT_MS = 120_000;
for (const program of programs) {
  if (!existsSync(program)) {
    console.error(`no program at ${program} (build first, or give its path)`);
    process.exit(2);
  }
}
if (!process.env.DISPLAY) {
  console.error('no DISPLAY: run under xvfb-run -a -s "-screen 0 1600x1000x24"');
  process.exit(2);
}

// The floor: what any WebKitGTK program needs to show a trivial page (its own
// web context, a window of the program's size, the page served from a scheme
// of its own), noting the page's load event as the program does.
const FLOOR_SOURCE = `#include <webkit2/webkit2.h>
#include <stdio.h>
static const char page[] = "<!doctype html><title>floor</title><p>floor</p>";
static const char mark[] = "addEventListener('load', () => window.webkit.messageHandlers.mark.postMessage("
  "'load ' + (performance.timeOrigin + performance.now()).toFixed(1)));";
static void serve(WebKitURISchemeRequest *request, gpointer d) {
  GInputStream *stream = g_memory_input_stream_new_from_data(page, sizeof page - 1, NULL);
  webkit_uri_scheme_request_finish(request, stream, sizeof page - 1, "text/html");
  g_object_unref(stream);
}
static void on_mark(WebKitUserContentManager *m, WebKitJavascriptResult *r, gpointer d) {
  char *text = jsc_value_to_string(webkit_javascript_result_get_js_value(r));
  printf("start-mark %s\\n", text);
  fflush(stdout);
  g_free(text);
}
int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "floor", serve, NULL, NULL);
  WebKitUserContentManager *content = webkit_user_content_manager_new();
  WebKitUserScript *script = webkit_user_script_new(mark, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_content_manager_register_script_message_handler(content, "mark");
  g_signal_connect(content, "script-message-received::mark", G_CALLBACK(on_mark), NULL);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  WebKitWebView *view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
    "user-content-manager", content, NULL));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(view, "floor://app/index.html");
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

// The wall clock in milliseconds since the epoch, as the pages read it.
const wallClock = () => performance.timeOrigin + performance.now();

/**
 * Starts program as a plain process in its own process group with the folders
 * of work, and gives the times from its start to the marks it prints ("load",
 * and with `started` also "started" with its stage count); with `memory`, the
 * peak memory one second after the start-up. Ends the program's processes.
 */
async function plainStart(program, work, { started = false, memory = false } = {}) {
  const at = wallClock();
  const child = spawn(program, [], {
    env: programEnv(work, { PARCORA_START_MARKS: '1' }),
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  let errorOutput = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (text) => {
    errorOutput = (errorOutput + text).slice(-4096);
  });
  const ended = new Promise((done) => child.once('exit', done));
  const sampler = memory ? peakSampler(child.pid) : null;
  const marks = {};
  try {
    await new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`${program}: no start marks within ${START_TIMEOUT_MS} ms`)), START_TIMEOUT_MS);
      child.once('exit', (code) => fail(new Error(`${program} ended (${code}) before its start marks:\n${errorOutput}`)));
      createInterface({ input: child.stdout }).on('line', (line) => {
        const [word, name, ms, stages] = line.split(' ');
        if (word !== 'start-mark') return;
        marks[name] = { ms: Number(ms) - at, stages: Number(stages) };
        if (marks.load && (!started || marks.started)) {
          clearTimeout(timer);
          done();
        }
      });
    });
    if (memory) await sleep(1000);
    return {
      load: marks.load.ms,
      started: marks.started?.ms,
      stages: marks.started?.stages,
      startMb: sampler ? sampler.totalKb() / 1024 : undefined,
      processes: sampler?.processes(),
    };
  } finally {
    sampler?.stop();
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
    await ended;
  }
}

/** Folders in which the program has saved a match of SAVED_STAGES stages as its last match. */
async function savedMatchFolders(program) {
  const work = mkdtempSync(join(tmpdir(), 'parcora-bench-saved-'));
  const driver = await startDriver(programEnv(work));
  try {
    const app = await driver.openProgram(program);
    const saved = await app.runAsync(`const [stages, done] = arguments;
      state.match = newMatch({ name: 'Bench Cup', stageCount: stages });
      persistMatch().then(() => done(state.match.stages.length), (e) => done(String(e)));`, [SAVED_STAGES]);
    if (saved !== SAVED_STAGES) throw new Error(`saving the match: ${saved}`);
    await app.close();
  } finally {
    await driver.stop();
  }
  return work;
}

/** A fresh copy of the saved folders, for one returning start. */
function copyOf(folders) {
  const work = mkdtempSync(join(tmpdir(), 'parcora-bench-start-'));
  cpSync(folders, work, { recursive: true });
  return work;
}

/** The 1 MiB round trips in one WebDriver session; their times in ms and the peak memory after them. */
async function roundTrips(program) {
  const work = mkdtempSync(join(tmpdir(), 'parcora-bench-transfers-'));
  const driver = await startDriver(programEnv(work));
  let sampler;
  try {
    const app = await driver.openProgram(program);
    const pid = Number(execFileSync('pgrep', ['-n', '-f', `^${program} --automation`], { encoding: 'utf8' }).trim());
    sampler = peakSampler(pid);
    const times = [];
    for (let i = 0; i < TRANSFERS; i++) {
      const result = await app.runAsync(ROUND_TRIP, [join(work, 'out', `bytes-${i}.bin`)]);
      if (result.error) throw new Error(`round trip: ${result.error}`);
      times.push(result.ms);
    }
    const afterMb = sampler.totalKb() / 1024;
    await app.close();
    return { times, afterMb };
  } finally {
    sampler?.stop();
    await driver.stop();
    removeWorkFolder(work);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(0).padStart(6)} ms`;

const floor = buildFloor();
const saved = [];
const results = programs.map(() => ({ load: [], startMb: [], returningLoad: [], returningStarted: [] }));
const floorLoads = [];
console.log(`${runs} rounds; each: the floor, then per program a first start and a returning start `
  + `(saved match of ${SAVED_STAGES} stages); plain processes, times from process start\n`);
try {
  for (const program of programs) saved.push(await savedMatchFolders(program));
  for (let n = 1; n <= runs; n++) {
    const floorWork = mkdtempSync(join(tmpdir(), 'parcora-bench-floor-run-'));
    try {
      const f = await plainStart(floor.program, floorWork);
      floorLoads.push(f.load);
      console.log(`${String(n).padStart(2)} floor      load ${ms(f.load)}`);
    } finally {
      removeWorkFolder(floorWork);
    }
    for (const [k, program] of programs.entries()) {
      const first = mkdtempSync(join(tmpdir(), 'parcora-bench-start-'));
      const returning = copyOf(saved[k]);
      try {
        const a = await plainStart(program, first, { started: true, memory: true });
        const b = await plainStart(program, returning, { started: true });
        if (b.stages !== SAVED_STAGES) throw new Error(`the returning start loaded ${b.stages} stages, not ${SAVED_STAGES}`);
        results[k].load.push(a.load);
        results[k].startMb.push(a.startMb);
        results[k].returningLoad.push(b.load);
        results[k].returningStarted.push(b.started);
        console.log(`${String(n).padStart(2)} program ${k + 1}  load ${ms(a.load)} (${(a.load / floorLoads.at(-1)).toFixed(2)} × floor), `
          + `start-up end ${ms(a.started)}, ${a.startMb.toFixed(1)} MB in ${a.processes} processes; `
          + `returning: load ${ms(b.load)}, start-up end ${ms(b.started)}`);
      } finally {
        removeWorkFolder(first);
        removeWorkFolder(returning);
      }
    }
  }
  console.log('');
  const floorLoad = median(floorLoads);
  console.log(`floor: process start → page load event ${floorLoad.toFixed(0)} ms (median of ${runs})`);
  for (const [k, program] of programs.entries()) {
    const r = results[k];
    const load = median(r.load);
    const transfers = await roundTrips(program);
    console.log(`program ${k + 1}, ${program}:`);
    console.log(`  process start → page load event: ${load.toFixed(0)} ms; program / floor = ${(load / floorLoad).toFixed(2)} `
      + `(medians of ${runs}; median of the pairs' ratios ${median(r.load.map((v, i) => v / floorLoads[i])).toFixed(2)})`);
    console.log(`  returning start with a saved match of ${SAVED_STAGES} stages: load event ${median(r.returningLoad).toFixed(0)} ms `
      + `(${(median(r.returningLoad) / floorLoad).toFixed(2)} × floor), start-up end ${median(r.returningStarted).toFixed(0)} ms `
      + `(${(median(r.returningStarted) / floorLoad).toFixed(2)} × floor)`);
    console.log(`  peak memory, program and WebKit processes: ${median(r.startMb).toFixed(1)} MB at start, `
      + `${transfers.afterMb.toFixed(1)} MB after the transfers`);
    console.log(`  1 MiB page → save_pdf → read_file_bytes → page: ${median(transfers.times).toFixed(0)} ms (median of ${TRANSFERS})`);
  }
} finally {
  floor.remove();
  for (const folders of saved) removeWorkFolder(folders);
}
