import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatDate, formatDateIn, formatDocDate, formatGermanDate } from '../../../page/forms/format-date.js';
import { rememberLang } from '../../../page/texts/language.js';
import { dateRangeList } from '../../../page/forms/match-days.js';

// West and east of UTC, and a zone that switches to summer time on 2026-03-29.
const ZONES = ['UTC', 'America/Los_Angeles', 'Pacific/Kiritimati', 'Europe/Berlin'];

function inEveryZone(fn) {
  const saved = process.env.TZ;
  try {
    for (const tz of ZONES) {
      process.env.TZ = tz;
      fn(tz);
    }
  } finally {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  }
}

test('formatDate: short weekday, day and month in German and British English', () => {
  const cases = [
    // [name, input, German, English]
    ['a Saturday', '2026-03-28', 'Sa., 28.03.', 'Sat 28/03'],
    ['first of the year', '2027-01-01', 'Fr., 01.01.', 'Fri 01/01'],
    ['leap day', '2028-02-29', 'Di., 29.02.', 'Tue 29/02'],
    ['a timestamp names its day', '2026-03-28T23:30:00Z', 'Sa., 28.03.', 'Sat 28/03'],
    ['blanks around the text', ' 2026-03-28 ', 'Sa., 28.03.', 'Sat 28/03'],
    ['empty text', '', '—', '—'],
    ['absent', undefined, '—', '—'],
    ['null', null, '—', '—'],
    ['no such day', '2026-02-30', '—', '—'],
    ['no leap day', '2026-02-29', '—', '—'],
    ['month 13', '2026-13-01', '—', '—'],
    ['German notation', '28.03.2026', '—', '—'],
    ['word', 'morgen', '—', '—'],
    ['a number', 20260328, '—', '—'],
  ];
  inEveryZone((tz) => {
    for (const [name, input, de, en] of cases) {
      assert.equal(formatDateIn(input, 'de'), de, `${name} (de, ${tz})`);
      assert.equal(formatDateIn(input, 'en'), en, `${name} (en, ${tz})`);
    }
  });
});

test('formatDocDate: the documents\' dates carry the year; an unreadable stored date prints as stored', () => {
  const cases = [
    ['a Saturday', '2026-05-02', 'Sa., 02.05.2026', 'Sat, 02/05/2026'],
    ['a timestamp names its day', '2026-12-31T23:30:00Z', 'Do., 31.12.2026', 'Thu, 31/12/2026'],
    ['empty text', '', '—', '—'],
    ['absent', undefined, '—', '—'],
    ['German notation kept', '28.03.2026', '28.03.2026', '28.03.2026'],
  ];
  inEveryZone((tz) => {
    for (const [name, input, de, en] of cases) {
      assert.equal(formatDocDate(input, 'de'), de, `${name} (de, ${tz})`);
      assert.equal(formatDocDate(input, 'en'), en, `${name} (en, ${tz})`);
    }
  });
});

test('formatDate follows the interface language and formatGermanDate stays German, also as list callbacks', () => {
  try {
    for (const [lang, want] of [['de', 'Sa., 28.03.'], ['en', 'Sat 28/03']]) {
      rememberLang(lang);
      assert.equal(formatDate('2026-03-28'), want, lang);
      assert.equal(formatGermanDate('2026-03-28'), 'Sa., 28.03.', `formatGermanDate (${lang})`);
      // map passes the index as a second argument; it must not pick the language.
      assert.deepEqual(['2026-03-28'].map(formatDate), [want], `map(formatDate) (${lang})`);
      assert.deepEqual(['2026-03-28'].map(formatGermanDate), ['Sa., 28.03.'], `map(formatGermanDate) (${lang})`);
    }
  } finally {
    rememberLang('de');
  }
});

test('dateRangeList: every match day once, independent of time zone and summer time', () => {
  const cases = [
    ['three days over the switch to summer time', '2026-03-28', '2026-03-30', ['2026-03-28', '2026-03-29', '2026-03-30']],
    ['three days over the switch back', '2026-10-24', '2026-10-26', ['2026-10-24', '2026-10-25', '2026-10-26']],
    ['no last day', '2026-05-01', '', ['2026-05-01']],
    ['last day absent', '2026-05-01', undefined, ['2026-05-01']],
    ['same day', '2026-05-01', '2026-05-01', ['2026-05-01']],
    ['last day before first', '2026-05-03', '2026-05-01', ['2026-05-03']],
    ['empty first day', '', '2026-05-01', []],
    ['unreadable first day', 'bald', '2026-05-01', ['bald']],
    ['unreadable last day', '2026-05-01', '2026-02-30', ['2026-05-01']],
    ['over a month end', '2026-02-27', '2026-03-02', ['2026-02-27', '2026-02-28', '2026-03-01', '2026-03-02']],
  ];
  inEveryZone((tz) => {
    for (const [name, first, last, want] of cases) {
      assert.deepEqual(dateRangeList(first, last), want, `${name} (${tz})`);
    }
    const year = dateRangeList('2026-01-01', '2026-12-31');
    assert.equal(year.length, 60, `at most 60 days (${tz})`);
    assert.equal(year[59], '2026-03-01', `the 60th day (${tz})`);
  });
});
