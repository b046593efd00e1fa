#include <algorithm>

#include "base/languages.h"
#include "base/sys.h"
#include "base/text.h"
#include "progress/layout_file.h"

namespace {

bool LessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return FoldCase(a[i]) < FoldCase(b[i]);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names that differ in case only, in a stable order too
}

bool IsBuiltInId(const std::u16string& id) {
  for (const LanguageRow& row : kLanguageTable)
    for (const KeyboardLayout* layout : Progress_Keyboards(row.language))
      if (EqualsIgnoreCase(layout->id, id)) return true;
  return false;
}

}  // namespace

LayoutFolder Progress_ReadLayoutFolder(const std::u16string& folder) {
  LayoutFolder result;
  std::vector<std::u16string> names;
  if (!kwsys::ListFiles(folder, names)) return result;
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::u16string& n) {
                               return n.size() <= 4 || !EqualsIgnoreCase(n.substr(n.size() - 4), u".txt");
                             }),
              names.end());
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  std::vector<std::u16string> files;  // of the layouts read, for the reason of a clash
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u16string& name = names[i];
    auto problem = [&](size_t line, std::u16string reason) {
      result.problems.push_back(LayoutFileProblem{name, line, std::move(reason)});
    };
    if (i >= kLayoutFolderMaxFiles) {
      problem(0, u"not read: a folder gives " + WidenAscii(std::to_string(kLayoutFolderMaxFiles)) +
                     u" layouts at most");
      continue;
    }
    std::string bytes;
    // One byte beyond the limit tells a file that is too large.
    if (!kwsys::ReadFileHead(folder + u"\\" + name, kLayoutFileMaxBytes + 1, bytes)) {
      problem(0, u"the file cannot be read");
      continue;
    }
    const std::u16string stem = name.substr(0, name.size() - 4);
    OwnedKeyboard layout;
    LayoutFileError error;
    if (!Progress_ReadLayoutFile(bytes, stem, layout, error)) {
      if (!error.commentsOnly) problem(error.line, error.reason);
      continue;
    }
    // The id names the progress file and is the last word of a line of the
    // standard keyboard's progress: a space of the file name becomes '_'.
    std::u16string id = std::u16string(App_LanguageRow(layout.Layout().language).code) + u"-" + stem;
    for (char16_t& c : id)
      if (c <= u' ') c = u'_';
    if (IsBuiltInId(id)) {
      problem(0, u"its id " + id + u" is a built-in layout's: rename the file");
      continue;
    }
    const auto same = std::find_if(result.layouts.begin(), result.layouts.end(), [&](const OwnedKeyboard& l) {
      return EqualsIgnoreCase(l.Layout().id, id);
    });
    if (same != result.layouts.end()) {
      problem(0, u"its id " + id + u" is also that of " + files[static_cast<size_t>(same - result.layouts.begin())]);
      continue;
    }
    layout.SetId(id);
    result.layouts.push_back(std::move(layout));
    files.push_back(name);
  }
  return result;
}
