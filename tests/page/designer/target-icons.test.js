import test from 'node:test';
import assert from 'node:assert/strict';
import { TARGET_TYPES } from '../../../page/model/catalogues.js';
import { targetIconSvg } from '../../../page/designer/target-icons.js';

const attrs = (svg) => svg.match(/^<svg width="([\d.]+)" height="([\d.]+)" viewBox="0 0 ([\d.]+ [\d.]+)"/).slice(1);

test('each kind of target has its icon at its size', () => {
  const cases = [
    ['IT', ['18.7', '22', '17 20'], /<polygon points="2,0 15,0 17,4 17,16 14,20 3,20 0,16 0,4" fill="#c89668"/],
    ['NS', ['18.7', '22', '17 20'], /fill="#1a1a1a" stroke="#fff" stroke-width="0.6".*>N\/S<\/text>/],
    ['IT_HALF', ['18.7', '12.1', '17 11'], /<polygon points="2,0 15,0 17,4 17,11 0,11 0,4"/],
    ['IT_HC_CENTER', ['18.7', '22', '17 20'], /<rect x="6.8" y="0" width="3.4" height="20" fill="#1a1a1a"\/>$/],
    ['IT_HC_SIDES', ['18.7', '22', '17 20'], /<rect x="0" y="0" width="5.5"[^>]*\/><rect x="11.5" y="0" width="5.5"/],
    ['IMP', ['15.4', '24.2', '14 22'], /<circle cx="7" cy="5" r="4"[^>]*\/><rect x="5" y="8" width="4" height="13"/],
    ['PL_RND_S', ['22', '22', '20 20'], /<circle cx="10" cy="10" r="8" fill="#f0c44c"/],
    ['NSP_SQ', ['22', '22', '20 20'], /<rect x="2" y="2" width="16" height="16" fill="#dc2626"/],
    ['ROLLENDE_KUGEL', ['22', '22', '20 20'], /<circle [^>]*\/><text x="10" y="13"[^>]*font-weight="bold" font-size="8" fill="#fff">RK</],
    ['TUERE', ['22', '22', '20 20'], /<rect [^>]*\/><text [^>]*>TU</],
  ];
  for (const [key, size, drawing] of cases) {
    const svg = targetIconSvg(key);
    assert.deepEqual(attrs(svg), size, key);
    assert.match(svg.replace(/<\/svg>$/, ''), drawing, key);
  }
  for (const key of Object.keys(TARGET_TYPES)) assert.match(targetIconSvg(key), /^<svg .*<\/svg>$/, key);
});

test('a key outside the catalogue has no icon', () => {
  for (const key of ['XYZ', 'constructor', '', undefined]) assert.equal(targetIconSvg(key), '', String(key));
});
