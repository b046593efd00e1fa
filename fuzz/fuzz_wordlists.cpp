// The word-list line rule over any bytes, in the three encodings: entries
// are never longer than a line may be, and only the first line of a list
// with a byte-order mark may be empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "training/wordlists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (WordEncoding enc : {WordEncoding::Ansi, WordEncoding::Utf8, WordEncoding::Utf8WithBom}) {
    size_t index = 0;
    App_SplitWordLines(bytes, enc, [&](const std::u16string& entry) {
      if (entry.size() > kMaxWordLineBytes) std::abort();
      if (entry.empty() && !(enc == WordEncoding::Utf8WithBom && index == 0)) std::abort();
      ++index;
    });
  }
  return 0;
}
