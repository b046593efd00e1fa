// Sample text files: any bytes either load (a mark first, fewer than 2000
// units) or are refused with one message; a loaded text splits into
// non-empty words numbered without gaps.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/languages.h"
#include "base/sys.h"
#include "typingtest/sample_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string path =
      kwsys::CurrentDirectory() + u"\\fuzz-sample-" + std::u16string(1, u'0' + getpid() % 10) + u".txt";
  kwsys::RewriteFile(path, std::string(reinterpret_cast<const char*>(data), size));

  int messages = 0;
  std::u16string text;
  const bool ok = Mode4_LoadFile(path, LangEnglish, text, [&](const std::u16string&, const std::u16string&) {
    ++messages;
  });
  if (ok == (messages != 0)) std::abort();  // exactly one of: loaded, or told why not
  if (ok) {
    if (size / 2 >= kMaxSampleUnits || size < 2) std::abort();
    if (text.size() != size / 2 - 1) std::abort();
    const std::vector<TestWord> table = Mode4_ParseSampleText(text);
    for (size_t i = 0; i < table.size(); ++i) {
      const TestWord& w = table[i];
      if (w.index != static_cast<int16_t>(i) || w.text.empty() || w.errors != -1) std::abort();
      if (static_cast<size_t>(w.length) != w.text.size()) std::abort();
      if (w.text.find(u' ') != std::u16string::npos) std::abort();
      if (i > 0 && w.text.find_first_of(u".,;:!?\r\n") != std::u16string::npos) std::abort();
    }
  }
  return 0;
}
