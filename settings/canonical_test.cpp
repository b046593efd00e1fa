#include "settings/canonical.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& doc) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (;;) {
    const size_t end = doc.find("\r\n", pos);
    out.push_back(doc.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return out;
}

TEST(CanonicalSettings, ThirtyEightLinesWithoutAFinalLineEnd) {
  const std::string doc = App_ComposeCanonicalSettings({});
  const auto lines = Lines(doc);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], "<KeywrightPro>");
  EXPECT_EQ(lines[4], "    <Mode>4</Mode>");
  EXPECT_EQ(lines[5], "    <Language>1</Language>");
  EXPECT_EQ(lines[8], "    <ShowURLLogo>1</ShowURLLogo>");
  EXPECT_EQ(lines[34], "    <DS_RHColor>#1E90FF</DS_RHColor>");
  EXPECT_EQ(lines[37], "</KeywrightPro>");
  EXPECT_EQ(doc.find('\n'), doc.find("\r\n") + 1);  // no bare LF anywhere
  EXPECT_EQ(doc.substr(doc.size() - 15), "</KeywrightPro>");
}

TEST(CanonicalSettings, LanguageLinesFollowTheInstalledLanguages) {
  CanonicalSettingsOptions o;
  o.defaultLanguage = 2;
  o.englishInstalled = false;
  o.frenchInstalled = true;
  o.russianInstalled = true;
  const auto lines = Lines(App_ComposeCanonicalSettings(o));
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[5], "    <Language>2</Language>");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "    <Sample_Test_FR></Sample_Test_FR>");
  EXPECT_EQ(lines[22], "    <Sample_Test_RU></Sample_Test_RU>");
}

}  // namespace
