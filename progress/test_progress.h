// What a running test leaves for the learner's progress: its key statistics,
// gathered keystroke by keystroke, and at a counted stop one row of
// "History.csv" and the merged key statistics file of the language.
#pragma once

#include <string>

#include "progress/history.h"
#include "progress/key_stats.h"

// The outcome of the writes at one stop. The window layer turns a failure
// into one message; the test itself is not affected.
struct ProgressSave {
  bool historySaved = true;
  bool keyStatsSaved = true;
  std::u16string keyStatsKeptAs;  // a corrupt key statistics file set aside under this name
  bool Ok() const { return historySaved && keyStatsSaved; }
};

// What hears of the stops: the window layer, or a test.
class ProgressListener {
 public:
  virtual ~ProgressListener() = default;
  // After every counted stop, once both files are written (or failed to
  // be), so that what shows them can read them again.
  virtual void Recorded() = 0;
  // After a stop whose writes failed.
  virtual void SaveFailed(const ProgressSave& save) = 0;
};

class ProgressSession {
 public:
  // At every start of a test: the test's key statistics begin empty.
  void BeginTest();

  // A keystroke of the running test (see KeyStats::Credit).
  void Credit(const std::u16string& reference, const std::u16string& typed, char16_t ch, bool right,
              uint32_t tick) {
    keys_.Credit(reference, typed, ch, right, tick);
    completed_ = right && typed.size() + 1 == reference.size();
  }

  // At a counted stop: appends the row to kHistoryFile and merges the test's
  // key statistics into the language's file. entry carries the stop's time,
  // language, sample and figures; whether the text was completed and the
  // keystroke counts come from the session. Tells listener (when there is
  // one) that it recorded, then reports failures to it.
  ProgressSave RecordStop(HistoryEntry entry, ProgressListener* listener = nullptr);

  const KeyStats& TestKeys() const { return keys_; }
  // The last keystroke credited completed the text.
  bool Completed() const { return completed_; }
  const ProgressSave& LastSave() const { return lastSave_; }

 private:
  KeyStats keys_;
  bool completed_ = false;
  ProgressSave lastSave_;
};
