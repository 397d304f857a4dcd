// Bundles the page into dist/: index.html, app.js (classic script), app.css and
// the local font files. The host embeds everything in dist/ at build time.
import { build } from 'esbuild';
import { cpSync, mkdirSync, rmSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(root, 'dist');

// Only the latin and latin-ext faces in woff2 are kept: the page speaks German and English.
const keepFont = /(latin|latin-ext)-\d+-(normal|italic)\.woff2$/;
const fontFilter = {
  name: 'font-filter',
  setup(b) {
    b.onResolve({ filter: /\.woff$/ }, (args) => ({ path: args.path, external: true }));
    b.onResolve({ filter: /\.woff2$/ }, (args) => {
      if (keepFont.test(args.path) && !/cyrillic|greek|vietnamese/.test(args.path)) return undefined;
      return { path: args.path, external: true };
    });
  },
};

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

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
  logLevel: 'warning',
});

cpSync(join(root, 'page/index.html'), join(out, 'index.html'));
const files = readdirSync(out, { recursive: true });
console.log(`page built: ${files.length} entries in dist/`);
