/*
 * Checks that a page address takes its folder from the language, with unknown values falling back
 * to English. Also checks that the help and logo bases follow the site addresses in a scratch
 * Settings.xml.
 */
#include "online/help_links.h"

#include <gtest/gtest.h>

#include "settings/app_settings.h"
#include "testing/settings_testutil.h"

namespace {

TEST(HelpLinks, PageAddressFollowsTheLanguage) {
  struct Case {
    int language;
    const char* folder;
  } cases[] = {{LangEnglish, "/EN/"}, {LangFrench, "/FR/"}, {LangRussian, "/RU/"},
               {0, "/EN/"},           {4, "/EN/"},          {-1, "/EN/"}};
  for (const Case& c : cases)
    EXPECT_EQ(HelpPageUrl("http://h/Help", c.language, kKeyboardPageName),
              std::string("http://h/Help") + c.folder + "Hands_Positioning.htm")
        << c.language;
}

TEST(HelpLinks, BasesComeFromTheSiteAddresses) {
  kwtest::ScratchDir dir;
  kwtest::SettingsStateGuard state;
  // This Settings.xml has no closing root tag, yet both site addresses are still expected to be
  // read from it.
  kwtest::WriteBytes(dir.File(u"Settings.xml"),
                     "<KeywrightPro>\r\n<PrimarySiteUrl>http://127.0.0.1:1/p</PrimarySiteUrl>\r\n"
                     "<SecondarySiteUrl>http://127.0.0.1:2/s</SecondarySiteUrl>\r\n");
  EXPECT_EQ(PrimaryHelpBase(), "http://127.0.0.1:1/p/Downloads/KW/Help");
  EXPECT_EQ(SecondaryHelpBase(), "http://127.0.0.1:2/s/Software/KW/Help");
  EXPECT_EQ(LogoFileUrl(), "http://127.0.0.1:1/p/Downloads/KW/Logo_Updates.xml");
  EXPECT_EQ(HelpPageUrl(PrimaryHelpBase(), LangRussian, kHelpPageName),
            "http://127.0.0.1:1/p/Downloads/KW/Help/RU/KW_Help.htm");
}

}  // namespace
