// Native implementation of the platform layer over the C++ library and
// POSIX, for the unit tests, sanitizers, fuzzers and benchmarks. Windows
// paths are mapped to the host's: backslashes become slashes.
#include "base/sys.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "base/text.h"

namespace kwsys {

namespace {

// Converts to UTF-8 and turns each backslash into a slash, so "EN\Training Words\x.dat" opens as
// "EN/Training Words/x.dat"; nothing else, such as a drive letter, is mapped.
std::string HostPath(const std::u16string& path) {
  std::string p = Utf16ToUtf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Checks the write, the flush and the close in turn and reports false if any of them failed. Once
// the file is open, it is closed either way. An empty string skips fwrite.
bool WriteAll(const std::string& hostPath, const std::string& bytes, const char* mode) {
  FILE* f = std::fopen(hostPath.c_str(), mode);
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace

bool ReadFileHead(const std::u16string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const std::string hp = HostPath(path);
  struct stat st;
  // Only regular files are read: a folder or a missing path fails before anything is opened.
  if (stat(hp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FILE* f = std::fopen(hp.c_str(), "rb");
  if (!f) return false;
  // One allocation for the whole file (it may grow meanwhile: the loop reads on).
  bytes.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), maxBytes)));
  char buf[65536];
  // Reads in 64 KiB pieces, capped at what maxBytes still allows. For example, a maxBytes of
  // 100000 reads 65536 bytes and then 34464. A short read ends the loop, and ferror below tells
  // end of file from an error.
  while (bytes.size() < maxBytes) {
    size_t want = sizeof buf;
    if (maxBytes - bytes.size() < want) want = maxBytes - bytes.size();
    const size_t got = std::fread(buf, 1, want, f);
    bytes.append(buf, got);
    if (got < want) break;
  }
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool CanOpenForRead(const std::u16string& path) {
  return access(HostPath(path).c_str(), R_OK) == 0;
}

bool FileSize(const std::u16string& path, uint64_t& size) {
  struct stat st;
  if (stat(HostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool ReplaceFileContent(const std::u16string& path, const std::string& bytes) {
  const std::string target = HostPath(path);
  const std::string temp = HostPath(TemporaryPathFor(path));
  ReplaceFaultHook hook = GetReplaceFaultHook();
  // A refusal here returns before the temporary file is created, so nothing is written.
  if (hook && !hook(ReplaceStep::BeforeWrite)) return false;
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  // Syncs before the rename, so the new bytes are on disk before the name points at them.
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  // When the write fails, the partial temporary file is removed and the original stays as it was.
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  // A refusal here leaves the fully written temporary file behind, just as a crash would.
  if (hook && !hook(ReplaceStep::AfterWrite)) return false;
  if (hook && !hook(ReplaceStep::BeforeReplace)) return false;
  // On POSIX, rename replaces an existing target in one step, so readers see either the old
  // content or the new.
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool RewriteFile(const std::u16string& path, const std::string& bytes) {
  const std::string hp = HostPath(path);
  unlink(hp.c_str());  // like DeleteFileW, never an (empty) folder of that name
  return WriteAll(hp, bytes, "wb");
}

bool AppendToFile(const std::u16string& path, const std::string& bytes) {
  return WriteAll(HostPath(path), bytes, "ab");
}

bool RemoveFile(const std::u16string& path) { return unlink(HostPath(path).c_str()) == 0; }

bool CreateFolder(const std::u16string& path) { return mkdir(HostPath(path).c_str(), 0777) == 0; }

bool ListFiles(const std::u16string& folder, std::vector<std::u16string>& names) {
  names.clear();
  const std::string hp = HostPath(folder);
  DIR* dir = opendir(hp.c_str());
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) {
    struct stat st;
    const std::string full = hp + "/" + entry->d_name;
    // stat follows links, so a link to a regular file is listed, and entries that stat cannot read
    // are skipped.
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(Utf8ToUtf16(entry->d_name));
  }
  closedir(dir);
  // Sorting by char16_t units gives the order the header promises.
  std::sort(names.begin(), names.end());
  return true;
}

std::u16string CurrentDirectory() {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return std::u16string();
  std::u16string dir = Utf8ToUtf16(buf);
  // Drops a trailing slash, but never the one that makes up the root "/".
  if (dir.size() > 1 && dir.back() == u'/') dir.pop_back();
  return dir;
}

bool SetCurrentDir(const std::u16string& path) { return chdir(HostPath(path).c_str()) == 0; }

LocalTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.weekday = tm.tm_wday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  return lt;
}

uint32_t TickCount() {
  using namespace std::chrono;
  // The steady clock's milliseconds, cut to 32 bits, so the count wraps. Its starting point is
  // unspecified, so only differences mean anything.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Native builds make no sound.
void Tone(unsigned, unsigned) {}

}  // namespace kwsys
