// Key statistics: every keystroke of a test credited to the character the
// text expected at that place, and their file per language
// ("KeyStats_EN.txt", ...) in the program folder, rewritten at each counted
// stop through the atomic replace.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct KeyRecord {
  uint64_t presses = 0;       // keystrokes judged at a place where the text expects this character
  uint64_t errors = 0;        // of them, wrong keys typed where the text so far was right
  uint64_t timedPresses = 0;  // presses with a time since the previous keystroke
  uint64_t timeMs = 0;        // the sum of those times
  std::map<char16_t, uint64_t> typedInstead;  // wrong character -> times; sums to errors
};

// A gap longer than this before a keystroke is a pause, not the time the key
// took: the press counts, its time does not.
constexpr uint32_t kMaxKeyIntervalMs = 5000;

class KeyStats {
 public:
  // One keystroke of a running test, before the edit control inserts it.
  // typed is the typing area's text as the test read it, ch the character,
  // right the test key check's answer (typed + ch begins the reference), tick
  // the clock. The place is the end of typed; Backspace, a keystroke past
  // the end of the text and one after an uncorrected mistake (typed already
  // off the text) are not judged, but still start the next interval.
  void Credit(const std::u16string& reference, const std::u16string& typed, char16_t ch, bool right,
              uint32_t tick) {
    const bool timed = haveTick_ && tick - lastTick_ <= kMaxKeyIntervalMs;
    const uint32_t interval = tick - lastTick_;
    haveTick_ = true;
    lastTick_ = tick;
    const size_t at = typed.size();
    if (ch == u'\b' || at >= reference.size()) return;
    // A right keystroke needs no comparison; a wrong one is an error only if
    // the text before it was right.
    if (!right && !TypedIsRight(reference, typed)) return;
    KeyRecord& key = keys_[reference[at]];
    ++key.presses;
    ++presses_;
    if (timed) {
      ++key.timedPresses;
      key.timeMs += interval;
    }
    if (!right) {
      ++key.errors;
      ++errors_;
      ++key.typedInstead[ch];
    }
  }

  // Adds another table's counts (the file's and a test's).
  void Merge(const KeyStats& other);
  // Adds one key's counts; false when they do not hold together (more
  // errors or timed presses than presses, mistakes not summing to errors).
  bool Add(char16_t expected, const KeyRecord& record);
  void Clear();

  const std::map<char16_t, KeyRecord>& Keys() const { return keys_; }
  uint64_t Presses() const { return presses_; }
  uint64_t Errors() const { return errors_; }

 private:
  static bool TypedIsRight(const std::u16string& reference, const std::u16string& typed);

  std::map<char16_t, KeyRecord> keys_;
  uint64_t presses_ = 0;
  uint64_t errors_ = 0;
  uint32_t lastTick_ = 0;
  bool haveTick_ = false;
};

// One line of the Mistakes list.
struct Mistake {
  char16_t expected = 0;
  char16_t typed = 0;  // typed instead
  uint64_t times = 0;
};
// Every pair of expected and typed-instead characters, most frequent first,
// then by expected and typed code unit.
std::vector<Mistake> Progress_Mistakes(const KeyStats& stats);

// "KeyStats_EN.txt", "KeyStats_FR.txt" or "KeyStats_RU.txt" (English for any
// other language value), relative to the program folder.
std::u16string Progress_KeyStatsFile(int language);

// The file: a version line, then one line per key in code unit order, CR LF
// after each. See the README ("Key statistics files").
std::string Progress_FormatKeyStats(const KeyStats& stats);
// False when the bytes are not such a file (then stats is left empty).
bool Progress_ParseKeyStats(const std::string& bytes, KeyStats& stats);

enum class KeyStatsLoad {
  Loaded,
  Missing,     // no file yet: empty statistics
  Corrupt,     // not a key statistics file: empty statistics (the next save keeps it as .bad)
  Unreadable,  // the file is there but cannot be read
};
KeyStatsLoad Progress_LoadKeyStats(const std::u16string& path, KeyStats& stats);

// Where a file of the learner's that does not read is kept before it starts
// afresh: "<path>.bad", or the first of "<path>.bad2", ".bad3"... not taken;
// empty when all are.
std::u16string Progress_BadFileName(const std::u16string& path);

struct KeyStatsSave {
  bool saved = false;
  // A corrupt file was set aside under this name and the statistics started
  // afresh; empty otherwise.
  std::u16string keptAs;
};
// Merges a test's statistics into the file at path and rewrites it in one
// step. A corrupt file is first copied beside it as "<path>.bad" (".bad2",
// ".bad3"... when taken); if that copy fails, or the file cannot be read,
// nothing is written.
KeyStatsSave Progress_SaveKeyStats(const std::u16string& path, const KeyStats& test);
