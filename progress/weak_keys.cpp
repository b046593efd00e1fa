/*
 * Finds the letters a learner mistypes most and picks drill words rich in them. Progress_WeakKeys
 * merges key statistics case-insensitively over the language's hand letters, drops rarely typed or
 * error-free keys and ranks the rest by error rate. Progress_WordsForKeys ranks distinct words by
 * how many of those keys they hold. Progress_ChooseWeakKeyDrill chains the two over the shipped
 * hand and crossing word lists.
 */
#include "progress/weak_keys.h"

#include <algorithm>
#include <set>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/wordlists.h"

// Both hands' letters are folded to lower case and each is kept once, in order of first
// appearance.
std::u16string Progress_WeakKeyLetters(int language) {
  std::u16string letters;
  for (const std::u16string* set : {&LeftHandLetters(language), &RightHandLetters(language)})
    for (char16_t c : *set) {
      const char16_t lower = FoldCase(c);
      if (letters.find(lower) == std::u16string::npos) letters += lower;
    }
  return letters;
}

std::vector<WeakKey> Progress_WeakKeys(const KeyStats& stats, int language, size_t count) {
  const std::u16string letters = Progress_WeakKeyLetters(language);
  std::vector<WeakKey> keys;
  // Records for 'E' and 'e' add into one entry keyed 'e'. Characters outside the hand letters,
  // such as the space, are skipped.
  for (const auto& [ch, record] : stats.Keys()) {
    const char16_t lower = FoldCase(ch);
    if (letters.find(lower) == std::u16string::npos) continue;
    auto it = std::find_if(keys.begin(), keys.end(), [lower](const WeakKey& k) { return k.key == lower; });
    if (it == keys.end()) it = keys.insert(keys.end(), WeakKey{lower, 0, 0});
    it->presses += record.presses;
    it->errors += record.errors;
  }
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [](const WeakKey& k) {
                              return k.presses < kWeakKeyMinPresses || k.errors == 0;
                            }),
             keys.end());
  // The rates are compared by cross-multiplying. For 3 errors in 10 presses against 2 in 5: 3 * 5
  // = 15 is less than 2 * 10 = 20, so the second key ranks first. Ties go to more errors, then to
  // the lower key.
  std::sort(keys.begin(), keys.end(), [](const WeakKey& a, const WeakKey& b) {
    // Rates compared exactly, without rounding.
    const uint64_t ra = a.errors * b.presses, rb = b.errors * a.presses;
    if (ra != rb) return ra > rb;
    if (a.errors != b.errors) return a.errors > b.errors;
    return a.key < b.key;
  });
  if (keys.size() > count) keys.resize(count);
  return keys;
}

std::vector<std::u16string> Progress_WordsForKeys(const std::vector<WeakKey>& keys,
                                                  const std::vector<std::u16string>& words,
                                                  size_t count) {
  struct Ranked {
    const std::u16string* word;
    size_t distinct;
    size_t occurrences;
  };
  std::vector<Ranked> ranked;
  std::set<std::u16string> seen;
  for (const std::u16string& word : words) {
    // A repeated word is ranked only once, at its first occurrence.
    if (!seen.insert(word).second) continue;
    Ranked r{&word, 0, 0};
    for (const WeakKey& key : keys) {
      // Counts the key's case-folded occurrences. With keys e and r, "Error" has e once and r
      // three times: distinct 2, occurrences 4.
      const size_t n = static_cast<size_t>(std::count_if(
          word.begin(), word.end(), [&key](char16_t c) { return FoldCase(c) == key.key; }));
      if (n == 0) continue;
      ++r.distinct;
      r.occurrences += n;
    }
    if (r.distinct > 0) ranked.push_back(r);
  }
  // Among words ranked equal, stable_sort keeps the order of the list.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.distinct != b.distinct) return a.distinct > b.distinct;
    return a.occurrences > b.occurrences;
  });
  std::vector<std::u16string> out;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) out.push_back(*ranked[i].word);
  return out;
}

std::vector<std::u16string> Progress_ShippedDrillWords(int language,
                                                       const std::u16string& fallbackRoot) {
  std::vector<std::u16string> words;
  const auto add = [&words](const std::u16string& w) { words.push_back(w); };
  // The left and right lists of both modes are concatenated; repeats are dropped later by
  // Progress_WordsForKeys.
  for (int mode : {ModeHands, ModeCrossing}) {
    const SideListFiles files = App_SideListFiles(mode, language);
    for (const char16_t* file : {files.left, files.right})
      App_ReadWordLines(App_ResolveTrainingPath(language, file, fallbackRoot), files.encoding, add);
  }
  return words;
}

WeakKeyDrill Progress_ChooseWeakKeyDrill(const KeyStats& stats, int language,
                                         const std::u16string& fallbackRoot) {
  WeakKeyDrill drill;
  drill.keys = Progress_WeakKeys(stats, language);
  // With no weak key, no word list is read.
  if (!drill.keys.empty())
    drill.words = Progress_WordsForKeys(drill.keys, Progress_ShippedDrillWords(language, fallbackRoot));
  return drill;
}

std::vector<std::u16string> Progress_WeakKeyWordList(const KeyStats& stats, int language,
                                                     const std::u16string& fallbackRoot) {
  return Progress_ChooseWeakKeyDrill(stats, language, fallbackRoot).words;
}

bool Progress_CustomListHasWords(int language) {
  bool any = false;
  // Any single word read sets the flag.
  ReadCustomWords(CustomListPath(language), [&any](const std::u16string&) { any = true; });
  return any;
}
