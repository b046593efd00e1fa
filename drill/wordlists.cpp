/*
 * Locates the drill word files, turns their bytes into entries, fills the two side lists of
 * ModeHands and ModeCrossing, and tells which hands a word needs. Mode12_LoadWordLists gets the
 * file names from App_SideListFiles and resolves each with App_ResolveTrainingPath, which tries
 * the current directory and then the fallback root. The lines then pass through App_ReadWordLines
 * and SplitWordLines into the sink. App_GetWordHandClass checks a word against the language's two
 * letter sets in a fixed order.
 */
#include "drill/wordlists.h"

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/text.h"
#include "kw_config.h"

std::u16string DefaultFallbackRoot() {
  std::u16string root = Utf8ToUtf16(KW_FALLBACK_ROOT_DEFAULT);
  // The tail built in App_ResolveTrainingPath uses backslashes, so the build's root is given the
  // same separator.
  for (char16_t& c : root)
    if (c == u'/') c = u'\\';
  return root;
}

std::u16string App_ResolveTrainingPath(int language, const std::u16string& fileName,
                                       const std::u16string& fallbackRoot) {
  std::u16string tail = u"\\";
  tail += LanguageFolder(language);
  tail += u"\\Training Words\\";
  tail += fileName;
  const std::u16string local = kwsys::CurrentDirectory() + tail;
  // Only the local file is checked. The fallback path is returned unchecked, so a file missing
  // there shows up later as a failed read.
  if (kwsys::CanOpenForRead(local)) return local;
  return fallbackRoot + tail;
}

size_t Utf8CutLength(const std::string& utf8, size_t maxBytes) {
  // Otherwise n = maxBytes indexes the first byte past the head. For 48 'a's followed by a
  // two-byte character and maxBytes 49, byte 49 is a continuation byte, so n becomes 48.
  if (utf8.size() <= maxBytes) return utf8.size();
  size_t n = maxBytes;
  // Back off over continuation bytes so that the cut falls before a lead byte.
  while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  return n;
}

void SplitWordLines(const std::string& bytes, WordEncoding encoding,
                        const std::function<void(const std::u16string&)>& visit) {
  SplitWordLines(bytes, encoding, kDrillLineBound, visit);
}

void SplitWordLines(const std::string& bytes, WordEncoding encoding,
                        const WordLineBound& bound,
                        const std::function<void(const std::u16string&)>& visit) {
  size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    const bool hasBreak = end != std::string::npos;
    if (!hasBreak) end = bytes.size();
    // Text mode: CR LF reads as one line break; a lone CR stays.
    size_t len = end - pos;
    if (hasBreak && len > 0 && bytes[end - 1] == '\r') --len;
    const bool tooLong = len > bound.maxBytes;
    // A long line is taken with one byte past the bound, so Utf8CutLength can see whether the cut
    // splits a character. ANSI bytes are one character each and are cut at maxBytes.
    std::string line = bytes.substr(pos, tooLong ? bound.maxBytes + 1 : len);
    if (tooLong)
      line.resize(bound.cutAtCharacter && encoding != WordEncoding::Ansi
                      ? Utf8CutLength(line, bound.maxBytes)
                      : bound.maxBytes);

    std::u16string entry;
    switch (encoding) {
      case WordEncoding::Ansi: entry = Cp1252ToUtf16(line); break;
      case WordEncoding::Utf8:
      case WordEncoding::Utf8WithBom: entry = Utf8ToUtf16(line); break;
    }
    // The first line of a marked file is handed on even when it is empty after the mark is
    // dropped. All other empty entries, blank lines among them, are skipped.
    if (encoding == WordEncoding::Utf8WithBom && first) {
      // The first character is taken for the byte-order mark, whatever it is.
      if (!entry.empty()) entry.erase(0, 1);
      visit(entry);
    } else if (!entry.empty()) {
      visit(entry);
    }
    first = false;
    if (tooLong && bound.stopAfterLongLine) return;  // the rest of the file is not read
    // Without a break, end equals bytes.size(), so pos passes the end and the loop stops.
    pos = end + 1;
  }
}

bool App_ReadWordLines(const std::u16string& path, WordEncoding encoding,
                       const std::function<void(const std::u16string&)>& visit) {
  return App_ReadWordLines(path, encoding, kDrillLineBound, visit);
}

bool App_ReadWordLines(const std::u16string& path, WordEncoding encoding,
                       const WordLineBound& bound,
                       const std::function<void(const std::u16string&)>& visit) {
  std::string bytes;
  // An unreadable file calls visit zero times. Mode12_LoadWordLists ignores this result, so that
  // side just stays empty.
  if (!kwsys::ReadWholeFile(path, bytes)) return false;
  SplitWordLines(bytes, encoding, bound, visit);
  return true;
}

SideListFiles App_SideListFiles(int mode, int language) {
  // Russian lists are UTF-8 with a mark. Every other language value uses the Windows-1252 .dat
  // files.
  if (language == LangRussian) {
    if (mode == ModeCrossing)
      return {u"LTOR_Words_RU_UTF8.txt", u"RTOL_Words_RU_UTF8.txt", WordEncoding::Utf8WithBom};
    return {u"LH_Words_RU_UTF8.txt", u"RH_Words_RU_UTF8.txt", WordEncoding::Utf8WithBom};
  }
  if (mode == ModeCrossing) return {u"LTOR_Both.dat", u"RTOL_Both.dat", WordEncoding::Ansi};
  return {u"LH_Words.dat", u"RH_Words.dat", WordEncoding::Ansi};
}

void Mode12_LoadWordLists(int mode, int language, const std::u16string& fallbackRoot,
                          SideListSink& lists) {
  if (mode != ModeHands && mode != ModeCrossing) return;
  // Both sides are cleared before reading, so a missing file leaves its side empty rather than
  // stale.
  lists.Clear(Side::Left);
  lists.Clear(Side::Right);
  const SideListFiles files = App_SideListFiles(mode, language);
  App_ReadWordLines(App_ResolveTrainingPath(language, files.left, fallbackRoot), files.encoding,
                    [&](const std::u16string& w) { lists.Append(Side::Left, w); });
  App_ReadWordLines(App_ResolveTrainingPath(language, files.right, fallbackRoot), files.encoding,
                    [&](const std::u16string& w) { lists.Append(Side::Right, w); });
}

const std::u16string& LeftHandLetters(int language) {
  static const std::u16string en = u"qwertasdfgzxcvbQWERTASDFDGZXCVB";
  static const std::u16string fr = u"éazertqsdfgwxcvbÉAZERTQSDFGWXCVB";
  static const std::u16string ru = u"ёйцукефывапячсмиЁЙЦУКЕФЫВАПЯЧСМИ";
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

const std::u16string& RightHandLetters(int language) {
  static const std::u16string en = u"yuiophjklnmYUIOPHJKLNM";
  static const std::u16string fr = u"èçàyuiophjklnmÈÀYUIOPHJKLNM";
  static const std::u16string ru = u"нгшщзхъролджэтьбюНГШЩЗХРОЛДЖЭТЬБЮ";
  return language == LangFrench ? fr : language == LangRussian ? ru : en;
}

namespace {

// An empty word passes, so "" classifies as LH.
bool AllIn(const std::u16string& word, const std::u16string& set) {
  for (char16_t c : word)
    if (set.find(c) == std::u16string::npos) return false;
  return true;
}

// One or more letters of 'from' followed by letters of 'to' to the end.
bool Crosses(const std::u16string& word, const std::u16string& from, const std::u16string& to) {
  bool switched = false;
  for (char16_t c : word) {
    // Letters of from are skipped up to the first letter outside it. From there on every letter
    // must be in to, or the word fails.
    if (!switched && from.find(c) != std::u16string::npos) continue;
    switched = true;
    if (to.find(c) == std::u16string::npos) return false;
  }
  return true;
}

}  // namespace

WordHandClass App_GetWordHandClass(const std::u16string& word, int language,
                                   const std::function<bool(const std::u16string&)>& customPrefix) {
  const std::u16string& left = LeftHandLetters(language);
  const std::u16string& right = RightHandLetters(language);
  // Order matters, because a word of one set only also satisfies Crosses. For "bay", "b" and "a"
  // are left letters and "y" a right one, so it is L2R.
  if (AllIn(word, left)) return LH;
  if (AllIn(word, right)) return RH;
  if (Crosses(word, left, right)) return L2R;
  if (Crosses(word, right, left)) return R2L;
  // A word that fits no hand class is checked against the custom list only when customPrefix is
  // set.
  if (customPrefix && customPrefix(word)) return Custom;
  return None;
}
