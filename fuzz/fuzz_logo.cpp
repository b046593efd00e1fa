// The logo update file: any answer of the site is checked for the marker
// without harm, and a stored file of any bytes yields values within bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "online/logo.h"
#include "base/sys.h"
#include "base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool valid = IsValidLogoAnswer(bytes);
  const size_t marker = bytes.find("<KeywrightPro>");
  if (valid != (marker != std::string::npos && marker + 14 <= 500)) std::abort();

  static const std::u16string path =
      kwsys::CurrentDirectory() + u"\\fuzz-logo-" + std::u16string(1, u'0' + getpid() % 10) + u".xml";
  kwsys::RewriteFile(path, bytes);
  const LogoValues v = ParseLogoFile(path);
  if (v.textColor > 0xFFFFFF) std::abort();
  const std::u16string line = CutLogoLine(WidenAscii(v.text));
  if (line.size() >= 100) std::abort();
  return 0;
}
