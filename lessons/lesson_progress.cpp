#include "lessons/lesson_progress.h"

#include <algorithm>
#include <string_view>

#include "base/languages.h"
#include "progress/key_stats.h"

namespace {

const char kVersionLine[] = "Keywright lessons 1";

// Bounds of the figures: a speed no hand reaches, all of a day.
constexpr int64_t kMaxCpm100 = 99999999;
constexpr int32_t kMaxAccuracy100 = 10000;
constexpr int32_t kMaxDayMinutes100 = 1440 * 100;

// A whole number as written: digits, no sign, no leading zero.
bool ParseWhole(std::string_view s, int64_t max, int64_t& value) {
  if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0')) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= max;
}

// "152.30" as 15230.
bool ParseFixed(std::string_view s, int64_t max, int64_t& value100) {
  const size_t dot = s.find('.');
  if (dot == std::string_view::npos || s.size() - dot != 3) return false;
  int64_t whole = 0, hundredths = 0;
  const std::string_view decimals = s.substr(dot + 1);
  if (!ParseWhole(s.substr(0, dot), max / 100, whole) || decimals[0] < '0' || decimals[0] > '9' ||
      decimals[1] < '0' || decimals[1] > '9')
    return false;
  hundredths = (decimals[0] - '0') * 10 + (decimals[1] - '0');
  value100 = whole * 100 + hundredths;
  return value100 <= max;
}

std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// "2026-12-16"
bool ParseDate(std::string_view s, PracticeDay& day) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const auto number = [&s](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (s[i] - '0');
    return n;
  };
  day.year = number(0, 4);
  day.month = number(5, 2);
  day.day = number(8, 2);
  return day.year >= 1601 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
         day.day <= DaysInMonth(day.year, day.month);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DayNumber(int year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t DayNumber(const PracticeDay& d) { return DayNumber(d.year, d.month, d.day); }
int64_t DayNumber(const kwsys::LocalTime& t) { return DayNumber(t.year, t.month, t.day); }

// The words of a line between single spaces.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (true) {
    const size_t space = line.find(' ', pos);
    fields.push_back(line.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos));
    if (space == std::string_view::npos) return fields;
    pos = space + 1;
  }
}

// One line after the version line, in its place: target, unlocked, best
// lines by lesson, day lines by date.
bool ParseLine(std::string_view line, size_t number, LessonProgress& p) {
  const std::vector<std::string_view> f = Fields(line);
  int64_t a = 0, b = 0, c = 0;
  if (number == 1) {
    if (f.size() != 2 || f[0] != "target" || !ParseWhole(f[1], kMaxTargetCpm, a) || a < 1) return false;
    p.targetCpm = static_cast<int32_t>(a);
    return true;
  }
  if (number == 2) {
    if (f.size() != 2 || f[0] != "unlocked" || !ParseWhole(f[1], kMaxUnlocked, a) || a < 1) return false;
    p.unlocked = static_cast<int32_t>(a);
    return true;
  }
  if (f.size() == 4 && f[0] == "best" && p.days.empty()) {
    if (!ParseWhole(f[1], p.unlocked, a) || a < 1 || !ParseFixed(f[2], kMaxCpm100, b) ||
        !ParseFixed(f[3], kMaxAccuracy100, c))
      return false;
    if (!p.best.empty() && p.best.rbegin()->first >= a) return false;
    p.best[static_cast<int32_t>(a)] = LessonBest{b, static_cast<int32_t>(c)};
    return true;
  }
  if (f.size() == 3 && f[0] == "day") {
    PracticeDay day;
    if (!ParseDate(f[1], day) || !ParseFixed(f[2], kMaxDayMinutes100, a)) return false;
    if (!p.days.empty() && DayNumber(p.days.back()) >= DayNumber(day)) return false;
    day.minutes100 = static_cast<int32_t>(a);
    p.days.push_back(day);
    return true;
  }
  return false;
}

}  // namespace

std::string Lessons_FormatFixed(int64_t value100) {
  if (value100 < 0) value100 = 0;
  std::string s = std::to_string(value100 / 100) + '.';
  s += static_cast<char>('0' + value100 % 100 / 10);
  s += static_cast<char>('0' + value100 % 10);
  return s;
}

std::u16string Lessons_ProgressFile(int language) {
  return std::u16string(u"Lessons_") + App_LanguageRow(language).code + u".txt";
}

std::string Lessons_FormatProgress(const LessonProgress& p) {
  std::string out = kVersionLine;
  out += "\r\ntarget " + std::to_string(p.targetCpm) + "\r\nunlocked " + std::to_string(p.unlocked) + "\r\n";
  for (const auto& [lesson, best] : p.best)
    out += "best " + std::to_string(lesson) + ' ' + Lessons_FormatFixed(best.cpm100) + ' ' + Lessons_FormatFixed(best.accuracy100) + "\r\n";
  for (const PracticeDay& d : p.days)
    out += "day " + std::to_string(d.year) + '-' + TwoDigits(d.month) + '-' + TwoDigits(d.day) + ' ' +
           Lessons_FormatFixed(d.minutes100) + "\r\n";
  return out;
}

bool Lessons_ParseProgress(const std::string& bytes, LessonProgress& progress) {
  progress = LessonProgress();
  LessonProgress read;
  std::string_view rest(bytes);
  size_t number = 0;
  while (!rest.empty()) {
    const size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) return false;  // every line ends with CR LF
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    const bool ok = number == 0 ? line == kVersionLine : ParseLine(line, number, read);
    if (!ok) return false;
    ++number;
  }
  if (number < 3) return false;  // the version, target and unlocked lines are all there
  progress = read;
  return true;
}

LessonsLoaded Lessons_LoadProgress(const std::u16string& path, LessonProgress& progress) {
  progress = LessonProgress();
  LessonsLoaded out;
  std::string bytes;
  if (!kwsys::ReadWholeFile(path, bytes)) {
    uint64_t size = 0;
    out.outcome = kwsys::FileSize(path, size) ? LessonsLoad::Unreadable : LessonsLoad::Missing;
    return out;
  }
  if (Lessons_ParseProgress(bytes, progress)) {
    out.outcome = LessonsLoad::Loaded;
    return out;
  }
  out.keptAs = Progress_BadFileName(path);
  if (out.keptAs.empty() || !kwsys::ReplaceFileContent(out.keptAs, bytes)) {
    out.keptAs.clear();
    out.outcome = LessonsLoad::Unreadable;
    return out;
  }
  out.outcome = LessonsLoad::KeptAsBad;
  return out;
}

bool Lessons_SaveProgress(const std::u16string& path, const LessonProgress& progress) {
  return kwsys::ReplaceFileContent(path, Lessons_FormatProgress(progress));
}

void Lessons_Record(LessonProgress& p, size_t index, const LessonResult& result, LessonVerdict verdict,
                    const kwsys::LocalTime& when, size_t lessonCount) {
  const int32_t lesson = static_cast<int32_t>(std::min<size_t>(index, kMaxUnlocked - 1)) + 1;
  LessonBest& best = p.best[lesson];
  best.cpm100 = std::max(best.cpm100, std::min(result.cpm100, kMaxCpm100));
  best.accuracy100 = std::max(best.accuracy100, std::min(result.accuracy100, kMaxAccuracy100));

  PracticeDay today;
  today.year = when.year;
  today.month = when.month;
  today.day = when.day;
  // A clock set back lands on the day it says, among the others.
  auto at = std::lower_bound(p.days.begin(), p.days.end(), today, [](const PracticeDay& a, const PracticeDay& b) {
    return DayNumber(a) < DayNumber(b);
  });
  if (at == p.days.end() || DayNumber(*at) != DayNumber(today)) at = p.days.insert(at, today);
  at->minutes100 = static_cast<int32_t>(
      std::min<int64_t>(kMaxDayMinutes100, at->minutes100 + (static_cast<int64_t>(result.elapsedMs) + 300) / 600));

  if (verdict == LessonVerdict::Passed && lesson >= p.unlocked &&
      static_cast<size_t>(lesson) < std::min<size_t>(lessonCount, kMaxUnlocked))
    p.unlocked = lesson + 1;
}

void Lessons_StartOver(LessonProgress& progress) {
  progress.unlocked = 1;
  progress.best.clear();
}

size_t Lessons_ResumeIndex(const LessonProgress& progress, size_t lessonCount) {
  if (lessonCount == 0) return 0;
  return std::min<size_t>(static_cast<size_t>(std::max(progress.unlocked, 1)), lessonCount) - 1;
}

int32_t Lessons_MinutesOn(const LessonProgress& progress, const kwsys::LocalTime& when) {
  for (const PracticeDay& d : progress.days)
    if (DayNumber(d) == DayNumber(when)) return d.minutes100;
  return 0;
}

int32_t Lessons_DaysInARow(const LessonProgress& progress, const kwsys::LocalTime& when) {
  int64_t expected = DayNumber(when);
  auto it = progress.days.rbegin();
  // Days after today (a clock set back) do not count.
  while (it != progress.days.rend() && DayNumber(*it) > expected) ++it;
  if (it != progress.days.rend() && DayNumber(*it) == expected - 1) --expected;
  int32_t run = 0;
  for (; it != progress.days.rend() && DayNumber(*it) == expected; ++it, --expected) ++run;
  return run;
}
