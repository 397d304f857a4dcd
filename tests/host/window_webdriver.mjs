// The real program driven by WebKitWebDriver (run by CTest in a virtual X server):
// the page API object is on the page, calls cross the bridge both ways with
// plain error texts, and the page's storage survives a restart.
// usage: node window_webdriver.mjs PARCORA
import { chmodSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { programEnv, removeWorkFolder, startDriver, until } from './webdriver_session.mjs';

const parcora = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'parcora-webdriver-'));
// A home of its own, so browser downloads land in its Downloads folder.
const env = programEnv(work, {
  // A slow stand-in for the mail program: the mail command waits for it on a worker thread.
  PARCORA_MAIL_PROGRAM: join(work, 'mail.sh'),
});
writeFileSync(env.PARCORA_MAIL_PROGRAM, `#!/bin/sh\nsleep 1\necho "$@" > "${join(work, 'mail-args.txt')}"\n`);
chmodSync(env.PARCORA_MAIL_PROGRAM, 0o755);

// Runs invoke(cmd, args) in the page and reports how its promise settled.
const INVOKE = `const [cmd, args, done] = arguments;
  window.__PARCORA__.invoke(cmd, args).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, type: typeof error, error: String(error) }));`;

const driver = await startDriver(env);
const openProgram = () => driver.openProgram(parcora);
after(async () => {
  await driver.stop();
  removeWorkFolder(work);
});

let app;

test('the page runs on the host origin with the page API object and no content policy', async () => {
  app = await openProgram();
  const facts = await app.run(`return {
    origin: location.origin,
    href: location.href,
    api: typeof window.__PARCORA__?.invoke,
    ipc: typeof window.__PARCORA_IPC__?.invoke,
    inHost: window.IN_HOST,
    evalWorks: (() => { try { return eval('6 * 7') === 42; } catch { return false; } })(),
    darkScheme: matchMedia('(prefers-color-scheme: dark)').matches,
    secure: isSecureContext,
  }`);
  assert.equal(facts.href, 'parcora://app/index.html');
  assert.equal(facts.api, 'function');
  assert.equal(facts.ipc, 'function');
  assert.ok(facts.inHost, 'IN_HOST holds a true value');
  assert.equal(facts.evalWorks, true);
  assert.equal(facts.darkScheme, true);
  assert.equal(facts.secure, true);
});

test('selects have the dark look of the input fields, wherever they stand', async () => {
  const look = await app.run(`const lookOf = (el) => {
      const s = getComputedStyle(el);
      return { background: s.backgroundColor, border: s.borderTopColor, text: s.color };
    };
    const bare = document.createElement('select');
    document.body.append(bare);
    const result = {
      bare: lookOf(bare),
      wizard: lookOf(document.getElementById('nm-level')),
      input: lookOf(document.getElementById('nm-name')),
    };
    bare.remove();
    return result;`);
  assert.deepEqual(look.wizard, look.input);
  assert.deepEqual(look.bare, look.input, 'a select outside the forms is dark too');
});

test('the page file table answers the view: the same page every time, nothing for unknown paths', async () => {
  const served = await app.runAsync(`const done = arguments[0];
    (async () => {
      const a = await fetch('/index.html');
      const b = await fetch('/index.html');
      const [ta, tb] = [await a.text(), await b.text()];
      let missing;
      try { missing = (await fetch('/no-such-file.js')).status; } catch { missing = 'failed'; }
      return {
        same: ta === tb && ta.length > 0,
        type: a.headers.get('content-type'),
        csp: a.headers.get('content-security-policy'),
        stylesheet: (await fetch('/app.css')).ok,
        missing,
      };
    })().then(done, (e) => done({ error: String(e) }));`);
  assert.deepEqual(served, { same: true, type: 'text/html; charset=utf-8', csp: null, stylesheet: true, missing: 'failed' });
});

test('a host command answers with its JSON value, an unknown one rejects with a plain text', async () => {
  assert.deepEqual(await app.runAsync(INVOKE, ['app_version', {}]), { ok: true, value: '0.8.0' });
  assert.deepEqual(await app.runAsync(INVOKE, ['no_such_command', {}]), {
    ok: false,
    type: 'string',
    error: 'Command no_such_command not found',
  });
  const cyclic = await app.runAsync(`const done = arguments[0];
    const args = {}; args.self = args;
    window.__PARCORA__.invoke('app_version', args).then(() => done('resolved'), (e) => done(typeof e));`);
  assert.equal(cyclic, 'string', 'arguments that are no JSON reject with a plain text too');
  const ipc = await app.runAsync(`const done = arguments[0];
    window.__PARCORA_IPC__.invoke('app_version', {}).then((v) => done(v), (e) => done('rejected: ' + e));`);
  assert.equal(ipc, '0.8.0');
});

test('an answer from a worker thread reaches the page, and other calls are answered meanwhile', async () => {
  const result = await app.runAsync(`const done = arguments[0];
    const order = [];
    const mail = window.__PARCORA__.invoke('open_mail_with_attachments',
      { to: 'office@example.org', cc: null, subject: 'Antrag', body: 'Text', attachments: [] })
      .then((v) => order.push(['mail', v]), (e) => order.push(['mail failed', e]));
    const version = window.__PARCORA__.invoke('app_version', {}).then((v) => order.push(['version', v]));
    Promise.all([mail, version]).then(() => done(order));`);
  assert.deepEqual(result, [['version', '0.8.0'], ['mail', null]]);
  assert.match(readFileSync(join(work, 'mail-args.txt'), 'utf8'), /mailto:office(@|%40)example\.org/);
});

test('a plugin command outside the grants is refused before it runs', async () => {
  const answer = await app.runAsync(INVOKE, ['plugin:window|set_title', { title: 'x' }]);
  assert.deepEqual(answer, { ok: false, type: 'string', error: 'Command plugin:window|set_title not allowed by ACL' });
  assert.equal(await app.run('return document.title !== "x"'), true);
});

test('a file crosses the bridge byte for byte, there and back', async () => {
  const path = join(work, 'out', 'bytes.bin');
  const result = await app.runAsync(`const [path, done] = arguments;
    const bytes = Array.from({ length: 1 << 20 }, (_, i) => (i * 7 + (i >> 8)) & 255);
    const t0 = performance.now();
    window.__PARCORA__.invoke('save_pdf', { path, bytes })
      .then((written) => window.__PARCORA__.invoke('read_file_bytes', { path: written })
        .then((back) => done({
          written,
          same: back.length === bytes.length && back.every((b, i) => b === bytes[i]),
          ms: performance.now() - t0,
        })))
      .catch((e) => done({ error: String(e) }));`, [path]);
  assert.equal(result.error, undefined);
  assert.equal(result.written, path);
  assert.equal(result.same, true);
  assert.ok(result.ms < 5000, `1 MiB took ${result.ms} ms there and back`);
});

test('browser downloads go to the Downloads folder under a free name, and the page stays', async () => {
  const save = `const [text] = arguments;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    a.download = 'library.json';
    document.body.append(a);
    a.click();
    a.remove();`;
  // The file may show up before all of it is written: wait for the whole text.
  const downloaded = async (file, text) => {
    const content = () => (existsSync(file) ? readFileSync(file, 'utf8') : null);
    await until(`the download ${file}`, () => content() === text, 300).catch(() => {});
    return content();
  };
  await app.run(save, ['{"first":1}']);
  assert.equal(await downloaded(join(work, 'Downloads', 'library.json'), '{"first":1}'), '{"first":1}');
  await app.run(save, ['{"second":2}']);
  assert.equal(await downloaded(join(work, 'Downloads', 'library (1).json'), '{"second":2}'), '{"second":2}');
  assert.equal(readFileSync(join(work, 'Downloads', 'library.json'), 'utf8'), '{"first":1}');
  assert.equal(await app.run('return location.href'), 'parcora://app/index.html');
});

test('the usual zoom keys do not zoom the page', async () => {
  const before = await app.run(`window.__zoomKeys = 0;
    addEventListener('keydown', (e) => { if (e.ctrlKey && (e.key === '+' || e.key === '=')) window.__zoomKeys++; });
    return window.innerWidth`);
  const chord = (key) => [
    { type: 'keyDown', value: '\uE009' }, { type: 'keyDown', value: key },
    { type: 'keyUp', value: key }, { type: 'keyUp', value: '\uE009' },
  ];
  await app.actions([{ type: 'key', id: 'keyboard', actions: [...chord('+'), ...chord('='), ...chord('+')] }]);
  await until('the keys in the page', () => app.run('return window.__zoomKeys === 3'));
  // A zoom would show in the layout of the next frames.
  const width = await app.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(window.innerWidth)));');
  assert.equal(width, before);
});

test('only the top document of the page can call the host, no frame', async () => {
  // A frame of the page's own making has no way to the host: neither the
  // message handler nor the page API object exists in it.
  const inFrame = await app.run(`const f = document.createElement('iframe');
    document.body.append(f);
    const w = f.contentWindow;
    const seen = { handler: typeof w.webkit?.messageHandlers?.parcora, api: typeof w.__PARCORA__, ipc: typeof w.__PARCORA_IPC__ };
    f.remove();
    return seen;`);
  assert.deepEqual(inFrame, { handler: 'undefined', api: 'undefined', ipc: 'undefined' });

  // A frame from a data: address is never shown, so its script never runs;
  // were it shown, it would find no handler either. It reports what it could do.
  const path = join(work, 'out', 'from-frame.pdf');
  const frameScript = `<script>
    let outcome;
    try {
      webkit.messageHandlers.parcora.postMessage(JSON.stringify({ cmd: 'save_pdf', args: { path: ${JSON.stringify(path)}, bytes: [37, 80] } }));
      outcome = 'posted';
    } catch (e) {
      outcome = 'refused: ' + e;
    }
    parent.postMessage('frame ran, ' + outcome, '*');
  </scr` + 'ipt>';
  await app.run(`window.__frameReports = [];
    addEventListener('message', (e) => window.__frameReports.push(String(e.data)));
    const f = document.createElement('iframe');
    f.id = 'data-frame';
    f.src = 'data:text/html,' + encodeURIComponent(arguments[0]);
    document.body.append(f);`, [frameScript]);
  // Nothing happens, so nothing can be waited for: the frame gets the time a
  // shown frame takes many times over.
  await new Promise((r) => setTimeout(r, 1500));
  assert.deepEqual(await app.run('return window.__frameReports'), []);
  assert.equal(await app.run(`return document.getElementById('data-frame').contentWindow.location.href`), 'about:blank');
  assert.equal(existsSync(path), false);
  await app.run(`document.getElementById('data-frame').remove()`);
});

test('under automation the page\'s confirm and prompt are answered through WebKitWebDriver', async () => {
  const ask = (question) => app.run(`window.__answer = undefined;
    setTimeout(() => { window.__answer = { value: ${question} }; }, 0);`);
  const answered = () => until('the answer', () => app.run('return window.__answer'));
  await ask(`confirm('Schießanlage löschen?')`);
  assert.equal(await until('the open confirm', () => app.alertText().catch(() => null)), 'Schießanlage löschen?');
  await app.acceptAlert();
  assert.deepEqual(await answered(), { value: true });
  await ask(`confirm('Range löschen?')`);
  await until('the open confirm', () => app.alertText().catch(() => null));
  await app.dismissAlert();
  assert.deepEqual(await answered(), { value: false });
  await ask(`prompt('Breite (m):', '25')`);
  await until('the open prompt', () => app.alertText().catch(() => null));
  await app.acceptAlert();
  assert.deepEqual(await answered(), { value: '25' });
});

test('a local file address never replaces the page', async () => {
  await app.run(`window.__stillHere = true; location.href = 'file:///etc/hostname';`);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await app.run('return location.href + " " + window.__stillHere'), 'parcora://app/index.html true');
});

test('the page storage survives a restart of the program', async () => {
  const token = `t${Date.now()}`;
  await app.runAsync(`const [token, done] = arguments;
    localStorage.setItem('parcora_webdriver_check', token);
    const open = indexedDB.open('parcora_webdriver_check', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('kv');
    open.onsuccess = () => {
      const tx = open.result.transaction('kv', 'readwrite');
      tx.objectStore('kv').put(token, 'token');
      tx.oncomplete = () => { open.result.close(); done(true); };
    };`, [token]);
  await app.close();
  app = await openProgram();
  const back = await app.runAsync(`const done = arguments[0];
    const open = indexedDB.open('parcora_webdriver_check', 1);
    open.onsuccess = () => {
      const req = open.result.transaction('kv').objectStore('kv').get('token');
      req.onsuccess = () => done({ local: localStorage.getItem('parcora_webdriver_check'), idb: req.result });
    };`);
  assert.deepEqual(back, { local: token, idb: token });
  await app.close();
});
