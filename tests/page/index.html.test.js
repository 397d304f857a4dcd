// The frame's markup is what the other views fill and what the texts rewrite,
// so the ids and keys they rely on are checked against their sources here.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { I18N } from '../../page/texts/language.js';
import { SANCTION_OFFICE_ADDRESS } from '../../page/model/settings.js';
import { DISCIPLINES } from '../../page/model/catalogues.js';

const html = readFileSync(new URL('../../page/index.html', import.meta.url), 'utf8');
const decode = (s) => s.replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>');

test('every id is unique and the filled containers are all there', () => {
  const ids = [...html.matchAll(/\sid="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(ids.filter((id, i) => ids.indexOf(id) !== i), [], 'duplicate ids');
  const needed = [
    'logo-img', 'match-name', 'match-meta', 'stage-count-badge', 'btn-new-match', 'btn-save-match', 'lang-de', 'lang-en',
    'stat-stages', 'stat-targets', 'stat-rounds', 'stat-level',
    'form-general', 'form-ausschreibung', 'form-sanktionierung', 'form-help', 'lib-content',
    'designer-subtitle', 'phase-stepper', 'stage-tabs', 'toolbox', 'inspector', 'canvas-status', 'canvas-toolbar',
    'btn-snap', 'canvas-help', 'poly-overlay', 'poly-overlay-text', 'cursor-readout', 'stage-canvas',
    'qv-to', 'qv-cc', 'qv-subject', 'qv-att-aus', 'qv-att-sank', 'qv-att-stages', 'qv-body',
    'modal-new-match', 'wiz-pane-1', 'wiz-pane-2', 'wiz-pane-3', 'nm-name', 'nm-level', 'nm-discipline',
    'nm-date-from', 'nm-date-to', 'nm-organizer', 'nm-city', 'nm-stages', 'wiz-location-list', 'wiz-new-location',
    'wiz-new-location-form', 'wiz-new-loc-name', 'wiz-new-loc-addr', 'wiz-save-new-location',
    'wiz-cancel-new-location', 'wiz-step3-content', 'wiz-back', 'wiz-next', 'wiz-create', 'toast',
  ];
  assert.deepEqual(needed.filter((id) => !ids.includes(id)), []);
});

test('every navigation item has its view, and the dashboard is the one active at load', () => {
  const keys = [...html.matchAll(/data-view="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(keys, ['dashboard', 'general', 'ausschreibung', 'sanktionierung', 'designer', 'library', 'export', 'permivo', 'help']);
  for (const key of keys) assert.match(html, new RegExp(`<section class="view[^"]*" id="view-${key}"`));
  assert.deepEqual([...html.matchAll(/class="view active" id="([^"]+)"/g)].map((m) => m[1]), ['view-dashboard']);
  assert.deepEqual([...html.matchAll(/class="nav-item active" data-view="([^"]+)"/g)].map((m) => m[1]), ['dashboard']);
});

test('the German texts of the keyed elements are their dictionary texts', () => {
  const keyed = [...html.matchAll(/data-i18n="([^"]+)">([^<]*)</g)];
  assert.equal(keyed.length, 15); // section titles, navigation labels, the two sidebar buttons
  for (const [, key, text] of keyed) assert.equal(decode(text), I18N.de[key], key);
});

test('the wizard offers every discipline, and the sanction mail goes to the configured office', () => {
  const select = html.match(/<select id="nm-discipline">([\s\S]*?)<\/select>/)[1];
  const offered = [...select.matchAll(/value="([^"]+)"[^>]*>([^<]+)</g)].map((m) => [m[1], m[2]]);
  assert.deepEqual(offered, Object.entries(DISCIPLINES).map(([key, d]) => [key, d.label]));
  assert.equal(html.match(/id="qv-to" value="([^"]*)"/)[1], SANCTION_OFFICE_ADDRESS);
});
