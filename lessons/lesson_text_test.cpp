#include "lessons/lesson_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"
#include "lessons/lesson_session.h"
#include "lessons/word_base.h"
#include "progress/keyboard.h"
#include "testing/testutil.h"

namespace {

// The shipped drill words of a language, read as the screen reads them.
std::vector<std::u16string> ShippedWords(int language) {
  kwtest::ScratchDir dir;
  return Progress_ShippedDrillWords(language, kwtest::SourceDir() + u"\\data");
}

// The words of a text with their marks; the mark that French sets apart
// before ; : ! ? goes with the word before it.
std::vector<std::u16string> Tokens(const std::u16string& text) {
  std::vector<std::u16string> tokens;
  std::u16string token;
  const auto end = [&] {
    if (token.empty()) return;
    if (token.size() == 1 && !tokens.empty() && std::u16string(u";:!?").find(token[0]) != std::u16string::npos)
      tokens.back() += token;
    else
      tokens.push_back(token);
    token.clear();
  };
  for (char16_t c : text) {
    if (c == u' ' || c == u'\r' || c == u'\n')
      end();
    else
      token += c;
  }
  end();
  return tokens;
}

bool Has(const std::u16string& s, char16_t c) { return s.find(c) != std::u16string::npos; }

struct LanguageWords {
  int language;
  LessonWords source;
};

// The word base of a language as it ships (data/<LANG>/Lessons), else its
// drill words.
LanguageWords Of(int language) {
  const std::u16string folder = kwtest::SourceDir() + u"\\data\\" + App_LanguageRow(language).code + u"\\Lessons\\";
  LanguageWords lw{language, {}};
  if (!Lessons_ParseWordList(kwtest::ReadBytes(folder + u"Words.txt"), lw.source.words))
    lw.source.words = ShippedWords(language);
  Lessons_ParseWordList(kwtest::ReadBytes(folder + u"Sentences.txt"), lw.source.sentences);
  Lessons_PrepareWords(lw.source);
  return lw;
}

const std::vector<LanguageWords>& AllWords() {
  static const std::vector<LanguageWords> all = {Of(LangEnglish), Of(LangFrench), Of(LangRussian)};
  return all;
}

bool Typable(const KeyboardLayout& layout, char16_t c) { return !Progress_Keystrokes(layout, c).empty(); }

// Every lesson of every language, at a short length and a narrow line:
// only the keys the learner has (prose: keys of the layout), lines no wider
// than asked and ended with CR LF, about the length asked, and the
// lesson's own characters in the text.
TEST(LessonText, EveryLessonOfEveryLanguage) {
  for (const LanguageWords& lw : AllWords()) {
    ASSERT_GT(lw.source.words.size(), 80u);
    const Course& course = Lessons_Course(lw.language);
    for (size_t i = 0; i < course.lessons.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "language " << lw.language << " lesson " << i + 1);
      const Lesson& lesson = course.lessons[i];
      const bool prose = lesson.kind == LessonKind::Prose || lesson.kind == LessonKind::Practice;
      LessonTextOptions options;
      options.length = 150;
      options.lineWidth = 40;
      options.seed = 1000 + i;
      const std::u16string text = Lessons_MakeText(course, i, lw.source, options);

      const std::u16string unlocked = course.Unlocked(i);
      for (size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        if (c == u'\r') {
          ASSERT_TRUE(k + 1 < text.size() && text[k + 1] == u'\n');
          ++k;
          continue;
        }
        ASSERT_TRUE(c == u' ' || Has(unlocked, c) || (prose && Typable(*course.layout, c)))
            << "U+" << std::hex << static_cast<unsigned>(c);
      }
      size_t keystrokes = 0, longest = 0;
      size_t from = 0;
      while (true) {
        const size_t end = text.find(u"\r\n", from);
        const std::u16string line = text.substr(from, end == std::u16string::npos ? end : end - from);
        ASSERT_FALSE(line.empty());
        if (line.find(u' ') != std::u16string::npos) {
          EXPECT_LE(line.size(), options.lineWidth) << Utf16ToUtf8(line);
        }
        EXPECT_NE(line.front(), u' ');
        EXPECT_NE(line.back(), u' ');
        EXPECT_EQ(line.find(u"  "), std::u16string::npos);
        keystrokes += line.size();
        longest = std::max(longest, line.size());
        if (end == std::u16string::npos) break;
        ++keystrokes;  // Enter
        from = end + 2;
      }
      EXPECT_GE(keystrokes, options.length);
      // Prose and marks end with a whole sentence; a review once it has
      // every key.
      const bool runsOn = prose || lesson.kind == LessonKind::Review || lesson.kind == LessonKind::Punctuation;
      EXPECT_LT(keystrokes, options.length + (runsOn ? 400 : 40));
      if (Lessons_BringsKeys(lesson.kind) && lesson.kind != LessonKind::Capitals) {
        for (char16_t c : lesson.chars) EXPECT_TRUE(Has(text, c)) << "U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
}

// Made-up words read like the language: from lesson 3 on, each word that is
// not a real one begins, goes on and ends with letter triples of the word
// base's words (a word's edges counted as a letter).
TEST(LessonText, MadeUpWordsKeepToTheLanguagesLetterTriples) {
  for (const LanguageWords& lw : AllWords()) {
    std::set<std::u16string> triples, known(lw.source.words.begin(), lw.source.words.end());
    for (const std::u16string& w : lw.source.words) {
      const std::u16string edged = u"^^" + w + u"$";
      for (size_t k = 0; k + 3 <= edged.size(); ++k) triples.insert(edged.substr(k, 3));
    }
    const Course& course = Lessons_Course(lw.language);
    for (size_t i = 0; i < course.lessons.size() && course.lessons[i].kind == LessonKind::Letters; ++i) {
      if (course.Number(i) < 3) continue;
      SCOPED_TRACE(testing::Message() << "language " << lw.language << " lesson " << i + 1);
      LessonTextOptions options;
      options.seed = 7 * i + 1;
      for (const std::u16string& w : Tokens(Lessons_MakeText(course, i, lw.source, options))) {
        if (known.count(w)) continue;
        const std::u16string edged = u"^^" + w + u"$";
        for (size_t k = 0; k + 3 <= edged.size(); ++k) {
          EXPECT_TRUE(triples.count(edged.substr(k, 3))) << Utf16ToUtf8(w);
        }
      }
    }
  }
}

// A review covers every key so far; the learner's weak letters come more
// often than in the same lesson without them.
TEST(LessonText, ReviewsCoverEveryKeyAndTextsLeanToWeakLetters) {
  for (const LanguageWords& lw : AllWords()) {
    SCOPED_TRACE(lw.language);
    const Course& course = Lessons_Course(lw.language);
    for (size_t i = 0; i < course.lessons.size(); ++i) {
      if (course.lessons[i].kind != LessonKind::Review) continue;
      LessonTextOptions options;
      options.length = Lessons_TextLength(kDefaultTargetCpm, kNormalLessonMinutes);
      options.seed = 99 + i;
      const std::u16string text = Lessons_MakeText(course, i, lw.source, options);
      for (char16_t c : course.Unlocked(i)) {
        // A capital no word begins with (Ы, Ь...) cannot come.
        const bool starts = FoldCase(c) == c || std::any_of(lw.source.words.begin(), lw.source.words.end(),
                                                            [&](const std::u16string& w) { return w[0] == FoldCase(c); });
        if (starts) {
          EXPECT_TRUE(Has(text, c)) << i << " U+" << std::hex << unsigned(c);
        }
      }
    }
    size_t last = 0;  // the last lesson of letters
    for (size_t i = 0; i < course.lessons.size(); ++i)
      if (course.lessons[i].kind == LessonKind::Letters) last = i;
    const char16_t weak = course.lessons[7].chars[0];  // a letter of middling use
    size_t plain = 0, leaning = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      LessonTextOptions options;
      options.seed = seed;
      options.length = 300;
      for (char16_t c : Lessons_MakeText(course, last, lw.source, options)) plain += FoldCase(c) == weak;
      options.weak = std::u16string(1, weak);
      for (char16_t c : Lessons_MakeText(course, last, lw.source, options)) leaning += FoldCase(c) == weak;
    }
    EXPECT_GT(leaning, plain + plain / 10) << plain << " " << leaning;
  }
}

TEST(LessonText, TheSameSeedGivesTheSameText) {
  const LanguageWords& fr = AllWords()[1];
  const Course& course = Lessons_Course(LangFrench);
  for (size_t i = 0; i < course.lessons.size(); ++i) {
    LessonTextOptions a, b;
    a.seed = b.seed = 42;
    const std::u16string first = Lessons_MakeText(course, i, fr.source, a);
    EXPECT_EQ(first, Lessons_MakeText(course, i, fr.source, b)) << i;
    b.seed = 43;
    EXPECT_NE(first, Lessons_MakeText(course, i, fr.source, b)) << i;
  }
  // The lesson text of a fixed seed, whatever the build: made with integer
  // arithmetic only.
  LessonWords drill;
  drill.words = ShippedWords(LangEnglish);
  LessonTextOptions options;
  options.length = 40;
  options.lineWidth = 20;
  options.seed = 5;
  EXPECT_EQ(Lessons_MakeText(Lessons_Course(LangEnglish), 5, drill, options),
            u"start as reason get\r\ngreatest great\r\nhonest");
}

TEST(LessonText, LinesBreakBetweenUnitsOnly) {
  EXPECT_EQ(Lessons_BreakLines({u"abc", u"de", u"fgh", u"i"}, 6), u"abc de\r\nfgh i");
  EXPECT_EQ(Lessons_BreakLines({u"abcdefgh", u"i"}, 6), u"abcdefgh\r\ni");
  EXPECT_EQ(Lessons_BreakLines({u"mot !", u"oui"}, 6), u"mot !\r\noui");
  EXPECT_EQ(Lessons_BreakLines({}, 6), u"");
  // About 1, 2 or 4 minutes at the target, never shorter than at 100 CPM.
  EXPECT_EQ(Lessons_TextLength(150, kNormalLessonMinutes), 300u);
  EXPECT_EQ(Lessons_TextLength(30, kShortLessonMinutes), 100u);
  EXPECT_EQ(Lessons_TextLength(0, kLongLessonMinutes), 400u);
}

TEST(LessonText, WordsOfTheUnlockedLettersInLowerCase) {
  EXPECT_EQ(Lessons_WordsOf({u"Add", u"dad", u"add", u"fade", u"", u"sad"}, u"asdf"),
            (std::vector<std::u16string>{u"add", u"dad", u"sad"}));
}

}  // namespace
