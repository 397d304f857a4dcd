import { test } from 'node:test';
import assert from 'node:assert/strict';
import { matchFileName, matchFileText, folderOf } from '../../../page/store/match-file.js';

test('the file is named from the slug of the match name', () => {
  const cases = [
    ['Bayern Open 2026', 'bayern_open_2026.parcora.json'],
    ['Süd-Cup 2025', 's_d-cup_2025.parcora.json'],
    ['', 'untitled.parcora.json'],
    [undefined, 'untitled.parcora.json'],
    ['../../etc/passwd', '_etc_passwd.parcora.json'],
  ];
  for (const [name, file] of cases) assert.equal(matchFileName({ name }), file, String(name));
});

test('the text is the record indented by two spaces, non-ASCII as itself, without a final line feed', () => {
  const text = matchFileText({ id: 'm1', name: 'München', stages: [], clubLogoDataUrl: null, gone: undefined });
  assert.equal(text, '{\n  "id": "m1",\n  "name": "München",\n  "stages": [],\n  "clubLogoDataUrl": null\n}');
});

test('"Ordner öffnen" opens the folder part of the written path', () => {
  const cases = [
    ['/home/anna/Downloads/cup.parcora.json', '/home/anna/Downloads'],
    ['C:\\Users\\anna\\Downloads\\cup.parcora.json', 'C:\\Users\\anna\\Downloads'],
    ['/cup.parcora.json', '/'],
    ['cup.parcora.json', ''],
  ];
  for (const [path, folder] of cases) assert.equal(folderOf(path), folder, path);
});
