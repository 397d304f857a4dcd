// How a stored date (year-month-day text) is shown in the forms and the match
// documents: short weekday, day and month, no year.
import { LANG } from '../texts/language.js';

const DASH = '—';
const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})(?:T.*)?$/;

// Each formatter is made on its first use: making one loads the locale's data,
// which takes long enough to delay the page's start if done when the script loads.
const formatters = new Map();

function formatterFor(lang) {
  const locale = lang === 'en' ? 'en-GB' : 'de-DE';
  if (!formatters.has(locale)) {
    formatters.set(locale, new Intl.DateTimeFormat(locale, { weekday: 'short', day: '2-digit', month: '2-digit', timeZone: 'UTC' }));
  }
  return formatters.get(locale);
}

/**
 * The calendar day an ISO date text names, as a UTC midnight Date, or null when
 * the text names no real day ("2026-02-30", "28.03.2026", "").
 */
export function parseIsoDay(text) {
  const m = ISO_DAY.exec(String(text ?? '').trim());
  if (!m) return null;
  const [year, month, day] = [Number(m[1]), Number(m[2]), Number(m[3])];
  // setUTCFullYear takes years 0–99 as they are (Date.UTC would make them 19xx)
  // and rolls 02-30 over into March: a day that does not come back unchanged
  // was not a real one.
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
  return date;
}

/**
 * "Sa., 28.03." for `lang` "de", "Sat 28/03" for "en"; "—" for an empty or
 * unreadable date. The day is the one the text names, in every time zone,
 * because it is read and written in UTC.
 */
export function formatDateIn(iso, lang) {
  const date = parseIsoDay(iso);
  if (!date) return DASH;
  return formatterFor(lang).format(date);
}

// One argument only, so that `days.map(formatDate)` cannot pass the index as a
// language and print German in an English interface.
/** The display text of a date in the interface language. */
export function formatDate(iso) {
  return formatDateIn(iso, LANG);
}

/** The announcement's name for the same display text. */
export function formatGermanDate(iso) {
  return formatDateIn(iso, LANG);
}
