/*
 * BeginTest clears the test's key statistics and completion flag. RecordStop copies them into the
 * entry, writes history and key statistics, keeps the outcome, then notifies the listener.
 */
#include "progress/test_progress.h"

void ProgressSession::BeginTest() {
  keys_.Clear();
  completed_ = false;
}

ProgressSave ProgressSession::RecordStop(HistoryEntry entry, ProgressListener* listener) {
  entry.completed = completed_;
  entry.keystrokes = keys_.Presses();
  entry.keyErrors = keys_.Errors();
  ProgressSave save;
  save.historySaved = Progress_AppendHistory(kHistoryFile, entry);
  const KeyStatsSave keys = Progress_SaveKeyStats(Progress_KeyStatsFile(entry.language), keys_);
  save.keyStatsSaved = keys.saved;
  save.keyStatsKeptAs = keys.keptAs;
  // The outcome is stored before the listener runs.
  lastSave_ = save;
  if (listener) {
    listener->Recorded();
    if (!save.Ok()) listener->SaveFailed(save);
  }
  return save;
}
