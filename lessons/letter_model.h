// The letter statistics of a word list that made-up words are built from,
// and the list's words for a quick "is this a real word".
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

// How often each letter follows two others in the words, a word's edges
// counted as a letter of their own (0): what made-up words are built from,
// so that they begin, go on and end as the language's words do.
class LetterModel {
 public:
  // Sorted arrays rather than hash maps: a word base's model stays a few
  // hundred kilobytes, which the trainer keeps while Lessons shows.
  explicit LetterModel(const std::vector<std::u16string>& words) {
    std::vector<uint64_t> triples;
    for (const std::u16string& w : words) {
      known_.push_back(static_cast<uint32_t>(&w - words.data()));
      char16_t a = 0, b = 0;
      for (size_t i = 0; i <= w.size(); ++i) {
        const char16_t c = i < w.size() ? FoldCase(w[i]) : 0;
        triples.push_back(Key3(a, b, c));
        a = b;
        b = c;
      }
    }
    std::sort(known_.begin(), known_.end(), [&](uint32_t x, uint32_t y) { return words[x] < words[y]; });
    std::sort(triples.begin(), triples.end());
    for (size_t i = 0; i < triples.size();) {
      size_t j = i;
      while (j < triples.size() && triples[j] == triples[i]) ++j;
      triples_.push_back({triples[i], static_cast<uint32_t>(j - i)});
      i = j;
    }
    // A pair's count is the sum of its triples' (a pair follows any letter
    // or an edge).
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    pairs.reserve(triples_.size());
    for (const auto& t : triples_) pairs.push_back({static_cast<uint32_t>(t.first & 0xFFFFFFFFu), t.second});
    std::sort(pairs.begin(), pairs.end());
    for (const auto& p : pairs) {
      if (!pairList_.empty() && pairList_.back().first == p.first) pairList_.back().second += p.second;
      else pairList_.push_back(p);
    }
  }
  // Whether word is one of words, the list the model was made from (the
  // model keeps places in it, not copies, and so stays valid as the list
  // moves or is copied with it).
  bool Known(const std::vector<std::u16string>& words, const std::u16string& word) const {
    const auto it = std::lower_bound(known_.begin(), known_.end(), word,
                                     [&](uint32_t x, const std::u16string& y) { return words[x] < y; });
    return it != known_.end() && *it < words.size() && words[*it] == word;
  }
  uint32_t Pair(char16_t a, char16_t b) const { return Count(pairList_, (static_cast<uint32_t>(a) << 16) | b); }
  uint32_t Triple(char16_t a, char16_t b, char16_t c) const { return Count(triples_, Key3(a, b, c)); }

 private:
  static uint64_t Key3(char16_t a, char16_t b, char16_t c) {
    return (static_cast<uint64_t>(a) << 32) | (static_cast<uint64_t>(b) << 16) | c;
  }
  template <typename K>
  static uint32_t Count(const std::vector<std::pair<K, uint32_t>>& list, K key) {
    const auto it = std::lower_bound(list.begin(), list.end(), key,
                                     [](const std::pair<K, uint32_t>& e, K k) { return e.first < k; });
    return it != list.end() && it->first == key ? it->second : 0;
  }
  std::vector<uint32_t> known_;  // places of the words, in the words' order
  std::vector<std::pair<uint32_t, uint32_t>> pairList_;
  std::vector<std::pair<uint64_t, uint32_t>> triples_;
};
