// "Drill my weak keys": the keys the learner misses most often, and a custom
// word list of shipped drill words that hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/key_stats.h"

// A key needs this many presses before its error rate means something.
constexpr uint64_t kWeakKeyMinPresses = 20;
constexpr size_t kWeakKeyCount = 5;
constexpr size_t kWeakKeyWordCount = 30;

struct WeakKey {
  char16_t key = 0;  // the letter in lower case; its capital's keystrokes count with it
  uint64_t presses = 0;
  uint64_t errors = 0;
};

// The letters whose keys can be weak: the language's left-hand and
// right-hand letter sets, in lower case.
std::u16string Progress_WeakKeyLetters(int language);

// The weakest keys, weakest first: letters with at least kWeakKeyMinPresses
// presses and at least one error, by error rate, then errors, then code unit.
std::vector<WeakKey> Progress_WeakKeys(const KeyStats& stats, int language,
                                       size_t count = kWeakKeyCount);

// Up to count words of words (in their order, duplicates once) holding the
// keys, ranked by the number of different weak keys they hold, then by how
// often they hold them; words of equal rank keep their order. Letters are
// compared in lower case.
std::vector<std::u16string> Progress_WordsForKeys(const std::vector<WeakKey>& keys,
                                                  const std::vector<std::u16string>& words,
                                                  size_t count = kWeakKeyWordCount);

// The language's four shipped drill lists in the order left-hand,
// right-hand, left-to-right, right-to-left, read like the drill screens
// read them (current directory, then fallbackRoot).
std::vector<std::u16string> Progress_ShippedDrillWords(int language,
                                                       const std::u16string& fallbackRoot);

// What "Drill my weak keys" offers: the weakest keys and the words of the
// shipped lists that hold them. No keys: nothing is weak yet; keys but no
// words: no shipped word holds them (the lists are missing or hold none).
struct WeakKeyDrill {
  std::vector<WeakKey> keys;
  std::vector<std::u16string> words;
};
// The shipped lists are read only when some key is weak.
WeakKeyDrill Progress_ChooseWeakKeyDrill(const KeyStats& stats, int language,
                                         const std::u16string& fallbackRoot);

// The word list of "Drill my weak keys" from the language's key statistics:
// empty when no key is weak yet.
std::vector<std::u16string> Progress_WeakKeyWordList(const KeyStats& stats, int language,
                                                     const std::u16string& fallbackRoot);

// True when the custom list of the language (under the current directory)
// holds at least one word: the learner is asked before it is replaced.
bool Progress_CustomListHasWords(int language);

// The custom list's own writer (WriteCustomList, drill/custom_words.h)
// writes the list.
