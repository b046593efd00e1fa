/*
 * Builds the help and logo addresses by appending fixed paths to the site addresses read from the
 * settings. A help page sits in its language's folder below one of the two help bases.
 */
#include "online/help_links.h"

#include "settings/app_settings.h"
#include "settings/site_settings.h"
#include "base/text.h"

const char kHelpPageName[] = "KW_Help.htm";
const char kKeyboardPageName[] = "Hands_Positioning.htm";

std::string PrimaryHelpBase() { return App_PrimarySiteUrl() + "/Downloads/KW/Help"; }

std::string SecondaryHelpBase() { return App_SecondarySiteUrl() + "/Software/KW/Help"; }

std::string HelpPageUrl(const std::string& base, int language, const std::string& page) {
  return base + "/" + NarrowAscii(LanguageFolder(language)) + "/" + page;
}

std::string LogoFileUrl() { return App_PrimarySiteUrl() + "/Downloads/KW/Logo_Updates.xml"; }
