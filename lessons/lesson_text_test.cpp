#include "lessons/lesson_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"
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
  std::vector<std::u16string> words;
  LessonWords source;
};

LanguageWords Of(int language) {
  LanguageWords lw{language, ShippedWords(language), {}};
  lw.source.words = lw.words;
  return lw;
}

const std::vector<LanguageWords>& AllWords() {
  static const std::vector<LanguageWords> all = {Of(LangEnglish), Of(LangFrench), Of(LangRussian)};
  return all;
}

// Every lesson of every language, at the default length and a narrow line:
// only the keys the learner has, lines no wider than asked and ended with
// CR LF, the lesson's own characters in every text and in a good share of
// its words, and real words wherever the lists have enough of them.
TEST(LessonText, EveryLessonOfEveryLanguage) {
  for (const LanguageWords& lw : AllWords()) {
    ASSERT_GT(lw.words.size(), 80u);
    const Course& course = Lessons_Course(lw.language);
    for (size_t i = 0; i < course.lessons.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "language " << lw.language << " lesson " << i + 1);
      const Lesson& lesson = course.lessons[i];
      LessonTextOptions options;
      options.length = 100;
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
        ASSERT_TRUE(c == u' ' || Has(unlocked, c)) << "U+" << std::hex << static_cast<unsigned>(c);
      }
      size_t keystrokes = 0;
      size_t from = 0;
      while (true) {
        const size_t end = text.find(u"\r\n", from);
        const std::u16string line = text.substr(from, end == std::u16string::npos ? end : end - from);
        ASSERT_FALSE(line.empty());
        EXPECT_LE(line.size(), options.lineWidth) << Utf16ToUtf8(line);
        EXPECT_NE(line.front(), u' ');
        EXPECT_NE(line.back(), u' ');
        EXPECT_EQ(line.find(u"  "), std::u16string::npos);
        keystrokes += line.size();
        if (end == std::u16string::npos) break;
        ++keystrokes;  // Enter
        from = end + 2;
      }
      EXPECT_GE(keystrokes, options.length);
      EXPECT_LT(keystrokes, options.length + 30);

      const std::vector<std::u16string> tokens = Tokens(text);
      ASSERT_GE(tokens.size(), 8u);
      size_t carrying = 0;
      for (const std::u16string& t : tokens) {
        bool carries = false;
        for (char16_t c : t) carries = carries || Has(lesson.chars, lesson.kind == LessonKind::Letters ? FoldCase(c) : c);
        if (carries) ++carrying;
      }
      EXPECT_GE(carrying * 5, tokens.size() * 2) << carrying << " of " << tokens.size();
      if (lesson.kind != LessonKind::Capitals) {
        for (char16_t c : lesson.chars) EXPECT_TRUE(Has(text, c)) << "U+" << std::hex << static_cast<unsigned>(c);
      }

      // Real words when there are enough: always once every letter is in,
      // in the first lessons as soon as the lists allow.
      const std::u16string letters = course.UnlockedLetters(i);
      const std::vector<std::u16string> real = Lessons_WordsOf(lw.words, letters);
      bool enough = real.size() >= kEnoughWords;
      if (lesson.kind == LessonKind::Letters)
        for (char16_t c : lesson.chars)
          enough = enough && static_cast<size_t>(std::count_if(real.begin(), real.end(), [c](const std::u16string& w) {
                               return Has(w, c);
                             })) >= kEnoughWordsPerKey;
      if (lesson.kind != LessonKind::Letters) {
        EXPECT_TRUE(enough);
      }
      if (!enough) continue;
      for (const std::u16string& t : tokens) {
        // Marks part words: "one-two", "l'arbre", "word's".
        std::vector<std::u16string> parts(1);
        for (char16_t c : t) {
          if (Has(letters, FoldCase(c)))
            parts.back() += FoldCase(c);
          else if (!parts.back().empty())
            parts.emplace_back();
        }
        for (const std::u16string& p : parts) {
          if (p.empty() || (p.size() == 1 && Has(t, u'\''))) continue;
          EXPECT_NE(std::find(real.begin(), real.end(), p), real.end()) << Utf16ToUtf8(p);
        }
      }
    }
  }
}

// Made-up words read like the language: two letters side by side are a pair
// of the lists whenever the first has a follower there among the unlocked
// letters, and the second a letter before it (other than itself: a letter
// is not typed three times in a row).
TEST(LessonText, MadeUpWordsFollowTheLettersOfTheLists) {
  for (const LanguageWords& lw : AllWords()) {
    std::set<std::pair<char16_t, char16_t>> pairs;
    for (const std::u16string& w : lw.words)
      for (size_t k = 1; k < w.size(); ++k) pairs.insert({FoldCase(w[k - 1]), FoldCase(w[k])});
    const Course& course = Lessons_Course(lw.language);
    size_t madeUp = 0;
    for (size_t i = 0; i < course.lessons.size() && course.lessons[i].kind == LessonKind::Letters; ++i) {
      SCOPED_TRACE(testing::Message() << "language " << lw.language << " lesson " << i + 1);
      const std::u16string letters = course.UnlockedLetters(i);
      const std::vector<std::u16string> real = Lessons_WordsOf(lw.words, letters);
      LessonTextOptions options;
      options.seed = 7 * i + 1;
      for (const std::u16string& w : Tokens(Lessons_MakeText(course, i, lw.source, options))) {
        if (std::find(real.begin(), real.end(), w) != real.end()) continue;
        ++madeUp;
        for (size_t k = 1; k < w.size(); ++k) {
          const char16_t a = w[k - 1], b = w[k];
          if (pairs.count({a, b})) continue;
          bool follower = false, leader = false;
          for (char16_t x : letters) {
            follower = follower || (x != a && pairs.count({a, x}));
            leader = leader || (x != b && pairs.count({x, b}));
          }
          EXPECT_FALSE(follower && leader) << Utf16ToUtf8(w);
        }
      }
    }
    EXPECT_GT(madeUp, 0u);
  }
}

TEST(LessonText, TheSameSeedGivesTheSameText) {
  const LanguageWords& fr = AllWords()[1];
  const Course& course = Lessons_Course(LangFrench);
  for (size_t i = 0; i < course.lessons.size(); ++i) {
    LessonTextOptions a, b;
    a.seed = b.seed = 42;
    b.lineWidth = a.lineWidth;
    const std::u16string first = Lessons_MakeText(course, i, fr.source, a);
    EXPECT_EQ(first, Lessons_MakeText(course, i, fr.source, b)) << i;
    b.seed = 43;
    EXPECT_NE(first, Lessons_MakeText(course, i, fr.source, b)) << i;
  }
  // The lesson text of a fixed seed, whatever the build: made with integer
  // arithmetic only.
  LessonTextOptions options;
  options.length = 40;
  options.lineWidth = 20;
  options.seed = 5;
  EXPECT_EQ(Lessons_MakeText(Lessons_Course(LangEnglish), 4, AllWords()[0].source, options),
            u"ggaga jhafaf hassad\r\nsad ssag ddgas\r\nhagaga");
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
