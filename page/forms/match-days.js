// The match days a schedule slot can be put on.
import { parseIsoDay } from './format-date.js';

const MAX_MATCH_DAYS = 60;
const DAY_MS = 24 * 60 * 60 * 1000;

/**
 * The ISO dates of every match day from `first` to `last` inclusive, at most
 * 60. Counted on UTC midnights, so time zones and summer time never skip or
 * repeat a day. An unreadable day, or a last day before the first, gives the
 * first day's text alone.
 */
export function dateRangeList(first, last) {
  if (!first) return [];
  const from = parseIsoDay(first);
  const to = parseIsoDay(last || first);
  if (!from || !to || to < from) return [first];
  const days = [];
  for (let at = from.getTime(); at <= to.getTime() && days.length < MAX_MATCH_DAYS; at += DAY_MS) {
    days.push(new Date(at).toISOString().slice(0, 10));
  }
  return days;
}
