// Switching the interface language and writing the dictionary texts into the
// static markup of the page frame.
import { state } from '../model/state.js';
import { goto, refreshShell } from '../views.js';
import { rememberLang, t } from './language.js';

/**
 * Every element with `data-i18n` gets the text of its key as its whole text.
 * The frame puts the key on the label spans of the navigation items, so their
 * icons and the stage badge are left alone.
 */
export function applyStaticI18n() {
  for (const el of document.querySelectorAll('[data-i18n]')) {
    el.textContent = t(el.getAttribute('data-i18n'));
  }
}

/**
 * Makes "de" or "en" the interface language, remembers it, and rewrites the
 * sidebar and the current view in it; other views follow at their next visit.
 * @param {string} lang
 */
export function setLang(lang) {
  if (!rememberLang(lang)) return;
  refreshShell();
  applyStaticI18n();
  goto(state.view);
}
