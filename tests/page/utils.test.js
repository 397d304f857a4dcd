import { test } from 'node:test';
import assert from 'node:assert/strict';
import { esc, sel, slugify, downloadJSON, textOf, quoted, SLUG_MAX, QUOTE_MAX } from '../../page/utils.js';

test('esc makes values safe for markup text and double-quoted attributes', () => {
  const cases = [
    [undefined, ''],
    [null, ''],
    [0, '0'],
    [false, 'false'],
    ['a<b>&"c"', 'a&lt;b&gt;&amp;&quot;c&quot;'],
    ["it's", "it's"],
    ['&lt;', '&amp;lt;'],
    ['<img src=x onerror="alert(1)">', '&lt;img src=x onerror=&quot;alert(1)&quot;&gt;'],
  ];
  for (const [value, expected] of cases) assert.equal(esc(value), expected, `esc(${String(value)})`);
});

test('esc never throws: a value that cannot turn itself into text shows as its JSON', () => {
  const cyclic = { toString: 1 };
  cyclic.self = cyclic;
  const cases = [
    ['"toString" no function (a damaged library record)', { toString: 1 }, '{&quot;toString&quot;:1}'],
    ['no prototype', Object.assign(Object.create(null), { a: '<b>' }), '{&quot;a&quot;:&quot;&lt;b&gt;&quot;}'],
    ['"toString" gives a record', { toString: () => ({}), valueOf: () => ({}) }, '{}'],
    ['not even JSON', cyclic, ''],
    ['a list', ['a', '<'], 'a,&lt;'],
    ['a plain record', { a: 1 }, '[object Object]'],
  ];
  for (const [name, value, expected] of cases) assert.equal(esc(value), expected, name);
});

test('quoted keeps a text a question quotes short and on one line', () => {
  const cases = [
    ['a short name', 'Herbstcup 2026', 'Herbstcup 2026'],
    ['the longest kept whole', 'a'.repeat(QUOTE_MAX), 'a'.repeat(QUOTE_MAX)],
    ['one character longer', 'a'.repeat(QUOTE_MAX + 1), `${'a'.repeat(QUOTE_MAX)}…`],
    ['the longest text a file may hold', 'N'.repeat(10_000), `${'N'.repeat(QUOTE_MAX)}…`],
    ['far longer', 'Bayern Open '.repeat(200_000), `${'Bayern Open '.repeat(QUOTE_MAX).slice(0, QUOTE_MAX)}…`],
    ['line breaks and runs of blanks', 'Herbst\n\ncup\t 2026', 'Herbst cup 2026'],
    ['line breaks in a long text', `${'\n'.repeat(QUOTE_MAX)}x`, ' …'],
    ['a character of two code units at the cut', `${'a'.repeat(QUOTE_MAX - 1)}😀`, `${'a'.repeat(QUOTE_MAX - 1)}…`],
    ['a number', 2026, '2026'],
    ['nothing', undefined, ''],
  ];
  for (const [name, value, expected] of cases) assert.equal(quoted(value), expected, name);
});

test('sel marks only strictly equal values', () => {
  assert.equal(sel('level2', 'level2'), 'selected');
  assert.equal(sel(2, 2), 'selected');
  assert.equal(sel('2', 2), '');
  assert.equal(sel(null, undefined), '');
});

test('slugify turns names into file-name parts', () => {
  const cases = [
    ['Bayern Open 2026', 'bayern_open_2026'],
    ['Süd-Cup 2025', 's_d-cup_2025'],
    ['a_ _b', 'a_b'],
    ['__x__', '_x_'],
    ['', 'untitled'],
    [undefined, 'untitled'],
    [null, 'untitled'],
    ['ÄÖÜ', '_'],
    ['Match: "Finale" / 2.0', 'match_finale_2_0'],
    [2026, '2026'],
    // A stored record's name that cannot turn itself into text.
    [{ toString: 1 }, '_tostring_1_'],
    ['a'.repeat(SLUG_MAX), 'a'.repeat(SLUG_MAX)],
    // Cut after the runs are joined: a name longer than any file name takes.
    [`${'Ab'.repeat(SLUG_MAX)}.pdf`, 'ab'.repeat(SLUG_MAX / 2)],
    [`${'ä '.repeat(SLUG_MAX)}x`, '_x'],
    ['Ü'.repeat(1_000_000), '_'],
    ['Bayern Open '.repeat(100_000), 'bayern_open_'.repeat(Math.ceil(SLUG_MAX / 12)).slice(0, SLUG_MAX)],
  ];
  for (const [name, expected] of cases) assert.equal(slugify(name), expected, `slugify(${textOf(name).slice(0, 40)})`);
});

test('every file name made from a name of a million characters stays within 255 bytes', async () => {
  const { matchFileName } = await import('../../page/store/match-file.js');
  const { announcementFileName } = await import('../../page/pdf/announcement.js');
  const { sanctionFileName } = await import('../../page/pdf/sanction-application.js');
  const { stageSheetFileName, stageBookletFileName } = await import('../../page/pdf/stage-export.js');
  const name = 'Landesmeisterschaft '.repeat(50_000);
  const match = { name };
  const names = [
    matchFileName(match),
    announcementFileName(match),
    sanctionFileName(match),
    stageBookletFileName(match),
    stageSheetFileName({ number: -Number.MAX_VALUE, name }),
  ];
  for (const file of names) assert.ok(Buffer.byteLength(file) <= 160, `${file.length}: ${file.slice(0, 30)}…`);
  assert.equal(names[0], `${'landesmeisterschaft_'.repeat(5)}.parcora.json`);
});

test('downloadJSON offers indented JSON under the file name and releases the address', async (t) => {
  const clicks = [];
  const revoked = [];
  let blob;
  t.mock.method(URL, 'createObjectURL', (b) => {
    blob = b;
    return 'blob:test/1';
  });
  t.mock.method(URL, 'revokeObjectURL', (url) => revoked.push(url));
  globalThis.document = {
    createElement: (tag) => ({ tag, click() { clicks.push({ href: this.href, download: this.download }); } }),
  };
  t.after(() => delete globalThis.document);

  downloadJSON({ locations: [{ id: 'a' }], exportedAt: 'x' }, 'parcora-library.json');
  assert.deepEqual(clicks, [{ href: 'blob:test/1', download: 'parcora-library.json' }]);
  assert.deepEqual(revoked, ['blob:test/1']);
  assert.equal(blob.type, 'application/json');
  assert.equal(await blob.text(), '{\n  "locations": [\n    {\n      "id": "a"\n    }\n  ],\n  "exportedAt": "x"\n}');

  const cyclic = {};
  cyclic.self = cyclic;
  assert.throws(() => downloadJSON(cyclic, 'x.json'), TypeError);
  assert.equal(clicks.length, 1, 'nothing is offered for a value that cannot be written');
});
