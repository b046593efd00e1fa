// The word base reader over any bytes: it accepts or refuses without a
// fault, and what it accepts holds only lines within the limits, none of
// them blank or a comment, and reads the same again once written back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "lessons/word_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::u16string> lines;
  if (!Lessons_ParseWordList(bytes, lines)) {
    if (!lines.empty()) std::abort();
    return 0;
  }
  if (lines.empty()) std::abort();
  std::string again;
  for (const std::u16string& line : lines) {
    if (line.empty() || line.size() > kWordBaseMaxLine || line[0] == u'#') std::abort();
    if (line.front() == u' ' || line.back() == u' ') std::abort();
    for (char16_t c : line)
      if (c == 0 || c == u'\n' || c == u'\r') std::abort();
    again += Utf16ToUtf8(line) + "\r\n";
  }
  std::vector<std::u16string> reread;
  if (!Lessons_ParseWordList(again, reread) || reread != lines) std::abort();
  return 0;
}
