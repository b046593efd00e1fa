/*
 * Converts text between UTF-8, Windows-1252, 8-bit bytes and UTF-16, and compares UTF-16 text
 * without regard to case. Each converter builds a new string, reserves one output unit per input
 * unit, and never fails: anything it cannot represent becomes U+FFFD or '?'. Both comparison
 * functions compare unit by unit through FoldCase, so a capital matches its small letter only
 * where FoldCase maps that capital.
 */
#include "base/text.h"

#include <cstdint>

// The lead byte sets the sequence length. 0xC2–0xDF take one continuation byte, 0xE0–0xEF take two
// and 0xF0–0xF4 take three. Bytes 0x80–0xC1 and 0xF5–0xFF never start a sequence, and each one
// becomes a single U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra;
    uint32_t cp;
    uint32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1; cp = b0 & 0x1F; min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2; cp = b0 & 0x0F; min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3; cp = b0 & 0x07; min = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    size_t j = i + 1;
    int got = 0;
    while (got < extra && j < n &&
           (static_cast<unsigned char>(bytes[j]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[j]) & 0x3F);
      ++j;
      ++got;
    }
    // For "\xE2\x82x", two continuation bytes are needed but only one is found, so one U+FFFD
    // covers both bytes and decoding resumes at 'x'. "\xED\xA0\x80" decodes to 0xD800, a
    // surrogate, so it also gives one U+FFFD for all three bytes. The min check rejects overlong
    // forms.
    if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // One replacement for the maximal invalid prefix, then resync.
      out.push_back(0xFFFD);
      i = (j > i + 1) ? j : i + 1;
      continue;
    }
    // A code point above 0xFFFF becomes a surrogate pair. For U+1F600, subtracting 0x10000 gives
    // 0xF600, which yields 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i = j;
  }
  return out;
}

// A valid surrogate pair is joined before encoding. A lone surrogate is encoded as U+FFFD, which
// takes three bytes. For example, U+00E9 gives 0xC3 0xA9.
std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// A byte outside 0x80–0x9F equals its code point. A byte inside that range is looked up at kHigh[b
// - 0x80].
std::u16string Cp1252ToUtf16(const std::string& bytes) {
  // 0x80..0x9F; the undefined positions keep their byte value.
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::u16string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    out.push_back((b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : b);
  }
  return out;
}

std::u16string WidenAscii(const std::string& bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char ch : bytes) out.push_back(static_cast<unsigned char>(ch));
  return out;
}

// A round trip through WidenAscii keeps only text whose units are all below 0x100.
std::string NarrowAscii(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  return out;
}

// Maps capitals to small letters and returns every other unit unchanged. Latin-1 capitals
// 0xC0–0xDE, except 0xD7, add 32 (0xC9 becomes 0xE9). In Latin Extended-A the capital is the even
// unit of each pair, except in 0x139–0x148 and 0x179–0x17E where it is the odd one. Cyrillic 0x410
// becomes 0x430, and 0x401 becomes 0x451.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE && c != 0xD7) return c + 32;            // Latin-1 capitals
  if (c >= 0x100 && c <= 0x17F) {                       // Latin Extended-A
    if (c == 0x178) return 0xFF;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x410 && c <= 0x42F) return c + 32;          // Cyrillic А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;          // Ѐ..Џ (Ё included)
  return c;
}

// Strings of different lengths return false before any unit is folded.
bool EqualsIgnoreCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool StartsWithIgnoreCase(const std::u16string& text, const std::u16string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
  return true;
}
