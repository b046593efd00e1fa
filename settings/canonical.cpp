/*
 * Builds the settings document that the installer writes, as a fixed list of lines joined by CR
 * LF. Only the language number, the logo flag and which Sample_Test lines are present vary with
 * the options; every other value is constant.
 */
#include "settings/canonical.h"

#include <vector>

std::string ComposeCanonicalSettings(const CanonicalSettingsOptions& o) {
  // Any language outside 1 to 3, such as 0 or 7, is written as 1.
  const int language = (o.defaultLanguage >= 1 && o.defaultLanguage <= 3) ? o.defaultLanguage : 1;
  const std::string indent = "    ";
  // An uninstalled language still takes its place as an empty entry, so the list always holds 38
  // entries and each later line keeps its position.
  const std::vector<std::string> lines = {
      "<KeywrightPro>",
      "",
      "<Application>",
      indent + "<SaveLastUsed>1</SaveLastUsed>",
      indent + "<Mode>4</Mode>",
      indent + "<Language>" + std::to_string(language) + "</Language>",
      indent + "<BackgroundColor>#316AC5</BackgroundColor>",
      indent + "<AlertEnabled>1</AlertEnabled>",
      indent + "<ShowURLLogo>" + std::to_string(o.showUrlLogo) + "</ShowURLLogo>",
      indent + "<ShowSBHints>1</ShowSBHints>",
      indent + "<Debug>0</Debug>",
      "</Application>",
      "",
      "<Mode1></Mode1>",
      "<Mode2></Mode2>",
      "<Mode3>",
      indent + "<DropWord>3</DropWord>",
      "</Mode3>",
      "",
      "<Mode4>",
      o.englishInstalled ? indent + "<Sample_Test_EN></Sample_Test_EN>" : "",
      o.frenchInstalled ? indent + "<Sample_Test_FR></Sample_Test_FR>" : "",
      o.russianInstalled ? indent + "<Sample_Test_RU></Sample_Test_RU>" : "",
      indent + "<Natural_Word_Count>0</Natural_Word_Count>",
      indent + "<Log_Results>0</Log_Results>",
      indent + "<H1D_Show>1</H1D_Show>",
      indent + "<H2D_Show>1</H2D_Show>",
      indent + "<BS_BackgroundColor>#FFFF00</BS_BackgroundColor>",
      indent + "<DS_BackgroundColor>#ECE9D8</DS_BackgroundColor>",
      indent + "<DS_InterlacedColor>#F5F5DC</DS_InterlacedColor>",
      indent + "<DS_Custom>#FF8C00</DS_Custom>",
      indent + "<DS_LHColor>#FF0000</DS_LHColor>",
      indent + "<DS_L2RColor>#FFD700</DS_L2RColor>",
      indent + "<DS_R2LColor>#00FA9A</DS_R2LColor>",
      indent + "<DS_RHColor>#1E90FF</DS_RHColor>",
      "</Mode4>",
      "",
      "</KeywrightPro>",
  };
  std::string doc;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The separator goes before each line but the first, so the document ends without a line end;
    // an empty entry still yields a blank line.
    if (i) doc += "\r\n";
    doc += lines[i];
  }
  return doc;
}
