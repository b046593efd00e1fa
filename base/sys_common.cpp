/*
 * Holds the parts both platform implementations share: the fault hook that ReplaceFileContent
 * consults, whole-file reading, and the temporary file name.
 */
#include "base/sys.h"

#include <atomic>

namespace kwsys {

namespace {
std::atomic<ReplaceFaultHook> g_replaceHook{nullptr};
}

void SetReplaceFaultHook(ReplaceFaultHook hook) { g_replaceHook = hook; }
ReplaceFaultHook GetReplaceFaultHook() { return g_replaceHook.load(); }

bool ReadWholeFile(const std::u16string& path, std::string& bytes) {
  // The largest size_t sets no limit short of the file's own end.
  return ReadFileHead(path, static_cast<size_t>(-1), bytes);
}

std::u16string TemporaryPathFor(const std::u16string& path) { return path + u".new"; }

}  // namespace kwsys
