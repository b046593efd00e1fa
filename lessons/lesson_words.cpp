// The words of the lessons' texts: their letter model, lengths, and the
// helpers that cut texts into words and lines.
#include <algorithm>
#include <memory>

#include "base/text.h"
#include "lessons/letter_model.h"
#include "lessons/lesson_text.h"

// Trims the sentences before the model is built, and shrink_to_fit releases the memory of the
// dropped ones; each call builds a fresh model from words.words.
void Lessons_PrepareWords(LessonWords& words) {
  if (words.sentences.size() > kMostSentences) {
    words.sentences.resize(kMostSentences);
    words.sentences.shrink_to_fit();
  }
  words.model = std::make_shared<const LetterModel>(words.words);
}

size_t Lessons_TextLength(int targetCpm, int minutes) {
  // Example: 150 CPM for 2 minutes gives 300; 30 CPM is raised to the floor of 100; minutes below
  // 1 count as 1.
  return static_cast<size_t>(std::max(targetCpm, kLessonLengthFloorCpm)) * static_cast<size_t>(std::max(minutes, 1));
}

std::vector<std::u16string> Lessons_WordsOf(const std::vector<std::u16string>& words, const std::u16string& letters) {
  std::vector<std::u16string> out;
  for (const std::u16string& w : words) {
    std::u16string lower;
    for (char16_t c : w) lower += FoldCase(c);
    // The empty check is needed because all_of is true on an empty word.
    const bool fits = !lower.empty() && std::all_of(lower.begin(), lower.end(), [&](char16_t c) {
      return letters.find(c) != std::u16string::npos;
    });
    // Only a word's first case-folded occurrence is kept, at its place in the list.
    if (fits && std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(lower);
  }
  return out;
}

bool Lessons_IsLetter(char16_t c) {
  // A letter is any character with a lower-case form, or a lower-case Latin or Cyrillic one
  // (U+00F7, the division sign, excluded).
  return FoldCase(c) != c || (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0x24F && c != 0xF7) ||
         (c >= 0x430 && c <= 0x45F);
}

std::vector<std::u16string> Lessons_TextWords(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  // The trailing space ends the last word so it is pushed too.
  for (char16_t c : text + u' ') {
    if (Lessons_IsLetter(c)) {
      word += FoldCase(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::u16string Lessons_BreakLines(const std::vector<std::u16string>& units, size_t width) {
  std::u16string text;
  size_t line = 0;
  for (const std::u16string& unit : units) {
    if (text.empty()) {
      text = unit;
      line = unit.size();
    } else if (line + 1 + unit.size() > width) {
      text += u"\r\n";
      text += unit;
      line = unit.size();
    } else {
      text += u' ';
      text += unit;
      line += 1 + unit.size();
    }
  }
  return text;
}

