// The host bridge against a mock page API object: which invoke it takes, what
// it sends for saving, choosing a folder and opening, and its browser paths.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';

// The bridge decides host mode once, when it is read: install the page API
// object first, and load a second copy of the module without it.
let answer = async () => null;
const calls = [];
globalThis.__PARCORA__ = {
  invoke: (cmd, args) => {
    calls.push({ cmd, args });
    return answer(cmd, args);
  },
};
const host = await import('../../page/bridge.js?host');
delete globalThis.__PARCORA__;
const browser = await import('../../page/bridge.js?browser');
globalThis.__PARCORA__ = { invoke: (cmd, args) => (calls.push({ cmd, args }), answer(cmd, args)) };

function fakeDoc(bytes = [37, 80, 68, 70]) {
  const doc = {
    downloads: [],
    output: (kind) => (assert.equal(kind, 'arraybuffer'), new Uint8Array(bytes).buffer),
    save: (name) => doc.downloads.push(name),
  };
  return doc;
}

// Answers by command name; a string thrown is the host's rejection.
function hostAnswers(table) {
  answer = async (cmd, args) => {
    if (!(cmd in table)) throw `Command ${cmd} not found`;
    const a = table[cmd];
    return typeof a === 'function' ? a(args) : a;
  };
}

const errors = [];
beforeEach(() => {
  calls.length = 0;
  errors.length = 0;
  console.error = (...a) => errors.push(a);
});

test('host mode is read once from the page API object', () => {
  assert.equal(host.IN_HOST, true);
  assert.equal(browser.IN_HOST, false);
});

test('paths join with the separator the folder uses', () => {
  assert.equal(host.joinPath('C:\\Plans', 'a.pdf'), 'C:\\Plans\\a.pdf');
  assert.equal(host.joinPath('C:\\Plans\\', 'a.pdf'), 'C:\\Plans\\a.pdf');
  assert.equal(host.joinPath('/tmp/out', 'a.pdf'), '/tmp/out/a.pdf');
  assert.equal(host.joinPath('/tmp/out/', 'a.pdf'), '/tmp/out/a.pdf');
});

test('hostInvoke takes the core module, then the object, then the internal object', async () => {
  const saved = globalThis.__PARCORA__;
  const used = [];
  try {
    globalThis.__PARCORA__ = { core: { invoke: async () => used.push('core') }, invoke: async () => used.push('api') };
    globalThis.__PARCORA_IPC__ = { invoke: async () => used.push('ipc') };
    await host.hostInvoke('app_version');
    delete globalThis.__PARCORA__.core;
    await host.hostInvoke('app_version');
    delete globalThis.__PARCORA__;
    await host.hostInvoke('app_version');
    assert.deepEqual(used, ['core', 'api', 'ipc']);
    delete globalThis.__PARCORA_IPC__;
    await assert.rejects(host.hostInvoke('app_version'), /No host invoke available/);
  } finally {
    globalThis.__PARCORA__ = saved;
    delete globalThis.__PARCORA_IPC__;
  }
});

test('hostInvoke passes the promise and the plain error text on', async () => {
  hostAnswers({ read_file_bytes: () => Promise.reject('IO error: No such file or directory (os error 2)') });
  await assert.rejects(host.hostInvoke('read_file_bytes', { path: '/x' }), (e) => e === 'IO error: No such file or directory (os error 2)');
  assert.deepEqual(calls, [{ cmd: 'read_file_bytes', args: { path: '/x' } }]);
});

test('savePdfDoc into a given folder writes without a dialog', async () => {
  for (const [folder, expected] of [['C:\\Plans', 'C:\\Plans\\a.pdf'], ['C:\\Plans\\', 'C:\\Plans\\a.pdf'], ['/tmp/out', '/tmp/out/a.pdf']]) {
    calls.length = 0;
    hostAnswers({ save_pdf: ({ path }) => path });
    const doc = fakeDoc();
    assert.equal(await host.savePdfDoc(doc, 'a.pdf', { folder }), expected);
    assert.deepEqual(calls, [{ cmd: 'save_pdf', args: { path: expected, bytes: [37, 80, 68, 70] } }]);
    assert.deepEqual(doc.downloads, []);
  }
});

test('savePdfDoc proposes the Downloads folder in the save dialog', async () => {
  hostAnswers({
    downloads_dir: '/home/u/Downloads',
    'plugin:dialog|save': '/home/u/chosen.pdf',
    save_pdf: ({ path }) => path,
  });
  assert.equal(await host.savePdfDoc(fakeDoc([1, 255]), 'stage_1.pdf'), '/home/u/chosen.pdf');
  assert.deepEqual(calls, [
    { cmd: 'downloads_dir', args: {} },
    {
      cmd: 'plugin:dialog|save',
      args: { options: { defaultPath: '/home/u/Downloads/stage_1.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }], title: 'PDF speichern unter…' } },
    },
    { cmd: 'save_pdf', args: { path: '/home/u/chosen.pdf', bytes: [1, 255] } },
  ]);
});

test('the proposed path joins the Downloads folder without testing for a trailing separator', async () => {
  for (const [downloads, expected] of [
    ['/home/u/Downloads', '/home/u/Downloads/a.pdf'],
    ['C:\\Users\\u\\Downloads', 'C:\\Users\\u\\Downloads\\a.pdf'],
    ['/home/u/Downloads/', '/home/u/Downloads//a.pdf'],
    ['C:\\Users\\u\\Downloads\\', 'C:\\Users\\u\\Downloads\\\\a.pdf'],
  ]) {
    calls.length = 0;
    hostAnswers({ downloads_dir: downloads, 'plugin:dialog|save': null });
    await host.savePdfDoc(fakeDoc(), 'a.pdf');
    assert.equal(calls[1].args.options.defaultPath, expected, downloads);
  }
});

test('savePdfDoc without a Downloads folder proposes the bare name, silently', async () => {
  hostAnswers({ 'plugin:dialog|save': '/x/a.pdf', save_pdf: ({ path }) => path });
  assert.equal(await host.savePdfDoc(fakeDoc(), 'a.pdf'), '/x/a.pdf');
  assert.equal(calls[1].args.options.defaultPath, 'a.pdf');
  assert.deepEqual(errors, []);
});

test('a cancelled save dialog writes and downloads nothing', async () => {
  hostAnswers({ downloads_dir: '/d', 'plugin:dialog|save': null });
  const doc = fakeDoc();
  assert.equal(await host.savePdfDoc(doc, 'a.pdf'), false);
  assert.deepEqual(calls.map((c) => c.cmd), ['downloads_dir', 'plugin:dialog|save']);
  assert.deepEqual(doc.downloads, []);
});

// Each row: the bridge (host or browser mode), the host's answers, whether the
// browser download fails, and what follows: the path given, or the message of
// the rejection; and the downloads made.
const REFUSED = 'IO error: Permission denied (os error 13)';
const FAILED_SAVES = [
  ['a failed dialog goes to the download', host, { downloads_dir: '/d', 'plugin:dialog|save': () => Promise.reject('dialog broke') }, false,
    null, ['a.pdf']],
  ['a refused write still goes to the download, but is not saved', host, { downloads_dir: '/d', 'plugin:dialog|save': '/ro/a.pdf', save_pdf: () => Promise.reject(REFUSED) }, false,
    `Fehler: PDF nicht gespeichert (${REFUSED}); stattdessen als Download angeboten`, ['a.pdf']],
  ['a refused write whose download fails names the refusal', host, { downloads_dir: '/d', 'plugin:dialog|save': '/ro/a.pdf', save_pdf: () => Promise.reject(REFUSED) }, true,
    `Fehler: PDF nicht gespeichert (${REFUSED})`, []],
  ['a failed download in a browser', browser, {}, true,
    'Fehler: PDF nicht gespeichert (Invalid string length)', []],
  // An answer that is no path names no file: the write counts as refused.
  ...[null, 42, ''].map((written) => [`a write answered with ${JSON.stringify(written)} is not saved, and goes to the download`, host,
    { downloads_dir: '/d', 'plugin:dialog|save': '/d/a.pdf', save_pdf: written }, false,
    'Fehler: PDF nicht gespeichert (save_pdf gave no path back); stattdessen als Download angeboten', ['a.pdf']]),
];

for (const [name, bridge, answers, downloadFails, outcome, downloads] of FAILED_SAVES) {
  test(`savePdfDoc: ${name}`, async () => {
    hostAnswers(answers);
    const doc = fakeDoc();
    if (downloadFails) {
      doc.save = () => {
        throw new RangeError('Invalid string length');
      };
    }
    const saving = bridge.savePdfDoc(doc, 'a.pdf');
    if (outcome === null) {
      assert.equal(await saving, null);
    } else {
      await assert.rejects(saving, (e) => {
        assert.ok(e instanceof bridge.FileNotWritten);
        assert.equal(bridge.notSavedMessage('PDF', e), outcome);
        return true;
      });
    }
    assert.deepEqual(doc.downloads, downloads);
  });
}

test('the message of a file not saved follows the language and keeps to the cause\'s first line', async () => {
  const { rememberLang } = await import('../../page/texts/language.js');
  const noStorage = () => undefined;
  const cycle = new TypeError('Converting circular structure to JSON\n    --> starting at object with constructor \'Object\'');
  try {
    assert.equal(host.notSavedMessage('Match-Datei', cycle), 'Fehler: Match-Datei nicht gespeichert (Converting circular structure to JSON)');
    rememberLang('en', noStorage);
    assert.equal(host.notSavedMessage('PDF', new host.FileNotWritten(REFUSED, true)), `Error: PDF not saved (${REFUSED}); offered as a download instead`);
    assert.equal(host.notSavedMessage('match file', REFUSED), `Error: match file not saved (${REFUSED})`);
  } finally {
    rememberLang('de', noStorage);
  }
});

test('pickFolder opens the folder dialog at the Downloads folder', async () => {
  hostAnswers({ downloads_dir: '/home/u/Downloads', 'plugin:dialog|open': '/home/u/out' });
  assert.equal(await host.pickFolder(), '/home/u/out');
  assert.deepEqual(calls[1], {
    cmd: 'plugin:dialog|open',
    args: { options: { directory: true, multiple: false, title: 'Zielordner wählen', defaultPath: '/home/u/Downloads' } },
  });
  calls.length = 0;
  hostAnswers({ 'plugin:dialog|open': null });
  assert.equal(await host.pickFolder('Ordner für die Antragsunterlagen'), null);
  assert.deepEqual(calls[1].args.options, { directory: true, multiple: false, title: 'Ordner für die Antragsunterlagen' });
  // A failed dialog is no cancel: its cause comes back.
  hostAnswers({ downloads_dir: '/d', 'plugin:dialog|open': () => Promise.reject('dialog broke') });
  await assert.rejects(host.pickFolder(), (e) => e === 'dialog broke');
});

test('the dialog titles follow the interface language', async () => {
  const { rememberLang } = await import('../../page/texts/language.js');
  const noStorage = () => undefined;
  hostAnswers({ 'plugin:dialog|save': null, 'plugin:dialog|open': null });
  try {
    for (const [lang, save, folder] of [['en', 'Save PDF as…', 'Choose destination folder'], ['de', 'PDF speichern unter…', 'Zielordner wählen']]) {
      rememberLang(lang, noStorage);
      calls.length = 0;
      await host.savePdfDoc(fakeDoc(), 'a.pdf');
      await host.pickFolder();
      assert.deepEqual(calls.filter((c) => c.cmd.startsWith('plugin:')).map((c) => c.args.options.title), [save, folder], lang);
    }
  } finally {
    rememberLang('de', noStorage);
  }
});

test('presentFile hands the path to shell open and only logs a failure', async () => {
  hostAnswers({ 'plugin:shell|open': null });
  assert.equal(await host.presentFile('/home/u/out/a.pdf'), undefined);
  assert.deepEqual(calls, [{ cmd: 'plugin:shell|open', args: { path: '/home/u/out/a.pdf' } }]);
  calls.length = 0;
  await host.presentFile('');
  assert.deepEqual(calls, []);
  hostAnswers({ 'plugin:shell|open': () => Promise.reject('refused') });
  await host.presentFile('/etc/passwd');
  assert.deepEqual(errors, [['Open file failed:', 'refused']]);
});

test('browser mode downloads, picks no folder and opens nothing', async () => {
  const doc = fakeDoc();
  assert.equal(await browser.savePdfDoc(doc, 'a.pdf', { folder: '/tmp' }), null);
  assert.deepEqual(doc.downloads, ['a.pdf']);
  assert.equal(await browser.pickFolder(), null);
  await browser.presentFile('/x/a.pdf');
  assert.deepEqual(calls, []);
});
