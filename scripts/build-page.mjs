// Bundles the page into dist/: index.html, app.js (classic script), app.css, the
// local font files, and two parts the first view does not need: pdf.js, the PDF
// modules and the PDF library, which the page reads at its first export
// (page/pdf/loader.js), and designer.js with designer.css, the stage designer
// and the canvas library, read when the designer is first shown
// (page/designer/loader.js). The host embeds everything in dist/ at build time.
// The bundle is made in a staging folder first; dist/ then takes only the files
// whose content changed (each by an atomic rename), so an unchanged page leaves
// dist/ untouched and does not make the host build embed it again.
import { build } from 'esbuild';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sfntFromWoff } from './sfnt-from-woff.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const dist = join(root, 'dist');
const out = mkdtempSync(join(tmpdir(), 'parcora-page-'));

// The program's one version text is the project version in CMakeLists.txt: the
// bundle gets it as PARCORA_VERSION (page/version.js), index.html in place of
// %PARCORA_VERSION%.
const version = /^project\(parcora VERSION (\d+\.\d+\.\d+)\b/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))?.[1];
if (!version) throw new Error('CMakeLists.txt gives no project version');

// Only the latin and latin-ext faces are shipped: the page speaks German and
// English. The style sheet names only those, so a character of another script
// (a "Σ" in a name) takes a system font instead of asking for a file that is
// not there. Each is shipped as a TrueType file unpacked at build time from the
// package's WOFF: the web views read it as it is, where a WOFF2 file is unpacked
// (Brotli and table transforms) on the page's main thread at every start. The
// executable holds it Brotli-compressed like every file of dist/.
const SHIPPED_FACE = /-(latin|latin-ext)-\d+-(normal|italic)\.woff$/;
const SFNT_PREFIX = 'sfnt:';

/** The font faces of a @fontsource style sheet that are shipped, each with its TrueType file only. */
function shippedFontFaces(css) {
  return css.replace(/@font-face\s*\{[^}]*\}/g, (face) => {
    const woff = /url\(([^)]+\.woff)\)/.exec(face)?.[1];
    if (!woff || !SHIPPED_FACE.test(woff)) return '';
    return face.replace(/src:[^;]*;/, `src: url(${SFNT_PREFIX}${woff}) format('truetype');`);
  });
}

const fontFilter = {
  name: 'font-filter',
  setup(b) {
    b.onLoad({ filter: /@fontsource[\\/].*\.css$/ }, (args) => ({
      contents: shippedFontFaces(readFileSync(args.path, 'utf8')),
      loader: 'css',
      resolveDir: dirname(args.path),
    }));
    // A face's file keeps the WOFF's name with the extension .ttf.
    b.onResolve({ filter: new RegExp(`^${SFNT_PREFIX}`) }, (args) => ({
      path: resolve(args.resolveDir, args.path.slice(SFNT_PREFIX.length)).replace(/\.woff$/, '.ttf'),
      namespace: 'sfnt',
    }));
    b.onLoad({ filter: /\.ttf$/, namespace: 'sfnt' }, (args) => ({
      contents: sfntFromWoff(readFileSync(args.path.replace(/\.ttf$/, '.woff'))),
      loader: 'file',
    }));
  },
};

const page = join(root, 'page');
const HEAD_START_TAG = '<script src="head-start.js"></script>';

// pdf.js and designer.js run on the modules of app.js, not on copies of their
// own: the match state, the language and the view registry must be the ones the
// page shows. Each of their imports of a module that app.js holds therefore
// reads that module from a table that app.js fills (with just the modules the
// two ask for).
const SHARED_TABLE = 'parcoraShared';
function sharedModules(inFirst, used) {
  return {
    name: 'shared-modules',
    setup(b) {
      b.onResolve({ filter: /^\./ }, (args) => {
        const key = relative(page, resolve(args.resolveDir, args.path)).split(sep).join('/');
        if (!args.importer.startsWith(page + sep) || !inFirst.has(key)) return undefined;
        used.add(key);
        return { path: key, namespace: 'shared' };
      });
      // esbuild reads the names of such a module at each use, so a `let` export stays live.
      b.onLoad({ filter: /.*/, namespace: 'shared' }, (args) => ({
        contents: `module.exports = globalThis.${SHARED_TABLE}[${JSON.stringify(args.path)}];`,
        loader: 'js',
      }));
    },
  };
}

const common = {
  absWorkingDir: root,
  bundle: true,
  format: 'iife',
  target: 'es2022',
  minify: true,
  legalComments: 'none',
  loader: { '.png': 'dataurl', '.svg': 'dataurl', '.jpg': 'dataurl' },
  assetNames: 'fonts/[name]',
  external: ['html2canvas', 'dompurify', 'canvg'],
  define: { PARCORA_VERSION: JSON.stringify(version) },
  logLevel: 'warning',
  metafile: true,
};

/** The first script: the page, and the table of the modules that the other two take from it. */
function firstScript(table, write = true) {
  return build({
    ...common,
    write,
    stdin: {
      contents: [
        "import './main.js';",
        ...table.map((key, i) => `import * as m${i} from './${key}';`),
        `globalThis.${SHARED_TABLE} = { ${table.map((key, i) => `${JSON.stringify(key)}: m${i}`).join(', ')} };`,
      ].join('\n'),
      resolveDir: page,
      sourcefile: 'app.js',
    },
    outfile: join(out, 'app.js'),
    plugins: [fontFilter],
  });
}

try {
  // The page's own modules in app.js, as paths below page/.
  const inFirst = new Set(Object.keys((await firstScript([], false)).metafile.inputs)
    .filter((p) => p.startsWith('page/')).map((p) => p.slice('page/'.length)));
  if (inFirst.has('pdf/index.js') || inFirst.has('pdf/kit.js')) {
    throw new Error('app.js takes in the PDF modules: only page/pdf/loader.js may be imported by the page');
  }
  const designerInFirst = [...inFirst].filter((key) => key.startsWith('designer/') && key !== 'designer/loader.js');
  if (designerInFirst.length) {
    throw new Error(`app.js takes in designer modules (${designerInFirst.join(', ')}): only page/designer/loader.js may be imported by the page`);
  }
  const used = new Set();
  // Each part: its entry, its script, and the global it leaves its names under
  // (the one its loader in app.js reads); the style sheet its modules import
  // becomes a file beside the script of the same name.
  const parts = [
    { entry: 'pdf/index.js', script: 'pdf.js', globalName: 'parcoraPdf', styleSheet: false },
    { entry: 'designer/index.js', script: 'designer.js', globalName: 'parcoraDesigner', styleSheet: true },
  ];
  for (const part of parts) {
    const result = await build({
      ...common,
      entryPoints: [join(page, part.entry)],
      outfile: join(out, part.script),
      globalName: part.globalName,
      plugins: [sharedModules(inFirst, used)],
    });
    const own = new Set([part.script, ...(part.styleSheet ? [part.script.replace(/\.js$/, '.css')] : [])]);
    const extra = Object.keys(result.metafile.outputs).map((f) => relative(out, resolve(root, f))).filter((f) => !own.has(f));
    if (extra.length) throw new Error(`${part.script} must not bring files beyond ${[...own].join(' and ')}: ${extra.join(', ')}`);
  }
  await firstScript([...used].sort());

  // The head's script opens the object store and reads the start records
  // (page/store/start-read.js), and begins reading the sidebar logo
  // (page/logos.js); it stands in index.html itself, so that no request of its
  // own comes before it.
  const headStart = await build({
    ...common,
    write: false,
    metafile: false,
    outfile: join(out, 'head-start.js'),
    stdin: {
      contents: [
        "import { beginStartRead } from './store/start-read.js';",
        "import { beginSidebarLogo } from './logos.js';",
        'beginStartRead();',
        'beginSidebarLogo();',
      ].join('\n'),
      resolveDir: page,
      sourcefile: 'head-start.js',
    },
  });
  const headStartScript = `<script>${headStart.outputFiles[0].text.trim()}</script>`;
  const html = readFileSync(join(root, 'page/index.html'), 'utf8');
  if (!html.includes(HEAD_START_TAG)) throw new Error(`page/index.html has no ${HEAD_START_TAG}`);
  writeFileSync(join(out, 'index.html'), html.replaceAll('%PARCORA_VERSION%', version).replace(HEAD_START_TAG, () => headStartScript));

  const filesIn = (dir) => readdirSync(dir, { recursive: true }).filter((f) => statSync(join(dir, f)).isFile());
  const built = filesIn(out);
  let changed = 0;
  mkdirSync(dist, { recursive: true });
  for (const f of built) {
    const target = join(dist, f);
    const content = readFileSync(join(out, f));
    if (existsSync(target) && readFileSync(target).equals(content)) continue;
    mkdirSync(dirname(target), { recursive: true });
    const part = `${target}.part`;
    cpSync(join(out, f), part);
    renameSync(part, target);
    changed++;
  }
  const keep = new Set(built);
  for (const f of filesIn(dist)) if (!keep.has(f)) rmSync(join(dist, f));
  console.log(`page built: ${built.length} files in dist/, ${changed} changed`);
} finally {
  rmSync(out, { recursive: true, force: true });
}
