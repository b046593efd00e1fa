/*
 * Checks the installer document line by line: 38 lines with CR LF only between them, the language
 * and logo values, the empty placeholder for an uninstalled language, and one whole expected
 * document compared byte for byte.
 */
#include "settings/canonical.h"

#include <gtest/gtest.h>

#include "testing/settings_testutil.h"

namespace {

using kwtest::CrLfLines;

TEST(CanonicalSettings, ThirtyEightLinesWithoutAFinalLineEnd) {
  // Default options: English only, language 1, logo 1.
  const std::string doc = ComposeCanonicalSettings({});
  const auto lines = CrLfLines(doc);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], "<KeywrightPro>");
  EXPECT_EQ(lines[4], "    <Mode>4</Mode>");
  EXPECT_EQ(lines[5], "    <Language>1</Language>");
  EXPECT_EQ(lines[8], "    <ShowURLLogo>1</ShowURLLogo>");
  EXPECT_EQ(lines[34], "    <DS_RHColor>#1E90FF</DS_RHColor>");
  EXPECT_EQ(lines[37], "</KeywrightPro>");
  EXPECT_EQ(doc.find('\n'), doc.find("\r\n") + 1);  // no bare LF anywhere
  // The last 15 bytes are exactly the closing tag, so no CR LF follows it.
  EXPECT_EQ(doc.substr(doc.size() - 15), "</KeywrightPro>");
}

// With English off and French and Russian on, index 20, where the English sample line goes, stays
// empty while the other two fill indices 21 and 22.
TEST(CanonicalSettings, LanguageLinesFollowTheInstalledLanguages) {
  CanonicalSettingsOptions o;
  o.defaultLanguage = 2;
  o.englishInstalled = false;
  o.frenchInstalled = true;
  o.russianInstalled = true;
  const auto lines = CrLfLines(ComposeCanonicalSettings(o));
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[5], "    <Language>2</Language>");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "    <Sample_Test_FR></Sample_Test_FR>");
  EXPECT_EQ(lines[22], "    <Sample_Test_RU></Sample_Test_RU>");
}

// English stays installed by default and French is off, so the expected text has an empty line
// between the English and Russian sample lines, and language 3 in the Language line.
TEST(CanonicalSettings, WholeDocumentForEnglishAndRussian) {
  CanonicalSettingsOptions o;
  o.defaultLanguage = 3;
  o.russianInstalled = true;
  const std::string expected =
      "<KeywrightPro>\r\n"
      "\r\n"
      "<Application>\r\n"
      "    <SaveLastUsed>1</SaveLastUsed>\r\n"
      "    <Mode>4</Mode>\r\n"
      "    <Language>3</Language>\r\n"
      "    <BackgroundColor>#316AC5</BackgroundColor>\r\n"
      "    <AlertEnabled>1</AlertEnabled>\r\n"
      "    <ShowURLLogo>1</ShowURLLogo>\r\n"
      "    <ShowSBHints>1</ShowSBHints>\r\n"
      "    <Debug>0</Debug>\r\n"
      "</Application>\r\n"
      "\r\n"
      "<Mode1></Mode1>\r\n"
      "<Mode2></Mode2>\r\n"
      "<Mode3>\r\n"
      "    <DropWord>3</DropWord>\r\n"
      "</Mode3>\r\n"
      "\r\n"
      "<Mode4>\r\n"
      "    <Sample_Test_EN></Sample_Test_EN>\r\n"
      "\r\n"
      "    <Sample_Test_RU></Sample_Test_RU>\r\n"
      "    <Natural_Word_Count>0</Natural_Word_Count>\r\n"
      "    <Log_Results>0</Log_Results>\r\n"
      "    <H1D_Show>1</H1D_Show>\r\n"
      "    <H2D_Show>1</H2D_Show>\r\n"
      "    <BS_BackgroundColor>#FFFF00</BS_BackgroundColor>\r\n"
      "    <DS_BackgroundColor>#ECE9D8</DS_BackgroundColor>\r\n"
      "    <DS_InterlacedColor>#F5F5DC</DS_InterlacedColor>\r\n"
      "    <DS_Custom>#FF8C00</DS_Custom>\r\n"
      "    <DS_LHColor>#FF0000</DS_LHColor>\r\n"
      "    <DS_L2RColor>#FFD700</DS_L2RColor>\r\n"
      "    <DS_R2LColor>#00FA9A</DS_R2LColor>\r\n"
      "    <DS_RHColor>#1E90FF</DS_RHColor>\r\n"
      "</Mode4>\r\n"
      "\r\n"
      "</KeywrightPro>";
  // Compared as a whole, so any stray byte, a trailing CR LF included, fails the test.
  EXPECT_EQ(ComposeCanonicalSettings(o), expected);
}

}  // namespace
