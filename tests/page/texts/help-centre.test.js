// Help topics, their search, and the markup of the help view.
import test from 'node:test';
import assert from 'node:assert/strict';
import { HELP_TOPICS } from '../../../page/texts/help-topics.js';
import { filterHelpTopics, helpViewMarkup } from '../../../page/texts/help-centre.js';
import { VERSION } from '../../../page/version.js';

// [German category, English category, German title, English title]
const TOPICS = [
  ['Einstieg', 'Getting Started', 'Wie lege ich ein neues Match an?', 'How do I create a new match?'],
  ['Einstieg', 'Getting Started', 'Wo finde ich Match-Daten zum Bearbeiten?', 'Where do I edit match data?'],
  ['Stage-Designer', 'Stage Designer', 'Wie platziere ich Targets?', 'How do I place targets?'],
  ['Stage-Designer', 'Stage Designer', 'Wie passe ich Treffer pro Target an?', 'How do I set hits per target?'],
  ['Stage-Designer', 'Stage Designer', 'Wie erstelle ich eine Wand oder Fault-Line?', 'How do I draw a wall or fault line?'],
  ['Stage-Designer', 'Stage Designer', 'Mehrere Objekte gleichzeitig verschieben?', 'Move multiple objects at once?'],
  ['Stage-Designer', 'Stage Designer', 'Wie kopiere ich Targets?', 'How do I copy targets?'],
  ['Stage-Designer', 'Stage Designer', 'Wie linke ich einen Aktivator mit einem Mover?', 'How do I link an activator to a mover?'],
  ['Stage-Designer', 'Stage Designer', 'Was ist ein Reveal-Pair (RP)?', 'What is a Reveal-Pair (RP)?'],
  ['Stages', 'Stages', 'Stage umbenennen oder löschen?', 'Rename or delete a stage?'],
  ['PDFs', 'PDFs', 'Wie exportiere ich den Stage-Plan als PDF?', 'How do I export a stage plan PDF?'],
  ['PDFs', 'PDFs', 'Wo lade ich das Club-Logo hoch?', 'Where do I upload the club logo?'],
  ['Validierung', 'Validation', 'Was bedeuten die Warnungen im Review-Tab?', 'What do the warnings in Review mean?'],
];

test('both languages hold the same 13 topics in the same order', () => {
  assert.equal(HELP_TOPICS.de.length, 13);
  assert.equal(HELP_TOPICS.en.length, 13);
  TOPICS.forEach(([catDe, catEn, titleDe, titleEn], i) => {
    assert.deepEqual([HELP_TOPICS.de[i].cat, HELP_TOPICS.de[i].title], [catDe, titleDe], `de #${i + 1}`);
    assert.deepEqual([HELP_TOPICS.en[i].cat, HELP_TOPICS.en[i].title], [catEn, titleEn], `en #${i + 1}`);
    for (const lang of ['de', 'en']) {
      const body = HELP_TOPICS[lang][i].body;
      assert.ok(typeof body === 'string' && body.length > 80 && !body.includes('\n'), `${lang} #${i + 1} body`);
    }
  });
});

test('the search keeps the topics whose title, body or category hold the text', () => {
  // [language, search text, numbers of the kept topics]
  const cases = [
    ['en', '', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]],
    ['en', 'reveal', [9]],
    ['de', 'REVEAL', [9]],
    ['en', 'PDF', [11, 12]], // 12 by its category only
    ['de', 'pdf', [11, 12]],
    ['en', 'booklet', [11]], // in a body only
    ['en', 'getting started', [1, 2]], // in the category only
    ['de', 'Einstieg', [1, 2]],
    ['de', 'WAND', [5]],
    ['en', '0.4 m', [5]],
    ['en', 'ctrl+', [7]],
    ['de', 'validierung', [13]],
    ['de', 'xyz', []],
    ['en', '<b>"', []],
  ];
  for (const [lang, search, expected] of cases) {
    const topics = HELP_TOPICS[lang];
    const kept = filterHelpTopics(topics, search).map((tp) => topics.indexOf(tp) + 1);
    assert.deepEqual(kept, expected, `${lang} ${JSON.stringify(search)}`);
  }
});

/** Category headings of the markup, in order. */
const headings = (html) => [...html.matchAll(/<h4[^>]*>([^<]*)<\/h4>/g)].map((m) => m[1]);
const summaries = (html) => [...html.matchAll(/<\/span>([^<]*)<\/summary>/g)].map((m) => m[1]);

test('the view groups the kept topics by category, in first-seen order', () => {
  const all = helpViewMarkup('de', '');
  assert.deepEqual(headings(all), ['Einstieg', 'Stage-Designer', 'Stages', 'PDFs', 'Validierung']);
  assert.equal(summaries(all).length, 13);
  assert.match(all, /placeholder="🔍 Hilfe durchsuchen\.\.\."/);
  assert.match(all, /💡 Weitere Hilfe/);
  assert.match(all, /<b>BDS-Sporthandbücher<\/b>: <a href="https:\/\/[^"]+" target="_blank"/);
  assert.ok(all.includes(`<b>Version:</b> Parcora v${VERSION}<`));
  assert.doesNotMatch(all, /<details[^>]* open/);

  const reveal = helpViewMarkup('en', 'reveal');
  assert.deepEqual(headings(reveal), ['Stage Designer']);
  assert.deepEqual(summaries(reveal), ['What is a Reveal-Pair (RP)?']);
  assert.match(reveal, /placeholder="🔍 Search help\.\.\."/);
  assert.match(reveal, /💡 More help/);
  assert.match(reveal, /<b>BDS Rule books<\/b>:/);
  assert.doesNotMatch(reveal, /No matches for/);
});

test('a search without hits shows the box, the no-hits line and the second box, escaped', () => {
  const html = helpViewMarkup('en', 'a<b>"c&');
  assert.deepEqual(headings(html), []);
  assert.match(html, /id="help-search-input"[^>]* value="a&lt;b&gt;&quot;c&amp;"/);
  assert.match(html, /No matches for <b>"a&lt;b&gt;&quot;c&amp;"<\/b>/);
  assert.match(html, /More help/);
  assert.doesNotMatch(html, /a<b>/);
  assert.match(helpViewMarkup('de', 'zzz'), /Keine Treffer für <b>"zzz"<\/b>/);
});

test('every language but German shows the English topics', () => {
  assert.deepEqual(headings(helpViewMarkup('fr', 'stages')), ['Getting Started', 'Stages', 'PDFs']);
});
