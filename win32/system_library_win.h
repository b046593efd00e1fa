// System libraries that the trainer loads when it first needs them rather
// than at start-up, and the typed look-up of their functions.
#pragma once

#include <windows.h>

#include <cstring>

// The named library from the system folder, loaded at the first call and
// kept for the run; null when it cannot be loaded.
HMODULE SystemLibrary(const wchar_t* name);

// A function of module as the type Fn that its header declares (use
// decltype(&Function), which keeps its calling convention); null when the
// module or the function is missing. FARPROC is copied, not cast, into Fn.
template <typename Fn>
Fn ProcAddress(HMODULE module, const char* name) {
  Fn function = nullptr;
  if (!module) return function;
  const FARPROC found = GetProcAddress(module, name);
  static_assert(sizeof function == sizeof found, "function pointers of one size");
  std::memcpy(&function, &found, sizeof function);
  return function;
}
