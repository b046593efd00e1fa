#include "base/sys.h"

#include <atomic>

namespace kwsys {

namespace {
std::atomic<ReplaceFaultHook> g_replaceHook{nullptr};
}

void SetReplaceFaultHook(ReplaceFaultHook hook) { g_replaceHook = hook; }
ReplaceFaultHook GetReplaceFaultHook() { return g_replaceHook.load(); }

std::u16string TemporaryPathFor(const std::u16string& path) { return path + u".new"; }

}  // namespace kwsys
