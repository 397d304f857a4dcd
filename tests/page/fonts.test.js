// The built style sheet names only files that the build ships: a character of
// a script without a shipped face (Greek, Cyrillic) must not ask for a file
// that is not there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { sfntFromWoff } from '../../scripts/sfnt-from-woff.mjs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const DIST = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'dist');

test('every font file the style sheet names is in dist/, and only TrueType faces of latin and latin-ext are named', () => {
  const css = readFileSync(join(DIST, 'app.css'), 'utf8');
  const named = [...css.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)/g)].map((m) => m[1]).filter((u) => !u.startsWith('data:'));
  assert.ok(named.length >= 20, 'the three families are named');
  assert.deepEqual(named.filter((u) => !existsSync(join(DIST, u))), [], 'named but not shipped');
  assert.deepEqual(named.filter((u) => !/\/[a-z-]+-(latin|latin-ext)-\d+-normal\.ttf$/.test(u)), [], 'another subset or format');
  const faces = css.match(/@font-face\s*\{[^}]*\}/g) ?? [];
  assert.equal(faces.length, named.length, 'one file per face');
  assert.ok(faces.every((f) => /unicode-range/.test(f)), 'each face keeps its character range');
});

// The sum of a table's 32-bit words, as the sfnt table directory records it;
// the head table counts with its checkSumAdjustment (bytes 8-11) as zero.
function tableChecksum(tag, bytes) {
  const words = Buffer.alloc((bytes.length + 3) & ~3);
  bytes.copy(words);
  if (tag === 'head') words.fill(0, 8, 12);
  let sum = 0;
  for (let i = 0; i < words.length; i += 4) sum = (sum + words.readUInt32BE(i)) >>> 0;
  return sum;
}

test('each shipped face is a whole font: every table where its directory says, with the checksum the font was made with', () => {
  const files = readdirSync(join(DIST, 'fonts'));
  assert.equal(files.filter((f) => !f.endsWith('.ttf')).length, 0, 'only TrueType files');
  for (const file of files) {
    const font = readFileSync(join(DIST, 'fonts', file));
    const numTables = font.readUInt16BE(4);
    assert.equal(font.readUInt32BE(0), 0x00010000, `${file}: TrueType outlines`);
    assert.equal(font.readUInt16BE(6), 2 ** Math.floor(Math.log2(numTables)) * 16, `${file}: search range`);
    let previous = '';
    for (let i = 0; i < numTables; i++) {
      const at = 12 + i * 16;
      const tag = font.toString('latin1', at, at + 4);
      const offset = font.readUInt32BE(at + 8);
      const length = font.readUInt32BE(at + 12);
      assert.ok(tag > previous, `${file}: tables sorted by tag`);
      assert.equal(offset % 4, 0, `${file}: ${tag} on a 4-byte boundary`);
      assert.ok(offset + length <= font.length, `${file}: ${tag} within the file`);
      assert.equal(tableChecksum(tag, font.subarray(offset, offset + length)), font.readUInt32BE(at + 4), `${file}: ${tag} checksum`);
      previous = tag;
    }
  }
});

/** A WOFF header naming the given tables ([tag, offset, stored length, unpacked length]), padded to size bytes. */
function woffWith(tables, size) {
  const woff = Buffer.alloc(size);
  woff.write('wOFF', 0, 'latin1');
  woff.writeUInt16BE(tables.length, 12);
  tables.forEach(([tag, offset, stored, unpacked], i) => {
    woff.write(tag, 44 + i * 20, 'latin1');
    woff.writeUInt32BE(offset, 48 + i * 20);
    woff.writeUInt32BE(stored, 52 + i * 20);
    woff.writeUInt32BE(unpacked, 56 + i * 20);
  });
  return woff;
}

test('a file that is not a whole WOFF font is refused with what is wrong', () => {
  const cases = [
    ['another format', Buffer.from('wOF2 not a woff 1.0 file, long enough to hold a header'), /not a WOFF file/],
    ['no tables', woffWith([], 64), /without tables/],
    ['a directory past the end', woffWith([['head', 64, 4, 4]], 64).subarray(0, 50), /directory cut short/],
    ['a table past the end', woffWith([['head', 60, 40, 40]], 64), /head runs past the file/],
    ['a table of the wrong length', woffWith([['head', 64, 8, 4]], 72), /head unpacks to 8 bytes, not 4/],
    ['a table that does not unpack', woffWith([['head', 64, 4, 8]], 68), /head cannot be unpacked/],
  ];
  for (const [name, bytes, error] of cases) assert.throws(() => sfntFromWoff(bytes), error, name);
});
