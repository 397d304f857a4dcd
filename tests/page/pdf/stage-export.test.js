// The two stage exports through a stand-in host: file names, one sheet or one
// page per stage, and each booklet page the same as the stage's own sheet.
import test from 'node:test';
import assert from 'node:assert/strict';
import { pdfInfo, pdfText, pdfPixels, textIn, writePdf } from './poppler.js';
import { stageOf } from './sheets.js';

// The host's page API object must be there before the bridge is read.
const written = [];
globalThis.__PARCORA__ = {
  async invoke(cmd, args) {
    if (cmd === 'downloads_dir') return '/home/u/Downloads';
    if (cmd === 'plugin:dialog|save') return args.options.defaultPath;
    if (cmd === 'save_pdf') {
      written.push({ path: args.path, bytes: Uint8Array.from(args.bytes) });
      return args.path;
    }
    throw `Command ${cmd} not found`;
  },
};
// Messages need the page's element; without one they are left out.
globalThis.document ??= { getElementById: () => null };
const { state } = await import('../../../page/model/state.js');
const { exportCurrentStage, exportAllStages } = await import('../../../page/pdf/stage-export.js');

async function exported(run) {
  written.length = 0;
  await run();
  assert.equal(written.length, 1);
  return { name: written[0].path.replace('/home/u/Downloads/', ''), path: writePdf(written[0].bytes) };
}

const matchOf = (name, stages) => ({ id: 'm', name, discipline: 'handgun', matchDate: '2026-05-01', stages, activeStageId: stages[0]?.id });

test('file names of the single sheet and of the booklet', async () => {
  const cases = [
    // [name, stage number, stage name, match name, single file, booklet file]
    ['plain', 2, 'Stage 2', 'Landesmeisterschaft 2026', 'Stage_2_stage_2.pdf', 'landesmeisterschaft_2026_AllStages.pdf'],
    ['blank and umlaut', 12, 'Deckung links', 'Bayern Öffnung', 'Stage_12_deckung_links.pdf', 'bayern_ffnung_AllStages.pdf'],
    ['no names', 1, '', '', 'Stage_1_untitled.pdf', 'untitled_AllStages.pdf'],
  ];
  for (const [name, number, stageName, matchName, single, booklet] of cases) {
    state.match = matchOf(matchName, [stageOf(['IT'], { id: 'a', number, name: stageName })]);
    assert.equal((await exported(exportCurrentStage)).name, single, name);
    assert.equal((await exported(exportAllStages)).name, booklet, name);
  }
});

test('the booklet has one portrait page per stage, page k being the sheet of stage k', async () => {
  const stages = ['IT', 'IP', 'PL_RND_L', 'NS', 'IMT'].map((type, i) => stageOf([type, type], { id: `s${i + 1}`, number: i + 1, name: `Stage ${i + 1}` }));
  state.match = matchOf('Fünf Stages', stages);
  const booklet = (await exported(exportAllStages)).path;
  assert.deepEqual(pdfInfo(booklet), { pages: 5, width: 210, height: 297 });
  for (const [k, stage] of stages.entries()) {
    state.match.activeStageId = stage.id;
    const single = (await exported(exportCurrentStage)).path;
    assert.deepEqual(pdfInfo(single), { pages: 1, width: 210, height: 297 });
    assert.equal(pdfText(booklet, k + 1), pdfText(single, 1), `text of page ${k + 1}`);
    assert.equal(textIn(booklet, [186, 16, 23, 10], k + 1), `0${k + 1}`, 'stage number');
    const [page, sheet] = [pdfPixels(booklet, k + 1, 40), pdfPixels(single, 1, 40)];
    assert.ok(page.pixels.equals(sheet.pixels), `picture of page ${k + 1}`);
  }
});

test('nothing is written without a match, without stages or without an active stage', async () => {
  const cases = [
    ['no match', null, [exportCurrentStage, exportAllStages]],
    ['no stages', matchOf('Leer', []), [exportCurrentStage, exportAllStages]],
    ['no active stage', { ...matchOf('X', [stageOf(['IT'])]), activeStageId: 'gone' }, [exportCurrentStage]],
  ];
  for (const [name, match, exports] of cases) {
    state.match = match;
    written.length = 0;
    for (const run of exports) await run();
    assert.equal(written.length, 0, name);
  }
});
