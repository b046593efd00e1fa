/*
 * Builds the lessons' on-screen texts from resource patterns fetched through a LessonStrings
 * callable, filling their placeholders with Lessons_FillIn. Next-key hints name the presses and
 * fingers from a NextKey. Lesson names and titles follow the lesson's kind and the course's
 * numbering. Results, verdicts, best runs and daily figures come from LessonResult and
 * LessonProgress, with figures kept as hundredths. When a key is absent, an index is past the
 * course or a lesson has no best record, the text is empty.
 */
#include "lessons/lesson_messages.h"

#include "base/text.h"
#include "resources/resource.h"

namespace {

std::u16string Number(long long n) { return WidenAscii(std::to_string(n)); }
// value100 is a figure times 100, as in cpm100 and accuracy100; Lessons_FormatFixed gives its
// text.
std::u16string Figure(int64_t value100) { return WidenAscii(Lessons_FormatFixed(value100)); }

// The side named is the hand of the Shift key's own finger.
std::u16string ShiftName(const KeyCap& shift, const LessonStrings& strings) {
  return strings(Lessons_FingerHand(shift.finger) == KeyHand::Left ? IDS_LESSONS_LEFT_SHIFT
                                                                    : IDS_LESSONS_RIGHT_SHIFT);
}

// A press on the way to a character: "left Shift + ¨", "AltGr + à", "e".
std::u16string StrokeName(const KeyStroke& stroke, const LessonStrings& strings) {
  std::u16string name;
  // The Shift named is on the hand opposite the key's finger: a key the left hand types gets right
  // Shift.
  if (stroke.shift)
    name += strings(Lessons_FingerHand(stroke.key->finger) == KeyHand::Left ? IDS_LESSONS_RIGHT_SHIFT
                                                                             : IDS_LESSONS_LEFT_SHIFT) +
            u" + ";
  // With AltGr the key is named by its unshifted character rather than the character produced, as
  // in "AltGr + à" for @.
  if (stroke.altgr) return name + strings(IDS_LESSONS_ALTGR) + u" + " + Lessons_KeyName(*stroke.key, stroke.key->unshifted);
  return name + Lessons_KeyName(*stroke.key, stroke.ch);
}

}  // namespace

// Each %s or %d takes the next value in order, and %% gives one %. Any other % and a trailing %
// are copied unchanged. Extra values are ignored. Example: "%d of %d" with {"3", "20"} gives "3 of
// 20".
std::u16string Lessons_FillIn(const std::u16string& pattern, const std::vector<std::u16string>& values) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c != u'%' || i + 1 == pattern.size()) {
      out += c;
      continue;
    }
    const char16_t kind = pattern[i + 1];
    if (kind == u'%') {
      out += u'%';
      ++i;
    } else if (kind == u's' || kind == u'd') {
      if (next < values.size()) out += values[next];
      // The slot is used up even when values have run out, so a missing value drops only its own
      // placeholder.
      ++next;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string Lessons_FingerName(KeyFinger finger, const LessonStrings& strings) {
  if (finger == KeyFinger::None) return std::u16string();
  // Relies on the finger strings' ids running in KeyFinger order from the left little finger.
  return strings(IDS_LESSONS_FINGER_LEFT_LITTLE + static_cast<int>(finger) - static_cast<int>(KeyFinger::LeftLittle));
}

std::u16string Lessons_KeyName(const KeyCap& key, char16_t ch) {
  // A non-empty label wins over any character; otherwise ch, or the unshifted character when ch is
  // 0.
  if (key.label && key.label[0]) return key.label;
  return std::u16string(1, ch ? ch : key.unshifted);
}

std::u16string Lessons_NextKeyText(const NextKey& next, const LessonStrings& strings) {
  if (!next.key) return std::u16string();
  const std::u16string key = Lessons_KeyName(*next.key, next.ch);
  const std::u16string finger = Lessons_FingerName(next.finger, strings);
  // Dead-key sequences and AltGr characters get the several-press form.
  if (next.strokes.size() > 1 || next.altgr) {
    // "Next: ê (^ then e), right little finger"; "Next: @ (AltGr + à),
    // right thumb and right little finger".
    std::u16string presses;
    // Names chain through the THEN pattern: strokes a, b, c give THEN(THEN(a, b), c).
    for (const KeyStroke& stroke : next.strokes)
      presses = presses.empty() ? StrokeName(stroke, strings)
                                : Lessons_FillIn(strings(IDS_LESSONS_THEN), {presses, StrokeName(stroke, strings)});
    std::u16string fingers = finger;
    // The AltGr thumb and then the Shift finger are put in front through the AND pattern, so
    // Shift's finger ends up first.
    if (next.altgr) fingers = Lessons_FillIn(strings(IDS_LESSONS_AND), {strings(IDS_LESSONS_RIGHT_THUMB), fingers});
    if (next.shift)
      fingers = Lessons_FillIn(strings(IDS_LESSONS_AND), {Lessons_FingerName(next.shift->finger, strings), fingers});
    return Lessons_FillIn(strings(IDS_LESSONS_NEXT_STROKES), {std::u16string(1, next.ch), presses, fingers});
  }
  // NEXT_SHIFT's four values are, in order: Shift's name, the key, Shift's finger and the key's
  // finger.
  if (!next.shift) return Lessons_FillIn(strings(IDS_LESSONS_NEXT), {key, finger});
  return Lessons_FillIn(strings(IDS_LESSONS_NEXT_SHIFT),
                        {ShiftName(*next.shift, strings), key, Lessons_FingerName(next.shift->finger, strings), finger});
}

std::u16string Lessons_LessonKeys(const Course& course, size_t index, const LessonStrings& strings) {
  if (index >= course.lessons.size()) return std::u16string();
  const Lesson& lesson = course.lessons[index];
  switch (lesson.kind) {
    case LessonKind::Review: return strings(IDS_LESSONS_REVIEW_KEYS);
    case LessonKind::Prose: return strings(IDS_LESSONS_PROSE_KEYS);
    case LessonKind::Practice: return strings(IDS_LESSONS_PRACTICE_KEYS);
    default: break;
  }
  // The characters are separated by spaces: "et" gives "e t".
  std::u16string chars;
  for (char16_t c : lesson.chars) {
    if (!chars.empty()) chars += u' ';
    chars += c;
  }
  // A capitals lesson's first key is its Shift, so that Shift is named before the letters.
  if (lesson.kind != LessonKind::Capitals || lesson.keys.empty()) return chars;
  return Lessons_FillIn(strings(IDS_LESSONS_CAPITALS), {ShiftName(*lesson.keys.front(), strings), chars});
}

std::u16string Lessons_LessonTitle(const Course& course, size_t index, const LessonStrings& strings) {
  // An index past the end counts as a letters lesson and gets the plain numbered title.
  const LessonKind kind = index < course.lessons.size() ? course.lessons[index].kind : LessonKind::Letters;
  const long long number = static_cast<long long>(course.Number(index));
  if (kind == LessonKind::Practice) return strings(IDS_LESSONS_PRACTICE);
  if (kind == LessonKind::Review) return Lessons_FillIn(strings(IDS_LESSONS_REVIEW), {Number(number)});
  // Free practice is no lesson of the course.
  long long count = static_cast<long long>(course.NumberCount());
  // With NumberCount 30 and a final Practice lesson, the title reads "lesson n of 29".
  if (!course.lessons.empty() && course.lessons.back().kind == LessonKind::Practice) --count;
  return Lessons_FillIn(strings(IDS_LESSONS_LESSON), {Number(number), Number(count)});
}

std::u16string Lessons_NewKeysText(const Course& course, size_t index, const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_NEW_KEYS), {Lessons_LessonKeys(course, index, strings)});
}

std::u16string Lessons_ResultText(const LessonResult& result, const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_RESULT),
                        {Figure(result.cpm100), Figure(result.wpm100), Figure(result.accuracy100)});
}

std::u16string Lessons_VerdictText(LessonVerdict verdict, const Course& course, size_t index, int targetCpm,
                                   const LessonStrings& strings) {
  switch (verdict) {
    case LessonVerdict::Passed: {
      // After the last lesson the next kind counts as Practice, so passing it reports the course
      // done.
      const LessonKind next = index + 1 < course.lessons.size() ? course.lessons[index + 1].kind : LessonKind::Practice;
      if (next == LessonKind::Practice) return strings(IDS_LESSONS_COURSE_DONE);
      if (next == LessonKind::Review) return strings(IDS_LESSONS_PASSED_REVIEW);
      // The next lesson's number and keys are announced, using index + 1.
      return Lessons_FillIn(strings(IDS_LESSONS_PASSED), {Number(static_cast<long long>(course.Number(index + 1))),
                                                          Lessons_LessonKeys(course, index + 1, strings)});
    }
    // FillIn is still applied with no values, so a %% in the pattern becomes %.
    case LessonVerdict::ImproveAccuracy: return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_ACCURACY), {});
    case LessonVerdict::ImproveSpeed:
      return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_SPEED), {Number(targetCpm)});
    case LessonVerdict::ImproveBoth: return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_BOTH), {Number(targetCpm)});
  }
  // Reached only for a verdict outside the four named ones.
  return std::u16string();
}

std::u16string Lessons_BestText(const LessonProgress& progress, const Course& course, size_t index,
                                const LessonStrings& strings) {
  if (index >= course.lessons.size()) return std::u16string();
  // Best records are keyed by lesson id, so a lesson never recorded gives an empty text.
  const auto it = progress.best.find(course.lessons[index].id);
  if (it == progress.best.end()) return std::u16string();
  return Lessons_FillIn(strings(it->second.passed ? IDS_LESSONS_BEST : IDS_LESSONS_BEST_NOT_PASSED),
                        {Figure(it->second.cpm100), Figure(it->second.accuracy100)});
}

std::u16string Lessons_TodayText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                 const LessonStrings& strings) {
  // The minutes go through Figure, so Lessons_MinutesOn's result is taken as hundredths.
  return Lessons_FillIn(strings(IDS_LESSONS_TODAY), {Figure(Lessons_MinutesOn(progress, now))});
}

std::u16string Lessons_DaysInARowText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                      const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_DAYS_IN_A_ROW), {Number(Lessons_DaysInARow(progress, now))});
}
