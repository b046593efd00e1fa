#include "lessons/lesson_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "base/languages.h"
#include "progress/progress_testutil.h"
#include "testing/testutil.h"

namespace {

const char kSample[] =
    "Keywright lessons 1\r\n"
    "target 120\r\n"
    "unlocked 3\r\n"
    "best 1 152.30 98.75\r\n"
    "best 2 120.05 100.00\r\n"
    "day 2026-12-16 4.50\r\n"
    "day 2026-12-17 0.07\r\n";

kwsys::LocalTime Day(int year, int month, int day) { return kwsys::LocalTime{year, month, day, 0, 12, 0, 0}; }

TEST(LessonProgress, TheFileReadsAndWritesTheSameBytes) {
  LessonProgress p;
  ASSERT_TRUE(Lessons_ParseProgress(kSample, p));
  EXPECT_EQ(p.targetCpm, 120);
  EXPECT_EQ(p.unlocked, 3);
  ASSERT_EQ(p.best.size(), 2u);
  EXPECT_EQ(p.best[1].cpm100, 15230);
  EXPECT_EQ(p.best[1].accuracy100, 9875);
  EXPECT_EQ(p.best[2].cpm100, 12005);
  EXPECT_EQ(p.best[2].accuracy100, 10000);
  ASSERT_EQ(p.days.size(), 2u);
  EXPECT_EQ(p.days[0].year, 2026);
  EXPECT_EQ(p.days[0].month, 12);
  EXPECT_EQ(p.days[0].day, 16);
  EXPECT_EQ(p.days[0].minutes100, 450);
  EXPECT_EQ(p.days[1].minutes100, 7);
  EXPECT_EQ(Lessons_FormatProgress(p), kSample);
  // A fresh progress: lesson 1 open at the default target.
  EXPECT_EQ(Lessons_FormatProgress(LessonProgress()), "Keywright lessons 1\r\ntarget 100\r\nunlocked 1\r\n");
  EXPECT_EQ(Lessons_ProgressFile(LangEnglish), u"Lessons_EN.txt");
  EXPECT_EQ(Lessons_ProgressFile(LangFrench), u"Lessons_FR.txt");
  EXPECT_EQ(Lessons_ProgressFile(LangRussian), u"Lessons_RU.txt");
  EXPECT_EQ(Lessons_ProgressFile(0), u"Lessons_EN.txt");
}

// Whatever is not exactly the format is rejected, and leaves a fresh
// progress behind.
TEST(LessonProgress, BadFilesAreRejected) {
  const std::string head = "Keywright lessons 1\r\ntarget 100\r\nunlocked 3\r\n";
  const std::string cases[] = {
      "",
      "Keywright lessons 1\r\n",
      "Keywright lessons 1\r\ntarget 100\r\n",
      "Keywright lessons 2\r\ntarget 100\r\nunlocked 3\r\n",
      "keywright lessons 1\r\ntarget 100\r\nunlocked 3\r\n",
      "\xEF\xBB\xBFKeywright lessons 1\r\ntarget 100\r\nunlocked 3\r\n",
      "Keywright lessons 1\ntarget 100\nunlocked 3\n",
      "Keywright lessons 1\r\ntarget 100\r\nunlocked 3",
      "Keywright lessons 1\r\nunlocked 3\r\ntarget 100\r\n",
      "Keywright lessons 1\r\ntarget 0\r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget 10000\r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget 0100\r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget -100\r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget 100 \r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget  100\r\nunlocked 3\r\n",
      "Keywright lessons 1\r\ntarget 100\r\nunlocked 0\r\n",
      "Keywright lessons 1\r\ntarget 100\r\nunlocked 1000\r\n",
      "Keywright lessons 1\r\ntarget 100\r\ntarget 100\r\nunlocked 3\r\n",
      head + "\r\n",
      head + "best 4 100.00 99.00\r\n",
      head + "best 0 100.00 99.00\r\n",
      head + "best 2 100.00 99.00\r\nbest 1 100.00 99.00\r\n",
      head + "best 2 100.00 99.00\r\nbest 2 100.00 99.00\r\n",
      head + "best 1 100.00 100.01\r\n",
      head + "best 1 100.0 99.00\r\n",
      head + "best 1 100.000 99.00\r\n",
      head + "best 1 100 99.00\r\n",
      head + "best 1 100,00 99.00\r\n",
      head + "best 1 -1.00 99.00\r\n",
      head + "best 1 .50 99.00\r\n",
      head + "best 1 00.50 99.00\r\n",
      head + "best 1 1000000.00 99.00\r\n",
      head + "best 1 100.00\r\n",
      head + "best 1 100.00 99.00 1\r\n",
      head + "day 2026-12-16 1.00\r\nbest 1 100.00 99.00\r\n",
      head + "day 2026-02-29 1.00\r\n",
      head + "day 2026-13-01 1.00\r\n",
      head + "day 2026-12-00 1.00\r\n",
      head + "day 1600-12-01 1.00\r\n",
      head + "day 2026-1-01 1.00\r\n",
      head + "day 2026/12/16 1.00\r\n",
      head + "day 2026-12-16 1440.01\r\n",
      head + "day 2026-12-17 1.00\r\nday 2026-12-16 1.00\r\n",
      head + "day 2026-12-16 1.00\r\nday 2026-12-16 1.00\r\n",
      head + "day 2026-12-16\r\n",
      head + "note hello\r\n",
      head + std::string("best 1 100.00\0 99.00\r\n", 22),
  };
  for (const std::string& bytes : cases) {
    LessonProgress p;
    p.unlocked = 7;
    EXPECT_FALSE(Lessons_ParseProgress(bytes, p)) << bytes;
    EXPECT_EQ(Lessons_FormatProgress(p), Lessons_FormatProgress(LessonProgress())) << bytes;
  }
  // The edges that hold.
  LessonProgress p;
  EXPECT_TRUE(Lessons_ParseProgress(head + "best 3 999999.99 0.00\r\nday 2024-02-29 1440.00\r\n", p));
  EXPECT_TRUE(Lessons_ParseProgress("Keywright lessons 1\r\ntarget 9999\r\nunlocked 999\r\n", p));
}

TEST(LessonProgress, AFinishedLessonIsRecorded) {
  LessonProgress p;
  LessonResult r;
  r.elapsedMs = 65000;  // 1.0833 minutes: 1.08
  r.cpm100 = 11000;
  r.accuracy100 = 9600;
  Lessons_Record(p, 0, r, LessonVerdict::Passed, Day(2026, 12, 16), 20);
  EXPECT_EQ(p.unlocked, 2);
  EXPECT_EQ(p.best[1].cpm100, 11000);
  ASSERT_EQ(p.days.size(), 1u);
  EXPECT_EQ(p.days[0].minutes100, 108);

  // A slower, more accurate attempt the same day: each best on its own, the
  // minutes added, lesson 1 passed again opens nothing more.
  r.elapsedMs = 30000;
  r.cpm100 = 9000;
  r.accuracy100 = 10000;
  Lessons_Record(p, 0, r, LessonVerdict::Passed, Day(2026, 12, 16), 20);
  EXPECT_EQ(p.unlocked, 2);
  EXPECT_EQ(p.best[1].cpm100, 11000);
  EXPECT_EQ(p.best[1].accuracy100, 10000);
  EXPECT_EQ(p.days[0].minutes100, 158);

  // Lesson 2 failed the next day: recorded, nothing opened.
  Lessons_Record(p, 1, r, LessonVerdict::ImproveSpeed, Day(2026, 12, 17), 20);
  EXPECT_EQ(p.unlocked, 2);
  EXPECT_EQ(p.best[2].cpm100, 9000);
  ASSERT_EQ(p.days.size(), 2u);

  // A clock set back: the day takes its place among the others.
  Lessons_Record(p, 1, r, LessonVerdict::Passed, Day(2026, 12, 10), 20);
  EXPECT_EQ(p.unlocked, 3);
  ASSERT_EQ(p.days.size(), 3u);
  EXPECT_EQ(p.days[0].day, 10);
  LessonProgress again;
  EXPECT_TRUE(Lessons_ParseProgress(Lessons_FormatProgress(p), again));
  EXPECT_EQ(Lessons_FormatProgress(again), Lessons_FormatProgress(p));

  // The last lesson opens nothing past the course.
  LessonProgress last;
  last.unlocked = 20;
  Lessons_Record(last, 19, r, LessonVerdict::Passed, Day(2026, 12, 16), 20);
  EXPECT_EQ(last.unlocked, 20);
  EXPECT_EQ(Lessons_ResumeIndex(last, 20), 19u);
  EXPECT_EQ(Lessons_ResumeIndex(last, 12), 11u);  // a shorter course
  EXPECT_EQ(Lessons_ResumeIndex(LessonProgress(), 20), 0u);

  // A day holds at most its 24 hours.
  LessonProgress full;
  r.elapsedMs = 0xFFFFFFFFu;
  Lessons_Record(full, 0, r, LessonVerdict::ImproveBoth, Day(2026, 12, 16), 20);
  EXPECT_EQ(full.days[0].minutes100, 144000);
  EXPECT_TRUE(Lessons_ParseProgress(Lessons_FormatProgress(full), again));
}

TEST(LessonProgress, StartingOverKeepsTheTargetAndTheDays) {
  LessonProgress p;
  ASSERT_TRUE(Lessons_ParseProgress(kSample, p));
  Lessons_StartOver(p);
  EXPECT_EQ(Lessons_FormatProgress(p),
            "Keywright lessons 1\r\ntarget 120\r\nunlocked 1\r\nday 2026-12-16 4.50\r\nday 2026-12-17 0.07\r\n");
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
  for (const Case& c : cases) {
    LessonProgress p;
    LessonResult r;
    r.elapsedMs = 60000;
    for (const kwsys::LocalTime& d : c.days) Lessons_Record(p, 0, r, LessonVerdict::ImproveBoth, d, 20);
    EXPECT_EQ(Lessons_DaysInARow(p, c.today), c.run) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    bool practised = false;
    for (const kwsys::LocalTime& d : c.days) practised = practised || d.day == c.today.day;
    EXPECT_EQ(Lessons_MinutesOn(p, c.today), practised ? 100 : 0);
  }
}

// A file that does not read is kept beside it, byte for byte, before the
// course starts afresh; one that cannot be set aside is not written over.
TEST(LessonProgress, LoadKeepsABadFileAndSaveReplacesTheFile) {
  kwtest::ScratchDir dir;
  const std::u16string path = Lessons_ProgressFile(LangFrench);
  LessonProgress p;
  p.unlocked = 9;
  EXPECT_EQ(Lessons_LoadProgress(path, p).outcome, LessonsLoad::Missing);
  EXPECT_EQ(p.unlocked, 1);

  ASSERT_TRUE(Lessons_ParseProgress(kSample, p));
  ASSERT_TRUE(Lessons_SaveProgress(path, p));
  EXPECT_EQ(kwtest::ReadBytes(path), kSample);
  LessonProgress read;
  EXPECT_EQ(Lessons_LoadProgress(path, read).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(Lessons_FormatProgress(read), kSample);

  const std::string torn = std::string(kSample).substr(0, 40);
  for (const char16_t* kept : {u"Lessons_FR.txt.bad", u"Lessons_FR.txt.bad2"}) {
    kwtest::WriteBytes(path, torn);
    const LessonsLoaded loaded = Lessons_LoadProgress(path, read);
    EXPECT_EQ(loaded.outcome, LessonsLoad::KeptAsBad);
    EXPECT_EQ(loaded.keptAs, kept);
    EXPECT_EQ(kwtest::ReadBytes(kept), torn);
    EXPECT_EQ(read.unlocked, 1);
  }
  EXPECT_TRUE(Lessons_SaveProgress(path, read));
  EXPECT_EQ(kwtest::ReadBytes(u"Lessons_FR.txt.bad"), torn);
}

TEST(LessonProgress, ReadOnlyFolderKeepsWhatItHolds) {
  kwtest::ScratchDir dir;
  const std::u16string good = Lessons_ProgressFile(LangEnglish);
  const std::u16string bad = Lessons_ProgressFile(LangRussian);
  kwtest::WriteBytes(good, kSample);
  kwtest::WriteBytes(bad, "Keywright lessons 1\r\n");
  kwprogress_test::ReadOnlyFolder locked(dir.path());
  KW_REQUIRE_READ_ONLY(locked);
  LessonProgress p;
  EXPECT_EQ(Lessons_LoadProgress(good, p).outcome, LessonsLoad::Loaded);
  Lessons_StartOver(p);
  EXPECT_FALSE(Lessons_SaveProgress(good, p));
  EXPECT_EQ(kwtest::ReadBytes(good), kSample);
  const LessonsLoaded loaded = Lessons_LoadProgress(bad, p);
  EXPECT_EQ(loaded.outcome, LessonsLoad::Unreadable);
  EXPECT_EQ(loaded.keptAs, u"");
  EXPECT_EQ(kwtest::ReadBytes(bad), "Keywright lessons 1\r\n");
}

}  // namespace
