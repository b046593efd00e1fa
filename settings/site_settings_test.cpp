/*
 * Tests for the optional site address keys read by SiteSetting and the three address getters. Each
 * case appends its key line to the installer's canonical document in a scratch folder. It checks
 * which values replace the build default, that reading leaves no trace file, and that reading
 * never rewrites Settings.xml.
 */
#include "settings/site_settings.h"

#include <gtest/gtest.h>

#include "settings/canonical.h"
#include "settings/settings_file.h"
#include "testing/settings_testutil.h"

namespace {

using kwtest::ScratchDir;
using kwtest::WriteBytes;

TEST(SiteSettings, OptionalKeyOverridesTheBuildDefault) {
  const std::string def = "http://127.0.0.1:8642";
  struct Case {
    const char* line;  // added to the canonical document; null: nothing added
    std::string expected;
  } cases[] = {
      {nullptr, def},
      {"    <PrimarySiteUrl>http://127.0.0.1:9000/kw</PrimarySiteUrl>", "http://127.0.0.1:9000/kw"},
      {"<PrimarySiteUrl>HTTPS://127.0.0.1/</PrimarySiteUrl>", "HTTPS://127.0.0.1/"},
      {"<PrimarySiteUrl></PrimarySiteUrl>", def},
      {"<PrimarySiteUrl>C:\\Windows\\notepad.exe</PrimarySiteUrl>", def},
      {"<PrimarySiteUrl>file:///C:/x.htm</PrimarySiteUrl>", def},
      {"<PrimarySiteUrl>http://127.0.0.1/a b</PrimarySiteUrl>", def},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    kwtest::SettingsStateGuard state(1);
    std::string doc = ComposeCanonicalSettings({});
    if (c.line) doc += std::string("\r\n") + c.line;
    WriteBytes(dir.File(u"Settings.xml"), doc);
    EXPECT_EQ(SiteSetting("PrimarySiteUrl", def), c.expected) << (c.line ? c.line : "");
    // Reading these keys leaves no trace lines.
    EXPECT_FALSE(kwtest::Exists(dir.File(kTraceFileName)));
  }
}

TEST(SiteSettings, EachAddressHasItsOwnKeyAndIsNeverWritten) {
  ScratchDir dir;
  kwtest::SettingsStateGuard state;
  const std::string doc = ComposeCanonicalSettings({}) +
                          "\r\n<PrimarySiteUrl>http://127.0.0.1:1/p</PrimarySiteUrl>"
                          "\r\n<SecondarySiteUrl>http://127.0.0.1:2/s</SecondarySiteUrl>"
                          "\r\n<ProbeUrl>http://127.0.0.1:3/</ProbeUrl>";
  WriteBytes(dir.File(u"Settings.xml"), doc);
  EXPECT_EQ(App_PrimarySiteUrl(), "http://127.0.0.1:1/p");
  EXPECT_EQ(App_SecondarySiteUrl(), "http://127.0.0.1:2/s");
  EXPECT_EQ(App_ProbeUrl(), "http://127.0.0.1:3/");
  // Byte-for-byte unchanged after all three reads.
  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"Settings.xml")), doc);

  // Without the keys: the build's defaults, which point at the loopback site.
  WriteBytes(dir.File(u"Settings.xml"), ComposeCanonicalSettings({}));
  // Each build default starts with an http loopback address with a port.
  for (const std::string& url : {App_PrimarySiteUrl(), App_SecondarySiteUrl(), App_ProbeUrl()})
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
}

}  // namespace
