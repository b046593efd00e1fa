// The online services inside the real trainer: the logo line from start-up,
// and the help and web commands through the main window.
#include <windows.h>

#include <gtest/gtest.h>

#include "online/logo.h"
#include "testing/loopback_server_win.h"
#include "testing/online_fixture_win.h"
#include "windows/online_win.h"
#include "resources/resource.h"
#include "settings/site_settings.h"
#include "win32/link_cursor_win.h"
#include "windows/about_box_win.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "testing/wintest_fixture_win.h"
#include "win32/wide_string_win.h"

namespace {

using kwwintest::DeadUrl;
using kwwintest::LoopbackServer;
using kwwintest::OnlineRecorder;
using kwwintest::SiteLines;


class OnlineTrainerTest : public kwwintest::TrainerTest {
 protected:
  // The installer's settings with the logo switch, the site addresses given
  // by siteLines, then the trainer's start-up.
  void StartWith(const kwwintest::InstallOptions& options, bool logo, const std::string& siteLines) {
    // Installs the trainer, switches the logo on or leaves it off in the installer's settings,
    // appends the site address lines, writes the result as Settings.xml, then starts the trainer
    // and pumps its messages.
    Install(options);
    std::string doc = SettingsBytes();
    const std::string off = "<ShowURLLogo>0</ShowURLLogo>";
    const size_t at = doc.find(off);
    // The installer's settings must contain the switch in its off form; when they don't, the test
    // fails here and StartWith returns before anything starts.
    ASSERT_NE(at, std::string::npos);
    doc.replace(at, off.size(), logo ? "<ShowURLLogo>1</ShowURLLogo>" : off);
    // Appending a line break first puts the first site line on a line of its own.
    if (!doc.empty() && doc.back() != '\n') doc += "\r\n";
    kwtest::WriteBytes(File(u"Settings.xml"), doc + siteLines);
    ASSERT_TRUE(StartUp(AppScreen, GetModuleHandleW(nullptr), SW_SHOWNORMAL));
    kwwintest::Pump();
  }

  // Stands in for the desktop during each test, so pages and boxes are recorded rather than
  // opened; the tests read them through OnlineRecorder::opened and OnlineRecorder::boxes.
  OnlineRecorder recorder_;
};

TEST_F(OnlineTrainerTest, StartUpShowsTheSitesLineInTheToolbar) {
  kwwintest::InstallOptions options;
  options.mode = ModeHands;
  StartWith(options, true, kwwintest::ServedSiteLines());
  ASSERT_TRUE(AppLogo.LogoLink);
  EXPECT_EQ(GetParent(AppLogo.LogoLink), AppScreen.Toolbar);
  EXPECT_EQ(GetDlgCtrlID(AppLogo.LogoLink), IDC_LOGO_LINK);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(AppLogo.LogoLink, GWLP_WNDPROC)),
            App_LinkCursorProc);

  const std::string served =
      kwtest::ReadBytes(kwtest::SourceDir() + u"\\site\\Downloads\\KW\\Logo_Updates.xml");
  // The logo file is fetched off the UI thread, so the test pumps messages until the line's text
  // and the downloaded file both match what the site serves.
  ASSERT_TRUE(kwwintest::PumpUntil([&] {
    return kwwintest::WindowText(AppLogo.LogoLink) == L"Keywright online" &&
           kwtest::ReadBytes(LogoFilePath()) == served;
  }));
  RECT box;
  GetWindowRect(AppLogo.LogoLink, &box);
  // Turns the line's screen rectangle into toolbar client coordinates by passing the RECT as its
  // two corner POINTs.
  MapWindowPoints(nullptr, AppScreen.Toolbar, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ(box.left, 698);
  EXPECT_EQ(box.top, 4);

  // The toolbar paints the line in the file's colour.
  HDC dc = GetDC(AppLogo.LogoLink);
  // Asks for the colour the way the static control asks its parent, so the toolbar's handler sets
  // the DC's text colour.
  SendMessageW(AppScreen.Toolbar, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(AppLogo.LogoLink));
  EXPECT_EQ(GetTextColor(dc), RGB(0xFF, 0xE0, 0x66));  // the served file's #FFE066
  ReleaseDC(AppLogo.LogoLink, dc);

  // A click on the line opens the site, offline or not.
  SendMessageW(AppLogo.LogoLink, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageW(AppLogo.LogoLink, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(OnlineRecorder::opened, std::vector<std::wstring>{WideFromUtf8(App_PrimarySiteUrl())});
}

TEST_F(OnlineTrainerTest, WithTheLogoOffNothingIsCreatedOrFetched) {
  LoopbackServer site;
  kwwintest::InstallOptions options;
  options.mode = ModeHands;
  StartWith(options, false, SiteLines(site.Url(), site.Url(), site.Url() + "/"));
  EXPECT_FALSE(AppLogo.LogoLink);
  EXPECT_FALSE(GetDlgItem(AppScreen.Toolbar, IDC_LOGO_LINK));
  // Gives any start-up worker time to send a request before the test checks that the server got
  // none.
  Sleep(300);
  kwwintest::Pump();
  EXPECT_TRUE(site.Requests().empty());
  EXPECT_FALSE(kwtest::Exists(LogoFilePath()));
}

// With Russian chosen, the help pages come from the RU paths; the secondary address is a loopback
// port the test doesn't serve.
TEST_F(OnlineTrainerTest, HelpAndWebCommandsOpenTheirPages) {
  LoopbackServer primary;
  primary.Serve("/", {200, "home"});
  primary.Serve("/Downloads/KW/Help/RU/KW_Help.htm", {200, "help"});
  const std::string secondary = "http://127.0.0.1:9/backup";
  kwwintest::InstallOptions options;
  options.mode = ModeHands;
  options.language = LangRussian;
  StartWith(options, false, SiteLines(primary.Url(), secondary, primary.Url() + "/"));
  struct Case {
    int command;
    std::string opened;
  } cases[] = {
      {IDM_ONLINE_HELP, primary.Url() + "/Downloads/KW/Help/RU/KW_Help.htm"},
      {IDM_KEYBOARD_LAYOUT, secondary + "/Software/KW/Help/RU/Hands_Positioning.htm"},
      {IDM_WEB_SITE, primary.Url()},
      {IDC_LOGO_LINK, primary.Url()},
  };
  // The list is cleared before each command so it holds only that command's pages, and the
  // command's id labels any failure.
  for (const Case& c : cases) {
    OnlineRecorder::opened.clear();
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, c.command, 0);
    EXPECT_EQ(OnlineRecorder::opened, std::vector<std::wstring>{WideFromUtf8(c.opened)}) << c.command;
  }
  // None of the commands may show the connection message.
  EXPECT_TRUE(OnlineRecorder::boxes.empty());
}

// With the third site address dead, the keyboard command shows one connection box, opens nothing
// and sends no request to the primary site.
TEST_F(OnlineTrainerTest, KeyboardPageOfflineShowsTheMessageOnce) {
  LoopbackServer primary;
  kwwintest::InstallOptions options;
  options.mode = ModeHands;
  StartWith(options, false, SiteLines(primary.Url(), primary.Url(), DeadUrl() + "/"));
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_KEYBOARD_LAYOUT, 0);
  EXPECT_EQ(OnlineRecorder::boxes,
            std::vector<std::wstring>{L"Keywright: There was a problem while connecting to the "
                                      L"internet! Please check connection settings and try "
                                      L"again ..."});
  EXPECT_TRUE(OnlineRecorder::opened.empty());
  EXPECT_TRUE(primary.Requests().empty());
}

}  // namespace
