// Addresses of the help pages and of the logo file on the maker's sites.
#pragma once

#include <string>

extern const char kHelpPageName[];      // "KW_Help.htm" (F1)
extern const char kKeyboardPageName[];  // "Hands_Positioning.htm" (Ctrl+L)

// PrimarySiteUrl + "/Downloads/KW/Help" and SecondarySiteUrl +
// "/Software/KW/Help".
std::string PrimaryHelpBase();
std::string SecondaryHelpBase();
// base + "/EN/", "/FR/" or "/RU/" + page; any other language is English.
std::string HelpPageUrl(const std::string& base, int language, const std::string& page);
// PrimarySiteUrl + "/Downloads/KW/Logo_Updates.xml".
std::string LogoFileUrl();
