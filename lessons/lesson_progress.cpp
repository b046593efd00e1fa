/*
 * Keeps the learner's lesson progress and reads and writes it as a text file of CR LF lines. After
 * a version line come target, length, layout, done, open, best and day lines. Parsing goes line by
 * line through a Reader that refuses a second line of a kind. A line that does not read marks the
 * file as read with bad lines, and the loader then copies the bytes under another name. Version 1
 * files name lessons by number and are converted after their last line onto a frozen first course.
 * Lessons_Record updates the state after each attempt, and the functions below derive from it the
 * open lessons and the day figures.
 */
#include "lessons/lesson_progress.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>

#include "base/languages.h"
#include "base/text.h"
#include "progress/key_stats.h"

namespace {

// The whole first line must equal one of these two, nothing more.
const char kVersion1Line[] = "Keywright lessons 1";
const char kVersion2Line[] = "Keywright lessons 2";

// Version 1's highest "unlocked".
constexpr int64_t kMaxUnlocked1 = 999;

// Bounds of the figures: a speed no hand reaches, all of a day.
constexpr int64_t kMaxCpm100 = 99999999;
constexpr int32_t kMaxAccuracy100 = 10000;
// 1440 minutes make a day; the bound is in hundredths.
constexpr int32_t kMaxDayMinutes100 = 1440 * 100;

// A whole number as written: digits, no sign, no leading zero.
bool ParseWhole(std::string_view s, int64_t max, int64_t& value) {
  // Nine digits at most, so the loop cannot overflow int64. A leading zero is refused so each
  // number has one spelling, "0" itself excepted.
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
  // Exactly two decimals: "152.30" reads, while "152.3" and "152" do not.
  if (dot == std::string_view::npos || s.size() - dot != 3) return false;
  int64_t whole = 0, hundredths = 0;
  const std::string_view decimals = s.substr(dot + 1);
  // The whole part is first bounded by max/100, then the total by max. With max 10000, "100.01"
  // passes the first check (100) but fails the second (10001).
  if (!ParseWhole(s.substr(0, dot), max / 100, whole) || decimals[0] < '0' || decimals[0] > '9' ||
      decimals[1] < '0' || decimals[1] > '9')
    return false;
  hundredths = (decimals[0] - '0') * 10 + (decimals[1] - '0');
  value100 = whole * 100 + hundredths;
  return value100 <= max;
}

// Meant for 0 to 99, so month 3 is written "03".
std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month must be 1 to 12; ParseDate checks the range before calling.
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// "2026-12-16"
bool ParseDate(std::string_view s, PracticeDay& day) {
  // The exact shape YYYY-MM-DD, with a digit at each of the eight digit places.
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
  // Years before 1601 are refused, and the day must exist in its month: 2025-02-29 fails, while
  // 2024-02-29 reads.
  return day.year >= 1601 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
         day.day <= DaysInMonth(day.year, day.month);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DayNumber(int year, int month, int day) {
  // Counts years from March, so a leap day falls at the end of its year; y - 399 makes the
  // division floor for negative years. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe
  // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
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
  // Two spaces in a row make an empty field, and an empty line gives one empty field. So f[0]
  // always exists, and such lines fail as unknown words.
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (true) {
    const size_t space = line.find(' ', pos);
    fields.push_back(line.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos));
    if (space == std::string_view::npos) return fields;
    pos = space + 1;
  }
}

// The course of version 1 files, whose lessons were named by their number
// in it: the ids (then the characters each lesson brought) of its lessons in
// order, for each language. Frozen here, since later courses differ.
const std::vector<std::u16string>& FirstCourseIds(int language) {
  static const std::vector<std::u16string> en = {u"fj", u"dk", u"sl", u"a", u"gh", u"ru", u"ei", u"wo", u"qp",
      u"ty", u"vm", u"c", u"x", u"z", u"bn", u"FDSAGREWQTVCXZB", u"JKLHUIOPYMN", u".,", u";:", u"'\"", u"?!",
      u"-"};
  static const std::vector<std::u16string> fr = {u"fj", u"dk", u"sl", u"qm", u"gh", u"ru", u"ei", u"zo", u"ap",
      u"ty", u"vn", u"c", u"x", u"w", u"b", u"è", u"éç", u"à", u"FDSQGREZATVCXWB", u"JKLMHUIOPYN", u",.", u";:",
      u"'-", u"!?", u"\""};
  static const std::vector<std::u16string> ru = {u"ао", u"вл", u"ыд", u"фж", u"пр", u"э", u"кг", u"уш", u"цщ",
      u"йз", u"ен", u"х", u"ъ", u"мь", u"сб", u"чю", u"я", u"ит", u"ё", u"АВЫФПКУЦЙЕМСЧЯИЁ",
      u"ОЛДЖРЭГШЩЗНХЪЬБЮТ", u".,", u"-", u"!?", u";:", u"\""};
  // Index by lesson number minus one. Any language other than French or Russian takes the English
  // list.
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

const char* LengthName(LessonLength length) {
  switch (length) {
    case LessonLength::Short: return "short";
    case LessonLength::Long: return "long";
    // Normal, and any value not listed, is written as "normal".
    default: return "normal";
  }
}

bool ParseLength(std::string_view s, LessonLength& length) {
  for (LessonLength l : {LessonLength::Short, LessonLength::Normal, LessonLength::Long})
    if (s == LengthName(l)) {
      length = l;
      return true;
    }
  return false;
}

// An id as the file holds it: UTF-8 that reads back to the same bytes, not
// empty, no line end (a space cannot occur: it ends the field).
bool ParseId(std::string_view s, std::u16string& id) {
  // The round trip through UTF-16 turns away bytes that are not valid UTF-8, since they would not
  // write back the same.
  if (s.empty() || s.find_first_of("\r\n") != std::string_view::npos) return false;
  id = Utf8ToUtf16(s);
  return Utf16ToUtf8(id) == s;
}

bool Contains(const std::vector<std::u16string>& ids, const std::u16string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Open(LessonProgress& p, const std::u16string& id) {
  // Adds an id once, keeping the order in which ids were first opened.
  if (!Contains(p.open, id)) p.open.push_back(id);
}

// A new day line among the others, by date; false for a date already there.
bool AddDay(LessonProgress& p, const PracticeDay& day) {
  // Compares by day number, so the list stays ordered by date. lower_bound needs the list already
  // sorted, and every insertion through here keeps it so.
  auto at = std::lower_bound(p.days.begin(), p.days.end(), day, [](const PracticeDay& a, const PracticeDay& b) {
    return DayNumber(a) < DayNumber(b);
  });
  // A date already in the list is refused, so each day's minutes come from one line.
  if (at != p.days.end() && DayNumber(*at) == DayNumber(day)) return false;
  p.days.insert(at, day);
  return true;
}

// What the lines read so far hold, to refuse a second line of a kind.
struct Reader {
  // 2 unless the first line names version 1.
  int version = 2;
  bool target = false, length = false, unlocked = false;
  // Without an unlocked line, a version 1 file counts lesson 1 as open.
  int64_t unlockedCount = 1;                  // version 1
  std::map<int64_t, LessonBest> numbered;     // version 1's bests, by lesson number
};

bool ReadDay(const std::vector<std::string_view>& f, LessonProgress& p) {
  PracticeDay day;
  int64_t minutes = 0;
  // "day 2026-12-16 12.07": three fields, a real date, and minutes up to a whole day.
  if (f.size() != 3 || !ParseDate(f[1], day) || !ParseFixed(f[2], kMaxDayMinutes100, minutes)) return false;
  day.minutes100 = static_cast<int32_t>(minutes);
  return AddDay(p, day);
}

bool ReadTarget(const std::vector<std::string_view>& f, Reader& r, LessonProgress& p) {
  int64_t a = 0;
  // One target line only, between 1 and kMaxTargetCpm.
  if (f.size() != 2 || r.target || !ParseWhole(f[1], kMaxTargetCpm, a) || a < 1) return false;
  p.targetCpm = static_cast<int32_t>(a);
  r.target = true;
  return true;
}

bool ReadLine2(std::string_view line, Reader& r, LessonProgress& p) {
  // Each line kind is chosen by its first word, and any other word makes a bad line. An open or
  // best line naming an id outside the course still reads and is kept as written.
  const std::vector<std::string_view> f = Fields(line);
  std::u16string id;
  if (f[0] == "target") return ReadTarget(f, r, p);
  if (f[0] == "day") return ReadDay(f, p);
  if (f[0] == "length") {
    if (f.size() != 2 || r.length || !ParseLength(f[1], p.length)) return false;
    r.length = true;
    return true;
  }
  if (f[0] == "layout") {
    // A second layout line is refused, because the first already filled p.layout.
    if (f.size() != 2 || !p.layout.empty() || !ParseId(f[1], id)) return false;
    p.layout = id;
    return true;
  }
  if (f[0] == "done") {
    if (f.size() != 1 || p.done) return false;
    p.done = true;
    return true;
  }
  if (f[0] == "open") {
    if (f.size() != 2 || !ParseId(f[1], id) || Contains(p.open, id)) return false;
    p.open.push_back(id);
    return true;
  }
  if (f[0] == "best") {
    int64_t cpm = 0, accuracy = 0;
    // "best 152.30 98.75 1 fj" holds speed, accuracy, 1 when passed and the id. A second best for
    // the same id is refused.
    if (f.size() != 5 || !ParseFixed(f[1], kMaxCpm100, cpm) || !ParseFixed(f[2], kMaxAccuracy100, accuracy) ||
        (f[3] != "0" && f[3] != "1") || !ParseId(f[4], id) || p.best.count(id))
      return false;
    p.best[id] = LessonBest{cpm, static_cast<int32_t>(accuracy), f[3] == "1"};
    return true;
  }
  return false;
}

bool ReadLine1(std::string_view line, Reader& r, LessonProgress& p) {
  const std::vector<std::string_view> f = Fields(line);
  int64_t a = 0, b = 0, c = 0;
  if (f[0] == "target") return ReadTarget(f, r, p);
  if (f[0] == "day") return ReadDay(f, p);
  if (f[0] == "unlocked") {
    if (f.size() != 2 || r.unlocked || !ParseWhole(f[1], kMaxUnlocked1, a) || a < 1) return false;
    r.unlockedCount = a;
    r.unlocked = true;
    return true;
  }
  if (f[0] == "best") {
    // A version 1 best holds the lesson number, speed and accuracy, with no passed flag;
    // conversion derives it.
    if (f.size() != 4 || !ParseWhole(f[1], kMaxUnlocked1, a) || a < 1 || !ParseFixed(f[2], kMaxCpm100, b) ||
        !ParseFixed(f[3], kMaxAccuracy100, c) || r.numbered.count(a))
      return false;
    r.numbered[a] = LessonBest{b, static_cast<int32_t>(c), false};
    return true;
  }
  return false;
}

// Version 1's lessons 1 to unlocked become the first course's ids, all of
// them and the course done when unlocked reached its last lesson. Its best
// speed and best accuracy may come from two attempts; they are kept as one,
// passed when the learner went past the lesson. False when a best names a
// lesson not open or past that course: that line is set aside.
bool ConvertVersion1(const Reader& r, int language, LessonProgress& p) {
  const std::vector<std::u16string>& ids = FirstCourseIds(language);
  const int64_t count = static_cast<int64_t>(ids.size());
  // Opens at most as many lessons as the frozen course has: unlocked 3 in English opens fj, dk and
  // sl.
  for (int64_t n = 1; n <= std::min(r.unlockedCount, count); ++n) Open(p, ids[static_cast<size_t>(n - 1)]);
  // The English list holds 22 ids, so unlocked 22 or more marks the course done.
  p.done = r.unlockedCount >= count;
  bool all = true;
  for (const auto& [lesson, best] : r.numbered) {
    // A best past unlocked or past the course is dropped and makes the file count as having a bad
    // line.
    if (lesson > r.unlockedCount || lesson > count) {
      all = false;
      continue;
    }
    LessonBest kept = best;
    // Lessons below the highest unlocked one were passed: with unlocked 3, lesson 2's best is
    // passed and lesson 3's is not.
    kept.passed = lesson < r.unlockedCount;
    p.best[ids[static_cast<size_t>(lesson - 1)]] = kept;
  }
  return all;
}

// Which of two attempts is the better one: any that passed beats any that
// did not; of two that passed the faster, of two that did not the more
// accurate.
bool Better(const LessonBest& a, const LessonBest& b) {
  // A passed 100.00 CPM at 90.00% beats a failed 150.00 at 99.00%. Two passed attempts compare
  // speed, then accuracy; two failed ones compare accuracy, then speed.
  if (a.passed != b.passed) return a.passed;
  if (a.passed) return std::tie(a.cpm100, a.accuracy100) > std::tie(b.cpm100, b.accuracy100);
  return std::tie(a.accuracy100, a.cpm100) > std::tie(b.accuracy100, b.cpm100);
}

// Review and Prose bring no keys, and OpenLessons opens them by another rule.
bool BringsKeys(LessonKind kind) {
  return kind == LessonKind::Letters || kind == LessonKind::Capitals || kind == LessonKind::Punctuation ||
         kind == LessonKind::Digits || kind == LessonKind::Symbols;
}

}  // namespace

std::string Lessons_FormatFixed(int64_t value100) {
  // A negative value writes as 0.00. 1207 gives "12.07" and 5 gives "0.05".
  if (value100 < 0) value100 = 0;
  std::string s = std::to_string(value100 / 100) + '.';
  s += static_cast<char>('0' + value100 % 100 / 10);
  s += static_cast<char>('0' + value100 % 10);
  return s;
}

std::u16string Lessons_ProgressFile(int language) {
  return std::u16string(u"Lessons_") + App_LanguageRow(language).code + u".txt";
}

std::u16string Lessons_ProgressFileOf(const KeyboardLayout& layout) {
  return u"Lessons_" + std::u16string(layout.id) + u".txt";
}

std::string Lessons_FormatProgress(const LessonProgress& p) {
  // Always writes version 2, with target and length lines each time and layout and done only when
  // set. Open lines follow the order of opening and day lines the date order. Every line ends with
  // CR LF, which the parser requires.
  std::string out = kVersion2Line;
  out += "\r\ntarget " + std::to_string(p.targetCpm) + "\r\nlength " + LengthName(p.length) + "\r\n";
  if (!p.layout.empty()) out += "layout " + Utf16ToUtf8(p.layout) + "\r\n";
  if (p.done) out += "done\r\n";
  for (const std::u16string& id : p.open) out += "open " + Utf16ToUtf8(id) + "\r\n";
  for (const auto& [id, best] : p.best)
    out += "best " + Lessons_FormatFixed(best.cpm100) + ' ' + Lessons_FormatFixed(best.accuracy100) +
           (best.passed ? " 1 " : " 0 ") + Utf16ToUtf8(id) + "\r\n";
  for (const PracticeDay& d : p.days)
    out += "day " + std::to_string(d.year) + '-' + TwoDigits(d.month) + '-' + TwoDigits(d.day) + ' ' +
           Lessons_FormatFixed(d.minutes100) + "\r\n";
  return out;
}

LessonsParse Lessons_ParseProgress(const std::string& bytes, int language, LessonProgress& progress) {
  // Reset first, so a refused file leaves default progress and the lines read add to the defaults.
  progress = LessonProgress();
  std::string_view rest(bytes);
  const size_t first = rest.find("\r\n");
  // A file without any CR LF, or whose first line names neither version, is not a progress file.
  if (first == std::string_view::npos) return LessonsParse::NotAFile;
  Reader reader;
  const std::string_view version = rest.substr(0, first);
  if (version == kVersion1Line)
    reader.version = 1;
  else if (version != kVersion2Line)
    return LessonsParse::NotAFile;
  rest.remove_prefix(first + 2);
  bool bad = false;
  while (!rest.empty()) {
    const size_t end = rest.find("\r\n");
    // A last line without its CR LF is set aside like any other.
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    // A last line without CR LF never reaches the readers, so its content is not applied.
    const bool ok = end != std::string_view::npos &&
                    (reader.version == 1 ? ReadLine1(line, reader, progress) : ReadLine2(line, reader, progress));
    // Reading goes on after a bad line, and what the good lines hold is kept.
    bad = bad || !ok;
  }
  // Conversion runs after every line, since the unlocked line may come after the best lines it
  // qualifies.
  if (reader.version == 1 && !ConvertVersion1(reader, language, progress)) bad = true;
  return bad ? LessonsParse::ReadWithBadLines : LessonsParse::Read;
}

LessonsLoaded Lessons_LoadProgress(const std::u16string& path, int language, LessonProgress& progress) {
  progress = LessonProgress();
  LessonsLoaded out;
  std::string bytes;
  if (!kwsys::ReadWholeFile(path, bytes)) {
    uint64_t size = 0;
    // When the read fails, a file whose size can still be taken exists but is unreadable;
    // otherwise it is missing.
    out.outcome = kwsys::FileSize(path, size) ? LessonsLoad::Unreadable : LessonsLoad::Missing;
    return out;
  }
  const LessonsParse parsed = Lessons_ParseProgress(bytes, language, progress);
  if (parsed == LessonsParse::Read) {
    out.outcome = LessonsLoad::Loaded;
    return out;
  }
  // The original bytes are copied under the bad-file name, so the lines that did not read are
  // kept. If no name comes back or the copy fails, the result is Unreadable with no keptAs, yet
  // progress still holds what the lines gave.
  out.keptAs = Progress_BadFileName(path);
  if (out.keptAs.empty() || !kwsys::ReplaceFileContent(out.keptAs, bytes)) {
    out.keptAs.clear();
    out.outcome = LessonsLoad::Unreadable;
    return out;
  }
  // NotAFile leaves default progress, while bad lines leave whatever the other lines read.
  out.outcome = parsed == LessonsParse::NotAFile ? LessonsLoad::KeptAsBad : LessonsLoad::KeptWithBadLines;
  return out;
}

bool Lessons_SaveProgress(const std::u16string& path, const LessonProgress& progress) {
  return kwsys::ReplaceFileContent(path, Lessons_FormatProgress(progress));
}

std::vector<bool> Lessons_OpenLessons(const LessonProgress& p, const Course& course) {
  const size_t count = course.lessons.size();
  // A done course opens every lesson.
  std::vector<bool> open(count, p.done);
  if (p.done) return open;
  const std::set<std::u16string> listed(p.open.begin(), p.open.end());
  std::set<char16_t> keys;  // the characters of the open lessons that bring keys
  for (size_t i = 0; i < count; ++i) {
    const Lesson& lesson = course.lessons[i];
    // Lesson 0 is always open, as is each listed id this course has. A listed id with no lesson
    // here is ignored.
    open[i] = i == 0 || listed.count(lesson.id) > 0;
    // keys gathers only the characters of the key lessons opened in this first pass.
    if (open[i] && BringsKeys(lesson.kind)) keys.insert(lesson.chars.begin(), lesson.chars.end());
  }
  for (size_t i = 0; i < count; ++i) {
    const Lesson& lesson = course.lessons[i];
    if (open[i] || !BringsKeys(lesson.kind) || lesson.chars.empty()) continue;
    // A closed key lesson opens when an open lesson already brings each of its characters, even if
    // its id was never recorded.
    open[i] = std::all_of(lesson.chars.begin(), lesson.chars.end(), [&keys](char16_t c) { return keys.count(c) > 0; });
  }
  // From the end, so that a run of reviews and prose before an open lesson opens.
  for (size_t i = count; i-- > 1;) {
    // With a Review at 4 and Prose at 5 before an open lesson 6, i = 6 opens 5 and then i = 5
    // opens 4. A closed lesson of any other kind ends the run.
    const LessonKind kind = course.lessons[i - 1].kind;
    if (open[i] && (kind == LessonKind::Review || kind == LessonKind::Prose)) open[i - 1] = true;
  }
  return open;
}

bool Lessons_IsOpen(const LessonProgress& progress, const Course& course, size_t index) {
  return index < course.lessons.size() && Lessons_OpenLessons(progress, course)[index];
}

size_t Lessons_ResumeIndex(const LessonProgress& progress, const Course& course) {
  const std::vector<bool> open = Lessons_OpenLessons(progress, course);
  // The furthest open lesson, or 0 for an empty course.
  for (size_t i = open.size(); i-- > 0;)
    if (open[i]) return i;
  return 0;
}

void Lessons_Record(LessonProgress& p, const Course& course, size_t index, const LessonResult& result,
                    LessonVerdict verdict, const kwsys::LocalTime& when) {
  PracticeDay today;
  today.year = when.year;
  today.month = when.month;
  today.day = when.day;
  // A clock set back lands on the day it says, among the others.
  AddDay(p, today);
  // Adding elapsedMs + 300 and dividing by 600 rounds to hundredths of a minute, so 90000 ms adds
  // 150, shown as 1.50 min. The day's total is capped at a whole day.
  for (PracticeDay& d : p.days)
    if (DayNumber(d) == DayNumber(today))
      d.minutes100 = static_cast<int32_t>(
          std::min<int64_t>(kMaxDayMinutes100, d.minutes100 + (static_cast<int64_t>(result.elapsedMs) + 300) / 600));

  // An index past the course records only the time.
  if (index >= course.lessons.size()) return;
  const std::u16string& id = course.lessons[index].id;
  const bool passed = verdict == LessonVerdict::Passed;
  // Clamped to the bounds the parser accepts, so the saved line reads back.
  const LessonBest attempt{std::clamp(result.cpm100, int64_t{0}, kMaxCpm100),
                           std::clamp(result.accuracy100, int32_t{0}, kMaxAccuracy100), passed};
  const auto best = p.best.find(id);
  // The first attempt is kept whatever it was, and later ones only when Better. A failed attempt
  // never replaces a passed best.
  if (best == p.best.end() || Better(attempt, best->second)) p.best[id] = attempt;
  if (!passed) return;
  // Passing also lists this lesson itself, which may have been open only through OpenLessons'
  // rules.
  Open(p, id);
  if (index + 1 < course.lessons.size())
    Open(p, course.lessons[index + 1].id);
  else
    p.done = true;
}

void Lessons_StartOver(LessonProgress& progress) {
  // Target, length, layout and practice days stay; only the lesson state goes.
  progress.done = false;
  progress.open.clear();
  progress.best.clear();
}

int32_t Lessons_MinutesOn(const LessonProgress& progress, const kwsys::LocalTime& when) {
  for (const PracticeDay& d : progress.days)
    if (DayNumber(d) == DayNumber(when)) return d.minutes100;
  return 0;
}

int32_t Lessons_DaysInARow(const LessonProgress& progress, const kwsys::LocalTime& when) {
  // With days 15 and 16, the run is 2 on the 16th or the 17th and 0 on the 18th. The walk relies
  // on the days being sorted ascending, as AddDay keeps them.
  int64_t expected = DayNumber(when);
  auto it = progress.days.rbegin();
  // Days after today (a clock set back) do not count.
  while (it != progress.days.rend() && DayNumber(*it) > expected) ++it;
  // Without a line for today, a run that ends yesterday still counts, so the figure holds until
  // the day's first lesson.
  if (it != progress.days.rend() && DayNumber(*it) == expected - 1) --expected;
  int32_t run = 0;
  for (; it != progress.days.rend() && DayNumber(*it) == expected; ++it, --expected) ++run;
  return run;
}
