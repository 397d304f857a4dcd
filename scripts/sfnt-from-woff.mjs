// A WOFF 1.0 file unpacked into the plain font (sfnt) it wraps: its tables
// inflated and laid out behind an sfnt table directory, in the order the WOFF
// lists them (by tag). The web views then read the font as it is, instead of
// unpacking it at every start. Metadata and private blocks are not part of the
// font and are left out.
import { inflateSync } from 'node:zlib';

const WOFF_HEADER = 44;
const WOFF_ENTRY = 20;
const SFNT_HEADER = 12;
const SFNT_ENTRY = 16;

function inflated(tag, stored) {
  try {
    return inflateSync(stored);
  } catch (e) {
    throw new Error(`WOFF table ${tag} cannot be unpacked: ${e.message}`);
  }
}

/** @param {Uint8Array} woff @returns {Buffer} the font's sfnt bytes */
export function sfntFromWoff(woff) {
  const src = Buffer.from(woff.buffer, woff.byteOffset, woff.byteLength);
  if (src.length < WOFF_HEADER || src.toString('latin1', 0, 4) !== 'wOFF') throw new Error('not a WOFF file');
  const flavor = src.readUInt32BE(4);
  const numTables = src.readUInt16BE(12);
  if (numTables === 0) throw new Error('WOFF file without tables');
  if (src.length < WOFF_HEADER + numTables * WOFF_ENTRY) throw new Error('WOFF table directory cut short');
  const tables = [];
  for (let i = 0; i < numTables; i++) {
    const at = WOFF_HEADER + i * WOFF_ENTRY;
    const tag = src.toString('latin1', at, at + 4);
    const offset = src.readUInt32BE(at + 4);
    const compLength = src.readUInt32BE(at + 8);
    const origLength = src.readUInt32BE(at + 12);
    const checksum = src.readUInt32BE(at + 16);
    if (offset + compLength > src.length) throw new Error(`WOFF table ${tag} runs past the file`);
    const stored = src.subarray(offset, offset + compLength);
    const data = compLength < origLength ? inflated(tag, stored) : stored;
    if (data.length !== origLength) throw new Error(`WOFF table ${tag} unpacks to ${data.length} bytes, not ${origLength}`);
    tables.push({ tag, checksum, data });
  }
  const entrySelector = Math.floor(Math.log2(numTables));
  const searchRange = 2 ** entrySelector * SFNT_ENTRY;
  const padded = (n) => (n + 3) & ~3;
  const size = tables.reduce((sum, t) => sum + padded(t.data.length), SFNT_HEADER + numTables * SFNT_ENTRY);
  const out = Buffer.alloc(size);
  out.writeUInt32BE(flavor, 0);
  out.writeUInt16BE(numTables, 4);
  out.writeUInt16BE(searchRange, 6);
  out.writeUInt16BE(entrySelector, 8);
  out.writeUInt16BE(numTables * SFNT_ENTRY - searchRange, 10);
  let offset = SFNT_HEADER + numTables * SFNT_ENTRY;
  tables.forEach((t, i) => {
    const at = SFNT_HEADER + i * SFNT_ENTRY;
    out.write(t.tag, at, 'latin1');
    out.writeUInt32BE(t.checksum, at + 4);
    out.writeUInt32BE(offset, at + 8);
    out.writeUInt32BE(t.data.length, at + 12);
    t.data.copy(out, offset);
    offset += padded(t.data.length);
  });
  return out;
}
