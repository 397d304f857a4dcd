// Runs one function of a module in a worker thread, for tests of work that
// must end: a loop without end on the test's own thread would block the
// test's timeout too, while in a worker it lets the timeout fail the test.
// The worker is ended when the test is aborted (its timeout), and memory that
// the work grows without end fails it with an error.
import { Worker } from 'node:worker_threads';

const ENTRY = `
const { parentPort, workerData: { module, name, args } } = require('node:worker_threads');
import(module).then((m) => m[name](...args)).then((result) => parentPort.postMessage(result));
`;

/**
 * The result of `name(...args)` of the module at URL `module`, run in a
 * worker that `signal` (a test's `t.signal`) ends.
 */
export function inWorker(signal, module, name, ...args) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(ENTRY, {
      eval: true, workerData: { module: module.href, name, args }, resourceLimits: { maxOldGenerationSizeMb: 512 },
    });
    const end = () => worker.terminate();
    signal.addEventListener('abort', end, { once: true });
    worker.once('message', (result) => {
      resolve(result);
      end();
    });
    worker.once('error', reject);
    worker.once('exit', (code) => {
      signal.removeEventListener('abort', end);
      reject(new Error(`the worker ended (${code}) without a result`));
    });
  });
}
