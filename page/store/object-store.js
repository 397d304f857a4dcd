// The page's own object store (IndexedDB "parcora_v09"): the library of
// facilities and ranges, every saved match, and the id of the last saved match.

export const DB_NAME = 'parcora_v09';
export const DB_VER = 1;

const STORES = [
  ['locations', 'id'],
  ['ranges', 'id'],
  ['stage_templates', 'id'],
  ['matches', 'id'],
  ['settings', 'key'],
];

let opening = null;

// The first opening is kept, failed or not: a store that cannot be opened stays
// unusable for the page's lifetime instead of being retried on every call.
export function openDB() {
  if (!opening) {
    opening = new Promise((resolve, reject) => {
      let req;
      try {
        req = indexedDB.open(DB_NAME, DB_VER);
      } catch (e) {
        reject(e);
        return;
      }
      req.onupgradeneeded = () => {
        const db = req.result;
        for (const [name, keyPath] of STORES) {
          if (!db.objectStoreNames.contains(name)) db.createObjectStore(name, { keyPath });
        }
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error(`${DB_NAME} is blocked by another open connection`));
    });
  }
  return opening;
}

// Reads settle with their request. Writes settle only when their transaction has
// completed, so a caller that awaits a write knows the record is really stored.
async function run(store, mode, makeRequest) {
  const db = await openDB();
  return new Promise((resolve, reject) => {
    let tx;
    let req;
    try {
      tx = db.transaction(store, mode);
      req = makeRequest(tx.objectStore(store));
    } catch (e) {
      reject(e);
      return;
    }
    if (mode === 'readonly') {
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    } else {
      tx.oncomplete = () => resolve(req.result);
      tx.onerror = () => reject(tx.error ?? req.error);
      tx.onabort = () => reject(tx.error ?? req.error ?? new Error(`write to ${store} aborted`));
    }
  });
}

export async function dbAll(store) {
  return (await run(store, 'readonly', (s) => s.getAll())) ?? [];
}

export async function dbGet(store, key) {
  return (await run(store, 'readonly', (s) => s.get(key))) ?? null;
}

export async function dbPut(store, record) {
  await run(store, 'readwrite', (s) => s.put(record));
  return record;
}

export async function dbDelete(store, key) {
  await run(store, 'readwrite', (s) => s.delete(key));
}
