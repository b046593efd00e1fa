// Text conversions between the encodings the trainer's files use and the
// UTF-16 code units that all text is handled in.
#pragma once

#include <string>
#include <string_view>

// UTF-8 bytes to UTF-16; every invalid or truncated sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);
// Windows-1252 bytes to UTF-16 (the five undefined bytes map to themselves,
// as Windows does).
std::u16string Cp1252ToUtf16(const std::string& bytes);
// Plain ASCII (or any 8-bit text treated byte by byte) widened to UTF-16.
std::u16string WidenAscii(const std::string& bytes);
// UTF-16 narrowed byte by byte; units above 0xFF become '?'.
std::string NarrowAscii(const std::u16string& text);

// Simple case folding for the letters the trainer's languages use
// (ASCII, Latin-1, Latin Extended-A, Cyrillic).
char16_t FoldCase(char16_t c);
bool EqualsIgnoreCase(const std::u16string& a, const std::u16string& b);
// True when text begins with prefix, ignoring case.
bool StartsWithIgnoreCase(const std::u16string& text, const std::u16string& prefix);
