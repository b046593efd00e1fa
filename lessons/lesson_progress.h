// What the learner has reached in the lessons of a language, and its file
// ("Lessons_EN.txt", ...) in the program folder.
//
// The file is text, one record per line, each line ended by CR LF:
//
//   Keywright lessons 1          the format and its version
//   target 100                   the target speed, characters per minute (1 to 9999)
//   unlocked 3                   lessons 1 to 3 are open (1 to 999)
//   best 1 152.30 98.75          lesson 1's best speed (CPM) and best accuracy (%)
//   best 2 120.00 96.10
//   day 2026-12-16 4.50          minutes of lessons typed on that day
//   day 2026-12-17 12.25
//
// in this order: the version line, target, unlocked, then the best lines by
// increasing lesson (none past the unlocked ones), then the day lines by
// increasing date. Numbers are decimal: integers without sign or leading
// zero, figures with exactly two decimals after a full stop, whatever the
// locale. A best speed and a best accuracy are the best of all the lesson's
// attempts, each on its own. Anything else is not such a file: the reader
// says so, and the file is kept as ".bad" before the course starts afresh.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/sys.h"
#include "lessons/lesson_session.h"

struct LessonBest {
  int64_t cpm100 = 0;       // characters per minute times 100
  int32_t accuracy100 = 0;  // percent times 100
};

struct PracticeDay {
  int year = 0, month = 0, day = 0;
  int32_t minutes100 = 0;  // minutes times 100
};

struct LessonProgress {
  int32_t targetCpm = kDefaultTargetCpm;
  int32_t unlocked = 1;                  // lessons 1 to unlocked are open
  std::map<int32_t, LessonBest> best;    // by lesson number, from 1
  std::vector<PracticeDay> days;         // oldest first, one per date
};

constexpr int32_t kMaxTargetCpm = 9999;
constexpr int32_t kMaxUnlocked = 999;

// "152.30": a figure times 100 with two decimals after a full stop, as the
// file and the screen write it (negative figures do not occur).
std::string Lessons_FormatFixed(int64_t value100);

// "Lessons_EN.txt", "Lessons_FR.txt" or "Lessons_RU.txt" (English for any
// other language value), relative to the program folder.
std::u16string Lessons_ProgressFile(int language);

// The file's bytes; written with kwsys::ReplaceFileContent like the other
// files of the learner's.
std::string Lessons_FormatProgress(const LessonProgress& progress);
// False when the bytes are not such a file; progress is then a fresh one.
bool Lessons_ParseProgress(const std::string& bytes, LessonProgress& progress);

enum class LessonsLoad {
  Loaded,
  Missing,     // no file yet: a fresh progress
  KeptAsBad,   // it did not read: kept beside it (keptAs), a fresh progress
  Unreadable,  // it cannot be read, or set aside: a fresh progress, and the file must not be written
};
struct LessonsLoaded {
  LessonsLoad outcome = LessonsLoad::Missing;
  std::u16string keptAs;
};
// Reads the file at path. A file that does not read is first copied to
// Progress_BadFileName(path), so that nothing recorded is lost.
LessonsLoaded Lessons_LoadProgress(const std::u16string& path, LessonProgress& progress);
// Rewrites the file in one step; false when it could not be written (a
// read-only folder).
bool Lessons_SaveProgress(const std::u16string& path, const LessonProgress& progress);

// A lesson typed to its end on a day: its best figures, the day's minutes,
// and, when it passed and was the last one open, the next lesson opened
// (up to lessonCount).
void Lessons_Record(LessonProgress& progress, size_t index, const LessonResult& result, LessonVerdict verdict,
                    const kwsys::LocalTime& when, size_t lessonCount);

// The course from lesson 1 again; the target and the days practised stay.
void Lessons_StartOver(LessonProgress& progress);

// The lesson to resume at: the last one open (an index of the course).
size_t Lessons_ResumeIndex(const LessonProgress& progress, size_t lessonCount);

// Minutes times 100 typed on the day of when.
int32_t Lessons_MinutesOn(const LessonProgress& progress, const kwsys::LocalTime& when);
// Days in a row with lessons up to the day of when, or up to the day before
// when none is typed yet that day; 0 when neither has any.
int32_t Lessons_DaysInARow(const LessonProgress& progress, const kwsys::LocalTime& when);
