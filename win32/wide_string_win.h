// The conversion of UTF-16 text between the core (std::u16string) and Win32
// (wchar_t, 16 bits on Windows): the window layer's one edge for it.
#pragma once

#include <string>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

inline const wchar_t* WStr(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string U16(const wchar_t* s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s));
}
