#include "lessons/course.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"

namespace {

std::vector<std::u16string> LetterLessons(const Course& course) {
  std::vector<std::u16string> out;
  for (const Lesson& l : course.lessons)
    if (l.kind == LessonKind::Letters) out.push_back(l.chars);
  return out;
}

int RowOf(const Course& course, const KeyCap* key) { return Lessons_KeyPlace(*course.layout, key).row; }

// The order of each keyboard: the home row from the index fingers outwards,
// then the row above, the row below and the digits, in each row the keys
// under the fingers before the stretches.
TEST(Course, LettersComeInTheOrderOfTheKeyboard) {
  struct Case {
    int language;
    std::vector<std::u16string> letters;
  } cases[] = {
      {LangEnglish,
       {u"fj", u"dk", u"sl", u"a", u"gh", u"ru", u"ei", u"wo", u"qp", u"ty", u"vm", u"c", u"x", u"z", u"bn"}},
      {LangFrench,
       {u"fj", u"dk", u"sl", u"qm", u"gh", u"ru", u"ei", u"zo", u"ap", u"ty", u"vn", u"c", u"x", u"w", u"b",
        u"\x00E8", u"\x00E9\x00E7", u"\x00E0"}},
      {LangRussian,
       {u"ао", u"вл", u"ыд", u"фж", u"пр", u"э", u"кг", u"уш", u"цщ", u"йз", u"ен", u"х", u"ъ", u"мь", u"сб",
        u"чю", u"я", u"ит", u"ё"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(LetterLessons(Lessons_Course(c.language)), c.letters);
  }
}

TEST(Course, LessonOneIsTheIndexFingersOnTheHomeRow) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const Course& course = Lessons_Course(language);
    ASSERT_FALSE(course.lessons.empty());
    const Lesson& first = course.lessons.front();
    ASSERT_EQ(first.keys.size(), 2u);
    EXPECT_EQ(first.keys[0]->finger, KeyFinger::LeftIndex);
    EXPECT_EQ(first.keys[1]->finger, KeyFinger::RightIndex);
    for (const KeyCap* key : first.keys) EXPECT_TRUE(key->home);
    // The home row's lessons come first, then no lesson goes back to it.
    const int homeRow = RowOf(course, first.keys[0]);
    bool left = false;
    for (const Lesson& l : course.lessons) {
      if (l.kind != LessonKind::Letters) break;
      const bool onHomeRow = RowOf(course, l.keys[0]) == homeRow;
      EXPECT_FALSE(left && onHomeRow) << static_cast<unsigned>(l.chars[0]);
      left = left || !onHomeRow;
    }
  }
}

// Each lesson brings one or two keys, what it brings is typed by them (with
// the Shift of the other hand for a capital), the letters before the
// capitals before the punctuation.
TEST(Course, EachLessonBringsOneOrTwoKeys) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const Course& course = Lessons_Course(language);
    std::set<const KeyCap*> known;
    LessonKind kind = LessonKind::Letters;
    for (size_t i = 0; i < course.lessons.size(); ++i) {
      SCOPED_TRACE(i);
      const Lesson& l = course.lessons[i];
      EXPECT_GE(l.kind, kind);
      kind = l.kind;
      ASSERT_GE(l.keys.size(), 1u);
      ASSERT_LE(l.keys.size(), 2u);
      ASSERT_FALSE(l.chars.empty());
      for (const KeyCap* key : l.keys) EXPECT_TRUE(known.insert(key).second) << "a key brought twice";
      // Two letters are the same finger of both hands, left first.
      if (l.kind == LessonKind::Letters && l.keys.size() == 2) {
        EXPECT_EQ(Lessons_FingerHand(l.keys[0]->finger), KeyHand::Left);
        EXPECT_EQ(static_cast<int>(l.keys[1]->finger) - static_cast<int>(KeyFinger::Thumbs),
                  static_cast<int>(KeyFinger::Thumbs) - static_cast<int>(l.keys[0]->finger));
      }
      for (char16_t c : l.chars) {
        const KeyCap* key = Progress_FindKey(*course.layout, c);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(known.count(key)) << static_cast<unsigned>(c);
        switch (l.kind) {
          case LessonKind::Letters:
            EXPECT_EQ(key->unshifted, c);
            break;
          case LessonKind::Capitals:
            EXPECT_EQ(key->shifted, c);
            EXPECT_NE(Lessons_FingerHand(key->finger), Lessons_FingerHand(l.keys[0]->finger));
            EXPECT_EQ(l.keys[0]->role, KeyRole::Shift);
            break;
          case LessonKind::Punctuation:
            EXPECT_EQ(FoldCase(c), c);
            break;
        }
      }
    }
    EXPECT_EQ(kind, LessonKind::Punctuation);
  }
}

// Every letter of the letter sets is taught once, and every capital that the
// layout types with Shift (AZERTY has none for é, è and à).
TEST(Course, EveryLetterAndCapitalIsTaughtOnce) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const Course& course = Lessons_Course(language);
    std::u16string letters, capitals;
    for (const Lesson& l : course.lessons) {
      if (l.kind == LessonKind::Letters) letters += l.chars;
      if (l.kind == LessonKind::Capitals) capitals += l.chars;
    }
    const std::u16string expected = Progress_WeakKeyLetters(language);
    EXPECT_EQ(std::set<char16_t>(letters.begin(), letters.end()), std::set<char16_t>(expected.begin(), expected.end()));
    EXPECT_EQ(letters.size(), expected.size());
    std::u16string shiftable;
    for (char16_t c : expected) {
      const KeyCap* key = Progress_FindKey(*course.layout, c);
      if (key->shifted != c && FoldCase(key->shifted) == c) shiftable += key->shifted;
    }
    EXPECT_EQ(std::set<char16_t>(capitals.begin(), capitals.end()),
              std::set<char16_t>(shiftable.begin(), shiftable.end()));
    EXPECT_EQ(capitals.size(), shiftable.size());
    EXPECT_EQ(shiftable.size(), expected.size() - (language == LangFrench ? 4 : 0));
    EXPECT_EQ(course.Unlocked(course.lessons.size()).size(), course.Unlocked(course.lessons.size() - 1).size());
  }
}

TEST(Course, PunctuationOfEachLanguage) {
  struct Case {
    int language;
    std::vector<std::u16string> marks;
  } cases[] = {
      {LangEnglish, {u".,", u";:", u"'\"", u"?!", u"-"}},
      {LangFrench, {u",.", u";:", u"'-", u"!?", u"\""}},
      {LangRussian, {u".,", u"-", u"!?", u";:", u"\""}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> marks;
    for (const Lesson& l : Lessons_Course(c.language).lessons)
      if (l.kind == LessonKind::Punctuation) marks.push_back(l.chars);
    EXPECT_EQ(marks, c.marks) << c.language;
  }
}

TEST(Course, UnlockedGathersTheLessonsSoFar) {
  const Course& course = Lessons_Course(LangEnglish);
  EXPECT_EQ(course.Unlocked(0), u"fj");
  EXPECT_EQ(course.Unlocked(2), u"fjdksl");
  const size_t capitals = LetterLessons(course).size();
  EXPECT_EQ(course.UnlockedLetters(capitals).size(), 26u);
  EXPECT_EQ(course.Unlocked(capitals).size(), 26u + 15u);
  // Another language number gets the English course.
  EXPECT_EQ(&Lessons_Course(7), &Lessons_Course(LangEnglish));
}

}  // namespace
