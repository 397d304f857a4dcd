// Positions far beyond any range, as a hand-made file or a number typed in the
// inspector may hold them: every stage document still finishes, and reads
// without a fault. The drawing runs in a worker, so that a drawing without end
// fails by the test's timeout instead of blocking the run.
import test from 'node:test';
import assert from 'node:assert/strict';
import { inWorker } from '../in-worker.js';
import { writePdf, pdfReading } from './poppler.js';
import { everyElement, BASE_MATCH } from './sheets.js';

const DOCUMENTS = new URL('./stage-documents.js', import.meta.url);

// Each kind of element moved far away, by the records that hold it.
const moves = {
  target: (stage, axis, v) => Object.assign(stage.targets[0], { [axis]: v }),
  carrier: (stage, axis, v) => Object.assign(stage.carriers.find((c) => c.kind === 'SWINGER_PAIR'), { [axis]: v }),
  prop: (stage, axis, v) => Object.assign(stage.props[0], { [axis]: v }),
  'wall and fault line point': (stage, axis, v) => {
    Object.assign(stage.walls[0].points[1], { [axis]: v });
    Object.assign(stage.faultLines[0].points[1], { [axis]: v });
  },
};

test('an element far beyond the range: the sheet, the booklet and the stage plans finish and read', { concurrency: 4 }, async (t) => {
  const cases = [1e15, 1e17, 1e30, 1.7e308, -1e300].flatMap((value) => ['x', 'y'].flatMap((axis) => Object.keys(moves).map((kind) => [kind, axis, value])));
  await Promise.all(cases.map(([kind, axis, value]) => t.test(`a ${kind} at ${axis} = ${value}`, { timeout: 20_000 }, async (c) => {
    const far = structuredClone(everyElement.stage);
    moves[kind](far, axis, value);
    const other = { ...structuredClone(everyElement.stage), id: 's2', number: 4, name: 'Zweite Stage' };
    const documents = await inWorker(c.signal, DOCUMENTS, 'stageDocuments', { ...BASE_MATCH, stages: [far, other] });
    const [sheet, booklet, plans] = documents.map((bytes) => pdfReading(writePdf(bytes)));
    const pages = ({ text }) => text.split('\f').slice(0, -1).map((page) => /DECKUNG LINKS|ZWEITE STAGE/i.exec(page)?.[0].toUpperCase());
    assert.deepEqual([sheet, booklet, plans].map(pages), [['DECKUNG LINKS'], ['DECKUNG LINKS', 'ZWEITE STAGE'], ['DECKUNG LINKS', 'ZWEITE STAGE']]);
    assert.deepEqual([sheet, booklet, plans].map(({ complaints }) => complaints), ['', '', '']);
  })));
});
