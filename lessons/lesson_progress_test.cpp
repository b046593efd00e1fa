#include "lessons/lesson_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "progress/progress_testutil.h"
#include "testing/testutil.h"

namespace {

// Ids in UTF-8: French "êâ", Russian "ао".
const char kSample[] =
    "Keywright lessons 2\r\n"
    "target 120\r\n"
    "length long\r\n"
    "layout FR-BEPO\r\n"
    "open fj\r\n"
    "open review+fj\r\n"
    "open \xC3\xAA\xC3\xA2\r\n"
    "open \xD0\xB0\xD0\xBE\r\n"
    "best 152.30 98.75 1 fj\r\n"
    "best 120.05 100.00 0 \xD0\xB0\xD0\xBE\r\n"
    "day 2026-12-16 4.50\r\n"
    "day 2026-12-17 0.07\r\n";

kwsys::LocalTime Day(int year, int month, int day) { return kwsys::LocalTime{year, month, day, 0, 12, 0, 0}; }

Lesson Make(LessonKind kind, const std::u16string& chars, const std::u16string& id) {
  Lesson lesson;
  lesson.kind = kind;
  lesson.chars = chars;
  lesson.id = id;
  return lesson;
}

// A later course: "xy" inserted after the first two lessons, a review and a
// prose lesson before "sl", a lesson "kj" regrouping keys already brought.
Course LaterCourse() {
  Course c;
  c.language = LangEnglish;
  c.lessons = {Make(LessonKind::Letters, u"fj", u"fj"),       Make(LessonKind::Letters, u"dk", u"dk"),
               Make(LessonKind::Letters, u"xy", u"xy"),       Make(LessonKind::Review, u"", u"review+xy"),
               Make(LessonKind::Prose, u"", u"prose1"),       Make(LessonKind::Letters, u"sl", u"sl"),
               Make(LessonKind::Letters, u"kj", u"kj"),       Make(LessonKind::Practice, u"", u"practice")};
  return c;
}

TEST(LessonProgress, TheFileReadsAndWritesTheSameBytes) {
  LessonProgress p;
  ASSERT_EQ(Lessons_ParseProgress(kSample, LangFrench, p), LessonsParse::Read);
  EXPECT_EQ(p.targetCpm, 120);
  EXPECT_EQ(p.length, LessonLength::Long);
  EXPECT_EQ(p.layout, u"FR-BEPO");
  EXPECT_FALSE(p.done);
  EXPECT_EQ(p.open, (std::vector<std::u16string>{u"fj", u"review+fj", u"\u00EA\u00E2", u"\u0430\u043E"}));
  ASSERT_EQ(p.best.size(), 2u);
  EXPECT_EQ(p.best[u"fj"].cpm100, 15230);
  EXPECT_EQ(p.best[u"fj"].accuracy100, 9875);
  EXPECT_TRUE(p.best[u"fj"].passed);
  EXPECT_EQ(p.best[u"\u0430\u043E"].cpm100, 12005);
  EXPECT_EQ(p.best[u"\u0430\u043E"].accuracy100, 10000);
  EXPECT_FALSE(p.best[u"\u0430\u043E"].passed);
  ASSERT_EQ(p.days.size(), 2u);
  EXPECT_EQ(p.days[0].year, 2026);
  EXPECT_EQ(p.days[0].month, 12);
  EXPECT_EQ(p.days[0].day, 16);
  EXPECT_EQ(p.days[0].minutes100, 450);
  EXPECT_EQ(p.days[1].minutes100, 7);
  EXPECT_EQ(Lessons_FormatProgress(p), kSample);

  // The course done, and the edges that hold.
  p.done = true;
  p.length = LessonLength::Short;
  const std::string done = Lessons_FormatProgress(p);
  EXPECT_NE(done.find("\r\nlength short\r\nlayout FR-BEPO\r\ndone\r\nopen fj\r\n"), std::string::npos) << done;
  LessonProgress again;
  ASSERT_EQ(Lessons_ParseProgress(done, LangFrench, again), LessonsParse::Read);
  EXPECT_EQ(Lessons_FormatProgress(again), done);
  EXPECT_EQ(Lessons_ParseProgress("Keywright lessons 2\r\ntarget 9999\r\nbest 999999.99 0.00 0 \x01~\r\n"
                                  "day 2024-02-29 1440.00\r\n",
                                  LangEnglish, again),
            LessonsParse::Read);

  // A fresh progress: nothing listed, the default target and length.
  EXPECT_EQ(Lessons_FormatProgress(LessonProgress()), "Keywright lessons 2\r\ntarget 100\r\nlength normal\r\n");
  EXPECT_EQ(Lessons_ProgressFile(LangEnglish), u"Lessons_EN.txt");
  EXPECT_EQ(Lessons_ProgressFile(LangFrench), u"Lessons_FR.txt");
  EXPECT_EQ(Lessons_ProgressFile(LangRussian), u"Lessons_RU.txt");
  EXPECT_EQ(Lessons_ProgressFile(0), u"Lessons_EN.txt");
}

// One line that does not read, after good ones, is set aside: everything
// else is kept as if it were not there (of two lines of a kind, the first).
TEST(LessonProgress, ALineThatDoesNotReadIsSetAsideAndTheRestKept) {
  const std::string before = "Keywright lessons 2\r\ntarget 120\r\nlength short\r\nopen fj\r\n";
  const std::string after = "best 1.00 99.00 0 fj\r\nday 2026-12-16 4.50\r\n";
  const std::string lines[] = {
      "\r\n",
      "note hello\r\n",
      "Open dk\r\n",
      "target 130\r\n",
      "target 0\r\n",
      "target 10000\r\n",
      "target 0100\r\n",
      "target -100\r\n",
      "target 100 \r\n",
      "length medium\r\n",
      "length long\r\n",
      "done 1\r\n",
      "layout\r\n",
      "layout EN UK\r\n",
      "open fj\r\n",
      "open\r\n",
      "open \r\n",
      "open dk sl\r\n",
      "open d\xFFk\r\n",
      "open \xC0\xAF\r\n",             // an overlong '/'
      "open \xED\xA0\x80\r\n",         // a surrogate
      "open dk\nopen sl\r\n",          // a line end inside
      "open dk\rsl\r\n",
      "best 2.00 99.00 1 fj\r\n",      // a second best of a lesson
      "best 1.00 100.01 1 dk\r\n",
      "best 1.0 99.00 1 dk\r\n",
      "best 1,00 99.00 1 dk\r\n",
      "best 00.50 99.00 1 dk\r\n",
      "best 1000000.00 99.00 1 dk\r\n",
      "best 1.00 99.00 2 dk\r\n",
      "best 1.00 99.00 1\r\n",
      "best 1.00 99.00 dk\r\n",
      "best 1 1.00 99.00\r\n",         // version 1's form
      "unlocked 3\r\n",
      "day 2026-12-16 1.00\r\n",       // a second line of the day
      "day 2026-02-29 1.00\r\n",
      "day 2026-13-01 1.00\r\n",
      "day 1600-12-01 1.00\r\n",
      "day 2026-12-17 1440.01\r\n",
      "day 2026-12-17\r\n",
      "open dk",                       // the last line without its CR LF
  };
  LessonProgress good;
  ASSERT_EQ(Lessons_ParseProgress(before + after, LangEnglish, good), LessonsParse::Read);
  const std::string expected = Lessons_FormatProgress(good);
  for (const std::string& line : lines) {
    LessonProgress p;
    EXPECT_EQ(Lessons_ParseProgress(before + after + line, LangEnglish, p), LessonsParse::ReadWithBadLines) << line;
    EXPECT_EQ(Lessons_FormatProgress(p), expected) << line;
  }
  // The lines in another order read whole, and are written in their order.
  LessonProgress p;
  EXPECT_EQ(Lessons_ParseProgress("Keywright lessons 2\r\nday 2026-12-16 4.50\r\nbest 1.00 99.00 0 fj\r\n"
                                  "open fj\r\nlength short\r\ntarget 120\r\n",
                                  LangEnglish, p),
            LessonsParse::Read);
  EXPECT_EQ(Lessons_FormatProgress(p), expected);
}

// Bytes that are not such a file at all leave a fresh progress.
TEST(LessonProgress, WhatIsNotSuchAFileLeavesAFreshProgress) {
  const std::string cases[] = {
      "",
      std::string("\x00\xFF\x7F\x89PNG\r\n\x1A\n\x00\x00", 12),
      "target 100\r\nopen fj\r\n",
      "Keywright lessons 3\r\ntarget 100\r\n",
      "keywright lessons 2\r\ntarget 100\r\n",
      "\xEF\xBB\xBFKeywright lessons 2\r\ntarget 100\r\n",
      "Keywright lessons 2\ntarget 120\nopen fj\n",
      "Keywright lessons 2",
  };
  for (const std::string& bytes : cases) {
    LessonProgress p;
    p.open.push_back(u"fj");
    p.targetCpm = 7;
    EXPECT_EQ(Lessons_ParseProgress(bytes, LangEnglish, p), LessonsParse::NotAFile) << bytes;
    EXPECT_EQ(Lessons_FormatProgress(p), Lessons_FormatProgress(LessonProgress())) << bytes;
  }
}

// Version 1 named lessons by their number in the first course: its lessons
// 1 to unlocked become that course's ids, and its bests one attempt each,
// passed when the learner went past the lesson.
TEST(LessonProgress, AVersion1FileReadsThroughTheFirstCourse) {
  struct Case {
    int language;
    std::string bytes;
    LessonsParse parsed;
    std::vector<std::u16string> open;
    bool done;
    std::string bests;  // as version 2 writes them
  } cases[] = {
      {LangEnglish,
       "Keywright lessons 1\r\ntarget 120\r\nunlocked 3\r\nbest 1 152.30 98.75\r\nbest 3 80.00 91.00\r\n"
       "day 2026-12-16 4.50\r\n",
       LessonsParse::Read, {u"fj", u"dk", u"sl"}, false,
       "best 152.30 98.75 1 fj\r\nbest 80.00 91.00 0 sl\r\nday 2026-12-16 4.50\r\n"},
      {LangFrench, "Keywright lessons 1\r\ntarget 100\r\nunlocked 2\r\nbest 2 100.00 96.00\r\n", LessonsParse::Read,
       {u"fj", u"dk"}, false, "best 100.00 96.00 0 dk\r\n"},
      // A best past the lessons open, or unlocked twice, is set aside.
      {LangRussian, "Keywright lessons 1\r\ntarget 100\r\nunlocked 1\r\nunlocked 2\r\nbest 2 100.00 96.00\r\n",
       LessonsParse::ReadWithBadLines, {u"\u0430\u043E"}, false, ""},
  };
  for (const Case& c : cases) {
    LessonProgress p;
    EXPECT_EQ(Lessons_ParseProgress(c.bytes, c.language, p), c.parsed) << c.bytes;
    EXPECT_EQ(p.open, c.open) << c.bytes;
    EXPECT_EQ(p.done, c.done) << c.bytes;
    const std::string written = Lessons_FormatProgress(p);
    const size_t bests = written.find("best ") == std::string::npos ? written.find("day ") : written.find("best ");
    EXPECT_EQ(bests == std::string::npos ? "" : written.substr(bests), c.bests) << c.bytes;
  }
  // French lessons 1 to 17 end with é ç; the course's last lesson or beyond
  // is the course done, and every lesson of any later course is open.
  LessonProgress p;
  ASSERT_EQ(Lessons_ParseProgress("Keywright lessons 1\r\ntarget 100\r\nunlocked 17\r\n", LangFrench, p),
            LessonsParse::Read);
  ASSERT_EQ(p.open.size(), 17u);
  EXPECT_EQ(p.open.back(), u"\u00E9\u00E7");
  EXPECT_FALSE(p.done);
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    size_t last = 0;
    for (int64_t n = 1; n < 999; ++n) {
      const std::string bytes = "Keywright lessons 1\r\ntarget 100\r\nunlocked " + std::to_string(n) + "\r\n";
      ASSERT_NE(Lessons_ParseProgress(bytes, language, p), LessonsParse::NotAFile);
      if (p.done) break;
      last = p.open.size();
    }
    EXPECT_GT(last, 15u) << language;
    EXPECT_EQ(Lessons_ParseProgress("Keywright lessons 1\r\ntarget 100\r\nunlocked 999\r\n", language, p),
              LessonsParse::Read);
    EXPECT_TRUE(p.done);
    EXPECT_EQ(p.open.size(), last + 1) << language;  // every lesson of that course, the last included
    const std::vector<bool> open = Lessons_OpenLessons(p, LaterCourse());
    EXPECT_EQ(open, std::vector<bool>(LaterCourse().lessons.size(), true));
  }
}

// Which lessons of a course are open, against a later course than the one
// the file was written with.
TEST(LessonProgress, LessonsOpenInALaterCourse) {
  const Course course = LaterCourse();
  struct Case {
    std::vector<std::u16string> listed;
    bool done;
    std::vector<bool> open;
    size_t resume;
  } cases[] = {
      {{}, false, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
      // "xy", inserted, is not open; the lessons after it that were stay so,
      // with the review and prose lessons before an open one.
      {{u"fj", u"dk", u"sl"}, false, {1, 1, 0, 1, 1, 1, 1, 0}, 6},
      // "kj" brings no key that the open lessons did not.
      {{u"fj", u"dk"}, false, {1, 1, 0, 0, 0, 0, 1, 0}, 6},
      {{u"dk"}, false, {1, 1, 0, 0, 0, 0, 1, 0}, 6},
      // Unknown ids open nothing, even when made of known keys.
      {{u"zz", u"fjdk", u"review+dk"}, false, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{u"xy"}, false, {1, 0, 1, 0, 0, 0, 0, 0}, 2},
      {{u"practice"}, false, {1, 0, 0, 0, 0, 0, 0, 1}, 7},
      {{}, true, {1, 1, 1, 1, 1, 1, 1, 1}, 7},
  };
  for (const Case& c : cases) {
    LessonProgress p;
    p.open = c.listed;
    p.done = c.done;
    EXPECT_EQ(Lessons_OpenLessons(p, course), c.open) << c.listed.size();
    EXPECT_EQ(Lessons_ResumeIndex(p, course), c.resume) << c.listed.size();
    for (size_t i = 0; i < c.open.size(); ++i) EXPECT_EQ(Lessons_IsOpen(p, course, i), c.open[i]) << i;
    EXPECT_FALSE(Lessons_IsOpen(p, course, c.open.size()));
  }
  EXPECT_EQ(Lessons_ResumeIndex(LessonProgress(), Course()), 0u);

  // An unknown id stays in the file through a lesson passed.
  LessonProgress p;
  ASSERT_EQ(Lessons_ParseProgress("Keywright lessons 2\r\ntarget 100\r\nlength normal\r\nopen zz\r\n"
                                  "best 9.00 99.00 0 zz\r\n",
                                  LangEnglish, p),
            LessonsParse::Read);
  LessonResult r;
  r.cpm100 = 20000;
  r.accuracy100 = 9900;
  Lessons_Record(p, course, 0, r, LessonVerdict::Passed, Day(2026, 12, 16));
  EXPECT_EQ(Lessons_FormatProgress(p),
            "Keywright lessons 2\r\ntarget 100\r\nlength normal\r\nopen zz\r\nopen fj\r\nopen dk\r\n"
            "best 200.00 99.00 1 fj\r\nbest 9.00 99.00 0 zz\r\nday 2026-12-16 0.00\r\n");
}

// The best kept is one attempt: the fastest that passed, else the most
// accurate; never the speed of one and the accuracy of another.
TEST(LessonProgress, TheBestIsOneAttempt) {
  struct Attempt {
    int64_t cpm100;
    int32_t accuracy100;
    bool passed;
  };
  struct Case {
    std::vector<Attempt> attempts;
    Attempt best;
  } cases[] = {
      {{{20000, 9000, false}, {8000, 9900, false}}, {8000, 9900, false}},   // fast failed, accurate failed
      {{{8000, 9900, false}, {20000, 9000, false}}, {8000, 9900, false}},
      {{{8000, 9900, false}, {9000, 9900, false}}, {9000, 9900, false}},    // as accurate: the faster
      {{{30000, 10000, false}, {11000, 9500, true}}, {11000, 9500, true}},  // any passed beats every failed
      {{{11000, 9500, true}, {30000, 10000, false}}, {11000, 9500, true}},
      {{{11000, 9900, true}, {15000, 9500, true}}, {15000, 9500, true}},    // the fastest passed, its own accuracy
      {{{15000, 9500, true}, {11000, 9900, true}}, {15000, 9500, true}},
      {{{15000, 9500, true}, {15000, 9600, true}}, {15000, 9600, true}},
  };
  const Course course = LaterCourse();
  for (const Case& c : cases) {
    LessonProgress p;
    for (const Attempt& a : c.attempts) {
      LessonResult r;
      r.cpm100 = a.cpm100;
      r.accuracy100 = a.accuracy100;
      Lessons_Record(p, course, 1, r, a.passed ? LessonVerdict::Passed : LessonVerdict::ImproveBoth, Day(2026, 12, 16));
    }
    ASSERT_EQ(p.best.size(), 1u);
    const LessonBest& best = p.best.at(u"dk");
    EXPECT_EQ(best.cpm100, c.best.cpm100) << c.attempts[0].cpm100 << " then " << c.attempts[1].cpm100;
    EXPECT_EQ(best.accuracy100, c.best.accuracy100) << c.attempts[0].cpm100 << " then " << c.attempts[1].cpm100;
    EXPECT_EQ(best.passed, c.best.passed) << c.attempts[0].cpm100 << " then " << c.attempts[1].cpm100;
  }
}

TEST(LessonProgress, AFinishedLessonIsRecorded) {
  const Course course = LaterCourse();
  LessonProgress p;
  LessonResult r;
  r.elapsedMs = 65000;  // 1.0833 minutes: 1.08
  r.cpm100 = 11000;
  r.accuracy100 = 9600;
  // Failed: the day's minutes and the best, nothing opened.
  Lessons_Record(p, course, 0, r, LessonVerdict::ImproveSpeed, Day(2026, 12, 16));
  EXPECT_TRUE(p.open.empty());
  ASSERT_EQ(p.days.size(), 1u);
  EXPECT_EQ(p.days[0].minutes100, 108);
  // Passed: the lesson and the next one listed, the minutes added.
  r.elapsedMs = 30000;
  Lessons_Record(p, course, 0, r, LessonVerdict::Passed, Day(2026, 12, 16));
  EXPECT_EQ(p.open, (std::vector<std::u16string>{u"fj", u"dk"}));
  EXPECT_EQ(p.days[0].minutes100, 158);
  EXPECT_EQ(Lessons_ResumeIndex(p, course), 6u);  // "kj" brings nothing new
  Lessons_Record(p, course, 0, r, LessonVerdict::Passed, Day(2026, 12, 16));
  EXPECT_EQ(p.open.size(), 2u);

  // A clock set back: the day takes its place among the others.
  Lessons_Record(p, course, 1, r, LessonVerdict::Passed, Day(2026, 12, 10));
  EXPECT_EQ(p.open, (std::vector<std::u16string>{u"fj", u"dk", u"xy"}));
  ASSERT_EQ(p.days.size(), 2u);
  EXPECT_EQ(p.days[0].day, 10);
  EXPECT_FALSE(p.done);

  // The last lesson passed: the course done.
  Lessons_Record(p, course, course.lessons.size() - 1, r, LessonVerdict::Passed, Day(2026, 12, 17));
  EXPECT_TRUE(p.done);
  EXPECT_EQ(p.open.back(), u"practice");
  LessonProgress again;
  ASSERT_EQ(Lessons_ParseProgress(Lessons_FormatProgress(p), LangEnglish, again), LessonsParse::Read);
  EXPECT_EQ(Lessons_FormatProgress(again), Lessons_FormatProgress(p));

  // A day holds at most its 24 hours; a lesson past the course counts its minutes only.
  LessonProgress full;
  r.elapsedMs = 0xFFFFFFFFu;
  Lessons_Record(full, course, course.lessons.size(), r, LessonVerdict::Passed, Day(2026, 12, 16));
  EXPECT_EQ(full.days[0].minutes100, 144000);
  EXPECT_TRUE(full.open.empty());
  EXPECT_TRUE(full.best.empty());
  EXPECT_EQ(Lessons_ParseProgress(Lessons_FormatProgress(full), LangEnglish, again), LessonsParse::Read);
}

TEST(LessonProgress, StartingOverKeepsTheTargetTheLengthTheLayoutAndTheDays) {
  LessonProgress p;
  ASSERT_EQ(Lessons_ParseProgress(kSample, LangFrench, p), LessonsParse::Read);
  p.done = true;
  Lessons_StartOver(p);
  EXPECT_EQ(Lessons_FormatProgress(p),
            "Keywright lessons 2\r\ntarget 120\r\nlength long\r\nlayout FR-BEPO\r\nday 2026-12-16 4.50\r\n"
            "day 2026-12-17 0.07\r\n");
}

TEST(LessonProgress, MinutesTodayAndDaysInARow) {
  struct Case {
    std::vector<kwsys::LocalTime> days;
    kwsys::LocalTime today;
    int32_t run;
  } cases[] = {
      {{}, Day(2026, 12, 16), 0},
      {{Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 16)}, Day(2026, 12, 16), 3},
      {{Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 16)}, Day(2026, 12, 17), 3},  // not yet today
      {{Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 16)}, Day(2026, 12, 18), 0},
      {{Day(2026, 12, 13), Day(2026, 12, 15), Day(2026, 12, 16)}, Day(2026, 12, 16), 2},
      {{Day(2026, 12, 31), Day(2027, 1, 1)}, Day(2027, 1, 1), 2},
      {{Day(2024, 2, 28), Day(2024, 2, 29), Day(2024, 3, 1)}, Day(2024, 3, 1), 3},
      {{Day(2026, 2, 28), Day(2026, 3, 1)}, Day(2026, 3, 1), 2},
      {{Day(2026, 12, 15), Day(2026, 12, 16), Day(2026, 12, 20)}, Day(2026, 12, 16), 2},  // a later day: clock set back
  };
  const Course course = LaterCourse();
  for (const Case& c : cases) {
    LessonProgress p;
    LessonResult r;
    r.elapsedMs = 60000;
    for (const kwsys::LocalTime& d : c.days) Lessons_Record(p, course, 0, r, LessonVerdict::ImproveBoth, d);
    EXPECT_EQ(Lessons_DaysInARow(p, c.today), c.run) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    bool practised = false;
    for (const kwsys::LocalTime& d : c.days) practised = practised || d.day == c.today.day;
    EXPECT_EQ(Lessons_MinutesOn(p, c.today), practised ? 100 : 0);
  }
}

// A file that does not read, in whole or in part, is kept beside it byte for
// byte; the lines that read are kept. One that cannot be set aside is not
// written over.
TEST(LessonProgress, LoadKeepsABadFileAndSaveReplacesTheFile) {
  kwtest::ScratchDir dir;
  const std::u16string path = Lessons_ProgressFile(LangFrench);
  LessonProgress p;
  p.open.push_back(u"fj");
  EXPECT_EQ(Lessons_LoadProgress(path, LangFrench, p).outcome, LessonsLoad::Missing);
  EXPECT_TRUE(p.open.empty());

  ASSERT_EQ(Lessons_ParseProgress(kSample, LangFrench, p), LessonsParse::Read);
  ASSERT_TRUE(Lessons_SaveProgress(path, p));
  EXPECT_EQ(kwtest::ReadBytes(path), kSample);
  LessonProgress read;
  EXPECT_EQ(Lessons_LoadProgress(path, LangFrench, read).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(Lessons_FormatProgress(read), kSample);

  // A bad line among good ones.
  std::string spoilt = kSample;
  spoilt.insert(spoilt.find("length"), "best 1.00 99.00 7 sl\r\n");
  kwtest::WriteBytes(path, spoilt);
  LessonsLoaded loaded = Lessons_LoadProgress(path, LangFrench, read);
  EXPECT_EQ(loaded.outcome, LessonsLoad::KeptWithBadLines);
  EXPECT_EQ(loaded.keptAs, u"Lessons_FR.txt.bad");
  EXPECT_EQ(kwtest::ReadBytes(u"Lessons_FR.txt.bad"), spoilt);
  EXPECT_EQ(Lessons_FormatProgress(read), kSample);

  // Not such a file: a fresh progress.
  const std::string binary("\x00\x01\x02\xFF\r\n", 6);
  for (const std::string& bytes : {std::string(), binary}) {
    kwtest::WriteBytes(path, bytes);
    loaded = Lessons_LoadProgress(path, LangFrench, read);
    EXPECT_EQ(loaded.outcome, LessonsLoad::KeptAsBad);
    EXPECT_EQ(kwtest::ReadBytes(loaded.keptAs), bytes);
    EXPECT_TRUE(read.open.empty());
  }
  EXPECT_EQ(loaded.keptAs, u"Lessons_FR.txt.bad3");
  EXPECT_TRUE(Lessons_SaveProgress(path, read));
  EXPECT_EQ(kwtest::ReadBytes(u"Lessons_FR.txt.bad"), spoilt);
}

TEST(LessonProgress, ReadOnlyFolderKeepsWhatItHolds) {
  kwtest::ScratchDir dir;
  const std::u16string good = Lessons_ProgressFile(LangEnglish);
  const std::u16string bad = Lessons_ProgressFile(LangRussian);
  const std::u16string partly = Lessons_ProgressFile(LangFrench);
  kwtest::WriteBytes(good, kSample);
  kwtest::WriteBytes(bad, "Keywright lessons 9\r\n");
  kwtest::WriteBytes(partly, std::string(kSample) + "open\r\n");
  kwprogress_test::ReadOnlyFolder locked(dir.path());
  KW_REQUIRE_READ_ONLY(locked);
  LessonProgress p;
  EXPECT_EQ(Lessons_LoadProgress(good, LangEnglish, p).outcome, LessonsLoad::Loaded);
  Lessons_StartOver(p);
  EXPECT_FALSE(Lessons_SaveProgress(good, p));
  EXPECT_EQ(kwtest::ReadBytes(good), kSample);
  LessonsLoaded loaded = Lessons_LoadProgress(bad, LangRussian, p);
  EXPECT_EQ(loaded.outcome, LessonsLoad::Unreadable);
  EXPECT_EQ(loaded.keptAs, u"");
  EXPECT_EQ(kwtest::ReadBytes(bad), "Keywright lessons 9\r\n");
  // Lines that read are still kept for the run, though the file cannot be set aside.
  loaded = Lessons_LoadProgress(partly, LangFrench, p);
  EXPECT_EQ(loaded.outcome, LessonsLoad::Unreadable);
  EXPECT_EQ(Lessons_FormatProgress(p), kSample);
}

}  // namespace
