#include "lessons/word_base.h"
#include "base/text.h"
bool Lessons_ParseWordList(const std::string& bytes, std::vector<std::u16string>& lines) {
  size_t from = 0;
  while (from < bytes.size()) {
    size_t to = bytes.find('\n', from);
    if (to == std::string::npos) to = bytes.size();
    std::string line = bytes.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(Utf8ToUtf16(line));
    from = to + 1;
  }
  return !lines.empty();
}
