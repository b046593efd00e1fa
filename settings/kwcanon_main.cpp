// Development tool: prints the installer's settings document, for staging
// an installation folder without running the installer.
//   kwcanon [--language N] [--installed EN,FR,RU] [--logo 0|1]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/canonical.h"

int main(int argc, char** argv) {
  CanonicalSettingsOptions o;
  o.englishInstalled = o.frenchInstalled = o.russianInstalled = false;
  std::string installed = "EN";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--language")) o.defaultLanguage = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--installed")) installed = argv[i + 1];
    else if (!std::strcmp(argv[i], "--logo")) o.showUrlLogo = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "kwcanon: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  o.englishInstalled = installed.find("EN") != std::string::npos;
  o.frenchInstalled = installed.find("FR") != std::string::npos;
  o.russianInstalled = installed.find("RU") != std::string::npos;
  const std::string doc = ComposeCanonicalSettings(o);
  std::fwrite(doc.data(), 1, doc.size(), stdout);
  return 0;
}
