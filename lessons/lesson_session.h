// One lesson being typed: each character the learner types, before the
// typing area inserts it, judged against the lesson text as a test judges
// its sample (Enter inserts "\r\n"; a wrong character goes into the area and
// must be erased); the key to type next, with its finger and the Shift and
// AltGr to hold (for a letter typed after a dead key, the dead key and then,
// once it is down, the letter's key); and at the end the speed and accuracy, and the keystrokes to credit
// to the language's key statistics. The clock starts at the first keystroke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lessons/course.h"
#include "progress/key_stats.h"

enum class Keystroke : uint8_t {
  Right,    // the text so far and this character are the lesson's
  Wrong,    // a mistake: flash the key
  Erase,    // Backspace
  Ignored,  // the lesson is typed, or a control character the area ignores
};

// The key to type next.
struct NextKey {
  // '\r' for Enter, '\b' when a wrong character must be erased first; 0 once
  // the whole text is typed.
  char16_t ch = 0;
  const KeyCap* key = nullptr;
  KeyPlace place;
  KeyFinger finger = KeyFinger::None;
  // The Shift to hold with it, the other hand's; null when none.
  const KeyCap* shift = nullptr;
  KeyPlace shiftPlace;
  // The AltGr to hold with it; null when none.
  const KeyCap* altgr = nullptr;
  KeyPlace altgrPlace;
  // The presses that type ch (two for a letter after a dead key: ê is ^
  // then e) and which of them key is: 1 once the dead key is down.
  std::vector<KeyStroke> strokes;
  size_t stroke = 0;
};

struct LessonResult {
  uint32_t elapsedMs = 0;   // from the first keystroke to the last
  int32_t characters = 0;   // counted as a test counts its typed text
  int32_t words = 0;        // characters / 5
  int64_t cpm100 = 0;       // characters per minute times 100, rounded down
  int64_t wpm100 = 0;
  uint64_t keystrokes = 0;  // judged as the key statistics judge them
  uint64_t mistakes = 0;
  int32_t accuracy100 = 0;  // percent of keystrokes right, times 100, rounded down
};

class LessonSession {
 public:
  LessonSession(const Course& course, size_t index, std::u16string text);

  // A character of WM_CHAR at tick (milliseconds).
  Keystroke Type(char16_t ch, uint32_t tick);
  // A dead key pressed (WM_DEADCHAR): the next key is the letter it marks.
  // The next character typed clears it; only that character is judged.
  void DeadKey(char16_t ch);

  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  size_t Index() const { return index_; }
  const std::u16string& Text() const { return text_; }
  // What the typing area holds.
  const std::u16string& Typed() const { return typed_; }
  NextKey Next() const;
  uint64_t Mistakes() const { return keys_.Errors(); }
  // The figures so far; final once Finished().
  LessonResult Result() const;
  // Every keystroke credited to the character the text expected there, for
  // Progress_SaveKeyStats like a test's.
  const KeyStats& Keystrokes() const { return keys_; }

 private:
  bool OnText() const;

  const Course& course_;
  size_t index_;
  std::u16string text_;
  std::u16string typed_;
  KeyStats keys_;
  bool started_ = false;
  bool finished_ = false;
  char16_t deadKey_ = 0;
  uint32_t startTick_ = 0;
  uint32_t endTick_ = 0;
};

// The unlocking rule: at least 95% accuracy and the target speed unlock the
// next lesson; otherwise the learner is told what to improve.
constexpr int32_t kPassAccuracy100 = 9500;
constexpr int kDefaultTargetCpm = 100;
enum class LessonVerdict : uint8_t { Passed, ImproveAccuracy, ImproveSpeed, ImproveBoth };
LessonVerdict Lessons_Judge(const LessonResult& result, int targetCpm);
