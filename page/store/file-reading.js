// Reading a file the user picks in the browser, and decoding file bytes.

// The input of the picker that is open. It is never put into the document; this
// reference keeps it (and its change listener) from being collected meanwhile.
let pickerInput = null;

/**
 * Opens the browser's file picker for one file of the type `accept` and hands
 * the chosen file to `onFile`. Returns at once; when the user picks nothing,
 * nothing happens.
 * @param {string} accept
 * @param {(file: File) => unknown} onFile
 */
export function pickFile(accept, onFile) {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = accept;
  input.addEventListener('change', () => {
    if (pickerInput === input) pickerInput = null;
    const file = input.files?.[0];
    if (file) onFile(file);
  });
  pickerInput = input;
  input.click();
}

/**
 * UTF-8 text of file bytes. A leading byte-order mark is dropped; bytes that
 * are not UTF-8 fail instead of turning silently into replacement characters.
 * @param {ArrayBuffer | Uint8Array} bytes
 */
export function decodeUtf8(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error('Die Datei ist kein UTF-8-Text');
  }
}

/** The picked file's content as UTF-8 text (see `decodeUtf8`). */
export async function readFileText(file) {
  return decodeUtf8(await file.arrayBuffer());
}
