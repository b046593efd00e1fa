#include "settings/settings_file.h"

#include "base/sys.h"
#include "base/trace.h"

namespace {

// Calls fn(line) for each line of content as a text-mode read yields them:
// LF ends a line, a CR right before the LF belongs to the line end. The text
// after the last LF is one more line, empty when content ends with a line
// end (or is empty): this is the last read that meets the end of the file.
template <typename Fn>
void ForEachTextLine(const std::string& content, Fn fn) {
  size_t start = 0;
  for (;;) {
    const size_t lf = content.find('\n', start);
    if (lf == std::string::npos) {
      fn(content.substr(start));
      return;
    }
    size_t end = lf;
    if (end > start && content[end - 1] == '\r') --end;
    fn(content.substr(start, end - start));
    start = lf + 1;
  }
}

size_t LeadingSpaces(const std::string& line) {
  size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}

std::string OpeningTag(const std::string& name) { return "<" + name + ">"; }

}  // namespace

std::string XMLFindValue(const std::string& name, const std::string& content) {
  const std::string tag = OpeningTag(name);
  const long k = static_cast<long>(tag.size());
  std::string value;
  ForEachTextLine(content, [&](const std::string& line) {
    if (line.find(tag) == std::string::npos) return;
    const std::string t = line.substr(LeadingSpaces(line));
    // t still holds the tag, so k <= n.
    const long count = static_cast<long>(t.size()) - 2 * k - 1;
    value = count < 0 ? t.substr(k) : t.substr(k, static_cast<size_t>(count));
  });
  return value;
}

std::string XMLReplaceValue(const std::string& content, const std::string& name,
                                const std::string& value) {
  const std::string tag = OpeningTag(name);
  std::string head, tail;
  bool matched = false;
  size_t indent = 0;
  ForEachTextLine(content, [&](const std::string& line) {
    if (line.find(tag) != std::string::npos) {
      matched = true;
      indent = LeadingSpaces(line);  // the last matching line's wins
      return;
    }
    std::string& part = matched ? tail : head;
    part += line;
    part += "\r\n";
  });
  std::string out = head;
  if (matched) out += std::string(indent, ' ') + tag + value + "</" + name + ">\r\n";
  out += tail;
  // Every line got CR LF; the last one (empty when the file ended with a line
  // end) had none.
  out.resize(out.size() - 2);
  return out;
}

std::u16string SettingsPath() { return kwsys::CurrentDirectory() + u"\\Settings.xml"; }

std::string App_XMLReadValue(const std::string& name, const std::u16string& path) {
  // "Debug" is read first and sets the switch, so nothing is traced before
  // its value is known.
  const bool trace = App_TraceSwitch() == 1 && name != "Debug";
  if (trace) App_TraceLog("App_XMLReadValue Entered");
  std::string content;
  if (!kwsys::ReadWholeFile(path, content)) return std::string();
  std::string value = XMLFindValue(name, content);
  if (trace) App_TraceLog("App_XMLReadValue Exited");
  return value;
}

void App_XMLWriteValue(const std::string& name, const std::string& value) {
  TraceEnter("App_XMLWriteValue");
  const std::u16string path = SettingsPath();
  std::string content;
  if (!kwsys::ReadWholeFile(path, content)) {
    // A missing file is rewritten from empty content (and so created empty).
    // One that exists but cannot be read is left alone rather than replaced
    // by an empty one.
    uint64_t size = 0;
    if (kwsys::FileSize(path, size)) return;
    content.clear();
  }
  kwsys::ReplaceFileContent(path, XMLReplaceValue(content, name, value));  // failures are silent
  TraceExit("App_XMLWriteValue");
}
