#include "lessons/course.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "base/languages.h"
#include "base/text.h"
#include "progress/weak_keys.h"

namespace {

// How often each letter is used in the language's prose, in hundredths of
// a percent (published letter counts of large corpora): with the reach of
// its key, it decides when a letter is taught.
struct LetterUse {
  char16_t letter;
  int use;
};

const std::vector<LetterUse>& LetterUses(int language) {
  static const std::vector<LetterUse> en = {
      {u'e', 1270}, {u't', 906}, {u'a', 817}, {u'o', 751}, {u'i', 697}, {u'n', 675}, {u's', 633},
      {u'h', 609},  {u'r', 599}, {u'd', 425}, {u'l', 403}, {u'c', 278}, {u'u', 276}, {u'm', 241},
      {u'w', 236},  {u'f', 223}, {u'g', 202}, {u'y', 197}, {u'p', 193}, {u'b', 129}, {u'v', 98},
      {u'k', 77},   {u'j', 15},  {u'x', 15},  {u'q', 10},  {u'z', 7}};
  static const std::vector<LetterUse> fr = {
      {u'e', 1210}, {u's', 795}, {u'a', 764}, {u'i', 753}, {u't', 724}, {u'n', 710}, {u'r', 669},
      {u'u', 631},  {u'o', 580}, {u'l', 546}, {u'd', 367}, {u'c', 326}, {u'p', 302}, {u'm', 297},
      {u'\x00E9', 190}, {u'v', 184}, {u'q', 136}, {u'f', 107}, {u'b', 90}, {u'g', 87}, {u'h', 74},
      {u'j', 55},   {u'\x00E0', 49}, {u'x', 39}, {u'\x00E8', 27}, {u'z', 14}, {u'y', 13},
      {u'\x00E7', 9}, {u'\x00F9', 6}, {u'k', 5}, {u'w', 4}};
  static const std::vector<LetterUse> ru = {
      {u'о', 1097}, {u'е', 845}, {u'а', 801}, {u'и', 735}, {u'н', 670}, {u'т', 626}, {u'с', 547},
      {u'р', 473},  {u'в', 454}, {u'л', 440}, {u'к', 349}, {u'м', 321}, {u'д', 298}, {u'п', 281},
      {u'у', 262},  {u'я', 201}, {u'ы', 190}, {u'ь', 174}, {u'г', 170}, {u'з', 165}, {u'б', 159},
      {u'ч', 144},  {u'й', 121}, {u'х', 97},  {u'ж', 94},  {u'ш', 73},  {u'ю', 64},  {u'ц', 48},
      {u'щ', 36},   {u'э', 32},  {u'ф', 26},  {u'ъ', 4},   {u'ё', 4}};
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

// The letters typed after a dead key, a lesson a group (French only): the
// circumflex ones first, the commonest first.
const std::vector<std::u16string>& DeadKeyLetters(int language) {
  static const std::vector<std::u16string> none;
  static const std::vector<std::u16string> fr = {u"\x00EA\x00E2", u"\x00EE\x00F4\x00FB", u"\x00EB\x00EF\x00FC"};
  return language == LangFrench ? fr : none;
}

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

// The digits, two a lesson from the index fingers outwards.
const std::vector<std::u16string> kDigits = {u"47", u"56", u"38", u"29", u"10"};

// The symbols, a pair a lesson (brackets together), the commonest first; a
// layout that cannot type one leaves it out, and whatever else the layout
// types comes last, two a lesson.
const std::vector<std::u16string>& Symbols(int language) {
  static const std::vector<std::u16string> en = {u"()", u"/@", u"#$", u"%&", u"*_", u"+=", u"[]",
                                                 u"{}", u"\\|", u"<>", u"~`", u"^"};
  static const std::vector<std::u16string> fr = {u"()", u"/@", u"\x20AC%", u"&*", u"_+", u"=#", u"[]", u"{}",
                                                 u"\\|", u"<>", u"$\x00A3", u"~`", u"\x00B0\x00A7", u"\x00B5\x00B2",
                                                 u"\x00A4^"};
  static const std::vector<std::u16string> ru = {u"()", u"/\x2116", u"%*", u"_+", u"=\\", u"\x20BD"};
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

template <typename Visit>
void ForEachKey(const KeyboardLayout& layout, Visit visit) {
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k) visit(layout.rows[r].keys[k], static_cast<int>(r));
}

double Centre(const KeyCap& key) { return key.x + key.width / 2; }

bool Has(const std::u16string& set, char16_t c) { return set.find(c) != std::u16string::npos; }

// What a letter's key costs to reach, as a factor of its use: the home row
// is cheapest, then the row above, the row below and the digits; the index
// and middle fingers before the ring and little ones; a stretch sideways
// (the inner column of the index fingers) costs more again.
double Reach(const KeyCap& key, int row, int homeRow, const KeyCap& home) {
  const int d = row - homeRow;
  double f = d == 0 ? 1.0 : d == -1 ? 0.85 : d == 1 ? 0.8 : 0.5;
  switch (key.finger) {
    case KeyFinger::LeftRing: case KeyFinger::RightRing: f *= 0.95; break;
    case KeyFinger::LeftLittle: case KeyFinger::RightLittle: f *= 0.85; break;
    default: break;
  }
  if (std::fabs(Centre(key) - Centre(home)) >= 0.99) f *= 0.9;
  return f;
}

struct Candidate {
  const KeyCap* key;
  char16_t letter;
  double score;
  int side;  // 0 left, 1 right
  int row;
};

// The letters, two a lesson: first the home-row keys of the two index fingers,
// then the letters by their use times their reach.
std::vector<Lesson> LetterLessons(const KeyboardLayout& layout, int language) {
  int homeRow = -1;
  std::map<KeyFinger, const KeyCap*> homes;
  ForEachKey(layout, [&](const KeyCap& key, int row) {
    if (!key.home) return;
    homeRow = row;
    homes[key.finger] = &key;
  });
  std::vector<Candidate> letters;
  std::u16string first;
  for (const LetterUse& use : LetterUses(language)) {
    ForEachKey(layout, [&](const KeyCap& key, int row) {
      if (key.unshifted != use.letter || !homes.count(key.finger)) return;
      const double score = use.use * Reach(key, row, homeRow, *homes[key.finger]);
      letters.push_back({&key, use.letter, score, Lessons_FingerHand(key.finger) == KeyHand::Left ? 0 : 1, row});
    });
  }
  std::stable_sort(letters.begin(), letters.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::vector<Lesson> lessons;
  // The opening lesson: every home-row key of the two index fingers, as the
  // keyboard reads them (f g h j on QWERTY, а п р о on ЙЦУКЕН).
  Lesson opening;
  std::vector<Candidate> openers;
  for (auto it = letters.begin(); it != letters.end();) {
    if (it->row == homeRow && (it->key->finger == KeyFinger::LeftIndex || it->key->finger == KeyFinger::RightIndex)) {
      openers.push_back(*it);
      it = letters.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(openers.begin(), openers.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key->x < b.key->x; });
  for (const Candidate& c : openers) {
    opening.keys.push_back(c.key);
    opening.chars += c.letter;
  }
  if (!opening.chars.empty()) lessons.push_back(opening);
  for (size_t i = 0; i < letters.size(); i += 2) {
    Lesson lesson;
    for (size_t j = i; j < i + 2 && j < letters.size(); ++j) {
      lesson.keys.push_back(letters[j].key);
      lesson.chars += letters[j].letter;
    }
    // Left hand first, as the keyboard reads.
    if (lesson.keys.size() == 2 && Lessons_FingerHand(lesson.keys[0]->finger) == KeyHand::Right &&
        Lessons_FingerHand(lesson.keys[1]->finger) == KeyHand::Left) {
      std::swap(lesson.keys[0], lesson.keys[1]);
      std::swap(lesson.chars[0], lesson.chars[1]);
    }
    lessons.push_back(lesson);
  }
  return lessons;
}

// A lesson of the characters given, typed with the keys of their strokes
// that earlier lessons did not bring; none when the layout types none of
// them.
void AddCharsLesson(std::vector<Lesson>& lessons, const KeyboardLayout& layout, LessonKind kind,
                    const std::u16string& chars, std::vector<const KeyCap*>& known) {
  Lesson lesson;
  lesson.kind = kind;
  for (char16_t c : chars) {
    const std::vector<KeyStroke> strokes = Progress_Keystrokes(layout, c);
    if (strokes.empty() || Has(lesson.chars, c)) continue;
    lesson.chars += c;
    for (const KeyStroke& s : strokes) {
      std::vector<const KeyCap*> keys = {s.key};
      if (s.altgr) keys.push_back(Lessons_RoleKey(layout, KeyRole::AltGr));
      for (const KeyCap* key : keys) {
        if (!key || std::find(known.begin(), known.end(), key) != known.end()) continue;
        known.push_back(key);
        lesson.keys.push_back(key);
      }
    }
  }
  std::stable_sort(lesson.keys.begin(), lesson.keys.end(), [](const KeyCap* a, const KeyCap* b) {
    return Lessons_FingerHand(a->finger) == KeyHand::Left && Lessons_FingerHand(b->finger) != KeyHand::Left;
  });
  if (!lesson.chars.empty()) lessons.push_back(lesson);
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

// The characters the layout types that no lesson so far brings: symbols
// that the language's list does not name come last.
std::u16string Untaught(const KeyboardLayout& layout, const std::u16string& taught) {
  std::u16string rest;
  ForEachKey(layout, [&](const KeyCap& key, int) {
    for (char16_t c : {key.unshifted, key.shifted, key.altgr, key.shiftAltgr}) {
      if (c <= u' ' || Has(taught, c) || Has(rest, c)) continue;
      const std::vector<KeyStroke> strokes = Progress_Keystrokes(layout, c);
      // A dead key's own character is typed only on its way to a letter.
      if (strokes.size() != 1) continue;
      rest += c;
    }
  });
  return rest;
}

// The letters of the language that the letter lessons did not bring since
// no key types them outright (ç with Shift on the Swiss keyboard, a letter
// behind AltGr): a lesson each two, by their use.
void AddOtherLetters(std::vector<Lesson>& lessons, const KeyboardLayout& layout, int language,
                     std::vector<const KeyCap*>& known) {
  std::u16string taught;
  for (const Lesson& l : lessons) taught += l.chars;
  for (const std::u16string& group : DeadKeyLetters(language)) taught += group;
  std::u16string missing;
  for (const LetterUse& use : LetterUses(language))
    if (!Has(taught, use.letter) && !Progress_Keystrokes(layout, use.letter).empty()) missing += use.letter;
  for (size_t i = 0; i < missing.size(); i += 2)
    AddCharsLesson(lessons, layout, LessonKind::Letters, missing.substr(i, 2), known);
}

}  // namespace

Course Lessons_MakeCourse(const KeyboardLayout& layout) {
  Course course;
  const int language = layout.language;
  course.language = language;
  course.layout = &layout;
  std::vector<Lesson> keyed = LetterLessons(layout, language);
  std::vector<const KeyCap*> known;
  for (const Lesson& l : keyed) known.insert(known.end(), l.keys.begin(), l.keys.end());
  AddOtherLetters(keyed, layout, language, known);
  for (const std::u16string& group : DeadKeyLetters(language))
    AddCharsLesson(keyed, layout, LessonKind::Letters, group, known);
  const std::vector<Lesson> capitals = CapitalLessons(layout, keyed);
  keyed.insert(keyed.end(), capitals.begin(), capitals.end());
  for (const Lesson& l : capitals) known.insert(known.end(), l.keys.begin(), l.keys.end());
  for (const std::u16string& group : Marks(language))
    AddCharsLesson(keyed, layout, LessonKind::Punctuation, group, known);
  for (const std::u16string& pair : kDigits) AddCharsLesson(keyed, layout, LessonKind::Digits, pair, known);
  std::u16string taught;
  for (const Lesson& l : keyed) taught += l.chars;
  std::u16string symbols;
  for (const std::u16string& group : Symbols(language)) {
    std::u16string typed;
    for (char16_t c : group)
      if (!Has(taught, c) && !Progress_Keystrokes(layout, c).empty()) typed += c;
    if (typed.empty()) continue;
    AddCharsLesson(keyed, layout, LessonKind::Symbols, typed, known);
    symbols += typed;
  }
  const std::u16string rest = Untaught(layout, taught + symbols);
  for (size_t i = 0; i < rest.size(); i += 2)
    AddCharsLesson(keyed, layout, LessonKind::Symbols, rest.substr(i, 2), known);

  // A review after every fourth lesson that brings keys.
  size_t sinceReview = 0;
  for (Lesson& lesson : keyed) {
    lesson.id = lesson.chars;
    course.lessons.push_back(lesson);
    if (++sinceReview == kLessonsBetweenReviews) {
      Lesson review;
      review.kind = LessonKind::Review;
      review.id = u"review+" + lesson.id;
      course.lessons.push_back(review);
      sinceReview = 0;
    }
  }
  for (int i = 1; i <= kProseLessons; ++i) {
    Lesson prose;
    prose.kind = LessonKind::Prose;
    prose.id = u"prose" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    course.lessons.push_back(prose);
  }
  Lesson practice;
  practice.kind = LessonKind::Practice;
  practice.id = u"practice";
  course.lessons.push_back(practice);
  return course;
}

bool Lessons_BringsKeys(LessonKind kind) {
  return kind != LessonKind::Review && kind != LessonKind::Prose && kind != LessonKind::Practice;
}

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

size_t Course::Number(size_t index) const {
  size_t number = 0;
  for (size_t i = 0; i <= index && i < lessons.size(); ++i)
    if (lessons[i].kind != LessonKind::Review) ++number;
  return number;
}

size_t Course::Find(const std::u16string& id) const {
  for (size_t i = 0; i < lessons.size(); ++i)
    if (lessons[i].id == id) return i;
  return lessons.size();
}

const Course& Lessons_Course(int language) { return Lessons_CourseOf(Progress_Keyboard(language)); }

const Course& Lessons_CourseOf(const KeyboardLayout& layout) {
  // One course per built-in keyboard, made when first asked for; the
  // keyboards live as long as the program, so their address names them.
  static std::mutex lock;
  static std::map<const KeyboardLayout*, std::unique_ptr<Course>> courses;
  std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<Course>& course = courses[&layout];
  if (!course) course = std::make_unique<Course>(Lessons_MakeCourse(layout));
  return *course;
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
