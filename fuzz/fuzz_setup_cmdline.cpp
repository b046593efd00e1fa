// The installer's and the uninstaller's command lines: any text parses
// without harm, the additional languages are always a subset of those
// offered, and a valid uninstall line names a folder only with /D=.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "install/install_plan.h"
#include "install/uninstall_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2)
    line.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const SilentOptions o = ParseSetupCommandLine(line, u"C:\\KWP");
  const auto offered = AdditionalLanguages(o.choice.defaultLanguage);
  for (int language : o.choice.checked) {
    bool ok = false;
    for (int l : offered) ok = ok || l == language;
    if (!ok) std::abort();
  }
  if (o.choice.defaultLanguage < 1 || o.choice.defaultLanguage > 3) std::abort();
  const UninstallCommandLine u = ParseUninstallCommandLine(line);
  if (u.valid && !u.folder.empty() && line.find(u'=') == std::u16string::npos) std::abort();
  return 0;
}
