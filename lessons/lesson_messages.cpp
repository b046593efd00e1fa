#include "lessons/lesson_messages.h"

#include "base/text.h"
#include "resources/resource.h"

namespace {

std::u16string Number(long long n) { return WidenAscii(std::to_string(n)); }
std::u16string Figure(int64_t value100) { return WidenAscii(Lessons_FormatFixed(value100)); }

std::u16string ShiftName(const KeyCap& shift, const LessonStrings& strings) {
  return strings(Lessons_FingerHand(shift.finger) == KeyHand::Left ? IDS_LESSONS_LEFT_SHIFT
                                                                    : IDS_LESSONS_RIGHT_SHIFT);
}

}  // namespace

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
  return strings(IDS_LESSONS_FINGER_LEFT_LITTLE + static_cast<int>(finger) - static_cast<int>(KeyFinger::LeftLittle));
}

std::u16string Lessons_KeyName(const KeyCap& key, char16_t ch) {
  if (key.label && key.label[0]) return key.label;
  return std::u16string(1, ch ? ch : key.unshifted);
}

std::u16string Lessons_NextKeyText(const NextKey& next, const LessonStrings& strings) {
  if (!next.key) return std::u16string();
  const std::u16string key = Lessons_KeyName(*next.key, next.ch);
  const std::u16string finger = Lessons_FingerName(next.finger, strings);
  if (!next.shift) return Lessons_FillIn(strings(IDS_LESSONS_NEXT), {key, finger});
  return Lessons_FillIn(strings(IDS_LESSONS_NEXT_SHIFT),
                        {ShiftName(*next.shift, strings), key, Lessons_FingerName(next.shift->finger, strings), finger});
}

std::u16string Lessons_LessonKeys(const Course& course, size_t index, const LessonStrings& strings) {
  if (index >= course.lessons.size()) return std::u16string();
  const Lesson& lesson = course.lessons[index];
  std::u16string chars;
  for (char16_t c : lesson.chars) {
    if (!chars.empty()) chars += u' ';
    chars += c;
  }
  if (lesson.kind != LessonKind::Capitals || lesson.keys.empty()) return chars;
  return Lessons_FillIn(strings(IDS_LESSONS_CAPITALS), {ShiftName(*lesson.keys.front(), strings), chars});
}

std::u16string Lessons_LessonTitle(const Course& course, size_t index, const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_LESSON),
                        {Number(static_cast<long long>(index) + 1), Number(static_cast<long long>(course.lessons.size()))});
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
    case LessonVerdict::Passed:
      if (index + 1 >= course.lessons.size()) return strings(IDS_LESSONS_COURSE_DONE);
      return Lessons_FillIn(strings(IDS_LESSONS_PASSED), {Number(static_cast<long long>(index) + 2),
                                                          Lessons_LessonKeys(course, index + 1, strings)});
    case LessonVerdict::ImproveAccuracy: return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_ACCURACY), {});
    case LessonVerdict::ImproveSpeed:
      return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_SPEED), {Number(targetCpm)});
    case LessonVerdict::ImproveBoth: return Lessons_FillIn(strings(IDS_LESSONS_IMPROVE_BOTH), {Number(targetCpm)});
  }
  return std::u16string();
}

std::u16string Lessons_BestText(const LessonProgress& progress, const Course& course, size_t index,
                                const LessonStrings& strings) {
  if (index >= course.lessons.size()) return std::u16string();
  const auto it = progress.best.find(course.lessons[index].id);
  if (it == progress.best.end()) return std::u16string();
  return Lessons_FillIn(strings(it->second.passed ? IDS_LESSONS_BEST : IDS_LESSONS_BEST_NOT_PASSED),
                        {Figure(it->second.cpm100), Figure(it->second.accuracy100)});
}

std::u16string Lessons_TodayText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                 const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_TODAY), {Figure(Lessons_MinutesOn(progress, now))});
}

std::u16string Lessons_DaysInARowText(const LessonProgress& progress, const kwsys::LocalTime& now,
                                      const LessonStrings& strings) {
  return Lessons_FillIn(strings(IDS_LESSONS_DAYS_IN_A_ROW), {Number(Lessons_DaysInARow(progress, now))});
}
