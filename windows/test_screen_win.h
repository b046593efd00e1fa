// The test screen of mode 4: the typing area above the sample box, the
// twelve result labels over the results panel, and the detailed statistics
// window beside the main window. The screen is the test flow's window
// (TestWindow) and hands the typing area's characters to the flow.
#pragma once

#include <string>

#include "base/languages.h"
#include "typingtest/test_flow.h"
#include "typingtest/test_window.h"
#include "windows/screen_win.h"

// The twelve result labels (six captions, then six values).
constexpr int kResultLabelCount = 12;

class TestScreen : public Screen, public TestWindow {
 public:
  explicit TestScreen(MainFrame& frame);

  int Mode() const override { return ModeTests; }
  const char* TraceName() const override { return "OnMenuMode4"; }
  void BeforeTeardown() override;
  void SetCommands() override;
  void SizeWindow() override;
  void Build() override;
  void AfterRelabel() override;
  void Destroy() override;
  void Relabel(int language) override;
  bool RebuiltOnLanguageSwitch() const override { return true; }
  bool OnCommand(int command) override;
  void OnClear() override;
  bool OnCtlColorStatic(HDC dc, HWND control, LRESULT& brush) override;
  void Paint(HDC dc) override;
  void OnFrameMoved() override;
  KeystrokeJudge* Judge() override { return &flow_; }

  TestFlow& Flow() { return flow_; }
  // The detailed statistics window, or null.
  HWND StatsWindow = nullptr;
  HWND Mode4ResultLabels[kResultLabelCount] = {};

  // TestWindow: the test flow's effects on this screen and the frame.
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

 private:
  // Detailed Statistics (button 405, item 4014): opens or closes the window
  // by the button's image.
  void OnDetailedStats();
  void OpenStatsWindow();
  void CreateResultLabels();
  // A label's text; the main window repaints what lies under it.
  void SetLabel(HWND label, const std::u16string& text);

  TestFlow flow_;
};
