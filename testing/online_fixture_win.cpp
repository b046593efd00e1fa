/*
 * Stands in for the browser and message boxes in the online-service window tests and prepares each
 * test's installation. OnlineRecorder takes the desktop's place for its lifetime and appends every
 * opened address and every box to static vectors, which the fixture reaches through opened_ and
 * boxes_. OnlineTest::SetUp turns tracing off, registers the fixture's frame, makes a scratch
 * folder current and installs the recorder; TearDown waits for the logo worker and then undoes
 * these steps in reverse order. The site helpers write Settings.xml lines that point the three
 * site addresses at loopback.
 */
#include "testing/online_fixture_win.h"

#include <cstdlib>

#include "testing/loopback_server_win.h"
#include "testing/settings_testutil.h"
#include "testing/wintest_fixture_win.h"
#include "windows/about_box_win.h"
#include "windows/online_win.h"

namespace kwwintest {

// The records are static so that the fixture's references reach them; the constructor empties them
// so that one test's records never appear in the next.
std::vector<std::wstring> OnlineRecorder::opened;
std::vector<std::wstring> OnlineRecorder::boxes;
// The constructor leaves answer untouched, so a value a test sets stays for later tests unless the
// test puts it back.
int OnlineRecorder::answer = IDOK;

OnlineRecorder::OnlineRecorder() {
  opened.clear();
  boxes.clear();
}

OnlineRecorder::~OnlineRecorder() = default;

void OnlineRecorder::Open(const wchar_t* url, const wchar_t*) { opened.push_back(url); }

// The record is the caption and the text joined by ": ", so caption "Update" with text "Done" is
// recorded as "Update: Done".
int OnlineRecorder::ShowMessage(HWND, const wchar_t* text, const wchar_t* caption, UINT) {
  boxes.push_back(std::wstring(caption) + L": " + text);
  return answer;
}

std::string SiteLines(const std::string& primary, const std::string& secondary,
                      const std::string& probe) {
  return "<PrimarySiteUrl>" + primary + "</PrimarySiteUrl>\r\n<SecondarySiteUrl>" + secondary +
         "</SecondarySiteUrl>\r\n<ProbeUrl>" + probe + "</ProbeUrl>\r\n";
}

std::string ServedSiteLines() {
  const char* port = std::getenv("KW_SITE_PORT");
  if (!port || !*port) return std::string();
  const std::string site = std::string("http://127.0.0.1:") + port;
  return SiteLines(site, site, site + "/");
}

std::string DeadUrl() { return "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()); }

void OnlineTest::SetUp() {
  trace_ = std::make_unique<kwtest::TraceSwitch>(0);
  UseFrame(&AppScreen);
  AppSettings.Language = LangEnglish;
  dir_ = std::make_unique<kwtest::ScratchDir>();
  recorder_ = std::make_unique<OnlineRecorder>();
}

// The logo worker is waited for first, because it may still be writing into the scratch folder
// that dir_.reset() removes.
void OnlineTest::TearDown() {
  WaitForLogoWorker(AppLogo);
  recorder_.reset();
  dir_.reset();
  trace_.reset();
  UseFrame(nullptr);
}

void OnlineTest::UseSites(const std::string& primary, const std::string& secondary,
                          const std::string& probe) {
  kwtest::WriteBytes(dir_->File(u"Settings.xml"),
                     "<KeywrightPro>\r\n" + SiteLines(primary, secondary, probe) +
                         "</KeywrightPro>\r\n");
}

void OnlineTest::UseServedSite() {
  kwtest::WriteBytes(dir_->File(u"Settings.xml"),
                     "<KeywrightPro>\r\n" + ServedSiteLines() + "</KeywrightPro>\r\n");
}

std::vector<std::string> OnlineTest::Trace() const { return kwtest::TraceMessages(*dir_); }

}  // namespace kwwintest
