/*
 * Reads a keyboard layout written as text and turns it into a keyboard the trainer can draw and
 * drill. The text has a name, a language and a geometry line plus key lines, each naming an XKB
 * position, up to four characters and a finger. Progress_ReadLayoutFile checks every line and
 * stops at the first failure, giving its line and reason. It then takes a built-in keyboard of the
 * same geometry as a template: the file's keys fill the template's character-key places, and its
 * function keys stay. The result must type every letter of the language's standard keyboard;
 * OwnedKeyboard keeps the strings and rows that its KeyboardLayout points into.
 */
#include "progress/layout_file.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <utility>

#include "base/languages.h"
#include "base/text.h"

namespace {

// The key positions, by their XKB names: digits row, upper row with the key
// above Enter (ANSI) or left of it (ISO), home row, the ISO key beside the
// left Shift, lower row.
constexpr int kTlde = 0, kAe = 1, kAd = 13, kBksl = 25, kAc = 26, kLsgt = 37, kAb = 38, kPositions = 48;

std::u16string Ascii(const char* text) { return WidenAscii(text); }

std::u16string Number(size_t n) { return WidenAscii(std::to_string(n)); }

// The 48 positions in order, e.g. pos 5 gives "AE05", pos 26 "AC01", pos 38 "AB01"; the digits are
// always two.
std::u16string PositionName(int pos) {
  auto two = [](const char* prefix, int n) {
    return Ascii(prefix) + static_cast<char16_t>(u'0' + n / 10) + static_cast<char16_t>(u'0' + n % 10);
  };
  if (pos == kTlde) return u"TLDE";
  if (pos == kBksl) return u"BKSL";
  if (pos == kLsgt) return u"LSGT";
  if (pos < kAd) return two("AE", pos - kAe + 1);
  if (pos < kBksl) return two("AD", pos - kAd + 1);
  if (pos < kLsgt) return two("AC", pos - kAc + 1);
  return two("AB", pos - kAb + 1);
}

// ASCII only: other letters keep their case, which is enough for the file's keywords and position
// names.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

std::u16string UpperAscii(std::u16string s) {
  for (char16_t& c : s) c = Upper(c);
  return s;
}

// The position of a name (any case), or -1.
int PositionOf(const std::u16string& word) {
  const std::u16string w = UpperAscii(word);
  // A linear scan of all 48 names; the word is upper-cased first, so "ae01" and "AE01" both give
  // 1.
  for (int pos = 0; pos < kPositions; ++pos)
    if (PositionName(pos) == w) return pos;
  return -1;
}

// Row of the template (0 digits .. 3 lower) and index among that row's
// character keys of a position.
std::pair<int, int> Place(int pos, bool iso) {
  if (pos < kAd) return {0, pos};
  if (pos < kBksl) return {1, pos - kAd};
  // BKSL is the twelfth key of the home row on ISO (after AC01..AC11, indices 0..10) and the
  // thirteenth of the upper row on ANSI (after AD01..AD12).
  if (pos == kBksl) return iso ? std::make_pair(2, 11) : std::make_pair(1, 12);
  if (pos < kLsgt) return {2, pos - kAc};
  if (pos == kLsgt) return {3, 0};
  // On ISO, LSGT takes index 0 of the lower row, so AB01 moves to index 1.
  return {3, pos - kAb + (iso ? 1 : 0)};
}

// In KeyFinger order after None, so entry i is finger i + 1; "thumb" maps to Thumbs.
const char* const kFingerNames[] = {"left-little", "left-ring",   "left-middle", "left-index", "thumb",
                                    "right-index", "right-middle", "right-ring",  "right-little"};

// The finger of a name (any case), or None.
KeyFinger FingerOf(const std::u16string& word) {
  const std::u16string w = [&] {
    std::u16string s = word;
    for (char16_t& c : s)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return s;
  }();
  for (size_t i = 0; i < 9; ++i)
    if (w == Ascii(kFingerNames[i])) return static_cast<KeyFinger>(i + 1);
  return KeyFinger::None;
}

// The index is f - 1, so f must not be None.
std::u16string FingerName(KeyFinger f) { return Ascii(kFingerNames[static_cast<int>(f) - 1]); }

KeyHand HandOf(KeyFinger f) {
  if (f >= KeyFinger::LeftLittle && f <= KeyFinger::LeftIndex) return KeyHand::Left;
  // Thumbs, between the two index fingers, belongs to no hand.
  if (f >= KeyFinger::RightIndex) return KeyHand::Right;
  return KeyHand::None;
}

// The lower-case letters of the alphabets the trainer folds: the images of
// the capitals under FoldCase.
bool IsLowerLetter(char16_t c) {
  // Built once on first call: every character below 0x530 that FoldCase changes marks its folded
  // image as a lower-case letter.
  static const std::bitset<0x530> lower = [] {
    std::bitset<0x530> set;
    for (char16_t x = 0; x < 0x530; ++x)
      if (FoldCase(x) != x && FoldCase(x) < 0x530) set.set(FoldCase(x));
    return set;
  }();
  return c < 0x530 && lower.test(c);
}

bool IsLetterOrDigit(char16_t c) {
  // Capitals count too, as the characters FoldCase changes.
  return (c >= u'0' && c <= u'9') || IsLowerLetter(c) || FoldCase(c) != c;
}

// How a character is named in a reason: itself when it shows, else U+XXXX.
std::u16string Shown(char16_t c) {
  // Space, the controls, DEL, the C1 controls and the no-break space would not show between
  // quotes, so they get a code instead.
  if (c > 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0xA0)) return std::u16string(u"'") + c + u"'";
  static const char kHex[] = "0123456789ABCDEF";
  std::u16string s = u"U+";
  // Always four hex digits: a tab gives U+0009.
  for (int shift = 12; shift >= 0; shift -= 4) s += static_cast<char16_t>(kHex[(c >> shift) & 0xF]);
  return s;
}

// Decodes strict UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF) into code points; false on anything else.
bool DecodeUtf8(const std::string& bytes, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the number of continuation bytes; 10xxxxxx and 11111xxx lead bytes give
    // -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The sequence would run past the end of the bytes.
    if (extra < 0 || (extra > 0 && i + extra >= bytes.size())) return false;
    // Keeps the lead byte's payload bits: 5, 4 or 3 for extra 1, 2 or 3.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms decode below their length's minimum: C0 80 gives 0, under 0x80.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out += cp;
    i += extra + 1;
  }
  return true;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Only spaces and tabs separate words; any other white space stays inside a word.
std::vector<std::u32string> Words(const std::u32string& line) {
  std::vector<std::u32string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == U' ' || line[i] == U'\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != U' ' && line[i] != U'\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::u16string ToU16(const std::u32string& s) {
  std::u16string out;
  for (char32_t c : s) {
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // A UTF-16 surrogate pair: U+1F600 gives D83D DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// A word of the file between quotes, for a reason.
std::u16string Quoted(const std::u32string& word) {
  std::u16string s(1, u'\'');
  s += ToU16(word);
  s += u'\'';
  return s;
}

// A key line as written.
struct KeyLine {
  // The file line of the key, for messages that point back at it.
  size_t line = 0;
  int pos = 0;
  std::array<char16_t, 4> chars{};  // plain, Shift, AltGr, Shift+AltGr; 0: none
  // Bit n set when chars[n] is a dead key, in the order of KeyDead.
  uint8_t dead = 0;
  KeyFinger finger = KeyFinger::None;
  bool home = false;
};

struct Failure {
  size_t line;
  std::u16string reason;
};

// One character word: the character itself, "none", "U+XXXX", or one of
// those after "dead:". Returns an empty reason when it reads.
std::u16string ReadChar(const std::u32string& word, char16_t& ch, bool& dead) {
  std::u32string w = word;
  dead = false;
  // The prefix is taken only when something follows it, so "dead:" alone fails as not one
  // character.
  if (w.size() > 5 && UpperAscii(ToU16(w.substr(0, 5))) == u"DEAD:") {
    dead = true;
    w = w.substr(5);
  }
  char32_t cp = 0;
  if (w.size() == 1) {
    cp = w[0];
  } else if (UpperAscii(ToU16(w)) == u"NONE") {
    if (dead) return u"dead:none marks no character";
    ch = 0;
    return {};
  } else if (w.size() >= 6 && w.size() <= 8 && (w[0] == U'U' || w[0] == U'u') && w[1] == U'+') {
    for (size_t i = 2; i < w.size(); ++i) {
      const char32_t d = w[i];
      const int v = d >= U'0' && d <= U'9' ? static_cast<int>(d - U'0')
                    : d >= U'A' && d <= U'F' ? static_cast<int>(d - U'A' + 10)
                    : d >= U'a' && d <= U'f' ? static_cast<int>(d - U'a' + 10)
                                             : -1;
      if (v < 0) return Quoted(word) + u" is not a character code (U+ and four hex digits)";
      cp = cp * 16 + static_cast<char32_t>(v);
    }
  } else {
    return Quoted(word) + u" is not one character (write it, U+XXXX or none)";
  }
  if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return Quoted(word) + u" is beyond the characters a key can hold (U+0000..U+FFFF)";
  // The space is the space bar's and controls cannot be drawn, so neither may sit on a character
  // key.
  if (IsControl(cp) || cp == U' ')
    return Shown(static_cast<char16_t>(cp)) + u" cannot be on a character key";
  ch = static_cast<char16_t>(cp);
  return {};
}

// Reads a key line; fills key or returns the reason.
std::u16string ReadKeyLine(const std::vector<std::u32string>& words, KeyLine& key) {
  const std::u16string pos = PositionName(key.pos);
  size_t count = 0, i = 1;
  for (; i < words.size(); ++i) {
    // A finger name ends the characters, so it is tried before a word is read as a character.
    key.finger = FingerOf(ToU16(words[i]));
    if (key.finger != KeyFinger::None) break;
    // A fifth word that is not a finger: a key holds at most four characters.
    if (count == 4) return pos + u": " + Quoted(words[i]) + u" is not a finger";
    char16_t ch = 0;
    bool dead = false;
    std::u16string reason = ReadChar(words[i], ch, dead);
    if (!reason.empty()) {
      // Past the two characters every key has, a word of letters is more
      // likely a misspelt finger than a character.
      const bool word = words[i].size() > 1 && std::all_of(words[i].begin(), words[i].end(), [](char32_t c) {
                          return c == U'-' || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
                        });
      if (count >= 2 && word)
        return pos + u": " + Quoted(words[i]) + u" is not a finger";
      return reason;
    }
    // "none" is allowed from the Shift level on, but every key must type something unshifted.
    if (count == 0 && ch == 0) return pos + u": the plain character cannot be none";
    key.chars[count] = ch;
    // count is the level, so bit 1 << count matches the KeyDead bit of that level.
    if (dead) key.dead |= static_cast<uint8_t>(1u << count);
    ++count;
  }
  // Plain and Shift are required: "a none left-little" is the shortest key line.
  if (count < 2) return pos + u" needs a plain and a Shift character (none when Shift types nothing)";
  if (key.finger == KeyFinger::None)
    return pos + u" has no finger (left-little, left-ring, left-middle, left-index, right-index, "
                 u"right-middle, right-ring or right-little)";
  if (key.finger == KeyFinger::Thumbs) return pos + u": the thumbs type the space bar only";
  // Steps past the finger, which the loop broke on.
  ++i;
  if (i < words.size() && UpperAscii(ToU16(words[i])) == u"HOME") {
    key.home = true;
    ++i;
  }
  // A '#' word may still be a character before the finger; after the finger and the optional home
  // it only starts a comment.
  if (i < words.size() && words[i][0] != U'#')
    return pos + u": " + Quoted(words[i]) + u" after the finger (home or a # comment only)";
  return {};
}

std::u16string LanguageCodes() {
  std::u16string codes;
  for (int i = 0; i < kLanguageCount; ++i)
    codes += (i == 0 ? u"" : i + 1 == kLanguageCount ? u" or " : u", ") + std::u16string(kLanguageTable[i].code);
  return codes;
}

// Counts of character keys per row of a usable template.
bool FitsTemplate(const KeyboardLayout& layout) {
  // Character keys per row, digits to lower row: ANSI has BKSL in the upper row, ISO in the home
  // row and LSGT in the lower row.
  static const size_t kAnsi[] = {13, 13, 11, 10}, kIso[] = {13, 12, 12, 11};
  if (layout.rowCount < 5) return false;
  for (size_t r = 0; r < 4; ++r) {
    size_t n = 0;
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& cap = layout.rows[r].keys[k];
      // A character key has no caption and types something; function keys and empty places are not
      // counted.
      if (cap.label[0] == 0 && cap.unshifted != 0) ++n;
    }
    if (n != (layout.iso ? kIso : kAnsi)[r]) return false;
  }
  return true;
}

// The built-in keyboard whose function keys and places a file's layout
// takes: one of its language first, else any of its geometry.
const KeyboardLayout* FindTemplate(int language, bool iso) {
  // A keyboard of the file's own language is preferred, so its function-key captions match the
  // language.
  for (const KeyboardLayout* l : Progress_Keyboards(language))
    if (l->iso == iso && FitsTemplate(*l)) return l;
  // Else the first fitting keyboard in the language table's order.
  for (const LanguageRow& row : kLanguageTable)
    for (const KeyboardLayout* l : Progress_Keyboards(row.language))
      if (l->iso == iso && FitsTemplate(*l)) return l;
  return nullptr;
}

std::vector<std::vector<KeyCap>> BuildRows(const KeyboardLayout& tpl, const std::vector<KeyLine>& keys, bool iso) {
  // 16 slots per row, more than the 13 any template row holds.
  std::vector<const KeyLine*> at(4 * 16, nullptr);  // by template row and character key
  for (const KeyLine& key : keys) {
    const auto place = Place(key.pos, iso);
    at[static_cast<size_t>(place.first * 16 + place.second)] = &key;
  }
  bool altgrLayer = false;
  // One AltGr or Shift+AltGr character anywhere makes the whole layout have an AltGr layer.
  for (const KeyLine& key : keys) altgrLayer = altgrLayer || key.chars[2] || key.chars[3];
  std::vector<std::vector<KeyCap>> rows;
  for (size_t r = 0; r < tpl.rowCount; ++r) {
    std::vector<KeyCap> row;
    int slot = 0;
    for (size_t k = 0; k < tpl.rows[r].count; ++k) {
      KeyCap cap = tpl.rows[r].keys[k];
      // slot counts only character keys, matching the indices Place gives.
      if (r < 4 && cap.label[0] == 0 && cap.unshifted != 0) {
        const KeyLine* key = at[r * 16 + static_cast<size_t>(slot++)];
        // The cap is not added, but the keys after it keep their template x, so a gap is left.
        if (!key) continue;  // not written: its place stays empty
        cap.unshifted = key->chars[0];
        cap.shifted = key->chars[1];
        cap.altgr = key->chars[2];
        cap.shiftAltgr = key->chars[3];
        cap.dead = key->dead;
        cap.finger = key->finger;
        cap.home = key->home;
        // Only letter and digit keys get a hand, from the finger that types them; punctuation
        // stays without one.
        cap.hand = IsLetterOrDigit(cap.unshifted) || IsLetterOrDigit(cap.shifted) ? HandOf(key->finger)
                                                                                   : KeyHand::None;
      } else if (cap.role == KeyRole::AltGr && !altgrLayer) {
        cap.role = KeyRole::None;  // an AltGr key only where there is an AltGr layer
        cap.finger = KeyFinger::None;
      }
      row.push_back(cap);
    }
    rows.push_back(std::move(row));
  }
  // With an AltGr layer the layout needs an AltGr key; if the template kept none, the key just
  // after the space bar takes the role when it types nothing.
  if (altgrLayer) {
    // The template has no AltGr (US): its right Alt, after the space bar, becomes one.
    bool has = false;
    for (const auto& row : rows)
      for (const KeyCap& cap : row) has = has || cap.role == KeyRole::AltGr;
    std::vector<KeyCap>& bottom = rows.back();
    for (size_t k = 0; !has && k + 1 < bottom.size(); ++k)
      if (bottom[k].unshifted == u' ' && bottom[k + 1].unshifted == 0) {
        bottom[k + 1].role = KeyRole::AltGr;
        bottom[k + 1].finger = KeyFinger::Thumbs;
        has = true;
      }
  }
  return rows;
}

}  // namespace

// An empty keyboard: no rows, width 0, language 0.
OwnedKeyboard::OwnedKeyboard() : layout_{u"", nullptr, 0, 0.0f, u"", 0, u"", false} { Link(); }

OwnedKeyboard::OwnedKeyboard(std::u16string name, std::u16string id, int language, bool iso,
                             std::vector<std::vector<KeyCap>> rows)
    : name_(std::move(name)), id_(std::move(id)), caps_(std::move(rows)),
      layout_{u"", nullptr, 0, 0.0f, u"", language, u"", iso} {
  for (const auto& row : caps_) {
    // The right edge of a row's last key; the widest row gives the layout's width.
    const float right = row.empty() ? 0.0f : row.back().x + row.back().width;
    layout_.width = std::max(layout_.width, right);
  }
  Link();
}

OwnedKeyboard::OwnedKeyboard(const OwnedKeyboard& other)
    : name_(other.name_), id_(other.id_), caps_(other.caps_), layout_(other.layout_) {
  Link();
}

OwnedKeyboard::OwnedKeyboard(OwnedKeyboard&& other) noexcept
    : name_(std::move(other.name_)), id_(std::move(other.id_)), caps_(std::move(other.caps_)),
      layout_(other.layout_) {
  Link();
  // The moved-from keyboard's layout would otherwise keep pointing at storage now owned here.
  other.Link();
}

// Takes other by value, so copy and move assignment share this swap; the layout's pointers are
// then taken afresh from the swapped members.
OwnedKeyboard& OwnedKeyboard::operator=(OwnedKeyboard other) noexcept {
  name_.swap(other.name_);
  id_.swap(other.id_);
  caps_.swap(other.caps_);
  layout_ = other.layout_;
  Link();
  return *this;
}

// The id's characters may move, and the layout's id points at them.
void OwnedKeyboard::SetId(const std::u16string& id) {
  id_ = id;
  Link();
}

// The strings and rows may have moved: the layout points at them afresh.
void OwnedKeyboard::Link() {
  rows_.clear();
  for (const auto& row : caps_) rows_.push_back(KeyRow{row.data(), row.size()});
  layout_.name = name_.c_str();
  layout_.id = id_.c_str();
  layout_.windows = u"";
  // Rows are null rather than a pointer into an empty vector when there are none.
  layout_.rows = rows_.empty() ? nullptr : rows_.data();
  layout_.rowCount = rows_.size();
}

bool Progress_ReadLayoutFile(const std::string& bytes, const std::u16string& id, OwnedKeyboard& out,
                             LayoutFileError& error) {
  auto fail = [&](size_t line, std::u16string reason) {
    error.commentsOnly = false;
    error.line = line;
    error.reason = line ? u"line " + Number(line) + u": " + reason : std::move(reason);
    return false;
  };
  if (bytes.size() > kLayoutFileMaxBytes) return fail(0, u"the file is larger than 64 KiB");
  // A UTF-16 byte-order mark, little- or big-endian.
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return fail(0, u"the file is UTF-16 text: save it as UTF-8");
  if (bytes.find('\0') != std::string::npos) return fail(0, u"the file holds NUL bytes: it is not a text file");
  // A UTF-8 byte-order mark is skipped, and the line count starts after it.
  const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (bytes.size() == start) return fail(0, u"the file is empty");

  std::u16string name;
  int language = 0;
  int geometry = -1;  // 0 ansi, 1 iso
  size_t nameLine = 0, languageLine = 0, geometryLine = 0;
  std::vector<KeyLine> keys;
  std::array<size_t, kPositions> posLine{};
  size_t lineNo = 0;
  bool comments = false, content = false;
  for (size_t at = start; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(at, end - at);
    // A final '\n' ends the loop with at equal to the size, so it adds no empty line.
    at = end + 1;
    ++lineNo;
    // CRLF line ends are accepted.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::u32string line;
    if (!DecodeUtf8(raw, line)) return fail(lineNo, u"not UTF-8 text");
    const std::vector<std::u32string> words = Words(line);
    if (words.empty()) continue;
    // A line whose first word begins with '#' is a comment; blank lines were already skipped.
    if (words[0][0] == U'#') {
      comments = true;
      continue;
    }
    content = true;
    const std::u16string head = UpperAscii(ToU16(words[0]));
    // Reports a repeated heading together with the line where it first came.
    auto again = [&](size_t first, const char16_t* what) {
      return fail(lineNo, u"a second " + std::u16string(what) + u" line (line " + Number(first) + u")");
    };
    // Exactly one value word, optionally followed by a comment.
    auto oneWord = [&]() { return words.size() == 2 || (words.size() > 2 && words[2][0] == U'#'); };
    if (head == u"NAME") {
      if (nameLine) return again(nameLine, u"name");
      // The name is the rest of the line after the heading, so it may hold spaces and '#' signs;
      // the first occurrence of the heading is the heading itself.
      size_t from = line.find(words[0]) + words[0].size();
      std::u32string value = line.substr(from);
      while (!value.empty() && (value.front() == U' ' || value.front() == U'\t')) value.erase(0, 1);
      while (!value.empty() && (value.back() == U' ' || value.back() == U'\t')) value.pop_back();
      if (value.empty()) return fail(lineNo, u"the name is empty");
      for (char32_t c : value)
        if (IsControl(c)) return fail(lineNo, u"the name holds a control character");
      name = ToU16(value);
      // The limit is counted in UTF-16 units, so a character beyond U+FFFF counts twice.
      if (name.size() > kLayoutNameMaxLength)
        return fail(lineNo, u"the name is longer than " + Number(kLayoutNameMaxLength) + u" characters");
      nameLine = lineNo;
    } else if (head == u"LANGUAGE") {
      if (languageLine) return again(languageLine, u"language");
      if (!oneWord()) return fail(lineNo, u"write the language as " + LanguageCodes());
      const std::u16string code = UpperAscii(ToU16(words[1]));
      // LanguageOfCode gives 0 for a code it does not know.
      language = LanguageOfCode(code.c_str());
      if (!language) return fail(lineNo, Quoted(words[1]) + u" is not a language: " + LanguageCodes());
      languageLine = lineNo;
    } else if (head == u"GEOMETRY") {
      if (geometryLine) return again(geometryLine, u"geometry");
      const std::u16string g = oneWord() ? UpperAscii(ToU16(words[1])) : u"";
      if (g != u"ANSI" && g != u"ISO") return fail(lineNo, u"the geometry is ansi or iso");
      geometry = g == u"ISO" ? 1 : 0;
      geometryLine = lineNo;
    } else {
      KeyLine key;
      key.line = lineNo;
      // The heading lines may come in any order, before or after the keys; all are checked once
      // the loop ends.
      key.pos = PositionOf(ToU16(words[0]));
      if (key.pos < 0) {
        auto alnum = [](char32_t c) {
          return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        };
        // Four letters and digits look like a misspelt position ("AE13"), so the message says so.
        if (words[0].size() == 4 && std::all_of(words[0].begin(), words[0].end(), alnum))
          return fail(lineNo, ToU16(words[0]) + u" is not a key position");
        return fail(lineNo, Quoted(words[0]) + u" begins no known line (name, language, geometry or a key)");
      }
      // posLine holds line numbers, which start at 1, so 0 means the position is not yet given.
      if (posLine[key.pos])
        return fail(lineNo, PositionName(key.pos) + u" is given twice (line " + Number(posLine[key.pos]) + u")");
      const std::u16string reason = ReadKeyLine(words, key);
      if (!reason.empty()) return fail(lineNo, reason);
      // A character on two keys, except a dead key's mark that some key
      // also types as it is (^ on AZERTY).
      auto has = [](const KeyLine& k, size_t below, char16_t c, bool dead) {
        for (size_t l = 0; l < below; ++l)
          if (k.chars[l] == c && ((k.dead >> l) & 1) == dead) return true;
        return false;
      };
      // Each level is checked against the lower levels of its own key, then against all four
      // levels of every earlier key.
      for (size_t a = 0; a < 4; ++a) {
        const char16_t c = key.chars[a];
        const bool dead = (key.dead >> a) & 1;
        if (!c) continue;
        if (has(key, a, c, dead)) return fail(lineNo, Shown(c) + u" is twice on " + PositionName(key.pos));
        for (const KeyLine& other : keys)
          if (has(other, 4, c, dead))
            return fail(lineNo, Shown(c) + u" is also on " + PositionName(other.pos) + u" (line " +
                                    Number(other.line) + u")");
      }
      posLine[key.pos] = lineNo;
      keys.push_back(key);
    }
  }
  // Blank lines alone count as empty; if comments were seen, the fail call resets commentsOnly, so
  // it is set afterwards.
  if (!content) {
    if (!comments) return fail(0, u"the file is empty");
    fail(0, u"the file holds only comments");
    error.commentsOnly = true;
    return false;
  }
  if (!nameLine) return fail(0, u"no name line (name and the layout's name)");
  if (!languageLine) return fail(0, u"no language line (language and " + LanguageCodes() + u")");
  if (geometry < 0) return fail(0, u"no geometry line (geometry and ansi or iso)");
  if (keys.empty()) return fail(0, u"no key lines");
  const bool iso = geometry == 1;
  // The failure points at the LSGT line, as the geometry line may come after it.
  if (!iso && posLine[kLsgt]) return fail(posLine[kLsgt], u"LSGT is an iso key: the ansi geometry has none");

  // Indexed by KeyFinger; thumbs cannot be home, since key lines reject the thumb.
  std::array<size_t, 10> homeLine{};
  for (const KeyLine& key : keys) {
    if (!key.home) continue;
    size_t& first = homeLine[static_cast<size_t>(key.finger)];
    if (first)
      return fail(key.line, u"a second home key for " + FingerName(key.finger) + u" (line " + Number(first) + u")");
    first = key.line;
  }
  std::u16string homeless;
  // The missing fingers are listed in order from the left little finger, e.g. "no home key for
  // left-ring, right-index".
  for (size_t f = 1; f < 10; ++f)
    if (static_cast<KeyFinger>(f) != KeyFinger::Thumbs && !homeLine[f])
      homeless += (homeless.empty() ? u"" : u", ") + FingerName(static_cast<KeyFinger>(f));
  if (!homeless.empty()) return fail(0, u"no home key for " + homeless);

  // Can fail only when no built-in keyboard of that geometry has the expected counts of character
  // keys.
  const KeyboardLayout* tpl = FindTemplate(language, iso);
  if (!tpl) return fail(geometryLine, u"the trainer has no keyboard of this geometry to take the other keys from");
  OwnedKeyboard made(name, id, language, iso, BuildRows(*tpl, keys, iso));

  // The lessons of the language need every letter its standard keyboard
  // types outright.
  std::u16string missing;
  // Only lower-case letters at non-dead levels are required; capitals and punctuation are not
  // checked.
  const KeyboardLayout& standard = Progress_Keyboard(language);
  for (size_t r = 0; r < standard.rowCount; ++r)
    for (size_t k = 0; k < standard.rows[r].count; ++k) {
      const KeyCap& cap = standard.rows[r].keys[k];
      const char16_t levels[] = {cap.unshifted, cap.shifted, cap.altgr, cap.shiftAltgr};
      for (size_t l = 0; l < 4; ++l) {
        const char16_t c = levels[l];
        // A letter found twice on the standard keyboard is looked up and listed once.
        if (!IsLowerLetter(c) || (cap.dead & (1u << l)) || missing.find(c) != std::u16string::npos) continue;
        // Progress_Keystrokes also counts a dead key followed by a base letter, so an accented
        // letter may come from a dead key.
        if (Progress_Keystrokes(made.Layout(), c).empty()) missing += c;
      }
    }
  if (!missing.empty()) {
    std::u16string list;
    for (char16_t c : missing) {
      if (!list.empty()) list += u' ';
      list += c;
    }
    return fail(0, u"no key types " + list + u" (" + WidenAscii(App_LanguageRow(language).name) +
                       u" lessons need every letter)");
  }
  // out changes only on success; on any failure it keeps what it held.
  out = std::move(made);
  return true;
}
