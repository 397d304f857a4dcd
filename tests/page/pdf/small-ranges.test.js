// Ranges far too small for any stage, as a hand-made file or library may hold
// them (a size of 1e-300 m reads like any other): the sheet, the booklet and
// the stage plans are drawn at the sketch's largest scale, so every number
// written is one a reader takes. Poppler reads and draws each document without
// a fault, and every page holds its legends. The drawing runs in a worker, so
// that a drawing without end fails by the test's timeout.
import test from 'node:test';
import assert from 'node:assert/strict';
import { inWorker } from '../in-worker.js';
import { writePdf, pdfReading, drawingComplaints } from './poppler.js';
import { everyElement, BASE_MATCH } from './sheets.js';

const DOCUMENTS = new URL('./stage-documents.js', import.meta.url);

// [name, the first stage's own range, the library's ranges]
const CASES = [
  ['1e-300 m', { rangeFallback: { wide: 1e-300, long: 1e-300 } }],
  ['5e-324 m, the smallest number above 0', { rangeFallback: { wide: 5e-324, long: 5e-324 } }],
  ['1e-18 m', { rangeFallback: { wide: 1e-18, long: 1e-18 } }],
  ['5e-324 × 1e-300 m', { rangeFallback: { wide: 5e-324, long: 1e-300 } }],
  ['a library range of 1e-300 × 5e-324 m', { rangeId: 'tiny' }, [{ id: 'tiny', name: 'Winzig', wide: 1e-300, long: 5e-324 }]],
];

// Per page: the stage's name, and whether both legends are there with their totals.
const pages = ({ text }) => text.split('\f').slice(0, -1).map((page) => [
  /DECKUNG LINKS|ZWEITE STAGE/i.exec(page)?.[0].toUpperCase(),
  /TOTAL TARGETS: 22/.test(page) && /PROPS \/ OBSTACLES/.test(page) && /TOTAL PROPS: 7/.test(page),
]);

test('a range far too small: the sheet, the booklet and the stage plans read and draw with their legends', { concurrency: 4 }, async (t) => {
  await Promise.all(CASES.map(([name, range, library = []]) => t.test(name, { timeout: 60_000 }, async (c) => {
    const small = { ...structuredClone(everyElement.stage), ...range };
    const other = { ...structuredClone(everyElement.stage), id: 's2', number: 4, name: 'Zweite Stage' };
    const documents = await inWorker(c.signal, DOCUMENTS, 'stageDocuments', { ...BASE_MATCH, stages: [small, other] }, library);
    const paths = documents.map((bytes) => writePdf(bytes));
    const readings = paths.map(pdfReading);
    assert.deepEqual(readings.map(pages), [
      [['DECKUNG LINKS', true]],
      [['DECKUNG LINKS', true], ['ZWEITE STAGE', true]],
      [['DECKUNG LINKS', true], ['ZWEITE STAGE', true]],
    ]);
    assert.deepEqual(readings.map(({ complaints }) => complaints), ['', '', '']);
    assert.deepEqual(paths.map((path) => drawingComplaints(path)), ['', '', '']);
  })));
});
