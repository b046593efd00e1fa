// The course of a language: lessons that bring one or two keys each, made
// from the language's keyboard (its fingers and home keys) and how often
// its letters are used. First the home keys of the index fingers, then the
// letters by their use and the reach of their keys, so that real words come
// from the first lessons; the letters typed after a dead key; the capitals
// (one lesson per Shift: a capital is typed with the Shift of the other
// hand); the common punctuation; the digits; the symbols, those typed with
// AltGr too. A review of every key so far follows every fourth of those
// lessons; real sentences end the course, and free practice follows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "progress/keyboard.h"

// Letters, Capitals, Punctuation, Digits and Symbols bring keys (or
// characters); a Review goes over every key so far, Prose is real sentences,
// and Practice, after the course, keeps giving fresh sentences.
enum class LessonKind : uint8_t { Letters, Capitals, Punctuation, Digits, Symbols, Review, Prose, Practice };

struct Lesson {
  LessonKind kind = LessonKind::Letters;
  // The keys it brings, left hand first: letter keys, a Shift, or the keys
  // of its punctuation marks that earlier lessons did not bring.
  std::vector<const KeyCap*> keys;
  // The characters it brings: lower-case letters, capitals or marks.
  std::u16string chars;
  // Its name in the learner's progress file, the same in any later course:
  // the characters it brings; "review+" and the id of the lesson before it;
  // "prose1", "prose2"...; "practice". Never empty, never a space or a
  // line end.
  std::u16string id;
};

struct Course {
  int language = 0;
  const KeyboardLayout* layout = nullptr;
  std::vector<Lesson> lessons;

  // The characters of lessons 0 to index (besides the space and Enter,
  // which every lesson uses); all of them past the end.
  std::u16string Unlocked(size_t index) const;
  // The lower-case letters of lessons 0 to index.
  std::u16string UnlockedLetters(size_t index) const;
  // The number a learner knows a lesson by, from 1: reviews take none of
  // their own (a review is numbered as the lesson before it).
  size_t Number(size_t index) const;
  // The last number.
  size_t NumberCount() const { return lessons.empty() ? 0 : Number(lessons.size() - 1); }
  // The index of the lesson of that id; lessons.size() when none has it.
  size_t Find(const std::u16string& id) const;
};

constexpr size_t kLessonsBetweenReviews = 4;
constexpr int kProseLessons = 2;

// Whether lessons of the kind bring keys (or characters) of their own.
bool Lessons_BringsKeys(LessonKind kind);

// The course of a language's standard keyboard (English for any other
// value), made once.
const Course& Lessons_Course(int language);
// The course of a keyboard the trainer ships (Progress_Keyboards), made once.
const Course& Lessons_CourseOf(const KeyboardLayout& layout);
// The course of any keyboard, its language's letters taught on its keys:
// for a keyboard that does not live as long as the program (a learner's own
// layout file), whose course lives as long as it.
Course Lessons_MakeCourse(const KeyboardLayout& layout);

// Where a key lies on its layout: row (top, digits, is 0) and place in the
// row; {-1, -1} for a key not on it.
struct KeyPlace {
  int row = -1;
  int column = -1;
};
KeyPlace Lessons_KeyPlace(const KeyboardLayout& layout, const KeyCap* key);

// The function key of a role on a side (KeyHand::Left, KeyHand::Right for a
// Shift; None for Backspace); null when the layout has none.
const KeyCap* Lessons_RoleKey(const KeyboardLayout& layout, KeyRole role, KeyHand side = KeyHand::None);

// The hand of a finger; None for the thumbs.
KeyHand Lessons_FingerHand(KeyFinger finger);
