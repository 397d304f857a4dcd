// The host bridge in the built page: with the harness's mock host (host mode)
// and without it (browser mode).
import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp, fileCommands } from './harness.js';

// A finished document as the PDF library gives it: bytes, or a browser download.
const FAKE_DOC = `(() => {
  const doc = { downloads: [] };
  doc.output = (kind) => (kind === 'arraybuffer' ? new Uint8Array([37, 80, 68, 70, 0, 255]).buffer : null);
  doc.save = (name) => doc.downloads.push(name);
  return doc;
})()`;

test('host mode: save dialog, write, folder choice and opening go through the host', async () => {
  const written = new Map();
  let dialogAnswer = '/home/u/Plans/stage_1.pdf';
  const app = await openApp({
    host: fileCommands(written, { save: () => dialogAnswer, open: () => '/home/u/Antrag' }),
  });
  try {
    const { page, calls } = app;
    const result = await page.evaluate(async (FAKE) => {
      const make = () => eval(FAKE);
      const out = { inHost: IN_HOST };
      try {
        await hostInvoke('no_such_command', {});
      } catch (e) {
        out.rejection = e;
      }
      const d1 = make();
      out.saved = await savePdfDoc(d1, 'stage_1.pdf');
      out.intoFolder = await savePdfDoc(make(), 'b.pdf', { folder: 'C:\\Plans\\' });
      const d2 = make();
      out.failed = await savePdfDoc(d2, 'c.pdf', { folder: '/ro/x' }).catch((e) => [e.name, e.message, e.offered]);
      out.failedDownloads = d2.downloads;
      out.folder = await pickFolder();
      await presentFile('/home/u/Plans');
      await presentFile('');
      out.downloads = d1.downloads;
      return out;
    }, FAKE_DOC);
    assert.equal(result.inHost, true);
    assert.equal(result.rejection, 'Command no_such_command not found', 'the rejection is the plain text');
    assert.equal(result.saved, '/home/u/Plans/stage_1.pdf');
    assert.deepEqual(result.downloads, []);
    assert.deepEqual(written.get('/home/u/Plans/stage_1.pdf'), [37, 80, 68, 70, 0, 255]);
    assert.equal(result.intoFolder, 'C:\\Plans\\b.pdf');
    assert.deepEqual(result.failed, ['FileNotWritten', 'IO error: Permission denied (os error 13)', true], 'a refused write is not saved');
    assert.deepEqual(result.failedDownloads, ['c.pdf'], 'a refused write still downloads');
    assert.equal(result.folder, '/home/u/Antrag');

    const sent = calls.filter((c) => c.cmd.startsWith('plugin:'));
    assert.deepEqual(sent, [
      {
        cmd: 'plugin:dialog|save',
        args: { options: { defaultPath: '/home/u/Downloads/stage_1.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }], title: 'PDF speichern unter…' } },
      },
      { cmd: 'plugin:dialog|open', args: { options: { directory: true, multiple: false, title: 'Zielordner wählen', defaultPath: '/home/u/Downloads' } } },
      { cmd: 'plugin:shell|open', args: { path: '/home/u/Plans' } },
    ]);

    // A cancelled dialog: nothing written, nothing downloaded, false.
    dialogAnswer = null;
    const cancelled = await page.evaluate(async (FAKE) => {
      const doc = eval(FAKE);
      return { path: await savePdfDoc(doc, 'd.pdf'), downloads: doc.downloads };
    }, FAKE_DOC);
    assert.deepEqual(cancelled, { path: false, downloads: [] });
    assert.equal(written.has('d.pdf'), false);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('browser mode: the PDF is downloaded, no folder is offered and nothing opens', async () => {
  const app = await openApp();
  try {
    const result = await app.page.evaluate(async (FAKE) => {
      const doc = eval(FAKE);
      return {
        inHost: IN_HOST,
        hostObject: typeof window.__PARCORA__,
        saved: await savePdfDoc(doc, 'stage_2.pdf', { folder: '/tmp' }),
        downloads: doc.downloads,
        folder: await pickFolder('Ordner'),
        opened: await presentFile('/tmp/stage_2.pdf'),
      };
    }, FAKE_DOC);
    assert.deepEqual(result, {
      inHost: false, hostObject: 'undefined', saved: null, downloads: ['stage_2.pdf'], folder: null, opened: undefined,
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
