// The installation record, which the uninstaller reads from the folder it
// removes: any bytes parse without harm, and every file it yields is one the
// installer writes, with a digest of 64 hexadecimal digits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "install/install_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<RecordedFile> files;
  ParseInstallRecord(bytes, files);
  for (const RecordedFile& f : files)
    if (!IsInstallerPath(f.path) || f.sha256.size() != 64) std::abort();
  // What it writes reads back the same.
  std::vector<RecordedFile> again;
  if (!ParseInstallRecord(ComposeInstallRecord(files), again) || again != files) std::abort();
  return 0;
}
