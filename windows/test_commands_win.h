// The test's commands, which the main window takes whatever screen it
// shows: Open (button 401, item 4002, Ctrl+O), Start/Stop Test (402),
// Detailed Statistics (405) and HTML Report (4015). The test screen runs
// them with its own test flow; on any other screen a flow made for the
// command acts on the main window as it is (there is no sample box and no
// result label there).
#pragma once

#include <windows.h>

#include <string>

#include "typingtest/test_flow.h"
#include "typingtest/test_window.h"

class MainFrame;

// The test flow's effects on the main window: the typing area and the
// sample box by their ids, the toolbar, the menu, the main window's size,
// the dialogs. No result labels: a screen that has them says so.
class FrameTestWindow : public TestWindow {
 public:
  explicit FrameTestWindow(MainFrame& frame) : main_(frame) {}

  uint32_t TickCount() override;
  void SoundAlert() override;
  void FocusTypingArea() override;
  std::u16string TypingAreaText() override;
  std::u16string CaretLineText() override;
  void ClearTypingArea() override;
  void SetSampleBoxText(const std::u16string& text) override;
  int ButtonImage(int buttonId) override;
  void SetButtonImage(int buttonId, int image) override;
  void SetButtonEnabled(int buttonId, bool enabled) override;
  void SetMenuItemEnabled(int itemId, bool enabled) override;
  void SetMenuItemText(int itemId, const std::u16string& text) override;
  void SetResultRow(int row, const std::u16string& caption, const std::u16string& value) override;
  std::u16string ResultValueText(int row) override;
  int MainWindowWidth() override;
  void NarrowMainWindow() override;
  void ExpandMainWindow() override;
  void ShowStatsHint() override;
  void ShowMessageBox(const std::u16string& caption, const std::u16string& text) override;
  std::u16string ChooseSampleFile(const std::u16string& initialFolder) override;
  void OpenInViewer(const std::u16string& fullPath) override;

 protected:
  MainFrame& main_;
};

// The trainer's test flow over a window's effects.
TestFlow MakeTestFlow(MainFrame& frame, TestWindow& window);

// Runs one of the test's commands with the flow; false for any other
// command.
bool OnTestCommand(MainFrame& frame, TestFlow& flow, int command);

// Detailed Statistics (button 405): opens the window when the button shows
// it closed, closes it when it shows it open; any other image does nothing.
void OnDetailedStats(MainFrame& frame);

