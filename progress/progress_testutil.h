// Helpers shared by the progress tests: a folder made read-only for a while.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kwprogress_test {

// The scratch folder's paths are in Windows form.
inline std::filesystem::path HostPath(std::u16string p) {
#ifndef _WIN32
  for (char16_t& c : p)
    if (c == u'\\') c = u'/';
#endif
  return std::filesystem::path(p);
}

// Sets a file's permissions to exactly these.
inline void SetPermissions(const std::u16string& path, std::filesystem::perms perms) {
  std::filesystem::permissions(HostPath(path), perms, std::filesystem::perm_options::replace);
}

// Takes the write permissions off a folder (and the files in it) and puts
// them back at the end. Enforced() tells whether they bind this user: an
// administrator writes anyway.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::u16string& folder) : path_(HostPath(folder)) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::directory_iterator(path_))
      if (e.is_regular_file()) fs::permissions(e.path(), kWrite, fs::perm_options::remove);
    fs::permissions(path_, kWrite, fs::perm_options::remove);
  }
  ~ReadOnlyFolder() {
    namespace fs = std::filesystem;
    fs::permissions(path_, kWrite, fs::perm_options::add);
    for (const fs::directory_entry& e : fs::directory_iterator(path_))
      if (e.is_regular_file()) fs::permissions(e.path(), kWrite, fs::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool Enforced() const {
    const std::filesystem::path probe = path_ / "kw-write-probe";
    std::ofstream out(probe);
    if (!out) return true;
    out.close();
    std::filesystem::remove(probe);
    return false;
  }

 private:
  static constexpr std::filesystem::perms kWrite = std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_write |
                                                   std::filesystem::perms::others_write;
  std::filesystem::path path_;
};

// CTest runs the read-only tests again as an unprivileged user
// (KW_UNPRIVILEGED set), where they must not be skipped.
#define KW_REQUIRE_READ_ONLY(folder)                                         \
  if (!(folder).Enforced()) {                                                \
    if (std::getenv("KW_UNPRIVILEGED")) FAIL() << "read-only not enforced"; \
    GTEST_SKIP() << "this user writes into read-only folders";              \
  }

}  // namespace kwprogress_test
