// The layout file reader over any bytes: it accepts or refuses without a
// fault; a refusal names a line of the file, and what it accepts is a whole
// keyboard: each character on one key only, one home key for each of the
// eight fingers, and the letters its language needs.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "progress/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  OwnedKeyboard layout;
  LayoutFileError error;
  if (!Progress_ReadLayoutFile(bytes, u"EN-Fuzz", layout, error)) {
    size_t lines = 1;
    for (char c : bytes) lines += c == '\n';
    if (error.reason.empty() || error.line > lines || layout.Layout().rowCount != 0) std::abort();
    return 0;
  }
  const KeyboardLayout& k = layout.Layout();
  if (k.rowCount < 5 || std::u16string(k.id) != u"EN-Fuzz" || std::u16string(k.name).empty()) std::abort();
  std::set<char16_t> seen;
  std::set<KeyFinger> homes;
  for (size_t r = 0; r < k.rowCount; ++r)
    for (size_t i = 0; i < k.rows[r].count; ++i) {
      const KeyCap& cap = k.rows[r].keys[i];
      if (cap.home && !homes.insert(cap.finger).second) std::abort();
      for (char16_t c : {cap.unshifted, cap.shifted, cap.altgr, cap.shiftAltgr})
        if (c != 0 && !seen.insert(c).second) std::abort();
    }
  if (homes.size() != 8) std::abort();
  for (char16_t c = u'a'; c <= u'z'; ++c)
    if (k.language == 1 && Progress_Keystrokes(k, c).empty()) std::abort();
  return 0;
}
