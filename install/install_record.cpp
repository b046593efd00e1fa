/*
 * Writes and reads the installation record. A record is a header line followed by one line per
 * file, each giving the size, the lower-case hex SHA-256 digest and the relative path. Reading
 * keeps only well-formed lines whose path the installer itself writes, and keeps only the first
 * line for each path. Paths are compared without regard to case or slash direction. The file also
 * lists the learner's files and the folders an installation may create, which the uninstall plan
 * uses.
 */
#include "install/install_record.h"

#include "base/languages.h"
#include "base/sys.h"
#include "base/text.h"
#include "install/install_plan.h"
#include "progress/keyboard.h"

const char16_t kInstallRecordFile[] = u"Uninstall.dat";
const char16_t kUninstallerFile[] = u"Uninstall.exe";

namespace {

// ParseInstallRecord rejects the whole record unless its first line equals this exactly, so
// changing the text makes existing records unreadable.
const char kRecordHeader[] = "Keywright installation record 1";

std::u16string Normal(const std::u16string& path) {
  std::u16string out;
  // Each character is case-folded and '/' becomes '\', so "EN/Tests/x.txt" and "en\tests\X.TXT"
  // compare equal.
  for (char16_t c : path) out.push_back(c == u'/' ? u'\\' : FoldCase(c));
  return out;
}

bool IsHexDigest(const std::string& text) {
  // Only lower-case digits are accepted, so an upper-case digest makes its line unreadable.
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool ParseSize(const std::string& text, uint64_t& size) {
  // At most 12 decimal digits keeps the value below 10^12, so the accumulation cannot overflow. A
  // sign or a space fails the parse.
  if (text.empty() || text.size() > 12) return false;  // under a terabyte
  size = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    size = size * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

bool operator==(const RecordedFile& a, const RecordedFile& b) {
  return a.path == b.path && a.size == b.size && a.sha256 == b.sha256;
}

bool SameRelativePath(const std::u16string& a, const std::u16string& b) {
  return Normal(a) == Normal(b);
}

bool IsInstallerPath(const std::u16string& relative) {
  if (SameRelativePath(relative, u"Settings.xml") || SameRelativePath(relative, kUninstallerFile))
    return true;
  for (const PayloadFile& f : AllPayload()) {
    const std::u16string path = f.folder[0] ? std::u16string(f.folder) + u"\\" + f.name : f.name;
    if (SameRelativePath(relative, path)) return true;
  }
  return false;
}

std::string ComposeInstallRecord(const std::vector<RecordedFile>& files) {
  std::string out = std::string(kRecordHeader) + "\r\n";
  for (const RecordedFile& f : files)
    out += std::to_string(f.size) + " " + f.sha256 + " " + Utf16ToUtf8(f.path) + "\r\n";
  return out;
}

bool ParseInstallRecord(const std::string& bytes, std::vector<RecordedFile>& files) {
  files.clear();
  size_t at = 0;
  bool first = true;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      if (line != kRecordHeader) return false;
      first = false;
      continue;
    }
    const size_t space1 = line.find(' ');
    const size_t space2 = space1 == std::string::npos ? space1 : line.find(' ', space1 + 1);
    // A line with fewer than two spaces is skipped rather than failing the record.
    if (space2 == std::string::npos) continue;
    RecordedFile f;
    f.sha256 = line.substr(space1 + 1, space2 - space1 - 1);
    f.path = Utf8ToUtf16(line.substr(space2 + 1));
    // A bad size, digest or path drops only its own line. The path check stops a record from
    // naming any file outside the installer's own set.
    if (!ParseSize(line.substr(0, space1), f.size) || !IsHexDigest(f.sha256) || !IsInstallerPath(f.path))
      continue;
    bool seen = false;
    // Only the first entry for a path is kept, so "kwp.EXE" after "KWP.exe" is ignored. The stored
    // path keeps its spelling, slashes included.
    for (const RecordedFile& g : files) seen = seen || SameRelativePath(g.path, f.path);
    if (!seen) files.push_back(f);
  }
  // Returns false only for empty input. A header with no file lines is a valid, empty record.
  return !first;
}

std::vector<std::u16string> LearnerFiles() {
  std::vector<std::u16string> files = {u"Settings.xml",     u"ResultsLog.txt", u"Report.htm",
                                       u"History.csv",      u"KW_TraceFile.txt", u"Logo_Updates.xml",
                                       u"Update_Check.txt"};
  for (const LanguageRow& row : kLanguageTable) {
    files.push_back(u"KeyStats_" + std::u16string(row.code) + u".txt");
    // The lessons' progress on each keyboard of the language, the
    // standard one's first ("Lessons_EN.txt", "Lessons_EN-DVORAK.txt"...).
    for (const KeyboardLayout* layout : Progress_Keyboards(row.language))
      files.push_back(u"Lessons_" + std::u16string(layout->id) + u".txt");
    files.push_back(std::u16string(row.code) + u"\\Training Words\\Custom_Words.dat");
  }
  // What an interrupted save leaves beside a file.
  const size_t count = files.size();
  for (size_t i = 0; i < count; ++i) files.push_back(kwsys::TemporaryPathFor(files[i]));
  return files;
}

std::vector<std::u16string> InstalledFolders() {
  std::vector<std::u16string> folders;
  for (const LanguageRow& row : kLanguageTable) {
    const std::u16string code = row.code;
    // Subfolders come before their language folder. Since only empty folders are removed, each
    // folder can be empty by the time its turn comes.
    folders.push_back(code + u"\\Tests");
    folders.push_back(code + u"\\Training Words");
    folders.push_back(code + u"\\Lessons");
    folders.push_back(code);
  }
  folders.push_back(u"Layouts");
  return folders;
}
