// The texts of the Lessons screen, made from the patterns of the string
// tables (resources/resource.h, IDS_LESSONS_...): each %s or %d takes the
// next value, %% is a percent sign, so that each language orders its words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lessons/course.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_session.h"

// The string of an id in the screen's language.
using LessonStrings = std::function<std::u16string(int id)>;

std::u16string Lessons_FillIn(const std::u16string& pattern, const std::vector<std::u16string>& values);

// "left index finger".
std::u16string Lessons_FingerName(KeyFinger finger, const LessonStrings& strings);
// What a key is called when it types ch: the caption of a function key
// ("Space", "Entrée"), else the character.
std::u16string Lessons_KeyName(const KeyCap& key, char16_t ch);

// "Next: f, left index finger"; "Next: right Shift + F, right little finger
// and left index finger"; for a character of AltGr or a dead key, the
// character and its presses, with the fingers of the press due: "Next: @
// (AltGr + à), right thumb and right little finger", "Next: ê (^ then e),
// right little finger"; empty once the text is typed.
std::u16string Lessons_NextKeyText(const NextKey& next, const LessonStrings& strings);

// What a lesson brings: "d k"; "right Shift for the capitals Q W E"; ". ,".
std::u16string Lessons_LessonKeys(const Course& course, size_t index, const LessonStrings& strings);
// "Lesson 3 of 25" and "New keys: d k".
std::u16string Lessons_LessonTitle(const Course& course, size_t index, const LessonStrings& strings);
std::u16string Lessons_NewKeysText(const Course& course, size_t index, const LessonStrings& strings);

// "Speed: 152.30 CPM (30.46 WPM). Accuracy: 98.75%."
std::u16string Lessons_ResultText(const LessonResult& result, const LessonStrings& strings);
// What the verdict means for the learner: the lesson it opened and its keys,
// the end of the course, or what to improve.
std::u16string Lessons_VerdictText(LessonVerdict verdict, const Course& course, size_t index, int targetCpm,
                                   const LessonStrings& strings);
// The lesson's best attempt, as one attempt: "Best attempt: 152.30 CPM at
// 98.75%", or "Best attempt so far (not passed): ..." while none passed;
// empty before the lesson's first end.
std::u16string Lessons_BestText(const LessonProgress& progress, const Course& course, size_t index,
                                const LessonStrings& strings);
// "Today: 12.50 min" and "Days in a row: 3".
std::u16string Lessons_TodayText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                 const LessonStrings& strings);
std::u16string Lessons_DaysInARowText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                      const LessonStrings& strings);
