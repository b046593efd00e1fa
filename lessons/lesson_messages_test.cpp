/*
 * Checks the Lessons screen's texts against the string tables read straight from the resource
 * header and the three language scripts. Tables parses those files once, through the static in
 * StringTables, and gives each test a LessonStrings lookup for one language. The tests build
 * courses, sessions and progress, pass them to the Lessons_ functions and compare the exact
 * strings in English, French and Russian. One test checks the tables themselves: each id must be
 * in every language, with the English placeholders in the same order.
 */
#include "lessons/lesson_messages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/languages.h"
#include "base/text.h"
#include "resources/resource.h"
#include "testing/testutil.h"

namespace {

// The string tables as the resource scripts hold them: the lessons' ids
// from resources/resource.h, their texts from resources/lang_*.rc.
class Tables {
 public:
  // Reads each "#define IDS_LESSONS_<name> <id>" of the header into ids_. Then it reads each
  // string line of the three scripts into texts_, keyed by the number the header gave that name.
  Tables() {
    const std::string header = kwtest::ReadBytes(kwtest::SourceDir() + u"\\resources\\resource.h");
    for (const std::string& line : Lines(header)) {
      const std::string prefix = "#define IDS_LESSONS_";
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      const size_t space = line.find(' ', prefix.size());
      // Starts at 8, the length of "#define ", so the name keeps its IDS_LESSONS_ prefix and
      // matches the names as the scripts write them.
      const std::string name = line.substr(8, space - 8);
      const int id = std::atoi(line.c_str() + space + 1);
      // atoi yields 0 for a value that is not a number, so such a define is left out, as is a zero
      // id.
      if (id > 0) ids_[name] = id;
    }
    // Language numbers 1 to 3 take en, fr and ru in this order. The tests look the tables up with
    // LangEnglish, LangFrench and LangRussian.
    const char* files[] = {"en", "fr", "ru"};
    for (int language = 1; language <= 3; ++language) {
      const std::u16string path = kwtest::SourceDir() + u"\\resources\\lang_" +
                                  WidenAscii(files[language - 1]) + u".rc";
      for (const std::string& line : Lines(kwtest::ReadBytes(path))) {
        const size_t name = line.find("IDS_LESSONS_");
        const size_t quote = line.find(" \"");
        // A line counts as a text only if the name starts at the third column, a space and quote
        // follow it, and the line ends with a quote. The rest of each script is skipped.
        if (name != 2 || quote == std::string::npos || line.back() != '"') continue;
        // The text lies between the opening quote and the last character, the closing quote.
        std::string text = line.substr(quote + 2, line.size() - quote - 3);
        // A resource string writes a quote as two. Each pair becomes one, and the search resumes
        // just after the quote kept, so a run of four quotes gives two.
        for (size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
        const auto id = ids_.find(line.substr(2, quote - 2));
        // A name missing from the header is ignored here. The count test is what finds an id
        // missing from a table.
        if (id != ids_.end()) texts_[language][id->second] = Utf8ToUtf16(text);
      }
    }
  }

  // The lambda holds this, which stays valid because the tables live in the function-local static
  // of StringTables. An id missing from the table reads as "?", so a failing comparison shows it
  // in the text. A language without a table throws from at().
  LessonStrings For(int language) const {
    return [this, language](int id) {
      const auto& table = texts_.at(language);
      const auto it = table.find(id);
      return it == table.end() ? std::u16string(u"?") : it->second;
    };
  }
  const std::map<int, std::u16string>& Of(int language) const { return texts_.at(language); }
  size_t IdCount() const { return ids_.size(); }

 private:
  // Splits on LF and drops a CR before it, so either line end reads alike. A last line without LF
  // still counts, and a final LF adds no empty line.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < bytes.size()) {
      size_t end = bytes.find('\n', from);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(from, end - from);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      from = end + 1;
    }
    return lines;
  }

  std::map<std::string, int> ids_;
  std::map<int, std::map<int, std::u16string>> texts_;
};

// Built on first use and shared by all tests, so the files are read once per run.
const Tables& StringTables() {
  static const Tables tables;
  return tables;
}

// The placeholders of a pattern in their order.
std::u16string Placeholders(const std::u16string& pattern) {
  // Collects the character after each %, so "Accuracy: %s%%." gives "s%". The ++i skips that
  // character, so "%%" counts once. A % as the last character is left out.
  std::u16string out;
  for (size_t i = 0; i + 1 < pattern.size(); ++i)
    if (pattern[i] == u'%') out += pattern[++i];
  return out;
}

// Every id is in every table, shorter than the string loader's buffer, with
// the placeholders of the English text in the same order.
TEST(LessonMessages, EveryTableHasEveryTextWithTheSamePlaceholders) {
  const Tables& t = StringTables();
  // The number of lessons defines read from the header must equal the span from IDS_LESSONS_FIRST
  // to IDS_LESSONS_LAST.
  EXPECT_EQ(t.IdCount(), static_cast<size_t>(IDS_LESSONS_LAST - IDS_LESSONS_FIRST + 1));
  for (int language = 1; language <= 3; ++language)
    for (int id = IDS_LESSONS_FIRST; id <= IDS_LESSONS_LAST; ++id) {
      SCOPED_TRACE(testing::Message() << "language " << language << " id " << id);
      const auto it = t.Of(language).find(id);
      ASSERT_NE(it, t.Of(language).end());
      EXPECT_LT(it->second.size(), 199u);
      // The English text sets the order in which the code passes values. A translation with its
      // placeholders reordered or missing would show the wrong value in a place.
      EXPECT_EQ(Placeholders(it->second), Placeholders(t.Of(LangEnglish).at(id)));
    }
}

// The cases fix FillIn's edges. A placeholder without a value becomes empty, a lone % at the end
// stays, and %x stays as written without taking a value. %% gives one %.
TEST(LessonMessages, FillIn) {
  struct Case {
    const char16_t* pattern;
    std::vector<std::u16string> values;
    const char16_t* result;
  } cases[] = {
      {u"Next: %s, %s", {u"f", u"left index finger"}, u"Next: f, left index finger"},
      {u"Lesson %d of %d", {u"3", u"25"}, u"Lesson 3 of 25"},
      {u"Accuracy: %s%%.", {u"98.75"}, u"Accuracy: 98.75%."},
      {u"95 %% de %s", {}, u"95 % de "},
      {u"%s and %s", {u"one"}, u"one and "},
      {u"100%", {u"x"}, u"100%"},
      {u"%x %s", {u"a"}, u"%x a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lessons_FillIn(c.pattern, c.values), c.result) << Utf16ToUtf8(c.pattern);
}

// "Next: f, left index finger" in each language, as the screen shows it
// beside the keyboard.
TEST(LessonMessages, TheNextKeyAndItsFinger) {
  struct Case {
    int language;
    const char16_t* text;
    bool typeWrong;
    const char16_t* shown;
  } cases[] = {
      {LangEnglish, u"f", false, u"Next: f, left index finger"},
      {LangEnglish, u"F", false, u"Next: right Shift + F, right little finger and left index finger"},
      {LangEnglish, u" ", false, u"Next: Space, either thumb"},
      {LangEnglish, u"f", true, u"Next: Backspace, right little finger"},
      {LangFrench, u"f", false, u"Suivante : f, index gauche"},
      {LangFrench, u".", false, u"Suivante : Maj gauche + ., auriculaire gauche et majeur droit"},
      {LangFrench, u"\r\n", false, u"Suivante : Entrée, auriculaire droit"},
      {LangRussian, u"\x0430", false, u"Далее: а, левый указательный"},
      {LangRussian, u"\x0416", false, u"Далее: левый Shift + Ж, левый мизинец и правый мизинец"},
      {LangRussian, u" ", false, u"Далее: Пробел, большой палец"},
      {LangEnglish, u"{", false, u"Next: left Shift + {, left little finger and right little finger"},
      {LangFrench, u"@", false, u"Suivante : @ (Alt Gr + à), pouce droit et auriculaire droit"},
      {LangFrench, u"\u00EA", false, u"Suivante : ê (^ puis e), auriculaire droit"},
      {LangFrench, u"\u00CB", false,
       u"Suivante : Ë (Maj gauche + ¨ puis Maj droite + E), auriculaire gauche et auriculaire droit"},
      {LangEnglish, u"\u00EB", false, u""},
      {LangRussian, u"\u20BD", false, u"Далее: ₽ (правый Alt + 8), правый большой палец и правый средний"},
      {LangRussian, u"\u0451", false, u"Далее: ё, левый мизинец"},
  };
  for (const Case& c : cases) {
    // Each session starts at lesson 0 of the language's course, with the case's text as the text
    // to type.
    LessonSession s(Lessons_Course(c.language), 0, c.text);
    // A wrong character typed first makes the next key Backspace, whatever the text.
    if (c.typeWrong) s.Type(u'#', 0);
    EXPECT_EQ(Lessons_NextKeyText(s.Next(), StringTables().For(c.language)), c.shown);
  }
  // Once the dead key is down, the letter's key and its finger.
  LessonSession dead(Lessons_Course(LangFrench), 0, u"\u00EA");
  // The French course is used here with English strings. After the dead key, the finger named is
  // the one of the letter's press, no longer that of the dead key.
  dead.DeadKey(u'^');
  EXPECT_EQ(Lessons_NextKeyText(dead.Next(), StringTables().For(LangEnglish)),
            u"Next: ê (^ then e), left middle finger");
  LessonSession done(Lessons_Course(LangEnglish), 0, u"f");
  // Once the whole text is typed, the next-key text is empty.
  done.Type(u'f', 0);
  EXPECT_EQ(Lessons_NextKeyText(done.Next(), StringTables().For(LangEnglish)), u"");
}

TEST(LessonMessages, WhatALessonBringsAndTheVerdict) {
  const LessonStrings en = StringTables().For(LangEnglish);
  const Course& course = Lessons_Course(LangEnglish);
  // Searched for rather than fixed, so the test follows any change in the number of letter
  // lessons.
  size_t capitals = 0;  // the first lesson after the letters
  while (course.lessons[capitals].kind != LessonKind::Capitals) ++capitals;
  // As the expected titles show, a title's total is one less than the course's NumberCount.
  const std::u16string total = WidenAscii(std::to_string(course.NumberCount() - 1));
  EXPECT_EQ(Lessons_LessonTitle(course, 2, en), u"Lesson 3 of " + total);
  EXPECT_EQ(Lessons_NewKeysText(course, 1, en), u"New keys: e t");
  // A review after four lessons: no number of its own, the next lesson is 5.
  EXPECT_EQ(Lessons_LessonTitle(course, 4, en), u"Review after lesson 4");
  EXPECT_EQ(Lessons_LessonKeys(course, 4, en), u"every key so far");
  EXPECT_EQ(Lessons_LessonTitle(course, 5, en), u"Lesson 5 of " + total);
  // The last lesson has no number, and the one before it brings real sentences rather than keys.
  EXPECT_EQ(Lessons_LessonTitle(course, course.lessons.size() - 1, en), u"Free practice");
  EXPECT_EQ(Lessons_LessonKeys(course, course.lessons.size() - 2, en), u"real sentences");
  EXPECT_EQ(Lessons_LessonKeys(course, capitals, en).rfind(u"right Shift for the capitals F G E T A S", 0), 0u);
  // Passing lesson index 0 names lesson 2 and the keys that NewKeysText gives for index 1. The
  // verdict speaks of the lesson that follows.
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::Passed, course, 0, 100, en),
            u"Well done! Lesson 2 is open; it brings e t.");
  // Passing the lesson before a review names the review, not a lesson number.
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::Passed, course, 3, 100, en),
            u"Well done! A review of every key so far comes next.");
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::Passed, course, 4, 100, en),
            u"Well done! Lesson 5 is open; it brings r n.");
  // Passing the lesson before free practice ends the course.
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::Passed, course, course.lessons.size() - 2, 100, en),
            u"Well done! You have finished the course.");
  // targetCpm goes into the text as given, while the 95% of accuracy is part of the pattern
  // itself.
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::ImproveSpeed, course, 3, 120, en),
            u"Accurate! To open the next lesson, aim for 120 CPM. Here is a fresh text.");
  EXPECT_NE(Lessons_VerdictText(LessonVerdict::ImproveAccuracy, course, 3, 120, en).find(u"95% accuracy"),
            std::u16string::npos);
  EXPECT_NE(Lessons_VerdictText(LessonVerdict::ImproveBoth, course, 3, 120, en).find(u"then for 120 CPM"),
            std::u16string::npos);

  const LessonStrings fr = StringTables().For(LangFrench);
  const Course& french = Lessons_Course(LangFrench);
  // The French course's second lesson brings other keys than the English one.
  EXPECT_EQ(Lessons_LessonKeys(french, 1, fr), u"e s");
  EXPECT_EQ(Lessons_VerdictText(LessonVerdict::Passed, french, 0, 100, fr),
            u"Bravo ! La leçon 2 est ouverte ; elle apporte e s.");
  EXPECT_EQ(Lessons_LessonTitle(french, 4, fr), u"Révision après la leçon 4");
}

TEST(LessonMessages, ResultBestAndDays) {
  const LessonStrings en = StringTables().For(LangEnglish);
  const LessonStrings ru = StringTables().For(LangRussian);
  LessonResult r;
  // The figures are in hundredths: 15230 shows as 152.30.
  r.cpm100 = 15230;
  r.wpm100 = 3046;
  r.accuracy100 = 9875;
  EXPECT_EQ(Lessons_ResultText(r, en), u"Speed: 152.30 CPM (30.46 WPM). Accuracy: 98.75%.");
  EXPECT_EQ(Lessons_ResultText(r, ru), u"Скорость: 152.30 зн/мин (30.46 сл/мин). Точность: 98.75%.");

  // The best attempt, passed or not yet, in each language.
  const LessonStrings fr = StringTables().For(LangFrench);
  const Course& course = Lessons_Course(LangEnglish);
  LessonProgress p;
  // Bests are keyed by the lesson's id, not by its index.
  p.best[course.lessons[1].id] = LessonBest{15230, 9875, true};
  p.best[course.lessons[2].id] = LessonBest{12000, 9900, false};
  // A day entry is year, month, day and minutes in hundredths, so 1207 reads as 12.07 min.
  p.days = {{2026, 12, 15, 350}, {2026, 12, 16, 1207}};
  // 16 December follows the day line of the 15th, so both days make the run of 2.
  const kwsys::LocalTime now{2026, 12, 16, 3, 20, 0, 0};
  EXPECT_EQ(Lessons_BestText(p, course, 1, en), u"Best attempt: 152.30 CPM at 98.75%");
  EXPECT_EQ(Lessons_BestText(p, course, 2, en), u"Best attempt so far (not passed): 120.00 CPM at 99.00%");
  EXPECT_EQ(Lessons_BestText(p, course, 1, fr), u"Meilleure tentative : 152.30 CPM à 98.75 %");
  EXPECT_EQ(Lessons_BestText(p, course, 2, fr),
            u"Meilleure tentative à ce jour (non réussie) : 120.00 CPM à 99.00 %");
  EXPECT_EQ(Lessons_BestText(p, course, 1, ru), u"Лучшая попытка: 152.30 зн/мин при точности 98.75%");
  EXPECT_EQ(Lessons_BestText(p, course, 2, ru),
            u"Лучшая попытка пока (урок не сдан): 120.00 зн/мин при точности 99.00%");
  // Lesson 0 has no best and the index past the course names no lesson; both give empty text.
  EXPECT_EQ(Lessons_BestText(p, course, 0, en), u"");
  EXPECT_EQ(Lessons_BestText(p, course, course.lessons.size(), en), u"");
  EXPECT_EQ(Lessons_TodayText(p, now, en), u"Today: 12.07 min");
  EXPECT_EQ(Lessons_DaysInARowText(p, now, ru), u"Дней подряд: 2");
}

}  // namespace
