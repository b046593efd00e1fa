// The text of a lesson: about a minute of typing made of the unlocked keys
// and spaces, the lesson's own keys in every other word. Real words of the
// language's drill lists where enough of them use only unlocked letters;
// else words made from the letter pairs of those lists, so that even the
// first lessons read like the language. Lines end with real line ends
// (CR LF, typed with Enter), so that a box as wide as the longest line
// shows them as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lessons/course.h"

// Real words are used when the unlocked letters make at least this many
// different ones, and, for the words that carry a newest letter, at least
// kEnoughWordsPerKey for each such letter; below, made-up words fill in.
constexpr size_t kEnoughWords = 10;
constexpr size_t kEnoughWordsPerKey = 3;

struct LessonTextOptions {
  size_t length = 100;    // keystrokes, about: the text ends with the word that reaches it
  size_t lineWidth = 60;  // characters a line holds at most (a longer word gets a line of its own)
  uint64_t seed = 0;      // the same seed, lesson and words give the same text
};

// About a minute of typing at the target speed, in keystrokes.
size_t Lessons_TextLength(int targetCpm);

// The text of lesson index of the course, from the language's drill words
// (Progress_ShippedDrillWords); every line end is "\r\n".
std::u16string Lessons_MakeText(const Course& course, size_t index, const std::vector<std::u16string>& words,
                                const LessonTextOptions& options);

// The drill words made only of the letters given, in lower case, each once,
// in the order of the lists.
std::vector<std::u16string> Lessons_WordsOf(const std::vector<std::u16string>& words, const std::u16string& letters);

// Words (or groups that must stay on one line) joined by spaces, with "\r\n"
// instead of the space where the next one would pass width.
std::u16string Lessons_BreakLines(const std::vector<std::u16string>& units, size_t width);
