// Bundles the page into dist/: index.html, app.js (classic script), app.css and
// the local font files. The host embeds everything in dist/ at build time.
// The bundle is made in a staging folder first; dist/ then takes only the files
// whose content changed (each by an atomic rename), so an unchanged page leaves
// dist/ untouched and does not make the host build embed it again.
import { build } from 'esbuild';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const dist = join(root, 'dist');
const out = mkdtempSync(join(tmpdir(), 'parcora-page-'));

// The program's one version text is the project version in CMakeLists.txt: the
// bundle gets it as PARCORA_VERSION (page/version.js), index.html in place of
// %PARCORA_VERSION%.
const version = /^project\(parcora VERSION (\d+\.\d+\.\d+)\b/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))?.[1];
if (!version) throw new Error('CMakeLists.txt gives no project version');

// Only the latin and latin-ext faces in woff2 are shipped: the page speaks
// German and English. The style sheet names only those, so a character of
// another script (a "Σ" in a name) takes a system font instead of asking for a
// file that is not there.
const SHIPPED_FACE = /-(latin|latin-ext)-\d+-(normal|italic)\.woff2$/;

/** The font faces of a @fontsource style sheet that are shipped, each with its woff2 file only. */
function shippedFontFaces(css) {
  return css.replace(/@font-face\s*\{[^}]*\}/g, (face) => {
    const woff2 = /url\(([^)]+\.woff2)\)/.exec(face)?.[1];
    if (!woff2 || !SHIPPED_FACE.test(woff2)) return '';
    return face.replace(/src:[^;]*;/, `src: url(${woff2}) format('woff2');`);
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
  },
};

try {
  await build({
    entryPoints: { app: join(root, 'page/main.js') },
    bundle: true,
    format: 'iife',
    target: 'es2022',
    outdir: out,
    minify: true,
    legalComments: 'none',
    loader: { '.woff2': 'file', '.png': 'dataurl', '.svg': 'dataurl', '.jpg': 'dataurl' },
    assetNames: 'fonts/[name]',
    external: ['html2canvas', 'dompurify', 'canvg'],
    plugins: [fontFilter],
    define: { PARCORA_VERSION: JSON.stringify(version) },
    logLevel: 'warning',
  });

  writeFileSync(join(out, 'index.html'), readFileSync(join(root, 'page/index.html'), 'utf8').replaceAll('%PARCORA_VERSION%', version));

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
