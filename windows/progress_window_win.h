// The Progress window: the learner's speed and accuracy per test over time,
// the keyboard coloured by error rate, the most frequent mistakes, and the
// weak-key drill that leads into the custom mode. A tool window owned by the
// main window, opened with Commands > Progress (Ctrl+P) from any mode.
#pragma once

#include <windows.h>

#include "progress/test_progress.h"

class MainFrame;

// The window class, which the benchmark's driver finds the window by.
constexpr wchar_t kProgressClass[] = L"KWProgress";

// The window, or null: the frame's ProgressWindow (windows/main_frame_win.h).

// Commands > Progress: opens the window, or brings it to the front with its
// figures read again.
void OnMenuProgress(MainFrame& frame);

// After a language switch: texts, history, keys and mistakes of the new
// language.
void Progress_OnLanguageChanged(MainFrame& frame);

// What the frame's test flows tell of the recorded stops: a counted stop
// refreshes the open window; a stop whose history or key statistics could
// not be written says so, once a run.
class ProgressOutlet : public ProgressListener {
 public:
  explicit ProgressOutlet(MainFrame& frame) : frame_(frame) {}
  void Recorded() override;
  void SaveFailed(const ProgressSave& save) override;

 private:
  MainFrame& frame_;
  bool saveFailureShown_ = false;
};

// Posted by a counted test stop: the history and key statistics were just
// written, so the window reads them again (it may stand beside the main
// window, open and inactive, while the learner types).
constexpr UINT KWM_PROGRESS_RECORDED = WM_APP + 0x173;
