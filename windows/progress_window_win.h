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

LRESULT CALLBACK Progress_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Questions the window answers, for the tests.
// The number of tests the last paint of the Speed view plotted.
constexpr UINT KWM_PROGRESS_PLOTTED = WM_APP + 0x170;
// The number of History.csv rows skipped because they did not read.
constexpr UINT KWM_PROGRESS_SKIPPED = WM_APP + 0x171;
// wParam a character, lParam a RECT*: the client rectangle of the key that
// types it in the Keys view; FALSE when no key shown types it.
constexpr UINT KWM_PROGRESS_KEY_RECT = WM_APP + 0x172;

// Posted by a counted test stop: the history and key statistics were just
// written, so the window reads them again (it may stand beside the main
// window, open and inactive, while the learner types).
constexpr UINT KWM_PROGRESS_RECORDED = WM_APP + 0x173;

// The views, in the order of their tabs.
enum ProgressView { ViewSpeed = 0, ViewKeys = 1, ViewMistakes = 2 };
