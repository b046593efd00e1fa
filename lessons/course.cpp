#include "lessons/course.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"

namespace {

// The common punctuation of each language, one lesson per group, the
// commonest first. Each group needs one or two keys of the layout.
const std::vector<std::u16string>& Marks(int language) {
  static const std::vector<std::u16string> en = {u".,", u";:", u"'\"", u"?!", u"-"};
  // AZERTY types , ; : ! without Shift and the full stop with it.
  static const std::vector<std::u16string> fr = {u",.", u";:", u"'-", u"!?", u"\""};
  // ЙЦУКЕН has the full stop and the comma on one key; the others are
  // shifted digits.
  static const std::vector<std::u16string> ru = {u".,", u"-", u"!?", u";:", u"\""};
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

template <typename Visit>
void ForEachKey(const KeyboardLayout& layout, Visit visit) {
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k) visit(layout.rows[r].keys[k], static_cast<int>(r));
}

// Centre of a key in quarters of a key width: layouts place keys on quarters.
int CentreQuarters(const KeyCap& key) { return static_cast<int>(std::lround((key.x + key.width / 2) * 4)); }

// 0 for the index finger up to 3 for the little finger, either hand.
int Outwards(KeyFinger finger) {
  switch (finger) {
    case KeyFinger::LeftIndex: case KeyFinger::RightIndex: return 0;
    case KeyFinger::LeftMiddle: case KeyFinger::RightMiddle: return 1;
    case KeyFinger::LeftRing: case KeyFinger::RightRing: return 2;
    default: return 3;
  }
}

// The home row first, then the row above, the row below, two above...
int RowRank(int row, int homeRow) {
  const int d = row - homeRow;
  return d < 0 ? -2 * d - 1 : 2 * d;
}

struct LetterKey {
  const KeyCap* key;
  int rowRank;
  int outwards;
  int side;  // 0 left, 1 right
  int reach;    // distance from the finger's home key, in quarters
  int place;    // rank among the finger's letter keys of the row, nearest first
};

// The letters of the language's letter sets, a key each, in the order they
// are taught: row by row from the home row, in each row the keys nearest
// their finger's home key first, fingers from the index outwards, the two
// hands' keys of the same finger and place in one lesson.
std::vector<Lesson> LetterLessons(const KeyboardLayout& layout, int language) {
  int homeRow = -1;
  std::map<KeyFinger, const KeyCap*> homes;
  ForEachKey(layout, [&](const KeyCap& key, int row) {
    if (!key.home) return;
    homeRow = row;
    homes[key.finger] = &key;
  });
  std::vector<LetterKey> letters;
  for (char16_t c : Progress_WeakKeyLetters(language)) {
    ForEachKey(layout, [&](const KeyCap& key, int row) {
      if (key.unshifted != c || !homes.count(key.finger)) return;
      const int side = Lessons_FingerHand(key.finger) == KeyHand::Left ? 0 : 1;
      letters.push_back({&key, RowRank(row, homeRow), Outwards(key.finger), side,
                         std::abs(CentreQuarters(key) - CentreQuarters(*homes[key.finger])), 0});
    });
  }
  // Place among the keys of the same finger and row: the nearest first; of
  // two as near, the one further out (the index finger takes m before n).
  for (LetterKey& a : letters)
    for (const LetterKey& b : letters) {
      if (&a == &b || b.key->finger != a.key->finger || b.rowRank != a.rowRank) continue;
      const int outA = a.side == 0 ? -CentreQuarters(*a.key) : CentreQuarters(*a.key);
      const int outB = b.side == 0 ? -CentreQuarters(*b.key) : CentreQuarters(*b.key);
      if (b.reach < a.reach || (b.reach == a.reach && outB > outA)) ++a.place;
    }
  std::sort(letters.begin(), letters.end(), [](const LetterKey& a, const LetterKey& b) {
    return std::tie(a.rowRank, a.place, a.outwards, a.side) < std::tie(b.rowRank, b.place, b.outwards, b.side);
  });
  std::vector<Lesson> lessons;
  for (size_t i = 0; i < letters.size(); ++i) {
    const LetterKey& k = letters[i];
    const bool sameSlot = i > 0 && letters[i - 1].rowRank == k.rowRank && letters[i - 1].place == k.place &&
                          letters[i - 1].outwards == k.outwards;
    if (!sameSlot) lessons.push_back(Lesson{});
    lessons.back().keys.push_back(k.key);
    lessons.back().chars += k.key->unshifted;
  }
  return lessons;
}

// A lesson per Shift: the capitals of one hand's letters, typed with the
// Shift of the other hand; the left hand's letters first.
std::vector<Lesson> CapitalLessons(const KeyboardLayout& layout, const std::vector<Lesson>& letters) {
  std::vector<Lesson> lessons;
  for (KeyHand hand : {KeyHand::Left, KeyHand::Right}) {
    Lesson lesson;
    lesson.kind = LessonKind::Capitals;
    for (const Lesson& l : letters)
      for (const KeyCap* key : l.keys)
        // A letter key whose Shift gives its capital (not é's 2 on AZERTY).
        if (Lessons_FingerHand(key->finger) == hand && key->shifted != 0 && key->shifted != key->unshifted &&
            FoldCase(key->shifted) == key->unshifted)
          lesson.chars += key->shifted;
    const KeyCap* shift =
        Lessons_RoleKey(layout, KeyRole::Shift, hand == KeyHand::Left ? KeyHand::Right : KeyHand::Left);
    if (lesson.chars.empty() || !shift) continue;
    lesson.keys.push_back(shift);
    lessons.push_back(lesson);
  }
  return lessons;
}

std::vector<Lesson> PunctuationLessons(const KeyboardLayout& layout, int language) {
  std::vector<Lesson> lessons;
  std::vector<const KeyCap*> known;
  for (const std::u16string& group : Marks(language)) {
    Lesson lesson;
    lesson.kind = LessonKind::Punctuation;
    for (char16_t mark : group) {
      const KeyCap* key = Progress_FindKey(layout, mark);
      if (!key) continue;
      lesson.chars += mark;
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      known.push_back(key);
      lesson.keys.push_back(key);
    }
    std::stable_sort(lesson.keys.begin(), lesson.keys.end(), [](const KeyCap* a, const KeyCap* b) {
      return Lessons_FingerHand(a->finger) == KeyHand::Left && Lessons_FingerHand(b->finger) != KeyHand::Left;
    });
    if (!lesson.chars.empty()) lessons.push_back(lesson);
  }
  return lessons;
}

Course MakeCourse(int language) {
  Course course;
  course.language = language;
  course.layout = &Progress_Keyboard(language);
  course.lessons = LetterLessons(*course.layout, language);
  const std::vector<Lesson> capitals = CapitalLessons(*course.layout, course.lessons);
  const std::vector<Lesson> marks = PunctuationLessons(*course.layout, language);
  course.lessons.insert(course.lessons.end(), capitals.begin(), capitals.end());
  course.lessons.insert(course.lessons.end(), marks.begin(), marks.end());
  for (Lesson& lesson : course.lessons) lesson.id = lesson.chars;
  return course;
}

}  // namespace

std::u16string Course::Unlocked(size_t index) const {
  std::u16string chars;
  for (size_t i = 0; i <= index && i < lessons.size(); ++i) chars += lessons[i].chars;
  return chars;
}

std::u16string Course::UnlockedLetters(size_t index) const {
  std::u16string chars;
  for (size_t i = 0; i <= index && i < lessons.size(); ++i)
    if (lessons[i].kind == LessonKind::Letters) chars += lessons[i].chars;
  return chars;
}

const Course& Lessons_Course(int language) {
  static const Course courses[] = {MakeCourse(LangEnglish), MakeCourse(LangFrench), MakeCourse(LangRussian)};
  switch (language) {
    case LangFrench: return courses[1];
    case LangRussian: return courses[2];
    default: return courses[0];
  }
}

KeyPlace Lessons_KeyPlace(const KeyboardLayout& layout, const KeyCap* key) {
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k)
      if (&layout.rows[r].keys[k] == key) return {static_cast<int>(r), static_cast<int>(k)};
  return {};
}

const KeyCap* Lessons_RoleKey(const KeyboardLayout& layout, KeyRole role, KeyHand side) {
  const KeyCap* found = nullptr;
  ForEachKey(layout, [&](const KeyCap& key, int) {
    if (!found && key.role == role && (side == KeyHand::None || Lessons_FingerHand(key.finger) == side))
      found = &key;
  });
  return found;
}

KeyHand Lessons_FingerHand(KeyFinger finger) {
  if (finger == KeyFinger::None || finger == KeyFinger::Thumbs) return KeyHand::None;
  return finger < KeyFinger::Thumbs ? KeyHand::Left : KeyHand::Right;
}
