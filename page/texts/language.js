// The current interface language, the text lookup and the remembered choice.
import { de } from './dictionary-de.js';
import { en } from './dictionary-en.js';
import { pageStorage } from '../page-storage.js';

export const I18N = { de, en };

/** Local-storage key under which the chosen language survives restarts. */
export const LANG_STORAGE_KEY = 'parcora_lang';

/**
 * The language remembered in local storage: "en" only when exactly that was
 * stored; anything else, a missing entry or unreadable storage gives German.
 * @param {() => Storage | undefined} [getStorage]
 */
export function readStoredLang(getStorage = pageStorage) {
  try {
    return getStorage()?.getItem(LANG_STORAGE_KEY) === 'en' ? 'en' : 'de';
  } catch {
    return 'de';
  }
}

/** The current language, "de" or "en"; read once when the script loads. */
export let LANG = readStoredLang();

/**
 * Makes `lang` the current language and stores it. A storage that refuses the
 * write is ignored: the switch still holds until the page is reloaded.
 * Gives false, and changes nothing, for anything but "de" or "en".
 * @param {string} lang
 * @param {() => Storage | undefined} [getStorage]
 */
export function rememberLang(lang, getStorage = pageStorage) {
  if (lang !== 'de' && lang !== 'en') return false;
  LANG = lang;
  try {
    getStorage()?.setItem(LANG_STORAGE_KEY, lang);
  } catch (e) {
    console.warn('Die Sprache konnte nicht gespeichert werden:', e);
  }
  return true;
}

/** `en` when the interface speaks English, else `de`: for the few texts kept beside their code. */
export function langText(en, de) {
  return LANG === 'en' ? en : de;
}

/**
 * The text of `key`: from the current language, else German, else the given
 * fallback, else the key itself. An entry counts even when its text is empty.
 * @param {string} key
 * @param {string} [fallback]
 */
export function t(key, fallback) {
  const dict = I18N[LANG];
  if (dict && Object.hasOwn(dict, key)) return dict[key];
  if (Object.hasOwn(I18N.de, key)) return I18N.de[key];
  if (fallback !== undefined && fallback !== null) return fallback;
  return key;
}
