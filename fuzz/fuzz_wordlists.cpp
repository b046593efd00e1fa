// The word-list line rule over any bytes, in the three encodings: entries
// are never longer than a line may be, and only the first line of a list
// with a byte-order mark may be empty. The custom list's reader over the same
// bytes: its words are never empty nor longer than the writer stores, and
// what the writer makes of them reads back as the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drill/custom_words.h"
#include "drill/wordlists.h"

namespace {

std::vector<CustomWordRecord> ReadCustom(const std::string& bytes) {
  std::vector<CustomWordRecord> table;
  SplitWordLines(bytes, WordEncoding::Utf8, kCustomListLineBound,
                     [&](const std::u16string& word) {
                       CustomWordRecord record;
                       record.word = word;
                       table.push_back(record);
                     });
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (WordEncoding enc : {WordEncoding::Ansi, WordEncoding::Utf8, WordEncoding::Utf8WithBom}) {
    size_t index = 0;
    SplitWordLines(bytes, enc, [&](const std::u16string& entry) {
      if (entry.size() > kMaxWordLineBytes) std::abort();
      if (entry.empty() && !(enc == WordEncoding::Utf8WithBom && index == 0)) std::abort();
      ++index;
    });
  }

  const std::vector<CustomWordRecord> read = ReadCustom(bytes);
  for (const CustomWordRecord& record : read) {
    if (record.word.empty()) std::abort();
    if (record.word.size() > kMaxCustomWordBytes) std::abort();
  }
  // A load followed by a rewrite keeps every word, and a second load and
  // rewrite gives the same file.
  const std::string written = CustomListBytes(read);
  const std::vector<CustomWordRecord> reread = ReadCustom(written);
  if (reread.size() != read.size()) std::abort();
  if (CustomListBytes(reread) != written) std::abort();
  return 0;
}
