// The stage sheet's frame read back from the written PDF: where its parts sit
// on portrait and landscape pages, the header's texts, the information rail
// with its briefing items, and the two legends.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { rememberLang } from '../../../page/texts/language.js';
import { VERSION } from '../../../page/version.js';
import { pdfInfo, pdfWords, pdfImages, pdfPixels, textIn, wordsIn, near } from './poppler.js';
import { sheetPdf, stageOf, motion, everyElement, sheetGeometry, PAGE } from './sheets.js';

const NAVY = [13, 19, 34];
const LIGHT = [248, 247, 243];
const WHITE = [255, 255, 255];

/** The text of a header region without the labels that stand in it. */
const headerValue = (path, region) => textIn(path, region).replace(/(DATE|DESIGNER|DISCIPLINE):/g, '').replace(/\s+/g, ' ').trim();

/** The word `text` nearest to (x, baseline); `edge` "right" measures its right edge. */
function wordAt(words, text, x, baseline, edge = 'left') {
  const distance = (w) => Math.hypot((edge === 'right' ? w.right : w.x) - x, w.baseline - baseline);
  return words.filter((w) => w.text === text).sort((a, b) => distance(a) - distance(b))[0];
}

test('the frame sits where the page size puts it, portrait and landscape', () => {
  for (const [orientation, { W, H }] of Object.entries(PAGE)) {
    const path = sheetPdf(stageOf(['IT']), { orientation });
    assert.deepEqual(pdfInfo(path), { pages: 1, width: W, height: H });
    const g = sheetGeometry(W, H);
    const [L, P, t] = [g.legendTop, g.propsX, H - 12];
    const expected = {
      portrait: { bodyBottom: 269, sketchH: 173, legendTop: 213, targetsW: 83.7, propsW: 48.3 },
      landscape: { bodyBottom: 182, sketchH: 86, legendTop: 126, targetsW: 137.64, propsW: 81.36 },
    }[orientation];
    for (const [key, value] of Object.entries(expected)) assert.ok(Math.abs(g[key] - value) < 1e-9, `${orientation} ${key}`);

    const c2 = 50 + 0.34 * (W - 96);
    const c3 = 50 + 0.66 * (W - 96);
    const words = pdfWords(path);
    const cases = [
      ['product name', 'Parcora', 50, 11],
      ['date label', 'DATE:', 50, 27],
      ['designer label', 'DESIGNER:', c2, 27],
      ['discipline label', 'DISCIPLINE:', c3, 27],
      ['match line', 'MATCH:', 50, 24],
      ['stage block', 'STAGE', W - 23, 11],
      ['stage number', '01', W - 23, 25],
      ['rail bar', 'STAGE', 13, 40],
      ['sketch bar', 'STAGE', 76, 40],
      ['scale, right-aligned', 'm', 69 + (W - 75) - 2, 40, 'right'],
      ['targets legend', 'TARGETS', 76, L + 4],
      ['props legend', 'PROPS', P + 7, L + 4],
      ['total targets', 'TOTAL', 71, L + 48],
      ['total props', 'TOTAL', P + 2, L + 48],
      ['safety note', 'SAFETY', 13.5, t + 1.5],
      ['RO line', 'RO:', W - 64, t + 1],
      ['MD line', 'MD:', W - 64, t + 5],
      ['version, right-aligned', `v${VERSION}`, W - 4, H - 1.3, 'right'],
    ];
    for (const [name, text, x, baseline, edge] of cases) {
      const word = wordAt(words, text, x, baseline, edge);
      assert.ok(word, `${orientation}: ${name} missing`);
      const at = edge === 'right' ? word.right : word.x;
      assert.ok(Math.abs(at - x) < 0.25 && Math.abs(word.baseline - baseline) < 0.25,
        `${orientation}: ${name} at (${at.toFixed(2)}, ${word.baseline.toFixed(2)}), not (${x}, ${baseline})`);
    }

    const px = pdfPixels(path);
    const probes = [
      ['rail, top', 7, g.bodyTop + 7, LIGHT],
      ['rail, bottom', 7, g.bodyBottom - 0.5, LIGHT],
      ['below the rail', 7, g.bodyBottom + 1, WHITE],
      ['sketch panel outline', 69.1, 100, [255, 107, 0]],
      ['gap between legends', P - 1.5, L + 30, WHITE],
      ['footer band', W / 2, H - 25.5, NAVY],
    ];
    for (const [name, x, y, rgb] of probes) assert.ok(near(px.at(x, y), rgb, 20), `${orientation}: ${name} is ${px.at(x, y)}`);
  }
});

test('header texts: stage number, match name, dates, designer and discipline', () => {
  const name50 = 'Landesmeisterschaft Niedersachsen Kurzwaffe Finale';
  const cases = [
    // [name, stage fields, match fields, region name, expected text]
    ['number 3 is padded', { number: 3 }, {}, 'number', '03'],
    ['number 12', { number: 12 }, {}, 'number', '12'],
    ['number 123', { number: 123 }, {}, 'number', '123'],
    ['name cut to 38, then upper-cased', {}, { name: name50 }, 'match', `MATCH: ${name50.slice(0, 38).toUpperCase()}`],
    ['ß upper-cased after the cut', {}, { name: 'Straße' }, 'match', 'MATCH: STRASSE'],
    ['no start date: no date', {}, { matchDate: '', matchEndDate: '2026-05-02' }, 'date', ''],
    ['one day', {}, { matchDate: '2026-05-01', matchEndDate: '' }, 'date', 'Fr., 01.05.'],
    ['end equal to the start', {}, { matchDate: '2026-05-01', matchEndDate: '2026-05-01' }, 'date', 'Fr., 01.05.'],
    ['two days with an em dash', {}, { matchDate: '2026-05-01', matchEndDate: '2026-05-02' }, 'date', 'Fr., 01.05. — Sa., 02.05.'],
    ['an unreadable date shows the dash', {}, { matchDate: '01.05.2026' }, 'date', '—'],
    ['no designer', { designer: '' }, {}, 'designer', '—'],
    ['designer cut to 18', { designer: 'Maximilian Müller-Lüdenscheidt' }, {}, 'designer', 'Maximilian Müller-'],
    ['discipline label', {}, { discipline: 'mini_rifle' }, 'discipline', 'Mini Rifle'],
    ['unknown discipline', {}, { discipline: 'archery' }, 'discipline', '—'],
    ['no discipline', {}, { discipline: undefined }, 'discipline', '—'],
  ];
  const W = 210;
  // The value lines may run on under the next label, which is left out.
  const regions = {
    number: [W - 24, 16, 23, 10],
    match: [49, 21.5, 160 - 49, 3.2],
    date: [50 + 8.5, 24.8, 102.76 - 58.5 - 0.2, 3],
    designer: [88.76 + 13.5, 24.8, 140.74 - 102.26 - 0.2, 3],
    discipline: [125.24 + 15.5, 24.8, 30, 3],
  };
  for (const [name, stageFields, matchFields, region, expected] of cases) {
    const path = sheetPdf(stageOf(['IT'], stageFields), { match: matchFields });
    assert.equal(headerValue(path, regions[region]), expected, name);
  }
});

test('header values that would run into the next label are set smaller, never cut further', () => {
  const [c2, c3] = [88.76, 125.24];
  const cases = [
    // [name, stage fields, match fields, value's x, next label's x, expected text, font size in pt]
    ['a short designer keeps 7.5 pt', { designer: 'Jürgen Müller' }, {}, c2 + 14, c3, 'Jürgen Müller', 7.5],
    ['18 wide characters', { designer: 'Hans-Peter Schmidt' }, {}, c2 + 14, c3, 'Hans-Peter Schmidt', 6.85],
    ['18 wider characters', { designer: 'Wolfgang Obermeier' }, {}, c2 + 14, c3, 'Wolfgang Obermeier', 6.65],
    ['the widest German dates', {}, { matchDate: '2026-06-01', matchEndDate: '2026-12-21' }, 59, c2, 'Mo., 01.06. — Mo., 21.12.', 7.08],
  ];
  for (const [name, stageFields, matchFields, x, next, text, size] of cases) {
    const words = pdfWords(sheetPdf(stageOf(['IT'], stageFields), { match: matchFields }))
      .filter((w) => Math.abs(w.baseline - 27) < 0.5 && w.x >= x - 0.1 && w.x < next - 0.5);
    assert.equal(words.map((w) => w.text).join(' '), text, name);
    assert.ok(words.at(-1).right <= next - 0.7, `${name}: ends at ${words.at(-1).right.toFixed(2)}, the label starts at ${next}`);
    assert.ok(words.every((w) => Math.abs(w.size - size) < 0.25), `${name}: ${words[0].size.toFixed(2)} pt, not ${size}`);
  }
});

test('the header date follows the interface language', () => {
  rememberLang('en');
  try {
    const path = sheetPdf(stageOf(['IT']), { match: { matchDate: '2026-05-01', matchEndDate: '2026-05-02' } });
    assert.equal(headerValue(path, [58.5, 24.8, 44, 3]), 'Fri 01/05 — Sat 02/05');
  } finally {
    rememberLang('de');
  }
});

test('club logo: PNG or JPEG in its card, a damaged one leaves the card empty', () => {
  const fixture = (name) => readFileSync(new URL(`../../fixtures/forms/${name}`, import.meta.url)).toString('base64');
  const cases = [
    ['PNG', `data:image/png;base64,${fixture('club-logo.png')}`, 'image'],
    ['JPEG', `data:image/jpeg;base64,${fixture('club-logo.jpg')}`, 'jpeg'],
    ['damaged', 'data:image/png;base64,iVBORw0KGgo=', null],
    ['none', null, null],
  ];
  for (const [name, clubLogoDataUrl, enc] of cases) {
    const path = sheetPdf(stageOf(['IT']), { match: { clubLogoDataUrl } });
    const images = pdfImages(path);
    // Product logo in the header and four logos in the footer, all JPEG.
    assert.equal(images.length, enc ? 6 : 5, name);
    if (enc) {
      const club = images.find((i) => i.width === 120);
      assert.equal(club?.enc, enc, name);
    }
    const card = pdfPixels(path, 1, 127, [160, 5, 10, 10]).at(210 - 44.5, 10);
    assert.ok(near(card, clubLogoDataUrl ? WHITE : NAVY), `${name}: card corner is ${card}`);
  }
});

/** The rail's text, in reading order, from the rail's rectangle. */
const railText = (path, H = 297) => textIn(path, [6, 36, 60, H - 28 - 36]);

test('the rail finds every briefing item it shows by its label', () => {
  const rifle = stageOf(['IP', 'IT'], {
    discipline: 'rifle',
    briefing: { handgunReady: 'loaded_holstered', longarmOption: 2, startPositionMode: 'sitting', timeStarts: 'visual', procedureExtras: 'Start facing uprange.' },
  });
  rifle.targets[1].motion = motion('swinger', 't1');
  const text = railText(sheetPdf(rifle));
  const expected = [
    'STAGE NAME / CODE: Stage 1',
    'ROUNDS TO BE SCORED: 3',
    'TARGETS: 1× IPSC Target (IT), 1× IPSC Popper (IP)',
    'READY CONDITION: Loaded — Option 2',
    'POSITION: Sitting on chair, hands relaxed on knees (per IPSC Rules 8.3 & Appendix D)',
    'START SIGNAL: visual signal',
    'STAGE PROCEDURE Engage all targets, including moving targets: IT (swinger). Start facing uprange.',
    'ACTIVATORS • IP activates: IT swinger',
    'NOTES',
  ];
  let from = 0;
  for (const part of expected) {
    const at = text.indexOf(part, from);
    assert.ok(at >= 0, `"${part}" in order in: ${text}`);
    from = at + part.length;
  }
});

test('rail fallbacks and the activators section', () => {
  const words = (path) => pdfWords(path).filter((w) => w.x < 66);
  // The default handgun ready condition has no briefing item: the sheet's own text.
  const plain = sheetPdf(stageOf(['IT']));
  assert.match(railText(plain), /READY CONDITION: Loaded \(and holstered\) /);
  assert.doesNotMatch(railText(plain), /ACTIVATORS/);
  // Without activators, NOTES follows the one-line procedure directly.
  const engage = wordAt(words(plain), 'Engage', 8, 150);
  const notes = words(plain).find((w) => w.text === 'NOTES');
  assert.ok(Math.abs(notes.baseline - (engage.baseline - 3 + 3.8 + 6 + 4)) < 0.1, 'NOTES right after the procedure');

  // A reveal pair and a moving carrier: two activator lines, two bullets.
  const pairs = stageOf([], {
    carriers: [
      { id: 'c1', kind: 'REVEAL_PAIR', x: 5, y: 5, motion: motion('reveal'), slots: [{ id: 's1', type: 'IMP', role: 'activator' }, { id: 's2', type: 'IT', role: 'revealed' }] },
      { id: 'c2', kind: 'PLATE_CARRIER', x: 10, y: 5, motion: motion('bobber'), slots: [{ id: 's3', type: 'PL_RND_L', role: 'slot' }] },
    ],
  });
  const text = railText(sheetPdf(pairs));
  assert.match(text, /ACTIVATORS • Reveal-Pair \(RP\): hitting the IMP popper reveals the IT target • Carrier PLMT: 1 target\(s\) in bobber motion NOTES/);
  assert.equal(text.match(/•/g).length, 2);
});

test('a long briefing steps the rail font down and never runs under the footer', () => {
  const sentence = 'Engage T1 to T4 from Box A only after the door has opened, then move to Box B. ';
  const extras = (text) => stageOf(['IT'], { briefing: { ...stageOf([]).briefing, procedureExtras: text } });
  const cases = [
    // [name, stage, orientation, value font size, cut with "…", notes lines shown]
    ['portrait, short', stageOf(['IT']), 'portrait', 8, false, true],
    ['landscape, short', stageOf(['IT']), 'landscape', 8, false, true],
    ['landscape, a little long', extras(sentence.repeat(2)), 'landscape', 7, false, true],
    ['landscape, longer', extras(sentence.repeat(3)), 'landscape', 6, false, true],
    // All of the text fits in 6 pt, the notes lines do not: they go, and no "…" says that text is missing.
    ['landscape, only the notes give way', extras(`${sentence.repeat(6)}Unload and show clear.`), 'landscape', 6, false, false],
    ['landscape, every element', everyElement.stage, 'landscape', 6, true, false],
    ['portrait, far too long', extras(sentence.repeat(40)), 'portrait', 6, true, false],
  ];
  for (const [name, stage, orientation, size, cut, notes] of cases) {
    const { H } = PAGE[orientation];
    const path = sheetPdf(stage, { orientation });
    const rail = pdfWords(path).filter((w) => w.x < 66 && w.baseline > 36 && w.baseline < H - 26);
    // The stage name: the first value line, 5.5 below its label at 46.
    const value = rail.find((w) => Math.abs(w.baseline - 51.5) < 0.3);
    assert.equal(Math.round(value.size), size, `${name}: value font`);
    assert.ok(rail.every((w) => w.baseline + 0.25 * w.size * 0.3528 <= H - 28), `${name}: text below the rail`);
    const last = rail[rail.length - 1];
    assert.equal(last.text.endsWith('…'), cut, `${name}: ends with ${last.text}`);
    if (!cut) assert.equal(last.text, notes ? 'NOTES' : 'clear.', `${name}: the last word of the rail`);
    assert.equal(rail.some((w) => w.text === 'NOTES'), notes, `${name}: notes`);
    // Nothing of the rail under the footer band.
    assert.equal(textIn(path, [0, H - 26, 66, 21]), '! SAFETY FIRST Comply with IPSC rules & RO instructions.', name);
  }
});

test('targets legend: five types in its order, names fitted to their column, totals', () => {
  const rows = { short: [21.5, 3.2], name: [25, 2.5], count: [28.7, 3.6] };
  const legend = (words, i, c, row) => wordsIn(words, [71 + i * c, 213 + rows[row][0], c, rows[row][1]]);
  const cases = [
    // [name, stage, columns [short, name, count], total]
    ['seven types: the first five in the legend\'s order',
      stageOf(['NS', 'PL_RND_L', 'IP', 'IMT', 'IT_HC_CENTER', 'IT', 'IT', 'TRITTPLATTE']),
      [['IT', 'IPSC Target', '× 2'], ['IT', 'IT', '× 1'], ['IMT', 'IPSC Mini …', '× 1'], ['IP', 'IPSC Popper', '× 1'], ['PL', 'Plate rund…', '× 1']], 7],
    ['only no-shoots', stageOf(['NS', 'NS']), [['N/S', 'No-Shoot', '× 2']], 0],
    ['a no-shoot plate counts', stageOf(['NS', 'NSP_RND']), [['N/S', 'No-Shoot', '× 1'], ['N/S', 'No-Shoot Plate', '× 1']], 1],
    ['carrier slots count, unknown types only in the total',
      stageOf(['BOGUS'], { carriers: [{ id: 'c1', kind: 'PAPER_CARRIER', x: 5, y: 5, motion: motion(), slots: [{ id: 's1', type: 'IT' }, { id: 's2', type: 'NS' }, { id: 's3', type: 'IT_HALF' }] }] }),
      [['IT', 'IPSC Target', '× 1'], ['IT', 'Halbscheibe', '× 1'], ['N/S', 'No-Shoot', '× 1']], 3],
    ['no targets', stageOf([]), [], 0],
  ];
  for (const [name, stage, columns, total] of cases) {
    const words = pdfWords(sheetPdf(stage));
    const c = (83.7 - 4) / Math.max(1, columns.length);
    columns.forEach(([short, label, count], i) => {
      assert.deepEqual(['short', 'name', 'count'].map((row) => legend(words, i, c, row)), [short, label, count], `${name}: column ${i}`);
    });
    assert.equal(wordsIn(words, [70, 213 + 45.5, 80, 3.5]), `TOTAL TARGETS: ${total}`, `${name}: total`);
    assert.equal(wordsIn(words, [71 + columns.length * c, 213 + 7, 83.7 - 4 - columns.length * c, 35]), '', `${name}: no more columns`);
  }
});

test('props legend: five types by first occurrence in German, an old type by its key, all in the total', () => {
  const props = ['BARREL', 'COOPER_TUNNEL', 'BARREL', 'START', 'COLUMN', 'PALLET', 'TABLE', 'CHAIR']
    .map((type, i) => ({ id: `r${i}`, type, x: 2 + i * 2, y: 20 }));
  const path = sheetPdf(stageOf(['IT'], { props }));
  const P = 69 + 83.7 + 3;
  const rows = [0, 1, 2, 3, 4, 5].map((j) => textIn(path, [P + 1, 213 + 11.5 + 5 * j, 46, 3.5]));
  assert.deepEqual(rows, ['Fass ×2', 'Cooper Tunnel ×1', 'START ×1', 'Säule ×1', 'Palette ×1', '']);
  assert.equal(textIn(path, [P + 1, 213 + 45.5, 46, 3.5]), 'TOTAL PROPS: 8');
});

test('hostile and non-Latin names print as text, with "?" only for what the fonts lack', () => {
  const stage = stageOf(['IT'], { name: 'Стадия 🎯 Süd', designer: 'O\'Brien <b>&amp;' });
  const path = sheetPdf(stage, { match: { name: '<script>alert("x")</script> & Кубок' } });
  assert.equal(pdfInfo(path).pages, 1);
  assert.equal(textIn(path, [49, 21.5, 111, 3.2]), 'MATCH: <SCRIPT>ALERT("X")</SCRIPT> & ?????');
  assert.match(railText(path), /^STAGE INFORMATION STAGE NAME \/ CODE: \?{6} \? Süd ROUNDS/);
  assert.equal(headerValue(path, [102.26, 24.8, 38, 3]), 'O\'Brien <b>&amp;');
});
