// The drill word lists: where their files lie, how their lines are read,
// how the two side lists of modes 1 and 2 are filled, and the hand class of
// a word.
#pragma once

#include <functional>
#include <string>

enum class WordEncoding {
  Ansi,        // English and French lists (Windows-1252 text)
  Utf8WithBom, // Russian lists: the first line starts with the mark
  Utf8,        // the custom list
};

enum WordHandClass { None = 0, LH = 1, RH = 2, L2R = 3, R2L = 4, Custom = 5 };

enum class Side { Left = 0, Right = 1 };

// The folder tried when a training file is missing under the current
// directory, as the build sets it (KW_FALLBACK_ROOT, with backslashes). The
// one in use is the drill session's FallbackRoot (drill/drill_session.h).
std::u16string DefaultFallbackRoot();

// Current directory + "\<lang>\Training Words\<file>", or the same tail under
// fallbackRoot when that file cannot be opened.
std::u16string App_ResolveTrainingPath(int language, const std::u16string& fileName,
                                       const std::u16string& fallbackRoot);

// Longest line the reader accepts, in bytes of the file's encoding.
constexpr size_t kMaxWordLineBytes = 49;

// How a reader treats a line longer than it accepts. The drill lists keep
// their first 49 bytes and end the reading there; the custom list is read
// with the bound of its writer, so that no word it wrote is cut or lost.
struct WordLineBound {
  size_t maxBytes;
  bool stopAfterLongLine;  // a longer line is the last entry read
  bool cutAtCharacter;     // UTF-8: cut a longer line before a split character
};
constexpr WordLineBound kDrillLineBound{kMaxWordLineBytes, true, false};

// Reads the file by the line rule and hands every accepted entry to visit,
// in file order. False when the file cannot be opened.
bool App_ReadWordLines(const std::u16string& path, WordEncoding encoding,
                       const std::function<void(const std::u16string&)>& visit);
bool App_ReadWordLines(const std::u16string& path, WordEncoding encoding,
                       const WordLineBound& bound,
                       const std::function<void(const std::u16string&)>& visit);
// The line rule over bytes already in memory.
void SplitWordLines(const std::string& bytes, WordEncoding encoding,
                        const std::function<void(const std::u16string&)>& visit);
void SplitWordLines(const std::string& bytes, WordEncoding encoding,
                        const WordLineBound& bound,
                        const std::function<void(const std::u16string&)>& visit);

// Length of the longest head of the UTF-8 text that holds at most maxBytes
// and does not end inside a character.
size_t Utf8CutLength(const std::string& utf8, size_t maxBytes);

// The two list boxes of the word-list screen, as the loader sees them.
class SideListSink {
 public:
  virtual ~SideListSink() = default;
  virtual void Clear(Side side) = 0;
  virtual void Append(Side side, const std::u16string& word) = 0;
};

// File names of the lists of a mode and language (left, right).
struct SideListFiles {
  const char16_t* left;
  const char16_t* right;
  WordEncoding encoding;
};
SideListFiles App_SideListFiles(int mode, int language);

// Fills the side lists for modes 1 and 2 (the files resolved with
// fallbackRoot); other modes do nothing.
void Mode12_LoadWordLists(int mode, int language, const std::u16string& fallbackRoot,
                          SideListSink& lists);

// Left-hand and right-hand letters of a language (any other value: English).
const std::u16string& LeftHandLetters(int language);
const std::u16string& RightHandLetters(int language);

// Hand class of a word; customPrefix answers whether some custom word begins
// with the given text (may be empty: no custom list loaded).
WordHandClass App_GetWordHandClass(const std::u16string& word, int language,
                                   const std::function<bool(const std::u16string&)>& customPrefix);
