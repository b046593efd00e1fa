// The update check's version file and stamp: any answer of the site is read
// without harm; what is accepted keeps within the bounds the trainer relies
// on (a version a file version holds, a page folder on the site itself) and
// reads back the same from its plain form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "online/update_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kwsys::LocalTime today;
  today.year = 2026;
  today.month = 12;
  today.day = 17;
  AutomaticCheckDue(bytes, today);

  VersionFile file;
  if (!ParseVersionFile(bytes, &file)) return 0;
  if (bytes.size() > kVersionFileReadLimit) std::abort();
  for (int part : {file.version.major, file.version.minor, file.version.patch})
    if (part < 0 || part > 65535) std::abort();
  // A folder below the site's root: segments between single slashes, none
  // of them "." or "..", no scheme or port.
  const std::string& pages = file.pages;
  if (pages.find(':') != std::string::npos || pages.find('\\') != std::string::npos) std::abort();
  size_t start = 0;
  for (;;) {
    const size_t slash = pages.find('/', start);
    const std::string segment = pages.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") std::abort();
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const std::string plain = std::string(kVersionFileHeader) + "\r\nversion " +
                            ReleaseVersionText(file.version) + "\r\npages " + pages + "\r\n";
  VersionFile again;
  if (!ParseVersionFile(plain, &again) ||
      CompareReleaseVersions(again.version, file.version) != 0 || again.pages != pages)
    std::abort();
  return 0;
}
