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
    const t = H - 12;
    const expected = {
      portrait: {
        bodyBottom: 269, railW: 60, sketch: { x: 69, y: 36, w: 135, h: 173 },
        targets: { x: 69, y: 213, w: 83.7, h: 50 }, props: { x: 155.7, y: 213, w: 48.3, h: 50 },
      },
      // Beside the rail the top view has the body's whole height; the legends stand in a column at the right.
      landscape: {
        bodyBottom: 182, railW: 88, sketch: { x: 97, y: 36, w: 119, h: 146 },
        targets: { x: 219, y: 36, w: 72, h: 103 }, props: { x: 219, y: 142, w: 72, h: 40 },
      },
    }[orientation];
    const round = (value) => (typeof value === 'number' ? Math.round(value * 1e6) / 1e6 : Object.fromEntries(Object.entries(value).map(([k, v]) => [k, round(v)])));
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(round(g[key]), value, `${orientation} ${key}`);
    const { sketch, targets, props } = g;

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
      ['sketch bar', 'STAGE', sketch.x + 7, 40],
      ['scale, right-aligned', 'm', sketch.x + sketch.w - 2, 40, 'right'],
      ['targets legend', 'TARGETS', targets.x + 7, targets.y + 4],
      ['props legend', 'PROPS', props.x + 7, props.y + 4],
      ['total targets', 'TOTAL', targets.x + 2, targets.y + targets.h - 2],
      ['total props', 'TOTAL', props.x + 2, props.y + props.h - 2],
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
      ['sketch panel outline', sketch.x + 0.1, 100, [255, 107, 0]],
      ['gap between legends', orientation === 'portrait' ? props.x - 1.5 : props.x + 30, orientation === 'portrait' ? props.y + 30 : props.y - 1.5, WHITE],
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
    ['one day', {}, { matchDate: '2026-05-01', matchEndDate: '' }, 'date', 'Fr., 01.05.2026'],
    ['end equal to the start', {}, { matchDate: '2026-05-01', matchEndDate: '2026-05-01' }, 'date', 'Fr., 01.05.2026'],
    ['two days, the end on a second line', {}, { matchDate: '2026-05-01', matchEndDate: '2026-05-02' }, 'date', 'Fr., 01.05.2026 – Sa., 02.05.2026'],
    ['an unreadable date prints as stored', {}, { matchDate: '01.05.2026' }, 'date', '01.05.2026'],
    ['no designer', { designer: '' }, {}, 'designer', '—'],
    ['designer cut to 18', { designer: 'Maximilian Müller-Lüdenscheidt' }, {}, 'designer', 'Maximilian Müller-'],
    ['discipline label', {}, { discipline: 'mini_rifle' }, 'discipline', 'Mini Rifle'],
    ['a discipline outside the catalogue as stored', {}, { discipline: 'archery' }, 'discipline', 'archery'],
    ['no discipline', {}, { discipline: undefined }, 'discipline', '—'],
  ];
  const W = 210;
  // The value lines may run on under the next label, which is left out.
  const regions = {
    number: [W - 24, 16, 23, 10],
    match: [49, 21.5, 160 - 49, 3.2],
    date: [50 + 8.5, 24.8, 102.76 - 58.5 - 0.2, 5.5],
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
    ['the widest German dates: the first line', {}, { matchDate: '2026-06-01', matchEndDate: '2026-12-21' }, 59, c2, 'Mo., 01.06.2026 –', 6.5],
  ];
  for (const [name, stageFields, matchFields, x, next, text, size] of cases) {
    const words = pdfWords(sheetPdf(stageOf(['IT'], stageFields), { match: matchFields }))
      .filter((w) => Math.abs(w.baseline - 27) < 0.5 && w.x >= x - 0.1 && w.x < next - 0.5);
    assert.equal(words.map((w) => w.text).join(' '), text, name);
    assert.ok(words.at(-1).right <= next - 0.7, `${name}: ends at ${words.at(-1).right.toFixed(2)}, the label starts at ${next}`);
    assert.ok(words.every((w) => Math.abs(w.size - size) < 0.25), `${name}: ${words[0].size.toFixed(2)} pt, not ${size}`);
  }
});

test('the header date follows the interface language, with its year', () => {
  rememberLang('en');
  try {
    const path = sheetPdf(stageOf(['IT']), { match: { matchDate: '2026-05-01', matchEndDate: '2026-05-02' } });
    assert.equal(headerValue(path, [58.5, 24.8, 44, 5.5]), 'Fri, 01/05/2026 – Sat, 02/05/2026');
  } finally {
    rememberLang('de');
  }
});

test('club logo: PNG or JPEG in its card clear of the orange block, a damaged one leaves the card empty', () => {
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
    const px = pdfPixels(path, 1, 127, [150, 5, 30, 20]);
    const card = px.at(210 - 51.5, 10);
    assert.ok(near(card, clubLogoDataUrl ? WHITE : NAVY), `${name}: card corner is ${card}`);
    // Between the card's right edge and the slanted edge of the orange block: navy.
    assert.ok(near(px.at(210 - 37, 22.5), NAVY), `${name}: the card keeps clear of the orange block`);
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
  // The procedure's line advances by the drawn spacing of 8 pt lines.
  assert.ok(Math.abs(notes.baseline - (engage.baseline - 3 + (8 * 1.15 * 25.4) / 72 + 6 + 4)) < 0.1, 'NOTES right after the procedure');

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
    // [name, stage, orientation, value font size, cut with "…", notes lines shown, the rail's last word when not cut]
    ['portrait, short', stageOf(['IT']), 'portrait', 8, false, true, 'NOTES'],
    ['landscape, short', stageOf(['IT']), 'landscape', 8, false, true, 'NOTES'],
    ['landscape, a little long', extras(sentence.repeat(4)), 'landscape', 7, false, true, 'NOTES'],
    ['landscape, longer', extras(sentence.repeat(7)), 'landscape', 6, false, true, 'NOTES'],
    // All of the text fits in 6 pt, the notes lines do not: they go, and no "…" says that text is missing.
    ['landscape, only the notes give way', extras(`${sentence.repeat(10)}Unload and show clear.`), 'landscape', 6, false, false, 'clear.'],
    // A stage of every element, whose activators also name the carriers they
    // start, fills even the wider landscape rail: its last line is cut.
    ['landscape, every element', everyElement.stage, 'landscape', 6, true, false],
    ['portrait, far too long', extras(sentence.repeat(40)), 'portrait', 6, true, false],
  ];
  for (const [name, stage, orientation, size, cut, notes, lastWord] of cases) {
    const { W, H } = PAGE[orientation];
    const path = sheetPdf(stage, { orientation });
    const railRight = 6 + sheetGeometry(W, H).railW;
    const rail = pdfWords(path).filter((w) => w.x < railRight && w.baseline > 36 && w.baseline < H - 26);
    // The stage name: the first value line, 5.5 below its label at 46.
    const value = rail.find((w) => Math.abs(w.baseline - 51.5) < 0.3);
    assert.equal(Math.round(value.size), size, `${name}: value font`);
    assert.ok(rail.every((w) => w.baseline + 0.25 * w.size * 0.3528 <= H - 28), `${name}: text below the rail`);
    // The last word as read, lowest line and rightmost: the cut line may be written first.
    const last = rail.reduce((a, w) => (w.baseline > a.baseline + 0.3
      || (Math.abs(w.baseline - a.baseline) <= 0.3 && w.x > a.x) ? w : a));
    assert.equal(last.text.endsWith('…'), cut, `${name}: ends with ${last.text}`);
    if (!cut) assert.equal(last.text, lastWord, `${name}: the last word of the rail`);
    assert.equal(rail.some((w) => w.text === 'NOTES'), notes, `${name}: notes`);
    // Nothing of the rail under the footer band.
    assert.equal(textIn(path, [0, H - 26, 66, 21]), '! SAFETY FIRST Comply with IPSC rules & RO instructions.', name);
  }
});

/**
 * The targets legend's cells as printed, in order, each the text of its
 * rectangle ("IT IPSC Target × 2"; an activator's symbol adds its code in
 * front): `n` types in columns of at least 12 mm, five or half of the types
 * a row, in cells at most 24 mm high between the bar and the total line.
 */
function legendCells(path, n, box) {
  const columns = Math.max(1, Math.min(n, Math.floor((box.w - 4) / 12), Math.max(5, Math.ceil(n / 2))));
  const rows = Math.ceil(n / columns);
  const c = (box.w - 4) / columns;
  const cellH = Math.min(24, (box.h - 13) / rows);
  return Array.from({ length: n }, (_, i) => textIn(path, [box.x + 2 + (i % columns) * c, box.y + 6.5 + Math.floor(i / columns) * cellH, c, cellH]));
}

const ALL_TYPES = ['IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IT_HALF', 'IMT', 'IP', 'IMP', 'PL_RND_L', 'PL_RND_S', 'PL_SQ_L', 'PL_SQ_S',
  'PLR_RND_L', 'PLR_RND_S', 'PLR_SQ_L', 'PLR_SQ_S', 'CLAY', 'TRITTPLATTE', 'SEILZUG', 'ROLLENDE_KUGEL', 'TUERE', 'NS', 'NSP_RND', 'NSP_SQ'];

test('targets legend: every type present in its order, with whole names and counts that add up to the total', () => {
  const cases = [
    // [name, stage, cells, total]
    ['seven types on two rows',
      stageOf(['NS', 'PL_RND_L', 'IP', 'IMT', 'IT_HC_CENTER', 'IT', 'IT', 'TRITTPLATTE']),
      ['IT IPSC Target × 2', 'IT IT (Hardcover mittig) × 1', 'IMT IPSC Mini Target × 1', 'IP IPSC Popper × 1', 'PL Plate rund groß (HG) × 1',
        'TP TP Trittplatte × 1', 'N/S No-Shoot × 1'], 7],
    ['the hard-cover variants and the two no-shoot plates keep names that tell them apart',
      stageOf(['NSP_SQ', 'IT_HC_SIDES', 'NSP_RND', 'IT_HC_CENTER']),
      ['IT IT (Hardcover mittig) × 1', 'IT IT (Hardcover außen) × 1', 'N/S No-Shoot Plate (rund) × 1', 'N/S No-Shoot Plate (eckig) × 1'], 4],
    ['only no-shoots', stageOf(['NS', 'NS']), ['N/S No-Shoot × 2'], 0],
    ['carrier slots count, a type the catalogue lacks shows by its key',
      stageOf(['BOGUS'], { carriers: [{ id: 'c1', kind: 'PAPER_CARRIER', x: 5, y: 5, motion: motion(), slots: [{ id: 's1', type: 'IT' }, { id: 's2', type: 'NS' }, { id: 's3', type: 'IT_HALF' }] }] }),
      ['IT IPSC Target × 1', 'IT Halbscheibe × 1', 'N/S No-Shoot × 1', 'BOGUS BOGUS × 1'], 3],
    ['no targets', stageOf([]), [], 0],
  ];
  for (const [name, stage, cells, total] of cases) {
    const path = sheetPdf(stage);
    const box = sheetGeometry(210, 297).targets;
    assert.deepEqual(legendCells(path, cells.length, box), cells, name);
    assert.equal(textIn(path, [box.x, box.y + box.h - 4.5, box.w, 3.5]), `TOTAL TARGETS: ${total}`, `${name}: total`);
  }
});

test('targets legend with every type of the catalogue: all shown on both pages, the counts add up, nothing over the bar', () => {
  const types = [...ALL_TYPES, 'BOGUS'];
  const stage = stageOf(types.flatMap((type, i) => Array(1 + (i % 3)).fill(type)), { rangeFallback: { wide: 4, long: 4 } });
  for (const [orientation, { W, H }] of Object.entries(PAGE)) {
    const path = sheetPdf(stage, { orientation });
    const box = sheetGeometry(W, H).targets;
    const cells = legendCells(path, types.length, box);
    const counts = cells.map((cell) => Number(/× (\d+)$/.exec(cell)?.[1]));
    assert.deepEqual(counts, types.map((_, i) => 1 + (i % 3)), `${orientation}: one cell per type, in order: ${cells.join(' | ')}`);
    const penalty = types.indexOf('NS');
    const total = counts.reduce((sum, n, i) => sum + (i === penalty ? 0 : n), 0);
    assert.equal(textIn(path, [box.x, box.y + box.h - 4.5, box.w, 3.5]), `TOTAL TARGETS: ${total}`, orientation);
    // A 4 m range draws at a large scale; the legend's symbols stay below the bar.
    const px = pdfPixels(path, 1, 127, [box.x, box.y, box.w, 7]);
    for (let x = box.x + 30; x < box.x + box.w - 1; x += 0.5) assert.ok(near(px.at(x, box.y + 5.5), NAVY, 30), `${orientation}: the bar at x ${x}`);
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

const FOUR_DOORS = 'On the start signal, engage T1–T4 from Box A, then open each door in turn and engage the targets behind it.';

/** A stage of 12 targets, four of them swingers started by four activators. */
function fourDoorStage(procedureExtras = FOUR_DOORS) {
  const types = ['IT', 'IT', 'IT', 'IT', 'IT_HC_CENTER', 'IT_HC_SIDES', 'IP', 'NS', 'TRITTPLATTE', 'SEILZUG', 'TRITTPLATTE', 'TUERE'];
  const stage = stageOf(types, { name: 'Haus mit vier Türen', briefing: { ...stageOf([]).briefing, procedureExtras } });
  stage.targets.forEach((t, i) => Object.assign(t, { x: 2 + (i % 6) * 4, y: 4 + Math.floor(i / 6) * 10 }));
  for (const [i, mover] of [0, 1, 2, 3].entries()) stage.targets[mover].motion = motion('swinger', `t${9 + i}`);
  return stage;
}

test('landscape stage plan: a stage of 12 targets and 4 activators prints whole', () => {
  const path = sheetPdf(fourDoorStage(), { orientation: 'landscape' });
  // Its notes stand under the legends (see below), which makes the targets legend shorter.
  const { railW, targets } = sheetGeometry(297, 210, { notesBeside: true });
  const rail = textIn(path, [6, 36, railW, 182 - 36]);
  assert.doesNotMatch(rail, /…/, 'no text of the rail left out');
  assert.equal(rail.match(/•/g)?.length, 4, `four activator lines: ${rail}`);
  assert.match(rail, /turn and engage the targets behind it\./);
  // Every target keeps its badge in the top view and its count in the legend.
  const sketch = textIn(path, [97, 42, 119, 140]);
  for (const badge of ['IT1', 'IT4', 'IT5', 'IT6', 'IP1', 'N/S1', 'TP1', 'TP2', 'SZ1', 'TU1']) assert.match(sketch, new RegExp(`${badge}\\b`), badge);
  assert.equal(textIn(path, [targets.x, targets.y + targets.h - 4.5, targets.w, 3.5]), 'TOTAL TARGETS: 11');
});

test('landscape stage plan: notes that the rail cannot hold stand under the legends, above the footer', () => {
  const { W, H } = PAGE.landscape;
  const sentence = 'Engage T1 to T4 from Box A only after the door has opened, then move to Box B. ';
  const footer = textIn(sheetPdf(stageOf(['IT']), { orientation: 'landscape' }), [0, H - 26, W, 26]);
  const cases = [
    ['12 targets and 4 activators', fourDoorStage()],
    ['the same with a long procedure', fourDoorStage(`${FOUR_DOORS} ${sentence.repeat(4)}`)],
    ['only the notes are too many for the rail', stageOf(['IT'], { briefing: { ...stageOf([]).briefing, procedureExtras: `${sentence.repeat(10)}Unload and show clear.` } })],
    // A rail cut with "…" and 24 target types in the shorter targets legend.
    ['every element', everyElement.stage],
  ];
  const { bodyBottom, targets, props, notes } = sheetGeometry(W, H, { notesBeside: true });
  assert.deepEqual(notes, { x: 219, y: 162, w: 72, h: 20 }, 'the notes box ends with the body, above the footer band');
  for (const [name, stage] of cases) {
    const path = sheetPdf(stage, { orientation: 'landscape' });
    assert.equal(textIn(path, [notes.x, notes.y, notes.w, notes.h]), 'NOTES', `${name}: the notes box`);
    const bar = pdfWords(path).find((w) => w.text === 'NOTES');
    assert.ok(Math.abs(bar.x - (notes.x + 7)) < 0.25 && Math.abs(bar.baseline - (notes.y + 4)) < 0.25, `${name}: NOTES at (${bar.x}, ${bar.baseline})`);
    // The legends above it keep their totals inside their boxes.
    assert.match(textIn(path, [targets.x, targets.y + targets.h - 4.5, targets.w, 3.5]), /^TOTAL TARGETS: \d+$/, name);
    assert.match(textIn(path, [props.x, props.y + props.h - 4.5, props.w, 3.5]), /^TOTAL PROPS: \d+$/, name);
    // Three lines for handwriting inside the box, its outline at the body's foot, nothing below.
    const px = pdfPixels(path, 1, 508, [notes.x, notes.y, notes.w, notes.h + 2]);
    const darkest = (y) => Math.min(...[-0.2, -0.1, 0, 0.1, 0.2].map((dy) => px.at(notes.x + 36, y + dy)[0]));
    for (const dy of [4, 8, 12]) assert.ok(darkest(notes.y + 6 + dy) < 200, `${name}: notes line ${dy}`);
    assert.ok(near(px.at(notes.x + 36, notes.y + 6 + 6), WHITE), `${name}: between the lines`);
    assert.ok(near(px.at(notes.x + 36, bodyBottom - 0.1), [255, 107, 0], 40), `${name}: the box's foot`);
    assert.ok(near(px.at(notes.x + 36, bodyBottom + 1), WHITE), `${name}: below the box`);
    // Nothing is written under the footer band but its own texts, and nothing off the page.
    assert.equal(textIn(path, [0, H - 26, W, 26]), footer, `${name}: the footer band`);
    assert.ok(pdfWords(path).every((w) => w.x >= 0 && w.right <= W && w.baseline <= H), `${name}: off the page`);
  }
});

test('the rounds label follows the stage briefing of each discipline', () => {
  const cases = [
    ['handgun', 'ROUNDS TO BE SCORED: 2'],
    ['rifle', 'ROUNDS TO BE SCORED: 2'],
    ['pcc', 'MINIMUM NUMBER OF ROUNDS: 2'],
    ['shotgun', 'MINIMUM NUMBER OF ROUNDS: 2'],
  ];
  for (const [discipline, expected] of cases) {
    const rail = railText(sheetPdf(stageOf(['IT'], { discipline })));
    assert.match(rail, new RegExp(`STAGE NAME / CODE: Stage 1 ${expected} TARGETS:`), discipline);
  }
});

test('the scale note stands only over a sketch with its grid', () => {
  const scale = (stage) => textIn(sheetPdf(stage), [140, 36, 64, 6]);
  assert.equal(scale(stageOf(['IT'])), 'SCALE: 1 SQUARE = 1 m');
  assert.equal(scale(stageOf(['IT'], { rangeFallback: { wide: 900, long: 900 } })), '');
});

test('the props legend sets its counts clear of the longest name', () => {
  const props = ['COOPER_TUNNEL', 'BARREL'].map((type, i) => ({ id: `r${i}`, type, x: 2 + i * 3, y: 20 }));
  const { props: box } = sheetGeometry(210, 297);
  const words = pdfWords(sheetPdf(stageOf(['IT'], { props })));
  const tunnel = words.find((w) => w.text === 'Tunnel' && w.x > box.x);
  const count = words.find((w) => w.text === '×1' && Math.abs(w.baseline - tunnel.baseline) < 0.3);
  assert.ok(count.x - tunnel.right >= 1, `"Tunnel" ends at ${tunnel.right.toFixed(1)}, its count starts at ${count.x.toFixed(1)}`);
});
