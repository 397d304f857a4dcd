// The logos are inlined as data addresses; they must stay the pictures of
// page/assets/ with their true sizes, because the PDFs scale them by w:h.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { SIDEBAR_LOGO } from '../../page/logos.js';
import { SUITE_LOGOS } from '../../page/suite-logos.js';

const PREFIX = 'data:image/jpeg;base64,';
const asset = (name) => readFileSync(new URL(`../../page/assets/${name}`, import.meta.url));

function bytesOf(dataAddress) {
  assert.ok(dataAddress.startsWith(PREFIX), 'a JPEG data address');
  return Buffer.from(dataAddress.slice(PREFIX.length), 'base64');
}

// Width and height from the JPEG's start-of-frame segment.
function jpegSize(bytes) {
  let at = 2;
  while (at < bytes.length) {
    const marker = bytes[at + 1];
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker)) {
      return { w: bytes.readUInt16BE(at + 7), h: bytes.readUInt16BE(at + 5) };
    }
    at += 2 + length;
  }
  throw new Error('no frame segment');
}

test('the sidebar logo is the 128 × 128 picture of the assets', () => {
  const bytes = bytesOf(SIDEBAR_LOGO);
  assert.deepEqual(bytes, asset('parcora-128.jpg'));
  assert.deepEqual(jpegSize(bytes), { w: 128, h: 128 });
});

test('every PDF logo is its asset picture with its true width and height', () => {
  const files = { parcora: 'parcora.jpg', tellvane: 'tellvane.jpg', oskel: 'oskel.jpg', listrel: 'listrel.jpg' };
  assert.deepEqual(Object.keys(SUITE_LOGOS).sort(), Object.keys(files).sort());
  for (const [key, file] of Object.entries(files)) {
    const logo = SUITE_LOGOS[key];
    const bytes = bytesOf(logo.data);
    assert.deepEqual(bytes, asset(file), key);
    assert.deepEqual(jpegSize(bytes), { w: logo.w, h: logo.h }, key);
  }
});
