#include "lessons/course.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"

namespace {

// Every keyboard the trainer ships, of every language.
std::vector<const KeyboardLayout*> AllKeyboards() {
  std::vector<const KeyboardLayout*> all;
  for (int language : {LangEnglish, LangFrench, LangRussian})
    for (const KeyboardLayout* layout : Progress_Keyboards(language)) all.push_back(layout);
  return all;
}

std::vector<std::u16string> LetterLessons(const Course& course) {
  std::vector<std::u16string> out;
  for (const Lesson& l : course.lessons)
    if (l.kind == LessonKind::Letters) out.push_back(l.chars);
  return out;
}

// Letters come by how often they are used, adjusted for reach, two a
// lesson after the index fingers' home keys: a vowel by lesson 2 in each
// language, the rare letters last.
TEST(Course, LettersComeByUseAndReach) {
  struct Case {
    int language;
    std::vector<std::u16string> first;  // the first four letter lessons
    std::u16string late;                // among the last three letter lessons
  } cases[] = {
      {LangEnglish, {u"fghj", u"et", u"ao", u"si"}, u"qzxkbv"},
      {LangFrench, {u"fghj", u"es", u"ti", u"rn"}, u"ywk\x00F9\x00E7"},
      {LangRussian, {u"апро", u"еи", u"нт", u"вл"}, u"ёъфэщ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const std::vector<std::u16string> letters = LetterLessons(Lessons_Course(c.language));
    ASSERT_GE(letters.size(), 8u);
    EXPECT_EQ(std::vector<std::u16string>(letters.begin(), letters.begin() + 4), c.first);
    for (size_t i = letters.size() - 3; i < letters.size(); ++i)
      for (char16_t ch : letters[i])
        // The letters typed after a dead key come after the keys.
        if (Progress_Keystrokes(*Lessons_Course(c.language).layout, ch).size() == 1) {
          EXPECT_NE(c.late.find(ch), std::u16string::npos) << Utf16ToUtf8(letters[i]);
        }
  }
}

TEST(Course, LessonOneIsTheIndexFingersOnTheHomeRow) {
  for (const KeyboardLayout* layout : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(layout->id));
    const Course& course = Lessons_CourseOf(*layout);
    ASSERT_FALSE(course.lessons.empty());
    const Lesson& first = course.lessons.front();
    // Both index fingers' home keys, and the keys beside them on the home
    // row that the same fingers type, left to right.
    ASSERT_GE(first.keys.size(), 2u);
    size_t homes = 0;
    for (size_t i = 0; i < first.keys.size(); ++i) {
      const KeyCap* key = first.keys[i];
      EXPECT_TRUE(key->finger == KeyFinger::LeftIndex || key->finger == KeyFinger::RightIndex);
      if (key->home) ++homes;
      if (i > 0) {
        EXPECT_LT(first.keys[i - 1]->x, key->x);
        EXPECT_EQ(Lessons_KeyPlace(*layout, key).row, Lessons_KeyPlace(*layout, first.keys[0]).row);
      }
    }
    EXPECT_EQ(homes, 2u);
    EXPECT_EQ(first.keys.front()->finger, KeyFinger::LeftIndex);
    EXPECT_EQ(first.keys.back()->finger, KeyFinger::RightIndex);
  }
}

// Each lesson that brings keys brings one or two characters' keys (a
// capitals lesson its Shift), each key once; a review after every fourth
// of them; the kinds in their order; prose, then practice, at the end; ids
// unique and without spaces.
TEST(Course, EachLessonBringsOneOrTwoKeys) {
  for (const KeyboardLayout* layout : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(layout->id));
    const Course& course = Lessons_CourseOf(*layout);
    std::set<const KeyCap*> known;
    std::set<std::u16string> ids;
    LessonKind kind = LessonKind::Letters;
    size_t sinceReview = 0;
    for (size_t i = 0; i < course.lessons.size(); ++i) {
      SCOPED_TRACE(i);
      const Lesson& l = course.lessons[i];
      EXPECT_TRUE(ids.insert(l.id).second);
      EXPECT_EQ(l.id.find_first_of(u" \r\n"), std::u16string::npos);
      EXPECT_EQ(course.Find(l.id), i);
      if (l.kind == LessonKind::Review) {
        EXPECT_EQ(sinceReview, kLessonsBetweenReviews);
        sinceReview = 0;
        continue;
      }
      if (!Lessons_BringsKeys(l.kind)) {
        EXPECT_GE(l.kind, kind);
        kind = l.kind;
        continue;
      }
      ++sinceReview;
      EXPECT_GE(l.kind, kind);
      kind = l.kind;
      ASSERT_FALSE(l.chars.empty());
      EXPECT_EQ(l.id, l.chars);
      if (l.kind != LessonKind::Capitals && l.kind != LessonKind::Letters) {
        EXPECT_LE(l.chars.size(), 2u);
      }
      for (const KeyCap* key : l.keys) EXPECT_TRUE(known.insert(key).second) << "a key brought twice";
      for (char16_t c : l.chars) {
        const std::vector<KeyStroke> strokes = Progress_Keystrokes(*course.layout, c);
        ASSERT_FALSE(strokes.empty()) << static_cast<unsigned>(c);
        for (const KeyStroke& s : strokes) EXPECT_TRUE(known.count(s.key)) << static_cast<unsigned>(c);
        if (l.kind == LessonKind::Capitals) {
          EXPECT_EQ(strokes[0].key->shifted, c);
          EXPECT_NE(Lessons_FingerHand(strokes[0].key->finger), Lessons_FingerHand(l.keys[0]->finger));
          EXPECT_EQ(l.keys[0]->role, KeyRole::Shift);
        }
      }
    }
    EXPECT_EQ(course.lessons.back().kind, LessonKind::Practice);
    EXPECT_EQ(course.lessons[course.lessons.size() - 2].kind, LessonKind::Prose);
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
    std::set<char16_t> taught(letters.begin(), letters.end());
    EXPECT_EQ(letters.size(), taught.size());
    for (char16_t c : expected) EXPECT_TRUE(taught.count(c)) << static_cast<unsigned>(c);
    if (language == LangFrench) {
      for (char16_t c : std::u16string(u"\x00F9\x00EA\x00E2\x00EE\x00F4\x00FB\x00EB\x00EF")) EXPECT_TRUE(taught.count(c));
    }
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

// On every keyboard, every letter of the language that it can type is taught
// by a letter lesson, and by the end of the course every character that it
// types with one press is open.
TEST(Course, EveryKeyboardTeachesWhatItTypes) {
  for (const KeyboardLayout* layout : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(layout->id));
    const Course& course = Lessons_CourseOf(*layout);
    EXPECT_EQ(course.layout, layout);
    EXPECT_EQ(course.language, layout->language);
    std::u16string letters;
    for (const Lesson& l : course.lessons)
      if (l.kind == LessonKind::Letters) letters += l.chars;
    for (char16_t c : Progress_WeakKeyLetters(layout->language)) {
      if (!Progress_Keystrokes(*layout, c).empty()) {
        EXPECT_NE(letters.find(c), std::u16string::npos) << static_cast<unsigned>(c);
      }
    }
    const std::u16string open = course.Unlocked(course.lessons.size());
    for (size_t r = 0; r < layout->rowCount; ++r)
      for (size_t k = 0; k < layout->rows[r].count; ++k) {
        const KeyCap& key = layout->rows[r].keys[k];
        for (char16_t c : {key.unshifted, key.shifted, key.altgr, key.shiftAltgr}) {
          if (c > u' ' && Progress_Keystrokes(*layout, c).size() == 1) {
            EXPECT_NE(open.find(c), std::u16string::npos) << static_cast<unsigned>(c);
          }
        }
      }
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
  EXPECT_EQ(course.Unlocked(0), u"fghj");
  EXPECT_EQ(course.Unlocked(2), u"fghjetao");
  // The review after four lessons brings nothing and takes their number.
  EXPECT_EQ(course.lessons[4].kind, LessonKind::Review);
  EXPECT_EQ(course.Unlocked(4), course.Unlocked(3));
  EXPECT_EQ(course.Number(4), 4u);
  EXPECT_EQ(course.Number(5), 5u);
  size_t firstCapitals = 0;
  while (course.lessons[firstCapitals].kind != LessonKind::Capitals) ++firstCapitals;
  EXPECT_EQ(course.UnlockedLetters(firstCapitals).size(), 26u);
  EXPECT_EQ(course.Unlocked(firstCapitals + 1).size(), 26u + 26u);
  // Another language number gets the English course.
  EXPECT_EQ(&Lessons_Course(7), &Lessons_Course(LangEnglish));
}

}  // namespace
