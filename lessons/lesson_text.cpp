#include "lessons/lesson_text.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/languages.h"
#include "base/text.h"

namespace {

// SplitMix64: the same numbers on every compiler and word size, which the
// standard library's distributions do not promise.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_;
};

bool Has(const std::u16string& set, char16_t c) { return set.find(c) != std::u16string::npos; }

// How often each letter begins a word and follows another in the drill
// lists: what made-up words are built from.
class LetterPairs {
 public:
  explicit LetterPairs(const std::vector<std::u16string>& words) {
    for (const std::u16string& w : words) {
      if (w.empty()) continue;
      ++starts_[FoldCase(w[0])];
      for (size_t i = 1; i < w.size(); ++i) ++pairs_[{FoldCase(w[i - 1]), FoldCase(w[i])}];
    }
  }
  uint32_t Start(char16_t c) const { return Count(starts_, c); }
  uint32_t Pair(char16_t a, char16_t b) const { return Count(pairs_, std::make_pair(a, b)); }

 private:
  template <typename Map, typename Key>
  static uint32_t Count(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
  }
  std::map<char16_t, uint32_t> starts_;
  std::map<std::pair<char16_t, char16_t>, uint32_t> pairs_;
};

// A letter of letters drawn by its weight; evenly when no weight is above
// 0; 0 when there is none.
template <typename Weight>
char16_t Draw(const std::u16string& letters, Random& random, Weight weight) {
  if (letters.empty()) return 0;
  uint64_t total = 0;
  for (char16_t c : letters) total += weight(c);
  if (total == 0) return letters[random.Below(letters.size())];
  uint64_t at = random.Next() % total;
  for (char16_t c : letters) {
    const uint64_t w = weight(c);
    if (at < w) return c;
    at -= w;
  }
  return letters.back();
}

class TextMaker {
 public:
  TextMaker(const Course& course, size_t index, const std::vector<std::u16string>& words, uint64_t seed)
      : course_(course),
        lesson_(course.lessons[index]),
        letters_(course.UnlockedLetters(index)),
        unlocked_(course.Unlocked(index)),
        pairs_(words),
        random_(seed) {
    real_ = Lessons_WordsOf(words, letters_);
    for (const Lesson& l : course.lessons) {
      if (&l == &lesson_) break;
      if (l.kind == lesson_.kind) earlier_ += l.chars;
    }
    sentenceStart_ = lesson_.kind == LessonKind::Punctuation;
  }

  // The next word, with its capital or mark; every other one carries one of
  // the lesson's own characters, taken in turn.
  std::u16string Unit() {
    const bool own = count_++ % 2 == 0;
    const char16_t newest = own ? lesson_.chars[(count_ / 2) % lesson_.chars.size()] : 0;
    std::u16string unit;
    switch (lesson_.kind) {
      case LessonKind::Letters:
        unit = Different([&] { return newest ? WordWith(newest) : AnyWord(); });
        break;
      case LessonKind::Capitals:
        unit = Different([&] { return newest ? WordForCapital(newest) : AnyWord(); });
        if (newest || (!earlier_.empty() && random_.Below(4) == 0)) unit = Capitalised(unit);
        break;
      case LessonKind::Punctuation: {
        char16_t mark = newest;
        if (!mark && !earlier_.empty() && random_.Below(3) == 0) mark = earlier_[random_.Below(earlier_.size())];
        const bool capital = sentenceStart_ || random_.Below(8) == 0;
        unit = WithMark(Different([&] { return AnyWord(); }), mark);
        if (capital) unit = Capitalised(unit);
        sentenceStart_ = mark == u'.' || mark == u'!' || mark == u'?';
        break;
      }
    }
    return unit;
  }

 private:
  // A word unlike the one before it, when a few tries find one.
  template <typename Make>
  std::u16string Different(Make make) {
    std::u16string word = make();
    for (int i = 0; i < 4 && word == previous_; ++i) word = make();
    previous_ = word;
    return word;
  }

  // A real word when enough of them are there; the few there are, now and
  // then, among made-up ones otherwise.
  std::u16string FromRealOrMadeUp(const std::vector<const std::u16string*>& real, size_t enough, char16_t with) {
    if (real.size() >= enough || (!real.empty() && random_.Below(enough) < real.size()))
      return *real[random_.Below(real.size())];
    return MadeUp(with);
  }

  std::u16string AnyWord() {
    std::vector<const std::u16string*> all;
    for (const std::u16string& w : real_) all.push_back(&w);
    return FromRealOrMadeUp(all, kEnoughWords, 0);
  }

  std::u16string WordWith(char16_t c) {
    std::vector<const std::u16string*> with;
    for (const std::u16string& w : real_)
      if (Has(w, c)) with.push_back(&w);
    return FromRealOrMadeUp(with, kEnoughWordsPerKey, c);
  }

  // A word whose first letter has the capital given; else one that begins
  // with another of the lesson's capitals (no word begins with ъ).
  std::u16string WordForCapital(char16_t capital) {
    for (bool exact : {true, false}) {
      std::vector<const std::u16string*> fit;
      for (const std::u16string& w : real_) {
        const char16_t first = Capital(w[0]);
        if (exact ? first == capital : first != 0 && Has(lesson_.chars, first)) fit.push_back(&w);
      }
      if (!fit.empty()) return *fit[random_.Below(fit.size())];
    }
    return AnyWord();
  }

  // A word of 2 to 5 letters (3 to 6 once six are there) that holds with
  // when it is not 0: each letter as often as it follows the one before in
  // the listed words, the first as often as it begins one; no letter three
  // times in a row. When a few such words miss with, the word is built
  // around it: the letters before it as they precede it, the ones after it
  // as they follow it.
  std::u16string MadeUp(char16_t with) {
    const size_t length = (letters_.size() < 6 ? 2 : 3) + random_.Below(4);
    std::u16string word;
    for (int attempt = 0; attempt < (with ? 6 : 1); ++attempt) {
      word.assign(1, Draw(letters_, random_, [&](char16_t c) { return pairs_.Start(c); }));
      while (word.size() < length) {
        const char16_t last = word.back();
        const char16_t next = Draw(Besides(word[word.size() - 1], word.size() >= 2 ? word[word.size() - 2] : 0),
                                   random_, [&](char16_t c) { return pairs_.Pair(last, c); });
        if (!next) break;
        word += next;
      }
      if (!with || Has(word, with)) return word;
    }
    const size_t at = random_.Below(length);
    word.assign(1, with);
    while (word.size() <= at) {
      const char16_t first = word[0];
      const char16_t before = Draw(Besides(first, word.size() >= 2 ? word[1] : 0), random_,
                                   [&](char16_t c) { return pairs_.Pair(c, first); });
      if (!before) break;
      word.insert(word.begin(), before);
    }
    while (word.size() < length) {
      const char16_t last = word.back();
      const char16_t next = Draw(Besides(last, word.size() >= 2 ? word[word.size() - 2] : 0), random_,
                                 [&](char16_t c) { return pairs_.Pair(last, c); });
      if (!next) break;
      word += next;
    }
    return word;
  }

  // The unlocked letters that may stand beside a, whose neighbour on the
  // other side is b: not a third a in a row.
  std::u16string Besides(char16_t a, char16_t b) const {
    std::u16string letters = letters_;
    if (a == b) letters.erase(std::remove(letters.begin(), letters.end(), a), letters.end());
    return letters;
  }

  // The capital of a lower-case letter on this layout, when the learner
  // has it; 0 otherwise.
  char16_t Capital(char16_t c) const {
    const KeyCap* key = Progress_FindKey(*course_.layout, c);
    if (!key || key->unshifted != c || key->shifted == 0 || FoldCase(key->shifted) != c) return 0;
    return Has(unlocked_, key->shifted) ? key->shifted : 0;
  }

  // The first letter as a capital (after an opening quote).
  std::u16string Capitalised(std::u16string unit) const {
    for (char16_t& c : unit) {
      if (!Has(letters_, c)) continue;
      if (const char16_t capital = Capital(c)) c = capital;
      break;
    }
    return unit;
  }

  // The word with a mark, as the language writes it: French puts a space
  // before ; : ! and ?; a hyphen joins two words, quotes go round one.
  std::u16string WithMark(const std::u16string& word, char16_t mark) {
    const bool french = course_.language == LangFrench;
    switch (mark) {
      case 0: return word;
      case u';': case u':': case u'!': case u'?':
        return french ? word + u' ' + mark : word + mark;
      case u'"': return u'"' + word + u'"';
      case u'-': return word + u'-' + Different([&] { return AnyWord(); });
      case u'\'': {
        if (!french) return word + u"'s";
        // French elides le and de before a vowel.
        for (int i = 0; i < 12; ++i) {
          const std::u16string w = i == 0 ? word : Different([&] { return AnyWord(); });
          if (Has(u"aeiouyhéèà", FoldCase(w[0]))) return (random_.Below(2) ? u"l'" : u"d'") + w;
        }
        return u"aujourd'hui";
      }
      default: return word + mark;
    }
  }

  const Course& course_;
  const Lesson& lesson_;
  const std::u16string letters_;
  const std::u16string unlocked_;
  const LetterPairs pairs_;
  Random random_;
  std::vector<std::u16string> real_;
  std::u16string earlier_;  // what the earlier lessons of this kind brought
  std::u16string previous_;
  size_t count_ = 0;
  bool sentenceStart_ = false;
};

}  // namespace

size_t Lessons_TextLength(int targetCpm) { return targetCpm > 0 ? static_cast<size_t>(targetCpm) : 1; }

std::vector<std::u16string> Lessons_WordsOf(const std::vector<std::u16string>& words, const std::u16string& letters) {
  std::vector<std::u16string> out;
  for (const std::u16string& w : words) {
    std::u16string lower;
    for (char16_t c : w) lower += FoldCase(c);
    const bool fits = !lower.empty() && std::all_of(lower.begin(), lower.end(), [&](char16_t c) { return Has(letters, c); });
    if (fits && std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(lower);
  }
  return out;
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

std::u16string Lessons_MakeText(const Course& course, size_t index, const std::vector<std::u16string>& words,
                                const LessonTextOptions& options) {
  if (course.lessons.empty()) return std::u16string();
  index = std::min(index, course.lessons.size() - 1);
  TextMaker maker(course, index, words, options.seed);
  std::vector<std::u16string> units;
  // A space or a line end between two words is one keystroke either way.
  size_t keystrokes = 0;
  while (keystrokes < std::max<size_t>(options.length, 1)) {
    units.push_back(maker.Unit());
    keystrokes += units.back().size() + (units.size() > 1 ? 1 : 0);
  }
  return Lessons_BreakLines(units, options.lineWidth);
}
