// The page's modules import one way: no module may reach itself again through
// its imports. The graph is the one esbuild builds from the page's three scripts'
// entries: page/main.js, page/pdf/index.js, which is read at the first export,
// and page/designer/index.js, read when the designer is first shown.
import test from 'node:test';
import assert from 'node:assert/strict';
import { build } from 'esbuild';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

/** Import graph of the page's own modules: path → paths it imports (within page/). */
async function pageImportGraph(entries) {
  const { metafile } = await build({
    absWorkingDir: ROOT,
    entryPoints: entries,
    bundle: true,
    write: false,
    outdir: 'out',
    metafile: true,
    format: 'iife',
    logLevel: 'silent',
    // Only the module graph matters: style sheets, fonts and images count as empty.
    loader: { '.css': 'empty', '.woff2': 'empty', '.woff': 'empty', '.png': 'empty', '.svg': 'empty', '.jpg': 'empty' },
    external: ['html2canvas', 'dompurify', 'canvg'],
  });
  const own = (path) => path.startsWith('page/') && path.endsWith('.js');
  const graph = new Map();
  for (const [path, input] of Object.entries(metafile.inputs)) {
    if (own(path)) graph.set(path, input.imports.map((i) => i.path).filter(own));
  }
  return graph;
}

/** Every import cycle's path (first module repeated at the end), found by a depth-first walk. */
function importCycles(graph) {
  const cycles = [];
  const done = new Set();
  const onPath = [];
  const visit = (node) => {
    const at = onPath.indexOf(node);
    if (at >= 0) {
      cycles.push([...onPath.slice(at), node]);
      return;
    }
    if (done.has(node)) return;
    onPath.push(node);
    for (const next of graph.get(node) ?? []) visit(next);
    onPath.pop();
    done.add(node);
  };
  for (const node of graph.keys()) visit(node);
  return cycles;
}

test('the cycle finder sees a cycle and a clean graph', () => {
  const cyclic = new Map([['a', ['b']], ['b', ['c']], ['c', ['a']], ['d', ['a']]]);
  assert.deepEqual(importCycles(cyclic), [['a', 'b', 'c', 'a']]);
  assert.deepEqual(importCycles(new Map([['a', ['b', 'c']], ['b', ['c']], ['c', []]])), []);
});

test('no module of the page imports itself again through its imports', async () => {
  const graph = await pageImportGraph(['page/main.js', 'page/pdf/index.js', 'page/designer/index.js']);
  assert.ok(graph.size > 40, `the graph holds the page's modules (${graph.size})`);
  for (const part of ['pdf', 'designer']) {
    assert.ok(graph.has(`page/${part}/loader.js`) && graph.has(`page/${part}/index.js`), `${part}: the loader and the part are in the graph`);
  }
  assert.ok(graph.has('page/designer/scene.js'), 'the designer\'s modules are in the graph');
  const cycles = importCycles(graph).map((cycle) => cycle.join(' → '));
  assert.deepEqual(cycles, []);
});

// A call through a page-global name hides an import from the graph above, and
// a misspelt name turns it into a silent no-op: the designer's modules import
// what they call. Publishing names on the window (for templates and tests)
// stays allowed; calling through them does not.
const NAME_LOOKUP_CALL = /\b(?:globalThis|window|self)\s*\[[^\]]+\]\s*(?:\?\.)?\s*\(/;
const NAME_LOOKUP_TEST = /typeof\s+(?:globalThis|window|self)\s*\[[^\]]+\]\s*===?\s*['"]function['"]/;

/** The lines of `source` that call a function looked up by its page-global name. */
function nameLookupCalls(source) {
  return source.split('\n').filter((line) => NAME_LOOKUP_CALL.test(line) || NAME_LOOKUP_TEST.test(line));
}

test('the name-lookup finder sees calls through the window and leaves publishing alone', () => {
  assert.deepEqual(nameLookupCalls("globalThis[name](...args);\nwindow['undo']();\nreturn typeof globalThis[n] === 'function';"),
    ["globalThis[name](...args);", "window['undo']();", "return typeof globalThis[n] === 'function';"]);
  assert.deepEqual(nameLookupCalls('globalThis[name] = fn;\nObject.defineProperty(target, name, {});\nundo();'), []);
});

test('no designer module calls another by its page-global name', async () => {
  const { readdir, readFile } = await import('node:fs/promises');
  const dir = join(ROOT, 'page', 'designer');
  const found = [];
  for (const file of (await readdir(dir)).filter((f) => f.endsWith('.js'))) {
    for (const line of nameLookupCalls(await readFile(join(dir, file), 'utf8'))) found.push(`${file}: ${line.trim()}`);
  }
  assert.deepEqual(found, []);
});
