/*
 * Gives each test a fresh temporary folder as its current directory and lets tests read and write
 * raw files through UTF-16 paths in Windows form. HostPath turns those paths into host paths,
 * changing backslashes to slashes off Windows, and FromHost turns host paths back into backslash
 * form on Windows. ScratchDir stores its own path in that Windows form, and File builds every path
 * inside the folder from it.
 */
#include "testing/testutil.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/sys.h"
#include "base/text.h"

namespace fs = std::filesystem;

namespace kwtest {

namespace {

// Off Windows, backslashes become slashes, so "/tmp/kwtest-1\Settings.xml" turns into
// "/tmp/kwtest-1/Settings.xml".
fs::path HostPath(const std::u16string& p) {
  std::u16string q = p;
#ifndef _WIN32
  for (char16_t& c : q)
    if (c == u'\\') c = u'/';
#endif
  return fs::path(q);
}

std::u16string FromHost(const fs::path& p) {
  std::u16string s = p.u16string();
#ifdef _WIN32
  for (char16_t& c : s)
    if (c == u'/') c = u'\\';
#endif
  return s;
}

}  // namespace

ScratchDir::ScratchDir() {
  // The folder name joins a steady-clock count with this counter, so two folders made in the same
  // tick still differ, as in kwtest-5000-0 and kwtest-5000-1.
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::ostringstream name;
  name << "kwtest-" << stamp << "-" << counter++;
  const fs::path dir = fs::temp_directory_path() / name.str();
  fs::create_directories(dir);
  // canonical gives the absolute path with links resolved; it is kept in Windows form and then
  // made the current directory.
  path_ = FromHost(fs::canonical(dir));
  previous_ = kwsys::CurrentDirectory();
  kwsys::SetCurrentDir(path_);
}

// The old current directory comes back before the removal, because Windows will not remove a
// folder that is still a process's current directory; errors go into ec so the destructor never
// throws.
ScratchDir::~ScratchDir() {
  kwsys::SetCurrentDir(previous_);
  std::error_code ec;
  fs::remove_all(HostPath(path_), ec);
}

// Slashes in rel become backslashes, so u"EN/Tests" gives path_ followed by "\EN\Tests".
std::u16string ScratchDir::File(const std::u16string& rel) const {
  std::u16string r = rel;
  for (char16_t& c : r)
    if (c == u'/') c = u'\\';
  return path_ + u"\\" + r;
}

void ScratchDir::MakeDirs(const std::u16string& rel) const {
  fs::create_directories(HostPath(File(rel)));
}

// trunc drops any earlier content, and binary mode writes "\r\n" byte for byte.
void WriteBytes(const std::u16string& path, const std::string& bytes) {
  std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string UncommentedExampleLayout() {
  const std::string example = ReadBytes(SourceDir() + u"\\data\\Layouts\\Example.txt");
  std::string layout;
  for (size_t at = 0; at < example.size();) {
    size_t end = example.find('\n', at);
    if (end == std::string::npos) end = example.size();
    std::string line = example.substr(at, end - at);
    // A '#' is removed only when the next character is not a space, CR or '-': "#abc" becomes
    // "abc", while "# note", "#-" and a lone "#" stay as they are. Each line keeps its CR, so CR
    // LF lines stay CR LF.
    if (line.size() > 1 && line[0] == '#' && line[1] != ' ' && line[1] != '\r' && line[1] != '-') line.erase(0, 1);
    layout += line + "\n";
    at = end + 1;
  }
  return layout;
}

// A missing file leaves the stream unopened, nothing is copied and the result is empty.
std::string ReadBytes(const std::u16string& path) {
  std::ifstream in(HostPath(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::u16string& path) {
  std::error_code ec;
  return fs::exists(HostPath(path), ec);
}

std::u16string SourceDir() {
  // KW_SOURCE_DIR is a build-time define, widened from ASCII.
  std::u16string dir = WidenAscii(KW_SOURCE_DIR);
#ifdef _WIN32
  // Under Wine the build tree's Unix path is reachable through drive Z:.
  if (!dir.empty() && dir[0] == u'/') {
    for (char16_t& c : dir)
      if (c == u'/') c = u'\\';
    dir = u"Z:" + dir;
  }
#endif
  return dir;
}

}  // namespace kwtest
