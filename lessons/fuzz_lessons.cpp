// The lessons' progress file over any bytes: what the reader accepts is
// exactly what the writer writes for it, and stays so after a lesson is
// recorded into it. The same bytes typed as keystrokes into a lesson keep
// the session's figures within their bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/languages.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  LessonProgress progress;
  if (Lessons_ParseProgress(bytes, progress)) {
    if (Lessons_FormatProgress(progress) != bytes) std::abort();
    LessonResult result;
    result.elapsedMs = 61234;
    result.cpm100 = 12345;
    result.accuracy100 = 9700;
    Lessons_Record(progress, static_cast<size_t>(progress.unlocked - 1), result, LessonVerdict::Passed,
                   kwsys::LocalTime{2026, 12, 16, 3, 17, 45, 0}, 30);
    LessonProgress again;
    if (!Lessons_ParseProgress(Lessons_FormatProgress(progress), again) ||
        Lessons_FormatProgress(again) != Lessons_FormatProgress(progress))
      std::abort();
  } else if (Lessons_FormatProgress(progress) != Lessons_FormatProgress(LessonProgress())) {
    std::abort();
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
