// The text of a lesson: the unlocked keys and spaces, the lesson's own
// characters in every other word. Real words of the language's word base,
// the commonest most often, where enough of them use only unlocked letters;
// else pronounceable made-up words built from the letter trigrams of the
// word base (never a letter pair its words do not have); key drills where
// not even those can be made (the first lessons). A review covers every key
// so far; prose lessons and free practice are real sentences. Lines end with
// real line ends (CR LF, typed with Enter), so that a box as wide as the
// longest line shows them as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lessons/course.h"

// Real words are used when the unlocked letters make at least this many
// different ones, and, for the words that carry a newest letter, at least
// kEnoughWordsPerKey for each such letter; below, made-up words fill in.
constexpr size_t kEnoughWords = 10;
constexpr size_t kEnoughWordsPerKey = 3;

class LetterModel;

// What the texts are made of.
struct LessonWords {
  std::vector<std::u16string> words;      // lower case, the commonest first
  std::vector<std::u16string> sentences;  // real sentences; may be none
  // The letter statistics of the words, made once by Lessons_PrepareWords
  // (else again for every text).
  std::shared_ptr<const LetterModel> model;
};

// Texts draw on this many of the sentences at most (the file's order is
// already a mix): plenty for fresh practice, and a fraction of the memory.
constexpr size_t kMostSentences = 1000;

// Makes the letter statistics of words.words, for the texts to come, and
// keeps the first kMostSentences sentences.
void Lessons_PrepareWords(LessonWords& words);

struct LessonTextOptions {
  size_t length = 100;    // keystrokes, about: the text ends with the word (sentence) that reaches it
  size_t lineWidth = 60;  // characters a line holds at most (a longer word gets a line of its own)
  uint64_t seed = 0;      // the same seed, lesson and words give the same text
  std::u16string weak;    // the learner's weakest letters, weakest first: a text leans towards them
};

// The lengths a learner chooses from: about 1, 2 and 4 minutes at the
// target speed, and never less than that at 100 characters a minute.
constexpr int kShortLessonMinutes = 1;
constexpr int kNormalLessonMinutes = 2;
constexpr int kLongLessonMinutes = 4;
constexpr int kLessonLengthFloorCpm = 100;
size_t Lessons_TextLength(int targetCpm, int minutes);

// The text of lesson index of the course; every line end is "\r\n".
std::u16string Lessons_MakeText(const Course& course, size_t index, const LessonWords& words,
                                const LessonTextOptions& options);

// The words made only of the letters given, in lower case, each once, in
// the order of the list.
std::vector<std::u16string> Lessons_WordsOf(const std::vector<std::u16string>& words, const std::u16string& letters);

// The words of a text: runs of letters, in lower case.
std::vector<std::u16string> Lessons_TextWords(const std::u16string& text);

// Words (or groups that must stay on one line) joined by spaces, with "\r\n"
// instead of the space where the next one would pass width.
std::u16string Lessons_BreakLines(const std::vector<std::u16string>& units, size_t width);
