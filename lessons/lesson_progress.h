// What the learner has reached in the lessons of a language, and its file
// ("Lessons_EN.txt", ...) in the program folder.
//
// The file is text, one record per line, each line ended by CR LF:
//
//   Keywright lessons 2          the format and its version
//   target 100                   the target speed, characters per minute (1 to 9999)
//   length normal                the text length chosen: short, normal or long
//   layout EN-DVORAK             the keyboard chosen, by its id (only in the file of the
//                                language's standard keyboard; none until one is chosen)
//   done                         only once the course was finished: every lesson is open
//   open fj                      a lesson open, by its id (Lesson::id, UTF-8)
//   open dk
//   best 152.30 98.75 1 fj       a lesson's best attempt: speed (CPM), accuracy (%),
//                                1 if it passed else 0, and the lesson's id
//   day 2026-12-16 4.50          minutes of lessons typed on that day
//
// written in this order: the version line, target, length, layout, done, the open
// lines in the order the lessons were opened, the best lines by id, the day
// lines by increasing date. The id is last on its line, so that it may hold
// any character but a space or a line end. Numbers are decimal: integers
// without sign or leading zero, figures with exactly two decimals after a
// full stop, whatever the locale. A best line is one attempt: its speed and
// accuracy are never those of two attempts.
//
// Lessons are named by id rather than by place, so that a later course (more
// lessons, another order) keeps the learner's place: Lessons_IsOpen decides
// against the course of the run. Ids the course does not know stay in the
// file and open nothing.
//
// The reader takes the lines after the version line in any order. A line
// that does not read (an unknown keyword, a bad number, a duplicate, a value
// out of range) is set aside and the others are kept. Version 1 files, which
// named lessons by their number in the first course ("unlocked 3": lessons 1
// to 3 open; "best 1 152.30 98.75", the best speed and the best accuracy of
// any attempts), read through a table of that course's ids.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/sys.h"
#include "lessons/course.h"
#include "lessons/lesson_session.h"

// One attempt at a lesson: the best one kept for each lesson.
struct LessonBest {
  int64_t cpm100 = 0;       // characters per minute times 100
  int32_t accuracy100 = 0;  // percent times 100
  bool passed = false;
};

struct PracticeDay {
  int year = 0, month = 0, day = 0;
  int32_t minutes100 = 0;  // minutes times 100
};

// The length of the lesson texts the learner chose.
enum class LessonLength : uint8_t { Short, Normal, Long };

struct LessonProgress {
  int32_t targetCpm = kDefaultTargetCpm;
  LessonLength length = LessonLength::Normal;
  // The id of the keyboard the learner chose for the language's lessons;
  // empty until one is chosen. A keyboard's own progress is in its own file
  // (Lessons_ProgressFileOf), so that a learner who switches keeps both
  // places; a keyboard that is gone leaves its file as it was.
  std::u16string layout;
  // The whole course was passed: lessons a later course adds are open too.
  bool done = false;
  std::vector<std::u16string> open;            // ids, each once, in the order opened
  std::map<std::u16string, LessonBest> best;   // by id
  std::vector<PracticeDay> days;               // oldest first, one per date
};

constexpr int32_t kMaxTargetCpm = 9999;

// "152.30": a figure times 100 with two decimals after a full stop, as the
// file and the screen write it (negative figures do not occur).
std::string Lessons_FormatFixed(int64_t value100);

// "Lessons_EN.txt", "Lessons_FR.txt" or "Lessons_RU.txt" (English for any
// other language value), relative to the program folder.
std::u16string Lessons_ProgressFile(int language);

// "Lessons_EN-DVORAK.txt": the progress of the lessons on a keyboard; the
// language's file for its standard keyboard.
std::u16string Lessons_ProgressFileOf(const KeyboardLayout& layout);

// The file's bytes, always version 2; written with kwsys::ReplaceFileContent
// like the other files of the learner's.
std::string Lessons_FormatProgress(const LessonProgress& progress);

enum class LessonsParse {
  Read,
  ReadWithBadLines,  // the lines that read are in progress, the others set aside
  NotAFile,          // no version line this reader knows: progress is a fresh one
};
// Reads version 2 or version 1 bytes of the language's file (the language
// picks the first course's table for version 1).
LessonsParse Lessons_ParseProgress(const std::string& bytes, int language, LessonProgress& progress);

enum class LessonsLoad {
  Loaded,
  Missing,           // no file yet: a fresh progress
  KeptAsBad,         // not such a file: kept beside it (keptAs), a fresh progress
  KeptWithBadLines,  // some lines did not read: the file kept beside it (keptAs), the other lines kept
  Unreadable,        // it cannot be read, or set aside: the file must not be written
};
struct LessonsLoaded {
  LessonsLoad outcome = LessonsLoad::Missing;
  std::u16string keptAs;
};
// Reads the file at path. A file that does not read, in whole or in part, is
// first copied to Progress_BadFileName(path), so that nothing recorded is
// lost; when that copy fails the outcome is Unreadable (the lines that read
// are still kept, for this run only).
LessonsLoaded Lessons_LoadProgress(const std::u16string& path, int language, LessonProgress& progress);
// Rewrites the file in one step; false when it could not be written (a
// read-only folder).
bool Lessons_SaveProgress(const std::u16string& path, const LessonProgress& progress);

// Whether lesson index of the course is open: the first lesson; every lesson
// whose id is listed; a lesson bringing keys whose characters all belong to
// the open listed lessons that bring keys (so that a course with lessons
// inserted or moved keeps the learner's place); a review or prose lesson
// whose next lesson is open; every lesson once the course is done.
bool Lessons_IsOpen(const LessonProgress& progress, const Course& course, size_t index);
// The open flag of each lesson of the course.
std::vector<bool> Lessons_OpenLessons(const LessonProgress& progress, const Course& course);
// The lesson to resume at: the last one open (an index of the course).
size_t Lessons_ResumeIndex(const LessonProgress& progress, const Course& course);

// A lesson typed to its end on a day: the day's minutes; the lesson's best
// attempt (the fastest that passed, else the most accurate); and, when it
// passed, the lesson and the next one listed open, or the course done after
// its last lesson.
void Lessons_Record(LessonProgress& progress, const Course& course, size_t index, const LessonResult& result,
                    LessonVerdict verdict, const kwsys::LocalTime& when);

// The course from lesson 1 again: the open lessons and the bests forgotten;
// the target, the length, the keyboard chosen and the days practised stay.
void Lessons_StartOver(LessonProgress& progress);

// Minutes times 100 typed on the day of when.
int32_t Lessons_MinutesOn(const LessonProgress& progress, const kwsys::LocalTime& when);
// Days in a row with lessons up to the day of when, or up to the day before
// when none is typed yet that day; 0 when neither has any.
int32_t Lessons_DaysInARow(const LessonProgress& progress, const kwsys::LocalTime& when);
