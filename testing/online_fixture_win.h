// Shared by the window tests of the online services: recorders in place of
// the browser and the message boxes, the site addresses in Settings.xml, and
// a scratch installation folder that is the current directory.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/testutil.h"
#include "testing/trace_switch.h"
#include "trainer/trainer.h"
#include "win32/desktop_win.h"
#include "windows/main_frame_win.h"

namespace kwwintest {

// While it lives, what the browser is asked to open and the message boxes
// shown ("caption: text") are recorded instead.
class OnlineRecorder : public Desktop {
 public:
  OnlineRecorder();
  ~OnlineRecorder() override;
  OnlineRecorder(const OnlineRecorder&) = delete;
  OnlineRecorder& operator=(const OnlineRecorder&) = delete;

  static std::vector<std::wstring> opened;
  static std::vector<std::wstring> boxes;
  // What every box answers (IDOK unless a test asks for another button).
  static int answer;

 private:
  void Open(const wchar_t* url, const wchar_t* parameters) override;
  int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;

  DesktopReplacement replacement_{*this};
};

// The three site addresses as the lines of Settings.xml that override them.
std::string SiteLines(const std::string& primary, const std::string& secondary,
                      const std::string& probe);
// The same for the site that ./kw serves while the tests run: none for the
// build's own addresses, unless KW_SITE_PORT moves the site to another port.
std::string ServedSiteLines();
// "http://127.0.0.1:<port>" where nothing listens.
std::string DeadUrl();

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Settings.xml holding the three site addresses.
  void UseSites(const std::string& primary, const std::string& secondary, const std::string& probe);
  void UseServedSite();
  // Messages of the trace file, time stamps removed.
  std::vector<std::string> Trace() const;

  std::unique_ptr<kwtest::ScratchDir> dir_;
  std::unique_ptr<OnlineRecorder> recorder_;
  std::vector<std::wstring>& opened_ = OnlineRecorder::opened;
  std::vector<std::wstring>& boxes_ = OnlineRecorder::boxes;
  // A trainer and a frame that has no main window of its own.
  Trainer trainer;
  MainFrame AppScreen{trainer};
  AppSettingsRecord& AppSettings = trainer.AppSettings;
  LogoLineState& AppLogo = AppScreen.AppLogo;

 private:
  std::unique_ptr<kwtest::TraceSwitch> trace_;
};

}  // namespace kwwintest
