// The help view: the topics of the current language grouped by category, a
// search box that narrows them as the user types, and a box with further help.
import { esc } from '../utils.js';
import { VERSION } from '../version.js';
import { LANG } from './language.js';
import { HELP_TOPICS, RULEBOOKS_URL } from './help-topics.js';

// The search text outlives visits of the view and language switches, but not
// a reload.
let helpSearch = '';

const WORDING = {
  de: {
    placeholder: '🔍 Hilfe durchsuchen...',
    noHits: 'Keine Treffer für',
    moreHelp: 'Weitere Hilfe',
    rulebooks: 'BDS-Sporthandbücher',
  },
  en: {
    placeholder: '🔍 Search help...',
    noHits: 'No matches for',
    moreHelp: 'More help',
    rulebooks: 'BDS Rule books',
  },
};

/**
 * The topics whose title, body and category contain `search`, ignoring case;
 * all of them for an empty search.
 * @param {{cat:string,title:string,body:string}[]} topics
 * @param {string} search
 */
export function filterHelpTopics(topics, search) {
  const needle = String(search ?? '').toLowerCase();
  if (!needle) return topics;
  return topics.filter((tp) => `${tp.title} ${tp.body} ${tp.cat}`.toLowerCase().includes(needle));
}

function topicMarkup(tp) {
  return `<details style="margin:0 0 6px">`
    + `<summary style="list-style:none;cursor:pointer;font-weight:700;font-size:13px;padding:6px 0">`
    + `<span style="color:var(--accent);margin-right:6px">▸</span>${esc(tp.title)}</summary>`
    + `<div style="padding:4px 0 10px 20px;color:var(--text-2);line-height:1.6">${esc(tp.body)}</div>`
    + `</details>`;
}

/**
 * The whole markup of the help view for a language and a search text.
 * @param {string} lang "de" gives the German topics, anything else the English ones
 * @param {string} search
 */
export function helpViewMarkup(lang, search) {
  const words = lang === 'de' ? WORDING.de : WORDING.en;
  const topics = lang === 'de' ? HELP_TOPICS.de : HELP_TOPICS.en;
  const categories = [...new Set(topics.map((tp) => tp.cat))];
  const kept = filterHelpTopics(topics, search);

  const blocks = categories.map((cat) => {
    const ofCat = kept.filter((tp) => tp.cat === cat);
    if (!ofCat.length) return '';
    return `<div class="help-category" style="margin-top:18px">`
      + `<h4 style="color:var(--accent);font-size:13px;text-transform:uppercase;letter-spacing:1px;margin:0 0 8px">${esc(cat)}</h4>`
      + ofCat.map(topicMarkup).join('')
      + `</div>`;
  }).join('');
  const noHits = kept.length ? ''
    : `<p style="text-align:center;color:var(--muted);margin:24px 0 8px">${esc(words.noHits)} <b>"${esc(search)}"</b></p>`;

  // The field look, with the orange focus border of every other field, comes from the style sheet.
  const searchBox = `<input type="search" id="help-search-input" class="help-search" placeholder="${esc(words.placeholder)}"`
    + ` value="${esc(search)}" oninput="onHelpSearch(this.value)" autocomplete="off">`;

  const moreHelp = `<section class="form-section help-more" style="max-width:880px;margin-top:18px;`
    + `background:var(--accent-soft);border-color:rgba(255,107,0,.35)">`
    + `<h3>💡 ${esc(words.moreHelp)}</h3>`
    + `<ul style="margin:0;padding-left:20px;line-height:1.8">`
    + `<li><b>${esc(words.rulebooks)}</b>: <a href="${esc(RULEBOOKS_URL)}" target="_blank" rel="noopener noreferrer"`
    + ` style="color:var(--accent-2)">${esc(RULEBOOKS_URL)}</a></li>`
    + `<li><b>Version:</b> Parcora v${esc(VERSION)}</li>`
    + `</ul></section>`;

  // Older WebKit draws the disclosure marker through its own pseudo-element,
  // which no inline style reaches.
  return `<style>#form-help summary::-webkit-details-marker{display:none}</style>`
    + `<section class="form-section help-topics" style="max-width:880px">${searchBox}${blocks}${noHits}</section>`
    + moreHelp;
}

/** Rebuilds the help view from the current language and search text. */
export function renderHelpView() {
  const container = document.getElementById('form-help');
  if (!container) return;
  container.innerHTML = helpViewMarkup(LANG, helpSearch);
}

// Focus on the search box with the caret after its last character.
function focusSearchBox() {
  const box = document.getElementById('help-search-input');
  if (!box) return;
  box.focus();
  const end = box.value.length;
  box.setSelectionRange(end, end);
}

/**
 * Called by the search box on every input: filters, rebuilds the view (which
 * replaces the box) and puts the focus and caret back at the end of the new box.
 * @param {string} text
 */
export function onHelpSearch(text) {
  helpSearch = String(text ?? '');
  renderHelpView();
  // Focusing at once leaves no moment in which a fast keystroke lands outside
  // the new box; the second pass, after the input event has finished, keeps
  // the focus should the browser move it while ending that event.
  focusSearchBox();
  setTimeout(focusSearchBox, 0);
}
