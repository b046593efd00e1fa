// Help > Check for Updates and the automatic check inside the real trainer,
// against version files served on loopback.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/startup_win.h"
#include "online/update_check.h"
#include "resources/resource.h"
#include "testing/loopback_server_win.h"
#include "testing/online_fixture_win.h"
#include "testing/wintest_fixture_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/strings_win.h"
#include "win32/wide_string_win.h"

namespace {

using kwwintest::LoopbackServer;
using kwwintest::OnlineRecorder;

// The path the trainer asks the loopback site for; each test serves its version file here.
const char kVersionPath[] = "/Downloads/KW/version.txt";

// A well-formed version file in CRLF lines. The pages folder joined with the language folder gives
// the download page, e.g. site/Downloads/KW/Release/FR/Download.htm.
std::string VersionFile(const std::string& version) {
  return "Keywright version file 1\r\nversion " + version + "\r\npages Downloads/KW/Release\r\n";
}


// A loopback port that takes connections and never answers them.
class SilentSite {
 public:
  SilentSite() {
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 4);
    int size = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentSite() { closesocket(socket_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  int port_ = 0;
};

class UpdateCheckTest : public kwwintest::TrainerTest {
 protected:
  // An ASSERT failure here returns from StartWith early, so a test that calls it goes on only with
  // a started trainer.
  void StartWith(const std::string& site, bool logo, int language = LangEnglish) {
    kwwintest::InstallOptions options;
    options.mode = ModeHands;
    options.language = language;
    Install(options);
    std::string doc = SettingsBytes();
    const std::string off = "<ShowURLLogo>0</ShowURLLogo>";
    // The installed settings must hold ShowURLLogo 0. logo=true swaps it for 1, which makes the
    // start send the logo worker's requests and run the automatic check.
    const size_t at = doc.find(off);
    ASSERT_NE(at, std::string::npos);
    doc.replace(at, off.size(), logo ? "<ShowURLLogo>1</ShowURLLogo>" : off);
    // Adds a line end when the document has none, so the appended site lines begin on a line of
    // their own.
    if (!doc.empty() && doc.back() != '\n') doc += "\r\n";
    kwtest::WriteBytes(File(u"Settings.xml"), doc + kwwintest::SiteLines(site, site, site + "/"));
    ASSERT_TRUE(StartUp(AppScreen, GetModuleHandleW(nullptr), SW_SHOWNORMAL));
    kwwintest::Pump();
  }

  // Help > Check for Updates, then the box it shows.
  std::wstring Ask() {
    // Cleared first so PumpUntil waits for the box of this command and not an earlier one. If no
    // box ever appears, "(no box)" makes the failed comparison readable.
    OnlineRecorder::boxes.clear();
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_CHECK_UPDATES, 0);
    if (!kwwintest::PumpUntil([] { return !OnlineRecorder::boxes.empty(); })) return L"(no box)";
    return OnlineRecorder::boxes.back();
  }

  // The expected box text: the product prefix followed by the string in the given language.
  std::wstring Box(int id, int language = LangEnglish) { return L"Keywright: " + App_LoadString(id, language); }

  OnlineRecorder recorder_;
};

TEST_F(UpdateCheckTest, AskedCheckSaysWhatTheSitePublishes) {
  const std::string current = ReleaseVersionText(ThisVersion());
  const ReleaseVersion v = ThisVersion();
  // For this version 2.3.4, older is 2.3.3 and newer is 2.4.0. At patch 0, e.g. 2.3.0, older falls
  // back to 0.0.0.
  const std::string older = v.patch > 0 ? std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                                              std::to_string(v.patch - 1)
                                        : "0.0.0";
  const std::string newer = std::to_string(v.major) + "." + std::to_string(v.minor + 1) + ".0";
  // Only the newer case shows the question, naming both versions. Equal and older versions count
  // as newest. A bad version, a body padded by 1 MiB, and a 404 each give the failed box.
  struct Case {
    const char* name;
    kwwintest::HttpAnswer answer;
    int box;  // the string of the box, IDS_UPDATE_NEWER for the question
  } cases[] = {
      {"the same", {200, VersionFile(current)}, IDS_UPDATE_NEWEST},
      {"older", {200, VersionFile(older)}, IDS_UPDATE_NEWEST},
      {"newer", {200, VersionFile(newer)}, IDS_UPDATE_NEWER},
      {"malformed", {200, "Keywright version file 1\r\nversion 1.x\r\npages Downloads/KW/Release\r\n"},
       IDS_UPDATE_FAILED},
      {"huge", {200, VersionFile(newer) + std::string(1 << 20, '#')}, IDS_UPDATE_FAILED},
      {"missing", {404, "not here"}, IDS_UPDATE_FAILED},
  };
  // One server for all cases; each Serve replaces the answer at the path before that case's check.
  LoopbackServer site;
  StartWith(site.Url(), false);
  for (const Case& c : cases) {
    site.Serve(kVersionPath, c.answer);
    OnlineRecorder::opened.clear();
    const std::wstring box = Ask();
    if (c.box == IDS_UPDATE_NEWER) {
      EXPECT_NE(box.find(WideFromUtf8(newer)), std::wstring::npos) << c.name << ": " << box;
      EXPECT_NE(box.find(WideFromUtf8(current)), std::wstring::npos) << c.name << ": " << box;
      // The recorder answers the question with OK, not Yes: nothing opens.
      EXPECT_TRUE(OnlineRecorder::opened.empty()) << c.name;
    } else {
      EXPECT_EQ(box, Box(c.box)) << c.name;
    }
  }
  // Each asked check must make exactly one request, so a retry or a reused answer changes the
  // count.
  EXPECT_EQ(site.Requests().size(), std::size(cases));
}

TEST_F(UpdateCheckTest, YesOpensTheDownloadPageOfTheLanguage) {
  LoopbackServer site;
  const ReleaseVersion v = ThisVersion();
  // One major version up is newer whatever the current version is.
  site.Serve(kVersionPath, {200, VersionFile(std::to_string(v.major + 1) + ".0.0")});
  StartWith(site.Url(), false, LangFrench);
  // The recorder answers the next box with Yes. It is set back to OK afterwards so that later
  // boxes get the usual answer again.
  OnlineRecorder::answer = IDYES;
  Ask();
  OnlineRecorder::answer = IDOK;
  EXPECT_EQ(OnlineRecorder::opened,
            std::vector<std::wstring>{WideFromUtf8(site.Url() + "/Downloads/KW/Release/FR/Download.htm")});
}

TEST_F(UpdateCheckTest, SiteThatNeverAnswersCostsAQuietCouldNotCheck) {
  // The site accepts the connection but never writes, so only the time limit can end the check.
  SilentSite silent;
  StartWith(silent.Url(), false);
  // The answer comes from the time limit, on the window thread's timer:
  // the worker still waits for the silent site.
  EXPECT_EQ(Ask(), Box(IDS_UPDATE_FAILED));
}

TEST_F(UpdateCheckTest, AutomaticCheckNamesANewerVersionInTheStatusBar) {
  LoopbackServer site;
  const ReleaseVersion v = ThisVersion();
  const std::string newer = std::to_string(v.major + 1) + ".0.0";
  site.Serve(kVersionPath, {200, VersionFile(newer)});
  // The logo is on in this test, so the logo worker's probe and its update file are served too and
  // its requests get answers.
  site.Serve("/", {200, "home"});  // the logo worker's probe
  site.Serve("/Downloads/KW/Logo_Updates.xml",
             {200, "<KeywrightPro>\r\n<Text>Line</Text>\r\n<TextColor>#000000</TextColor>\r\n"
                   "<LeftIndent>0</LeftIndent>\r\n</KeywrightPro>\r\n"});
  StartWith(site.Url(), true);
  // SB_GETTEXTW takes no buffer size, so the text of part 1 must fit in 256 characters.
  wchar_t text[256] = {};
  ASSERT_TRUE(kwwintest::PumpUntil([&] {
    SendMessageW(AppScreen.StatusBar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    return std::wstring(text).find(WideFromUtf8(newer)) != std::wstring::npos;
  })) << "status bar: " << text;
  // The automatic check reports only in the status bar and shows no box.
  EXPECT_TRUE(OnlineRecorder::boxes.empty());
  // The day is kept, so the next start within the week does not ask.
  const std::string stamp = kwtest::ReadBytes(File(kUpdateCheckFileName));
  EXPECT_FALSE(AutomaticCheckDue(stamp, kwsys::Now())) << stamp;
}

}  // namespace
