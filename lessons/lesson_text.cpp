#include "lessons/lesson_text.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/languages.h"
#include "base/text.h"
#include "lessons/letter_model.h"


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

bool AllIn(const std::u16string& word, const std::u16string& set) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [&](char16_t c) { return Has(set, c); });
}

}  // namespace


namespace {

// A letter of letters drawn by its weight; 0 when no weight is above 0.
template <typename Weight>
char16_t Draw(const std::u16string& letters, Random& random, Weight weight) {
  uint64_t total = 0;
  for (char16_t c : letters) total += weight(c);
  if (total == 0) return 0;
  uint64_t at = random.Next() % total;
  for (char16_t c : letters) {
    const uint64_t w = weight(c);
    if (at < w) return c;
    at -= w;
  }
  return 0;
}

// A lesson's letter that few words have comes this often before texts go
// on with other real words.
constexpr size_t kEnoughOwn = 3;

// Prose draws on sentences of known words only when there are this many.
constexpr size_t kEnoughSentences = 20;

// Made-up words serve only when the letters make at least this many
// different ones.
constexpr size_t kMadeUpVariety = 8;

// Texts draw on at most this many of the commonest words that fit.
constexpr size_t kMostWords = 2500;

// A word of the base with its rank (0 the commonest).
struct Ranked {
  const std::u16string* word;
  size_t rank;
};

class TextMaker {
 public:
  TextMaker(const Course& course, size_t index, const LessonWords& words, const LessonTextOptions& options)
      : course_(course),
        lesson_(course.lessons[index]),
        letters_(course.UnlockedLetters(index)),
        unlocked_(course.Unlocked(index)),
        ownModel_(words.model ? nullptr : std::make_shared<const LetterModel>(words.words)),
        model_(words.model ? *words.model : *ownModel_),
        random_(options.seed),
        words_(words.words),
        expectedUnits_(std::max<size_t>(options.length / 6, 8)) {
    // The commonest words only: a learner types "the" long before
    // "exaggerate".
    for (size_t i = 0; i < words.words.size() && real_.size() < kMostWords; ++i)
      if (AllIn(words.words[i], letters_)) real_.push_back({&words.words[i], i});
    used_.assign(words.words.size(), 0);
    for (const Lesson& l : course.lessons) {
      if (&l == &lesson_) break;
      if (l.kind == LessonKind::Capitals) capitals_ += l.chars;
      if (l.kind == LessonKind::Punctuation) marks_ += l.chars;
      if (l.kind == LessonKind::Digits) digits_ += l.chars;
      if (l.kind == LessonKind::Symbols) symbols_ += l.chars;
    }
    for (char16_t c : options.weak)
      if (Has(letters_, c)) weak_ += c;
    if (lesson_.kind == LessonKind::Review) {
      // The rarer characters first: words bring most letters by the way.
      toCover_ = symbols_ + digits_ + marks_ + capitals_ + letters_;
    }
    sentenceStart_ = !capitals_.empty() || lesson_.kind == LessonKind::Capitals;
  }

  // The next word, with its capital, mark, number or symbol.
  std::u16string Unit() {
    units_.push_back(MakeUnit());
    return units_.back();
  }

 private:
  std::u16string MakeUnit() {
    const bool own = count_++ % 2 == 0;
    const char16_t newest = own && !lesson_.chars.empty() ? lesson_.chars[(count_ / 2) % lesson_.chars.size()] : 0;
    switch (lesson_.kind) {
      case LessonKind::Letters:
        return Different([&] { return newest ? WordWith(newest) : AnyWord(); });
      case LessonKind::Capitals: {
        std::u16string unit = Different([&] { return newest ? WordForCapital(newest) : AnyWord(); });
        if (newest || random_.Below(4) == 0) unit = Capitalised(unit);
        return unit;
      }
      case LessonKind::Review:
        return ReviewUnit();
      default:
        return InSentence(newest);
    }
  }


 public:
  // A word with the mark, as a sentence of marks would have it.
  std::u16string WordWithMark(char16_t mark) { return WithMark(AnyWord(), mark); }

  // Whether a review still has keys to bring.
  bool Covered() const { return toCover_.empty(); }

  // Whole sentences, made only of unlocked characters where the lesson is
  // not past the course's keys; none when there are none.
  // With marks, sentences that have one of them, and only when there are
  // enough of those.
  bool Sentences(const LessonWords& words, size_t length, std::vector<std::u16string>& units,
                 const std::u16string& marks = u"") {
    // Sentences of the word base's words first, when there are enough.
    std::vector<const std::u16string*> fit, known;
    for (const std::u16string& s : words.sentences) {
      if (!Typable(s) || (!marks.empty() && s.find_first_of(marks) == std::u16string::npos)) continue;
      fit.push_back(&s);
      const std::vector<std::u16string> ws = Lessons_TextWords(s);
      // A letter cut off by an apostrophe (l', 's, n't) is no word.
      if (std::all_of(ws.begin(), ws.end(), [&](const std::u16string& w) { return w.size() < 2 || model_.Known(words.words, w); }))
        known.push_back(&s);
    }
    // Marks come in sentences of known words only: their lessons stay as
    // real as the lessons of letters.
    if (known.size() >= kEnoughSentences || !marks.empty()) fit.swap(known);
    if (fit.empty() || (!marks.empty() && fit.size() < kEnoughSentences)) return false;
    size_t keystrokes = 0;
    std::u16string previous, had;
    std::u16string missing = marks;
    while (keystrokes < length || !missing.empty()) {
      const std::u16string* s = fit[random_.Below(fit.size())];
      if (*s == previous && fit.size() > 1) continue;
      // Once long enough, only a sentence with a mark still missing.
      if (keystrokes >= length) {
        const auto with = std::find_if(fit.begin(), fit.end(), [&](const std::u16string* f) {
          return f->find_first_of(missing) != std::u16string::npos;
        });
        if (with == fit.end()) break;
        s = *with;
      }
      previous = *s;
      for (char16_t c : *s) missing.erase(std::remove(missing.begin(), missing.end(), c), missing.end());
      size_t from = 0;
      while (from < s->size()) {
        size_t to = s->find(u' ', from);
        if (to == std::u16string::npos) to = s->size();
        if (to > from) {
          units.push_back(s->substr(from, to - from));
          keystrokes += units.back().size() + (units.size() > 1 ? 1 : 0);
        }
        from = to + 1;
      }
    }
    return true;
  }

 private:
  // Whether the learner can type every character of s; each character is
  // decided once a text (a thousand sentences ask about the same few).
  bool Typable(const std::u16string& s) {
    if (typable_.empty()) typable_.assign(0x10000, -1);
    for (char16_t c : s) {
      int8_t& known = typable_[c];
      if (known < 0) known = TypableChar(c) ? 1 : 0;
      if (!known) return false;
    }
    return !s.empty();
  }

  bool TypableChar(char16_t c) const {
    if (c == u' ') return true;
    const char16_t lower = FoldCase(c);
    if (Has(letters_, lower) && (lower == c || Has(capitals_, c) || lesson_.kind >= LessonKind::Prose)) return true;
    return Has(unlocked_, c) || (lesson_.kind >= LessonKind::Prose && !Progress_Keystrokes(*course_.layout, c).empty());
  }

  // A word unlike the one before it, when a few tries find one.
  template <typename Make>
  std::u16string Different(Make make) {
    std::u16string word = make();
    for (int i = 0; i < 4 && word == previous_; ++i) word = make();
    previous_ = word;
    return word;
  }

  // A real word of those given, the commoner the likelier, each the less
  // likely the more often it came already, and never more than about a
  // twelfth of the text; empty when each came that often.
  std::u16string Pick(const std::vector<Ranked>& from) {
    const uint32_t cap = static_cast<uint32_t>(std::max<size_t>(expectedUnits_ / 12, 1));
    weights_.resize(from.size());
    uint64_t total = 0;
    for (size_t i = 0; i < from.size(); ++i) {
      const uint32_t n = used_[from[i].rank];
      uint64_t w = n >= cap ? 0 : 4000000 / (from[i].rank + 25);
      for (uint32_t k = 0; k < n && w; ++k) w /= 4;
      weights_[i] = w;
      total += w;
    }
    if (total == 0) return std::u16string();
    uint64_t at = random_.Next() % total;
    size_t chosen = 0;
    while (chosen + 1 < from.size() && at >= weights_[chosen]) at -= weights_[chosen++];
    ++used_[from[chosen].rank];
    return *from[chosen].word;
  }

  // A real word when enough of them are there; the few there are, now and
  // then, among made-up ones otherwise.
  std::u16string FromRealOrMadeUp(const std::vector<Ranked>& real, size_t enough, char16_t with) {
    if (real.size() >= enough || (!real.empty() && random_.Below(enough) < real.size())) {
      std::u16string word = Pick(real);
      if (!word.empty()) return word;
    }
    return MadeUp(with);
  }

  std::u16string AnyWord() {
    if (!weak_.empty() && random_.Below(3) == 0) return WordWith(weak_[random_.Below(std::min<size_t>(weak_.size(), 3))]);
    return FromRealOrMadeUp(real_, kEnoughWords, 0);
  }

  const std::vector<Ranked>& With(char16_t c) {
    auto it = with_.find(c);
    if (it == with_.end()) {
      std::vector<Ranked> with;
      for (const Ranked& r : real_)
        if (Has(*r.word, c)) with.push_back(r);
      it = with_.emplace(c, std::move(with)).first;
    }
    return it->second;
  }

  // A real word with c; when its few words came often enough, one with
  // another of the lesson's characters; made up when none is left.
  std::u16string WordWith(char16_t c) {
    if (!With(c).empty()) {
      std::u16string word = Pick(With(c));
      for (size_t i = 0; word.empty() && i < lesson_.chars.size(); ++i)
        if (lesson_.kind == LessonKind::Letters && lesson_.chars[i] != c) word = Pick(With(lesson_.chars[i]));
      if (!word.empty()) return word;
    }
    // A letter few words have (ù, w, ü) comes made up a few times, then
    // the text goes on with real words.
    if (Seen(c) >= kEnoughOwn) return FromRealOrMadeUp(real_, kEnoughWords, 0);
    return MadeUp(c);
  }

  size_t Seen(char16_t c) const {
    size_t n = 0;
    for (const std::u16string& unit : units_) n += static_cast<size_t>(std::count(unit.begin(), unit.end(), c));
    return n;
  }

  // A word whose first letter has the capital given; else one that begins
  // with another of the lesson's capitals (no word begins with ъ).
  std::u16string WordForCapital(char16_t capital) {
    if (byFirst_.empty())
      for (const Ranked& r : real_) byFirst_[(*r.word)[0]].push_back(r);
    const char16_t lower = FoldCase(capital);
    auto it = byFirst_.find(lower);
    // A capital that none of the commonest words begins with (Щ, Ю) takes a
    // rarer word.
    if (it == byFirst_.end() && Capital(lower) == capital) {
      std::vector<Ranked> fit;
      for (size_t i = 0; i < words_.size() && fit.size() < kEnoughWords; ++i)
        if (words_[i][0] == lower && AllIn(words_[i], letters_)) fit.push_back({&words_[i], i});
      it = byFirst_.emplace(lower, std::move(fit)).first;
    }
    std::u16string word;
    if (it != byFirst_.end() && Capital(lower) == capital && !it->second.empty()) word = Pick(it->second);
    // Else one that begins with another of the lesson's capitals (no word
    // begins with ъ).
    for (size_t i = 0; word.empty() && i < lesson_.chars.size(); ++i) {
      const auto other = byFirst_.find(FoldCase(lesson_.chars[i]));
      if (other != byFirst_.end() && !other->second.empty() && Capital(other->first) == lesson_.chars[i])
        word = Pick(other->second);
    }
    return word.empty() ? AnyWord() : word;
  }

  // A word of 2 to 6 letters that holds with when it is not 0: each letter
  // as often as it follows the two before in the word base (the first two
  // as words begin), never a third of a kind in a row, and an end where
  // words end after its last two. Where the letters make no such words, or
  // only a few over and over ("gh gh gh" from f g h j), a key drill.
  std::u16string MadeUp(char16_t with) {
    if (!MadeUpVaried()) return Drill(with);
    for (int attempt = 0; attempt < 40; ++attempt) {
      std::u16string word = TryMadeUp(random_);
      if (!word.empty() && (!with || Has(word, with))) return word;
    }
    return Drill(with);
  }

  // Whether the letters make enough different words to fill texts with;
  // asked once a text, with a generator of its own so that the text's draws
  // stay as they are.
  bool MadeUpVaried() {
    if (madeUpVaried_ < 0) {
      Random probe(0x6B657977ull ^ letters_.size());
      std::set<std::u16string> seen;
      for (int i = 0; i < 4 * kMadeUpVariety && seen.size() < kMadeUpVariety; ++i) {
        std::u16string word = TryMadeUp(probe);
        if (!word.empty()) seen.insert(std::move(word));
      }
      madeUpVaried_ = seen.size() >= kMadeUpVariety ? 1 : 0;
    }
    return madeUpVaried_ == 1;
  }

  // One made-up word, or none when the draw came to no end.
  std::u16string TryMadeUp(Random& random) {
    const size_t length = (letters_.size() < 6 ? 2 : 3) + random.Below(4);
    std::u16string word;
    char16_t a = 0, b = 0;
    while (word.size() < length + 3) {
      if (word.size() >= length && model_.Triple(a, b, 0)) return word;
      const char16_t next = Draw(letters_, random, [&](char16_t c) -> uint64_t {
        return c == a && c == b ? 0 : model_.Triple(a, b, c);
      });
      if (!next) return word.size() >= 2 && model_.Triple(a, b, 0) ? word : std::u16string();
      word += next;
      a = b;
      b = next;
    }
    return std::u16string();
  }

  // Three or four of the first lessons' letters, else of the lesson's own
  // keys, with the one asked for.
  std::u16string Drill(char16_t with) {
    const std::u16string& keys = letters_.size() <= 6 || lesson_.chars.empty() ? letters_ : lesson_.chars;
    std::u16string group;
    const size_t length = 3 + random_.Below(2);
    while (group.size() < length) {
      const char16_t c = keys[random_.Below(keys.size())];
      // Never a third of a kind in a row.
      if (keys.size() > 1 && group.size() >= 2 && group[group.size() - 1] == c && group[group.size() - 2] == c) continue;
      group += c;
    }
    if (with && !Has(group, with)) group[group.size() / 2] = with;
    return group;
  }

  // The capital of a lower-case letter on this layout, when the learner
  // has it; 0 otherwise.
  char16_t Capital(char16_t c) const {
    const KeyCap* key = Progress_FindKey(*course_.layout, c);
    if (!key || key->unshifted != c || key->shifted == 0 || FoldCase(key->shifted) != c) return 0;
    return Has(unlocked_, key->shifted) ? key->shifted : 0;
  }

  // The first letter as a capital (after an opening quote or bracket).
  std::u16string Capitalised(std::u16string unit) const {
    for (char16_t& c : unit) {
      if (!Has(letters_, c)) continue;
      if (const char16_t capital = Capital(c)) c = capital;
      break;
    }
    return unit;
  }

  // A number of 1 to 4 of the unlocked digits (with when it is one).
  std::u16string Number(char16_t with) {
    const std::u16string digits = digits_ + (lesson_.kind == LessonKind::Digits ? lesson_.chars : u"");
    if (digits.empty()) return u"";
    std::u16string n;
    const size_t length = 1 + random_.Below(4);
    while (n.size() < length) {
      const char16_t d = digits[random_.Below(digits.size())];
      if (n.empty() && d == u'0' && length > 1) continue;
      n += d;
    }
    // With in a place where a number may have it (a 0 never leads).
    if (with && !Has(n, with)) n[n.size() > 1 ? 1 + random_.Below(n.size() - 1) : 0] = with;
    return n;
  }

  std::u16string NumberOrWord() {
    const std::u16string n = Number(0);
    return n.empty() ? AnyWord() : n;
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
          if (Has(u"aeiouyhéèàêâîôû", FoldCase(w[0]))) return (random_.Below(2) ? u"l'" : u"d'") + w;
        }
        return u"aujourd'hui";
      }
      default: return word + mark;
    }
  }

  // A symbol as it is written: round a word, between two, after a number.
  std::u16string WithSymbol(char16_t symbol) {
    const bool french = course_.language == LangFrench;
    const std::u16string w = AnyWord(), s(1, symbol);
    // Brackets go round a word when the learner has both.
    for (const char16_t* pair : {u"()", u"[]", u"{}", u"<>"})
      if ((symbol == pair[0] || symbol == pair[1]) && Has(unlocked_, pair[0]) && Has(unlocked_, pair[1]))
        return pair[0] + w + pair[1];
    switch (symbol) {
      case u'/': case u'@': case u'_': case u'\\': return w + s + AnyWord();
      case u'&': case u'|': return w + u' ' + s + u' ' + AnyWord();
      case u'+': case u'=': case u'*': case u'^':
        return NumberOrWord() + u' ' + s + u' ' + NumberOrWord();
      case u'#': case u'$': case u'\x00A3': case u'\x00A7': case u'\x2116': case u'~':
        return s + NumberOrWord();
      case u'%': case u'\x20AC': case u'\x00A4': return NumberOrWord() + (french ? u" " : u"") + s;
      case u'`': return s + w + s;
      default: return NumberOrWord() + s;
    }
  }

  // A word of a sentence: its capital after a full stop, a mark, a number or
  // a symbol now and then, the lesson's own in every other word.
  std::u16string InSentence(char16_t newest) {
    std::u16string unit;
    const LessonKind kind = newest ? lesson_.kind : LessonKind::Letters;
    if (kind == LessonKind::Digits) {
      unit = Number(newest);
    } else if (kind == LessonKind::Symbols) {
      unit = WithSymbol(newest);
    } else {
      char16_t mark = kind == LessonKind::Punctuation ? newest : 0;
      if (!mark && !marks_.empty() && random_.Below(4) == 0) mark = marks_[random_.Below(marks_.size())];
      if (!mark && !digits_.empty() && random_.Below(10) == 0) unit = Number(0);
      if (unit.empty()) unit = WithMark(Different([&] { return AnyWord(); }), mark);
      if (sentenceStart_) unit = Capitalised(unit);
      sentenceStart_ = mark == u'.' || mark == u'!' || mark == u'?';
      return unit;
    }
    if (sentenceStart_) unit = Capitalised(unit);
    sentenceStart_ = false;
    return unit;
  }

  // A unit that brings a key the text has not had yet; ordinary words once
  // each key has come.
  std::u16string ReviewUnit() {
    while (!toCover_.empty()) {
      const char16_t c = toCover_[0];
      toCover_.erase(0, 1);
      std::u16string unit;
      if (Has(letters_, c)) unit = WordWith(c);
      else if (Has(capitals_, c)) unit = Capitalised(WordForCapital(c));
      else if (Has(marks_, c)) unit = WithMark(AnyWord(), c);
      else if (Has(digits_, c)) unit = Number(c);
      else unit = WithSymbol(c);
      // What the unit brought need not come again.
      for (char16_t u : unit) {
        const size_t at = toCover_.find(u);
        if (at != std::u16string::npos) toCover_.erase(at, 1);
      }
      if (!unit.empty()) return unit;
    }
    return InSentence(0);
  }

  const Course& course_;
  const Lesson& lesson_;
  const std::u16string letters_;
  const std::u16string unlocked_;
  const std::shared_ptr<const LetterModel> ownModel_;
  const LetterModel& model_;
  Random random_;
  const std::vector<std::u16string>& words_;
  const size_t expectedUnits_;
  std::vector<Ranked> real_;
  std::map<char16_t, std::vector<Ranked>> with_;
  std::map<char16_t, std::vector<Ranked>> byFirst_;  // the words by their first letter
  std::vector<uint32_t> used_;  // by rank: how often each word came
  std::vector<uint64_t> weights_;
  std::u16string capitals_, marks_, digits_, symbols_;  // what the earlier lessons brought
  std::u16string weak_;
  std::u16string toCover_;
  std::vector<std::u16string> units_;  // made so far
  std::vector<int8_t> typable_;        // by character: 1 typable, 0 not, -1 not asked yet
  std::u16string previous_;
  size_t count_ = 0;
  int madeUpVaried_ = -1;  // -1 not asked yet
  bool sentenceStart_ = false;
};

}  // namespace

std::u16string Lessons_MakeText(const Course& course, size_t index, const LessonWords& words,
                                const LessonTextOptions& options) {
  if (course.lessons.empty()) return std::u16string();
  index = std::min(index, course.lessons.size() - 1);
  TextMaker maker(course, index, words, options);
  std::vector<std::u16string> units;
  const LessonKind kind = course.lessons[index].kind;
  const size_t length = std::max<size_t>(options.length, 1);
  if ((kind == LessonKind::Prose || kind == LessonKind::Practice) && maker.Sentences(words, length, units))
    return Lessons_BreakLines(units, options.lineWidth);
  // Marks are learnt in real sentences that have them, where enough are
  // typable with the keys so far.
  if (kind == LessonKind::Punctuation && maker.Sentences(words, length, units, course.lessons[index].chars)) {
    // A mark no such sentence has comes with a word of its own.
    for (char16_t mark : course.lessons[index].chars)
      if (std::none_of(units.begin(), units.end(), [&](const std::u16string& u) { return Has(u, mark); }))
        units.push_back(maker.WordWithMark(mark));
    return Lessons_BreakLines(units, options.lineWidth);
  }
  // A space or a line end between two words is one keystroke either way.
  size_t keystrokes = 0;
  while (keystrokes < length || !maker.Covered()) {
    units.push_back(maker.Unit());
    if (units.back().empty()) {
      units.pop_back();
      if (++keystrokes > 4 * length) break;  // nothing can be made: never loop for ever
      continue;
    }
    keystrokes += units.back().size() + (units.size() > 1 ? 1 : 0);
  }
  // A sentence ends with its full stop where the lesson has one.
  if (!units.empty() && Has(course.Unlocked(index), u'.') && kind != LessonKind::Letters &&
      kind != LessonKind::Capitals && !Has(u".!?", units.back().back()))
    units.back() += u'.';
  return Lessons_BreakLines(units, options.lineWidth);
}
