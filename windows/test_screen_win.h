// The test screen: the typing area above the sample box and the
// twelve result labels over the results panel. The typing area's characters
// go to the screen's test flow, whose window effects land on this screen.
#pragma once

#include <string>

#include "base/languages.h"
#include "typingtest/test_flow.h"
#include "typingtest/test_window.h"
#include "windows/screen_win.h"
#include "windows/test_commands_win.h"

// The twelve result labels (six captions, then six values).
constexpr int kResultLabelCount = 12;

class TestScreen;

// The test flow's effects on the test screen: the main window's, and the
// result labels.
class TestScreenWindow : public FrameTestWindow {
 public:
  TestScreenWindow(MainFrame& frame, TestScreen& screen) : FrameTestWindow(frame), screen_(screen) {}
  void SetResultRow(int row, const std::u16string& caption, const std::u16string& value) override;
  std::u16string ResultValueText(int row) override;

 private:
  // A label's text; the main window repaints what lies under it.
  void SetLabel(HWND label, const std::u16string& text);
  TestScreen& screen_;
};

class TestScreen : public Screen {
 public:
  TestScreen(MainFrame& frame, int mode);

  // Compact: the screen as it starts; widened while the results show.
  int StartWidth() const override { return kTestCompactWidth; }
  int WindowHeight() const override { return CompactHeight(frame_); }
  int LogoBase(bool expanded) const override { return LogoBaseFor(expanded); }
  const char* TraceName() const override { return "OnMenuMode4"; }
  void BeforeTeardown() override;
  void SetCommands() override;
  void SizeWindow() override;
  void Build() override;
  void AfterRelabel() override;
  void Destroy() override;
  void Leave() override;
  void Relabel(int language) override;
  bool RebuiltOnLanguageSwitch() const override { return true; }
  bool OnCommand(int command) override;
  void OnClear() override;
  bool OnCtlColorStatic(HDC dc, HWND control, LRESULT& brush) override;
  void Paint(HDC dc) override;
  KeystrokeJudge* Judge() override { return &flow_; }

  TestFlow& Flow() { return flow_; }

  // The main window's height of the compact test screen: the layout set's.
  static int CompactHeight(const MainFrame& frame);
  // The logo line's base x on the compact or the widened test screen.
  static int LogoBaseFor(bool expanded) { return expanded ? 600 : 400; }
  // Gives the main window the test screen's widened (results shown, the
  // height kept) or compact size and centres it, the logo line at its
  // place. The test's commands do this on any screen.
  static void ResizeToTestScreen(MainFrame& frame, bool expanded);
  HWND ResultLabels[kResultLabelCount] = {};

 private:
  void CreateResultLabels();

  TestScreenWindow window_;
  TestFlow flow_;
};
