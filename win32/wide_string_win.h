// The conversion of text between the core (std::u16string, UTF-16), Win32
// (wchar_t, 16 bits on Windows), UTF-8 bytes and the system's ANSI code
// page: the Windows code's one edge for it. UTF-8 goes through the core's
// converter, so a malformed sequence or an unpaired surrogate becomes U+FFFD
// on every side alike.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/text.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

inline const wchar_t* WStr(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline const wchar_t* WStr(const std::u16string& s) { return WStr(s.c_str()); }
inline std::u16string U16(const wchar_t* s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s));
}
inline std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
inline std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

inline std::wstring WideFromUtf8(std::string_view bytes) { return Wide(Utf8ToUtf16(bytes)); }
inline std::string Utf8FromWide(const std::wstring& text) { return Utf16ToUtf8(U16(text)); }

// Bytes in the system's ANSI code page (what the logo file is written in).
inline std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
  return wide;
}
