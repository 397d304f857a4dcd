// How a stored date (year-month-day text) is shown: in the forms short weekday,
// day and month; in the documents, which are read long after the season they
// belong to, with the year as well.
import { LANG } from '../texts/language.js';

const DASH = '—';
const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})(?:T.*)?$/;

// Each formatter is made on its first use: making one loads the locale's data,
// which takes long enough to delay the page's start if done when the script loads.
const formatters = new Map();

function formatterFor(lang, withYear) {
  const locale = lang === 'en' ? 'en-GB' : 'de-DE';
  const key = `${locale}${withYear ? '+year' : ''}`;
  if (!formatters.has(key)) {
    const year = withYear ? { year: 'numeric' } : {};
    formatters.set(key, new Intl.DateTimeFormat(locale, { weekday: 'short', day: '2-digit', month: '2-digit', ...year, timeZone: 'UTC' }));
  }
  return formatters.get(key);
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
  return formatterFor(lang, false).format(date);
}

/**
 * A date as the documents print it: "Sa., 02.05.2026" for `lang` "de",
 * "Sat, 02/05/2026" for "en"; "—" for an empty date. A text that names no
 * real day is printed as it was stored rather than lost.
 */
export function formatDocDate(iso, lang) {
  const text = String(iso ?? '').trim();
  if (text === '') return DASH;
  const date = parseIsoDay(text);
  return date ? formatterFor(lang, true).format(date) : text;
}

// One argument only, so that `days.map(formatDate)` cannot pass the index as a
// language and print German in an English interface.
/** The display text of a date in the interface language. */
export function formatDate(iso) {
  return formatDateIn(iso, LANG);
}

/** A date in German whatever the interface language: the German documents' days. */
export function formatGermanDate(iso) {
  return formatDateIn(iso, 'de');
}

/**
 * "Sa., 02.05.2026 – So., 03.05.2026" in `lang` ("de" or "en"): the match's
 * start, and " – " and its end when that is another day; "—" without a start.
 */
export function matchDateValue(match, lang) {
  if (!match.matchDate) return '—';
  const start = formatDocDate(match.matchDate, lang);
  return match.matchEndDate && match.matchEndDate !== match.matchDate
    ? `${start} – ${formatDocDate(match.matchEndDate, lang)}`
    : start;
}
