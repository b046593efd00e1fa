/*
 * Implements the OnlineTest fixture. SetUp saves the global settings and the two replaceable
 * function pointers, then resets the settings to English with debug off. It also creates the
 * scratch folder and installs recorders that append to static lists. TearDown puts the pointers,
 * the folder and the settings back. The recorders are static because they are installed as plain
 * function pointers, which carry no fixture instance.
 */
#include "online/online_fixture_win.h"

#include <cstdlib>

#include "online/loopback_server_win.h"
#include "online/online_win.h"
#include "settings/settings_testutil.h"

namespace kwwintest {

std::vector<std::wstring> OnlineTest::opened_;
std::vector<std::wstring> OnlineTest::boxes_;

void OnlineTest::RecordOpen(const wchar_t* url) { opened_.push_back(url); }

int OnlineTest::RecordBox(HWND, const wchar_t* text, const wchar_t* caption, UINT) {
  boxes_.push_back(std::wstring(caption) + L": " + text);
  // Answers every box with IDOK, so the code under test goes on as if the user confirmed.
  return IDOK;
}

void OnlineTest::SetUp() {
  savedSettings_ = AppSettings;
  AppSettings = AppSettingsRecord{};
  AppSettings.Debug = 0;
  AppSettings.Language = LangEnglish;
  dir_ = std::make_unique<kwtest::ScratchDir>();
  opened_.clear();
  boxes_.clear();
  savedOpener_ = App_OpenUrl;
  savedBox_ = App_MessageBox;
  App_OpenUrl = RecordOpen;
  App_MessageBox = RecordBox;
}

void OnlineTest::TearDown() {
  App_OpenUrl = savedOpener_;
  App_MessageBox = savedBox_;
  dir_.reset();
  AppSettings = savedSettings_;
}

void OnlineTest::UseSites(const std::string& primary, const std::string& secondary,
                          const std::string& probe) {
  kwtest::WriteBytes(dir_->File(u"Settings.xml"),
                     "<KeywrightPro>\r\n<PrimarySiteUrl>" + primary +
                         "</PrimarySiteUrl>\r\n<SecondarySiteUrl>" + secondary +
                         "</SecondarySiteUrl>\r\n<ProbeUrl>" + probe +
                         "</ProbeUrl>\r\n</KeywrightPro>\r\n");
}

std::vector<std::string> OnlineTest::Trace() const { return kwtest::TraceMessages(*dir_); }

std::string DeadUrl() { return "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()); }

std::string SiteUrl() {
  const char* port = std::getenv("KW_SITE_PORT");
  // When KW_SITE_PORT is unset or empty, the site is taken to be on port 8642.
  return std::string("http://127.0.0.1:") + (port && *port ? port : "8642");
}

void OnlineTest::UseServedSite() {
  const char* port = std::getenv("KW_SITE_PORT");
  // When KW_SITE_PORT is unset, no Settings.xml is written, and the build's own addresses stay in
  // use.
  if (port && *port) UseSites(SiteUrl(), SiteUrl(), SiteUrl() + "/");
}

}  // namespace kwwintest
