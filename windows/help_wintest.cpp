/*
 * Tests the help and web-link commands against local loopback servers and dead addresses, through
 * a fixture that records opened addresses in opened_ and message boxes in boxes_, and that points
 * the site settings at chosen addresses with UseSites. Each test checks what was opened or shown
 * and also which requests reached the servers. A fallback that fetched the secondary site, or a
 * probe that fetched a page, would therefore fail. A TraceSwitch turns tracing on where trace
 * lines are compared.
 */
#include <gtest/gtest.h>

#include "online/help_links.h"
#include "testing/trace_switch.h"
#include "testing/loopback_server_win.h"
#include "testing/online_fixture_win.h"
#include "windows/online_win.h"
#include "base/text.h"
#include "win32/wide_string_win.h"

namespace {

using kwwintest::DeadUrl;
using kwwintest::HttpAnswer;
using kwwintest::LoopbackServer;
using kwwintest::OnlineTest;

// The fixture records a box as its caption, a colon and a space, then the text.
const std::wstring kConnectionBox =
    L"Keywright: There was a problem while connecting to the internet! Please check connection "
    L"settings and try again ...";

using HelpTest = OnlineTest;

// Each case expects the entry line followed by either the status code or the open failure; the
// missing page traces 404 although nothing serves it.
TEST_F(HelpTest, StatusCheckIsTrueOnlyForStatus200AndIsTraced) {
  LoopbackServer server;
  server.Serve("/ok.htm", {200, "<html>ok</html>"});
  server.Serve("/broken.htm", {500, "<html>oops</html>"});
  kwtest::TraceSwitch tracing(1);
  struct Case {
    std::string url;
    bool available;
    const char* trace;
  } cases[] = {
      {server.Url() + "/ok.htm", true, "Status Code: 200"},
      {server.Url() + "/missing.htm", false, "Status Code: 404"},
      {server.Url() + "/broken.htm", false, "Status Code: 500"},
      {DeadUrl() + "/ok.htm", false, "InternetOpenUrl failure..."},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(App_IsBaseHelpURLLinkAvailable(WideFromUtf8(c.url).c_str()), c.available) << c.url;
    expected.push_back("App_IsBaseHelpURLLinkAvailable Entered");  // and no exit line
    expected.push_back(c.trace);
  }
  // The whole trace is compared in order, so any extra line written by the check fails here.
  EXPECT_EQ(Trace(), expected);
  // The page is fetched afresh for every check.
  EXPECT_EQ(server.Requests(),
            (std::vector<std::string>{"/ok.htm", "/missing.htm", "/broken.htm"}));
}

// Without a TraceSwitch, a check that fails with 404 must not create the trace file in the fixture
// directory.
TEST_F(HelpTest, StatusCheckWritesNoTraceWithDebugOff) {
  LoopbackServer server;
  EXPECT_FALSE(App_IsBaseHelpURLLinkAvailable(WideFromUtf8(server.Url() + "/x").c_str()));
  EXPECT_FALSE(kwtest::Exists(dir_->File(u"KW_TraceFile.txt")));
}

// An empty boxes_ shows that the library loaded, since a missing one would add a message box.
TEST_F(HelpTest, ProbeReachesOnlyALiveAddress) {
  LoopbackServer server;
  EXPECT_TRUE(App_IsInternetAvailable(WideFromUtf8(server.Url() + "/").c_str()));
  EXPECT_FALSE(App_IsInternetAvailable(WideFromUtf8(DeadUrl() + "/").c_str()));
  // Nothing is fetched from the probe address.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HelpTest, HelpPageOfTheLanguageFromThePrimarySiteElseTheSecondary) {
  LoopbackServer primary;
  LoopbackServer secondary;
  primary.Serve("/Downloads/KW/Help/RU/KW_Help.htm", {200, "<html>RU</html>"});
  primary.Serve("/Downloads/KW/Help/EN/KW_Help.htm", {200, "<html>EN</html>"});
  // UseSites takes the primary base, the secondary base and the probe address; here the probe is
  // the live primary server.
  UseSites(primary.Url(), secondary.Url(), primary.Url() + "/");
  struct Case {
    int language;
    const char* page;
    std::string opened;
  } cases[] = {
      {LangRussian, kHelpPageName, primary.Url() + "/Downloads/KW/Help/RU/KW_Help.htm"},
      {7, kHelpPageName, primary.Url() + "/Downloads/KW/Help/EN/KW_Help.htm"},
      // 404 on the primary site: the secondary page, which is not checked.
      {LangFrench, kKeyboardPageName,
       secondary.Url() + "/Software/KW/Help/FR/Hands_Positioning.htm"},
  };
  for (const Case& c : cases) {
    opened_.clear();
    // Each case clears opened_ so that exactly one address per call is expected; language 7 is
    // expected to get the EN path.
    EXPECT_TRUE(App_OpenHelpPage(WideFromUtf8(c.page).c_str(), c.language)) << c.page;
    EXPECT_EQ(opened_, std::vector<std::wstring>{WideFromUtf8(c.opened)}) << c.language;
  }
  // The secondary server is never asked, which shows the fallback page is opened unchecked.
  EXPECT_TRUE(secondary.Requests().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HelpTest, OfflineShowsTheConnectionMessageOnceAndOpensNothing) {
  LoopbackServer site;
  site.Serve("/", {200, "home"});
  // A dead probe address makes both commands stop before any page check, even though the site
  // itself answers.
  UseSites(site.Url(), site.Url(), DeadUrl() + "/");

  EXPECT_FALSE(App_OpenHelpPage(L"Hands_Positioning.htm", LangEnglish));
  EXPECT_EQ(boxes_, std::vector<std::wstring>{kConnectionBox});
  boxes_.clear();
  App_OpenWebSite();
  EXPECT_EQ(boxes_, std::vector<std::wstring>{kConnectionBox});

  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(site.Requests().empty());
}

TEST_F(HelpTest, WebSiteIsThePrimaryWhenItAnswersElseTheSecondary) {
  LoopbackServer primary;
  primary.Serve("/", {200, "home"});
  const std::string down = DeadUrl();
  // Port 9 on loopback is only compared as text; nothing is expected to request it.
  const std::string secondary = "http://127.0.0.1:9/backup";
  struct Case {
    std::string primary;
    std::string opened;
  } cases[] = {{primary.Url(), primary.Url()}, {down, secondary}};
  for (const Case& c : cases) {
    opened_.clear();
    UseSites(c.primary, secondary, primary.Url() + "/");
    App_OpenWebSite();
    EXPECT_EQ(opened_, std::vector<std::wstring>{WideFromUtf8(c.opened)}) << c.primary;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HelpTest, LogoLineClickOpensThePrimarySiteWithoutAnyCheck) {
  // Every address is dead, yet the primary is opened and no box appears.
  const std::string primary = DeadUrl();
  UseSites(primary, DeadUrl(), DeadUrl() + "/");
  OpenPrimarySite();
  EXPECT_EQ(opened_, std::vector<std::wstring>{WideFromUtf8(primary)});
  EXPECT_TRUE(boxes_.empty());
}

// The site that ./kw serves, at the addresses the build gives the trainer.
TEST_F(HelpTest, ServedSiteHasEveryHelpPageOnBothSites) {
  // Checks all 12 combinations of three languages, two pages and both bases; each one must answer
  // 200.
  UseServedSite();
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    for (const char* page : {kHelpPageName, kKeyboardPageName}) {
      for (const std::string& base : {PrimaryHelpBase(), SecondaryHelpBase()}) {
        const std::string url = HelpPageUrl(base, language, page);
        EXPECT_TRUE(App_IsBaseHelpURLLinkAvailable(WideFromUtf8(url).c_str())) << url;
      }
    }
  }
}

}  // namespace
