#include "lessons/word_base.h"

#include <cstdint>
#include <string_view>

#include "base/sys.h"
#include "base/text.h"
#include "settings/app_settings.h"

namespace {

std::u16string LessonsFile(int language, const char16_t* name) {
  std::u16string path = LanguageFolder(language);
  path += u"\\Lessons\\";
  path += name;
  return path;
}

// Strict UTF-8 to UTF-16: false on any invalid, overlong or truncated
// sequence, an encoded surrogate, or a NUL. The lenient decoder replaces
// what is invalid, so whatever does not encode back to the same bytes was.
bool DecodeUtf8(const std::string& bytes, size_t from, std::u16string& out) {
  const std::string_view rest(bytes.data() + from, bytes.size() - from);
  if (rest.find('\0') != std::string_view::npos) return false;
  const std::u16string text = Utf8ToUtf16(rest);
  if (Utf16ToUtf8(text) != rest) return false;
  out += text;
  return true;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Reads one file: Missing when it cannot be opened, Damaged when it is too
// large, cannot be read or does not parse.
WordBaseLoad ReadList(const std::u16string& path, std::vector<std::u16string>& lines) {
  lines.clear();
  uint64_t size = 0;
  if (!kwsys::CanOpenForRead(path) || !kwsys::FileSize(path, size)) return WordBaseLoad::Missing;
  std::string bytes;
  if (size > kWordBaseMaxBytes || !kwsys::ReadWholeFile(path, bytes)) return WordBaseLoad::Damaged;
  return Lessons_ParseWordList(bytes, lines) ? WordBaseLoad::Loaded : WordBaseLoad::Damaged;
}

std::u16string Resolve(const std::u16string& file, const std::u16string& fallbackRoot) {
  const std::u16string local = kwsys::CurrentDirectory() + u"\\" + file;
  if (kwsys::CanOpenForRead(local) || fallbackRoot.empty()) return local;
  return fallbackRoot + u"\\" + file;
}

}  // namespace

std::u16string Lessons_WordsFile(int language) { return LessonsFile(language, u"Words.txt"); }

std::u16string Lessons_SentencesFile(int language) { return LessonsFile(language, u"Sentences.txt"); }

bool Lessons_ParseWordList(const std::string& bytes, std::vector<std::u16string>& lines) {
  lines.clear();
  if (bytes.size() > kWordBaseMaxBytes) return false;
  const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::u16string text;
  text.reserve(bytes.size() - start);
  if (!DecodeUtf8(bytes, start, text)) return false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    const size_t length = end - pos - (end > pos && text[end - 1] == u'\r' ? 1 : 0);
    // Comment lines count too: a file of endless lines is no word base,
    // whatever they start with.
    if (length > kWordBaseMaxLine) {
      lines.clear();
      return false;
    }
    for (size_t i = pos; i < pos + length; ++i) {
      // A control character (a lone CR among them) or an invisible
      // byte-order mark is no part of a word or a sentence.
      if ((text[i] < 0x20 && text[i] != u'\t') || text[i] == 0xFEFF) {
        lines.clear();
        return false;
      }
    }
    size_t first = pos, last = pos + length;
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    if (first < last && text[first] != u'#') lines.emplace_back(text, first, last - first);
    pos = end + 1;
  }
  return !lines.empty();
}

WordBaseLoad Lessons_LoadWordBase(int language, WordBase& base, const std::u16string& fallbackRoot) {
  base = WordBase();
  const WordBaseLoad words = ReadList(Resolve(Lessons_WordsFile(language), fallbackRoot), base.words);
  if (words != WordBaseLoad::Loaded) return words;
  if (ReadList(Resolve(Lessons_SentencesFile(language), fallbackRoot), base.sentences) != WordBaseLoad::Loaded)
    base.sentences.clear();
  return WordBaseLoad::Loaded;
}
