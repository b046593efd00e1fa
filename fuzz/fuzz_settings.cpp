// The settings dialect: reading any bytes never fails, and rewriting a key
// twice gives the same bytes as rewriting it once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kKeys[] = {"Mode", "Language", "Debug", "Sample_Test_EN", "Mode4",
                                      "DS_LHColor", "Text", "KeywrightPro"};
  if (size == 0) return 0;
  const std::string key = kKeys[data[0] % (sizeof kKeys / sizeof kKeys[0])];
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string before = XMLFindValue(key, content);
  const std::string once = XMLReplaceValue(content, key, "7");
  const std::string twice = XMLReplaceValue(once, key, "7");
  if (once != twice) std::abort();
  // A key that was found reads back as written; a missing key stays missing.
  const bool had = content.find("<" + key + ">") != std::string::npos;
  const std::string after = XMLFindValue(key, once);
  if (had && after != "7") std::abort();
  if (!had && !after.empty()) std::abort();
  (void)before;
  return 0;
}
