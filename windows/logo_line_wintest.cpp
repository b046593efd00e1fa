/*
 * Tests the logo line against a hidden main window whose toolbar holds the line, with sites served
 * on loopback and the stored logo file written and read directly. Tests that download call the
 * worker procedure on a thread of their own while the test thread serves messages, because the
 * worker reaches the line only through sent messages that block until this thread dispatches them.
 * Start-up tests go through App_LogoStartUp instead, so they also cover its wait for the first
 * idle moment. Expected positions are a screen's base plus the indent, in toolbar coordinates.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "online/logo.h"
#include "testing/trace_switch.h"
#include "testing/loopback_server_win.h"
#include "testing/online_fixture_win.h"
#include "testing/wintest_fixture_win.h"
#include "win32/window_object_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/screen_win.h"
#include "windows/screens_win.h"

namespace {

using kwwintest::DeadUrl;
using kwwintest::HttpAnswer;
using kwwintest::LoopbackServer;
using kwwintest::OnlineTest;

// The only path the worker asks for; request logs are compared against it.
const char kLogoPath[] = "/Downloads/KW/Logo_Updates.xml";

// Builds a logo file with CRLF line ends holding the three values the line keeps, so each test can
// choose text, colour and indent.
std::string LogoFile(const std::string& text, const std::string& colour, const std::string& indent) {
  return "<KeywrightPro>\r\n<Text>" + text + "</Text>\r\n<TextColor>" + colour +
         "</TextColor>\r\n<LeftIndent>" + indent + "</LeftIndent>\r\n</KeywrightPro>\r\n";
}

// A main window of the frame with the toolbar (control 400) that the logo
// line lives in. It stays hidden: showing top-level windows costs seconds
// under Wine.
class LogoTest : public OnlineTest {
 protected:
  // The order matters: the frame is bound before the toolbar exists because the line's procedure
  // finds the frame through its grandparent, and without that binding the place and show messages
  // reach no frame.
  void SetUp() override {
    OnlineTest::SetUp();
    AppScreen.AppInstance = GetModuleHandleW(nullptr);
    AppScreen.MainWindow =
        CreateWindowExW(0, L"STATIC", L"Keywright", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr,
                        nullptr, AppScreen.AppInstance, nullptr);
    // As the main window keeps its frame.
    win32::BindWindowObject(AppScreen.MainWindow, &AppScreen);
    UseScreen(ModeHands);
    toolbar_ = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, AppScreen.MainWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(400)), AppScreen.AppInstance, nullptr);
    ASSERT_TRUE(toolbar_);
    AppScreen.Toolbar = toolbar_;
  }
  // Destroying the main window also destroys the toolbar and the line, so the handle is cleared to
  // keep the next test from using a dead window; the last pump runs what the destruction left
  // queued.
  void TearDown() override {
    AppScreen.screen.reset();
    DestroyWindow(AppScreen.MainWindow);
    AppScreen.MainWindow = nullptr;
    AppScreen.Toolbar = nullptr;
    AppLogo.LogoLink = nullptr;
    Pump();
    OnlineTest::TearDown();
  }

  // The screen of a mode as the frame's, not built: the line takes its base
  // from it (none for a mode without a screen).
  void UseScreen(int mode) {
    // A mode without a row leaves no screen, so CurrentLogoBase gives kNoLogoPlace and no line is
    // created.
    const ScreenRow* row = App_ScreenRow(mode);
    AppScreen.screen = row ? row->make(AppScreen) : nullptr;
  }

  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }

  // Runs the worker on a thread of its own and serves its messages until it
  // ends; returns its exit code.
  DWORD RunWorker() {
    // This calls the worker procedure directly, so there is neither the first-paint wait nor the
    // update check that the start-up path adds.
    HANDLE worker = CreateThread(nullptr, 0, App_ThreadProc_ShowLogo, AppLogo.LogoLink, 0, nullptr);
    EXPECT_TRUE(worker);
    if (!worker) return 99;
    const DWORD deadline = GetTickCount() + 30000;
    for (;;) {
      // The wait also wakes when a message arrives, so a send from the worker is served by the
      // pump right away and is not left waiting for the 500 ms timeout.
      const DWORD r = MsgWaitForMultipleObjects(1, &worker, FALSE, 500, QS_ALLINPUT);
      if (r == WAIT_OBJECT_0) break;
      Pump();
      if (GetTickCount() > deadline) {
        ADD_FAILURE() << "the logo worker did not end";
        TerminateThread(worker, 98);
        break;
      }
    }
    DWORD code = 0;
    GetExitCodeThread(worker, &code);
    CloseHandle(worker);
    // Serves whatever the worker's last messages left before the test checks the line.
    Pump();
    return code;
  }

  // Serves messages until the line shows text at x or the time is up.
  void WaitForLine(const std::wstring& text, int x) {
    const DWORD deadline = GetTickCount() + 20000;
    // Both conditions are needed because the text and the move come in separate messages.
    while ((LineText() != text || LineBox().left != x) && GetTickCount() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      Pump();
    }
  }

  std::wstring LineText() const {
    wchar_t text[256] = {};
    GetWindowTextW(AppLogo.LogoLink, text, 256);
    return text;
  }
  // The line's box in toolbar coordinates.
  RECT LineBox() const {
    RECT r = {};
    GetWindowRect(AppLogo.LogoLink, &r);
    // GetWindowRect gives screen coordinates; mapping both corners into the toolbar makes the
    // expected x independent of where the hidden window sits.
    MapWindowPoints(nullptr, toolbar_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  void StoreLogo(const std::string& bytes) { kwtest::WriteBytes(LogoFilePath(), bytes); }
  std::string StoredLogo() const { return kwtest::ReadBytes(LogoFilePath()); }
  bool HasStoredLogo() const { return kwtest::Exists(LogoFilePath()); }

  HWND toolbar_ = nullptr;
};

TEST_F(LogoTest, LineIsALinkStaticInTheToolbar) {
  App_CreateLogoLink(AppScreen);
  ASSERT_TRUE(AppLogo.LogoLink);
  EXPECT_EQ(GetParent(AppLogo.LogoLink), toolbar_);
  // 606 is the control id that the header gives for the line.
  EXPECT_EQ(GetDlgCtrlID(AppLogo.LogoLink), 606);
  wchar_t cls[32] = {};
  GetClassNameW(AppLogo.LogoLink, cls, 32);
  EXPECT_STREQ(cls, L"Static");
  const LONG style = GetWindowLongW(AppLogo.LogoLink, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | SS_NOTIFY), WS_CHILD | WS_VISIBLE | SS_NOTIFY);
  EXPECT_EQ(LineText(), L"");
  const RECT box = LineBox();
  // 698 is the ModeHands base with the default indent of 0.
  EXPECT_EQ(box.left, 698);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.right - box.left, 150);
  EXPECT_EQ(box.bottom - box.top, 20);

  LOGFONTW font = {};
  HFONT handle = reinterpret_cast<HFONT>(SendMessageW(AppLogo.LogoLink, WM_GETFONT, 0, 0));
  ASSERT_TRUE(handle);
  GetObjectW(handle, sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"Verdana");
  EXPECT_EQ(font.lfHeight, 14);
  EXPECT_EQ(font.lfWeight, 1000);
  EXPECT_TRUE(font.lfUnderline);
}

TEST_F(LogoTest, LineIsCreatedAtTheBaseOfTheScreenPlusTheIndent) {
  struct Case {
    int mode;
    int16_t indent;
    int x;  // -1: no line
  } cases[] = {{ModeHands, -50, 648}, {ModeCrossing, 0, 698}, {ModeCustom, 25, 425},
               {ModeTests, 0, 400},   {ModeLessons, 0, 400},  {0, 0, -1}};
  for (const Case& c : cases) {
    UseScreen(c.mode);
    AppLogo.LeftIndent = c.indent;
    AppLogo.LogoLink = nullptr;
    App_CreateLogoLink(AppScreen);
    if (c.x < 0) {
      EXPECT_FALSE(AppLogo.LogoLink) << c.mode;
      continue;
    }
    ASSERT_TRUE(AppLogo.LogoLink) << c.mode;
    EXPECT_EQ(LineBox().left, c.x) << c.mode;
    DestroyWindow(AppLogo.LogoLink);
  }
}

TEST_F(LogoTest, DownloadFromTheServedSiteIsStoredAndShown) {
  UseServedSite();
  App_CreateLogoLink(AppScreen);
  // An exit code of 1 means the worker found the internet.
  EXPECT_EQ(RunWorker(), 1u);
  const std::string served =
      kwtest::ReadBytes(kwtest::SourceDir() + u"\\site\\Downloads\\KW\\Logo_Updates.xml");
  ASSERT_FALSE(served.empty());
  EXPECT_EQ(StoredLogo(), served);
  EXPECT_EQ(LineText(), L"Keywright online");
  // The served file in the source tree's site folder is what decides this colour.
  EXPECT_EQ(AppLogo.LogoTextColor.load(), RGB(0xFF, 0xE0, 0x66));  // the served file's #FFE066
  EXPECT_EQ(LineBox().left, 698);
}

TEST_F(LogoTest, ValidAnswerMovesTheLineToBasePlusIndent) {
  LoopbackServer site;
  site.Serve(kLogoPath, {200, LogoFile("Orvane news", "#C00000", "-50")});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  struct Case {
    int mode;
    int x;
  } cases[] = {{ModeHands, 648}, {ModeCrossing, 648}, {ModeCustom, 350}, {ModeTests, 350}};
  for (const Case& c : cases) {
    UseScreen(c.mode);
    AppLogo.LeftIndent = 0;
    AppLogo.LogoLink = nullptr;
    App_CreateLogoLink(AppScreen);
    EXPECT_EQ(RunWorker(), 1u) << c.mode;
    EXPECT_EQ(LineBox().left, c.x) << c.mode;
    EXPECT_EQ(LineText(), L"Orvane news") << c.mode;
    EXPECT_EQ(AppLogo.LogoTextColor.load(), RGB(0xC0, 0, 0)) << c.mode;
    DestroyWindow(AppLogo.LogoLink);
  }
}

TEST_F(LogoTest, OnlyTheFirst500BytesOfAnAnswerCount) {
  const std::string stored = LogoFile("Stored", "#000080", "0");
  const std::string marker = "<KeywrightPro>";
  // The marker starts at byte 520 and the body is 600 bytes long, so the marker lies beyond the
  // one 500-byte read.
  const std::string late = std::string(520, ' ') + marker + std::string(600 - 520 - marker.size(), ' ');
  const std::string early = LogoFile("Early", "#008000", "0") + std::string(600, '-');
  struct Case {
    const char* name;
    int status;
    const std::string& body;
    std::string storedAfter;
    size_t requests;
  } cases[] = {
      {"marker after byte 500", 200, late, stored, 9},
      {"marker within", 200, early, early.substr(0, 500), 1},
      // The status is not looked at: an answer is judged by its content.
      {"valid file with status 404", 404, early, early.substr(0, 500), 1},
  };
  for (const Case& c : cases) {
    LoopbackServer site;
    site.Serve(kLogoPath, {c.status, c.body});
    UseSites(site.Url(), DeadUrl(), site.Url() + "/");
    StoreLogo(stored);
    App_CreateLogoLink(AppScreen);
    EXPECT_EQ(RunWorker(), 1u) << c.name;
    EXPECT_EQ(StoredLogo(), c.storedAfter) << c.name;
    EXPECT_EQ(site.Requests().size(), c.requests) << c.name;
    DestroyWindow(AppLogo.LogoLink);
  }
}

TEST_F(LogoTest, InvalidAnswerIsFetchedNineTimesAndLeavesTheStoredLine) {
  LoopbackServer site;  // every path answers with a 404 page
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  const std::string stored = LogoFile("Stored line", "#000080", "10");
  StoreLogo(stored);
  kwtest::TraceSwitch tracing(1);
  App_CreateLogoLink(AppScreen);

  EXPECT_EQ(RunWorker(), 1u);
  // Nine requests for the same path, the retries of an answer that is never valid.
  EXPECT_EQ(site.Requests(), std::vector<std::string>(9, kLogoPath));
  EXPECT_EQ(StoredLogo(), stored);
  EXPECT_EQ(LineText(), L"Stored line");
  EXPECT_EQ(AppLogo.LogoTextColor.load(), RGB(0, 0, 0x80));
  std::vector<std::string> worker;
  for (const std::string& m : Trace())
    if (m.rfind("App_ThreadProc_ShowLogo", 0) == 0) worker.push_back(m);
  std::vector<std::string> expected{"App_ThreadProc_ShowLogo: internet connected"};
  expected.insert(expected.end(), 9, "App_ThreadProc_ShowLogo: Logo_Updates.xml is not valid!");
  EXPECT_EQ(worker, expected);
}

TEST_F(LogoTest, WithoutTheSiteOrTheNetworkTheStoredLineShows) {
  LoopbackServer probe;
  const std::string stored = LogoFile("Stored line", "#000080", "0");
  struct Case {
    const char* name;
    std::string primary;
    std::string probe;
    bool storedKept;
    const char* trace;
  } cases[] = {
      // The network is up but the site does not answer: the file goes.
      {"site unreachable", DeadUrl(), probe.Url() + "/", false,
       "App_ThreadProc_ShowLogo: internet connected"},
      {"no network", DeadUrl(), DeadUrl() + "/", true,
       "App_ThreadProc_ShowLogo: no internet connection"},
  };
  for (const Case& c : cases) {
    UseSites(c.primary, DeadUrl(), c.probe);
    StoreLogo(stored);
    kwtest::TraceSwitch tracing(1);
    App_CreateLogoLink(AppScreen);
    EXPECT_EQ(RunWorker(), 0u) << c.name;
    EXPECT_EQ(LineText(), L"Stored line") << c.name;
    EXPECT_EQ(HasStoredLogo(), c.storedKept) << c.name;
    if (c.storedKept) {
      EXPECT_EQ(StoredLogo(), stored) << c.name;
    }
    ASSERT_FALSE(Trace().empty()) << c.name;
    EXPECT_EQ(Trace().back(), c.trace) << c.name;
    DestroyWindow(AppLogo.LogoLink);
  }
  // Neither case leads to a request at the probe server.
  EXPECT_TRUE(probe.Requests().empty());
}

TEST_F(LogoTest, LongTextIsCutToTheLineBuffer) {
  LoopbackServer site;
  const std::string text(150, 'k');
  site.Serve(kLogoPath, {200, LogoFile(text, "#000000", "0")});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  App_CreateLogoLink(AppScreen);
  EXPECT_EQ(RunWorker(), 1u);
  // 150 characters come in, and the line holds 99 of them.
  EXPECT_EQ(LineText(), std::wstring(99, L'k'));
}

TEST_F(LogoTest, ShortColourGivesBlack) {
  LoopbackServer site;
  site.Serve(kLogoPath, {200, LogoFile("x", "#FF", "0")});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  // A colour other than black is set first, so the black that follows must come from parsing the
  // short value.
  AppLogo.LogoTextColor = RGB(1, 2, 3);
  App_CreateLogoLink(AppScreen);
  EXPECT_EQ(RunWorker(), 1u);
  EXPECT_EQ(AppLogo.LogoTextColor.load(), RGB(0, 0, 0));
}

TEST_F(LogoTest, ToolbarHiddenByTheUserShowsAgainWithTheNewLine) {
  LoopbackServer site;
  site.Serve(kLogoPath, {200, LogoFile("News", "#000000", "0")});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  App_CreateLogoLink(AppScreen);
  ShowWindow(toolbar_, SW_HIDE);
  ASSERT_FALSE(GetWindowLongW(toolbar_, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(RunWorker(), 1u);
  // The worker's place message hides and shows the toolbar, so a toolbar hidden by the user
  // becomes visible again.
  EXPECT_TRUE(GetWindowLongW(toolbar_, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(LogoTest, StartUpPlacesTheLineByTheStoredIndentThenRunsTheWorker) {
  LoopbackServer site;
  const std::string fresh = LogoFile("Fresh line", "#000000", "-50");
  site.Serve(kLogoPath, {200, fresh});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");
  StoreLogo(LogoFile("Old line", "#000000", "20"));

  App_LogoStartUp(AppScreen);
  ASSERT_TRUE(AppLogo.LogoLink);
  // Before the worker ends, the stored indent of 20 puts the line at 698 + 20 = 718; the download
  // then moves it to 698 - 50 = 648.
  EXPECT_EQ(LineBox().left, 718);
  WaitForLine(L"Fresh line", 648);
  EXPECT_EQ(LineText(), L"Fresh line");
  EXPECT_EQ(LineBox().left, 648);
  EXPECT_EQ(StoredLogo(), fresh);
}

// The worker of a start-up leaves the network alone while the window thread
// has messages to serve, and goes on once that thread has been idle.
TEST_F(LogoTest, StartUpWorkerWaitsUntilTheWindowThreadIsIdle) {
  LoopbackServer site;
  site.Serve(kLogoPath, {200, LogoFile("Fresh line", "#000000", "0")});
  UseSites(site.Url(), DeadUrl(), site.Url() + "/");

  App_LogoStartUp(AppScreen);
  ASSERT_TRUE(AppLogo.LogoLink);
  // The window thread does not serve its messages yet: nothing is fetched.
  Sleep(600);
  EXPECT_TRUE(site.Requests().empty());
  EXPECT_EQ(LineText(), L"");
  // Serving messages lets the timer fire, which sets the event and releases the worker.
  WaitForLine(L"Fresh line", 698);
  EXPECT_EQ(LineText(), L"Fresh line");
  EXPECT_FALSE(site.Requests().empty());
}

}  // namespace
