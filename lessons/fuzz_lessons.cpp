// The lessons' progress file over any bytes: whatever the reader keeps, the
// writer writes as a file that reads again whole and unchanged, also after
// a lesson is recorded into it, and the lessons open in a course always
// include the one to resume at. The same bytes typed as keystrokes into a
// lesson keep the session's figures within their bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/languages.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_session.h"

namespace {

// The progress written reads back whole to the same bytes.
void CheckWritten(const LessonProgress& progress, int language) {
  const std::string written = Lessons_FormatProgress(progress);
  LessonProgress again;
  if (Lessons_ParseProgress(written, language, again) != LessonsParse::Read ||
      Lessons_FormatProgress(again) != written)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const int language = size > 0 ? LangEnglish + data[size - 1] % 3 : LangEnglish;
  const Course& course = Lessons_Course(language);

  LessonProgress progress;
  const LessonsParse parsed = Lessons_ParseProgress(bytes, language, progress);
  if (parsed == LessonsParse::NotAFile) {
    if (Lessons_FormatProgress(progress) != Lessons_FormatProgress(LessonProgress())) std::abort();
  } else {
    CheckWritten(progress, language);
    const size_t resume = Lessons_ResumeIndex(progress, course);
    if (resume >= course.lessons.size() || !Lessons_IsOpen(progress, course, resume) ||
        !Lessons_IsOpen(progress, course, 0))
      std::abort();
    LessonResult result;
    result.elapsedMs = 61234;
    result.cpm100 = 12345;
    result.accuracy100 = 9700;
    Lessons_Record(progress, course, resume, result, LessonVerdict::Passed,
                   kwsys::LocalTime{2026, 12, 16, 3, 17, 45, 0});
    if (resume + 1 < course.lessons.size() && !Lessons_IsOpen(progress, course, resume + 1)) std::abort();
    CheckWritten(progress, language);
  }

  // Keystrokes: two bytes a character (the lesson text's and any other).
  LessonSession session(Lessons_Course(LangFrench), 3, u"fjd k\r\nsl, qm");
  uint32_t tick = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t ch = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    session.Type(ch, tick += data[i]);
    const LessonResult r = session.Result();
    if (r.mistakes > r.keystrokes || r.accuracy100 < 0 || r.accuracy100 > 10000) std::abort();
    if (session.Finished() && session.Typed() != session.Text()) std::abort();
    const NextKey next = session.Next();
    if (!session.Finished() && !next.key) std::abort();
  }
  return 0;
}
