#include "lessons/course_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "lessons/word_base.h"
#include "testing/testutil.h"

namespace {

std::u16string DataFolder(int language) {
  return kwtest::SourceDir() + u"\\data\\" + App_LanguageRow(language).code + u"\\";
}

// The shipped sample texts: UTF-16 little-endian after their mark.
std::vector<std::u16string> SampleTexts(int language) {
  std::vector<std::u16string> texts;
  for (const char16_t* name : {u"Sample.txt", u"Sample2.txt", u"Sample3.txt", u"BOR_Amendment_I.txt",
                               u"BOR_Amendment_II.txt", u"BOR_Amendment_III.txt", u"BOR_Amendment_IV.txt",
                               u"BOR_Amendment_V.txt", u"BOR_Amendment_VI.txt", u"BOR_Amendment_VII.txt",
                               u"BOR_Amendment_VIII.txt", u"BOR_Amendment_IX.txt", u"BOR_Amendment_X.txt"}) {
    const std::string bytes = kwtest::ReadBytes(DataFolder(language) + u"Tests\\" + name);
    if (bytes.size() < 2) continue;
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    texts.push_back(text);
  }
  return texts;
}

// What the course must reach with the shipped word base, in every
// language and on every keyboard, over a dozen texts a lesson (the report
// takes 40): the prose a learner can type early, real and varied words, and
// every key taught. The alternative English keyboards, made for typing
// English, reach at least what QWERTY reaches by lessons 8 and 12.
TEST(CourseReport, TheCourseReachesRealTextFast) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    LessonWords words;
    ASSERT_TRUE(Lessons_ParseWordList(kwtest::ReadBytes(DataFolder(language) + u"Lessons\\Words.txt"), words.words));
    ASSERT_TRUE(
        Lessons_ParseWordList(kwtest::ReadBytes(DataFolder(language) + u"Lessons\\Sentences.txt"), words.sentences));
    Lessons_PrepareWords(words);
    const std::vector<std::u16string> samples = SampleTexts(language);
    double standardAt8 = 0, standardAt12 = 0;
    for (const KeyboardLayout* layout : Progress_Keyboards(language)) {
      const std::u16string id = layout->id;
      SCOPED_TRACE(Utf16ToUtf8(id));
      const bool standard = layout == &Progress_Keyboard(language);
      const bool madeForEnglish = id == u"EN-DVORAK" || id == u"EN-COLEMAK" || id == u"EN-COLEMAK-DH";
      const Course& course = Lessons_CourseOf(*layout);
      const CourseFigures figures = Lessons_CourseFigures(course, words, samples, 12);
      ASSERT_EQ(figures.lessons.size(), course.lessons.size());
      EXPECT_EQ(Utf16ToUtf8(figures.untaught), "");
      for (size_t i = 0; i < figures.lessons.size(); ++i) {
        const LessonFigures& f = figures.lessons[i];
        const size_t number = course.Number(i);
        SCOPED_TRACE(testing::Message() << "lesson " << number << " (" << Utf16ToUtf8(f.id) << ")");
        if (f.kind != LessonKind::Review && number == 8) {
          EXPECT_GE(f.typable, 0.40);
          if (standard) standardAt8 = f.typable;
          if (madeForEnglish) {
            EXPECT_GE(f.typable, standardAt8);
          }
        }
        if (f.kind != LessonKind::Review && number == 12) {
          EXPECT_GE(f.typable, 0.70);
          if (standard) standardAt12 = f.typable;
          if (madeForEnglish) {
            EXPECT_GE(f.typable, standardAt12);
          }
        }
        if (number >= 3) {
          EXPECT_GE(f.real, 0.60);
        }
        if (number >= 6) {
          EXPECT_GE(f.real, 0.85);
        }
        if (number >= 4) {
          EXPECT_LE(f.commonest, 0.10);
          EXPECT_GE(f.different, 0.60);
        }
      }
    }
  }
}

}  // namespace
