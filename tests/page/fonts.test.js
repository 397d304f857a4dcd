// The built style sheet names only files that the build ships: a character of
// a script without a shipped face (Greek, Cyrillic) must not ask for a file
// that is not there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const DIST = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'dist');

test('every font file the style sheet names is in dist/, and only woff2 faces of latin and latin-ext are named', () => {
  const css = readFileSync(join(DIST, 'app.css'), 'utf8');
  const named = [...css.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)/g)].map((m) => m[1]).filter((u) => !u.startsWith('data:'));
  assert.ok(named.length >= 20, 'the three families are named');
  assert.deepEqual(named.filter((u) => !existsSync(join(DIST, u))), [], 'named but not shipped');
  assert.deepEqual(named.filter((u) => !/\/[a-z-]+-(latin|latin-ext)-\d+-normal\.woff2$/.test(u)), [], 'another subset or format');
  const faces = css.match(/@font-face\s*\{[^}]*\}/g) ?? [];
  assert.equal(faces.length, named.length, 'one file per face');
  assert.ok(faces.every((f) => /unicode-range/.test(f)), 'each face keeps its character range');
});
