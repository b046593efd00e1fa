// Shared by the window tests of the online services: a scratch installation
// folder that is the current directory, recorders in place of the browser
// and the message boxes, and the site addresses in its Settings.xml.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "shell/testutil.h"

namespace kwwintest {

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Settings.xml holding the three site addresses.
  void UseSites(const std::string& primary, const std::string& secondary, const std::string& probe);
  // The site that ./kw serves from site/ while the tests run: the build's
  // own addresses, unless KW_SITE_PORT moves the site to another port.
  void UseServedSite();
  // Messages of the trace file, time stamps removed.
  std::vector<std::string> Trace() const;

  std::unique_ptr<kwtest::ScratchDir> dir_;
  // What the browser was asked to open, and the boxes shown ("caption: text").
  static std::vector<std::wstring> opened_;
  static std::vector<std::wstring> boxes_;

 private:
  static void RecordOpen(const wchar_t* url);
  static int RecordBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

  AppSettingsRecord savedSettings_;
  void (*savedOpener_)(const wchar_t*) = nullptr;
  int (*savedBox_)(HWND, const wchar_t*, const wchar_t*, UINT) = nullptr;
};

// "http://127.0.0.1:<port>" where nothing listens.
std::string DeadUrl();
// Address of the site that ./kw serves.
std::string SiteUrl();

}  // namespace kwwintest
