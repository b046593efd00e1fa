// The lessons' word base: the ranked words and the sentences of a language,
// shipped as <LANG>\Lessons\Words.txt and Sentences.txt below the program
// folder (tools/gen_wordbase.py makes them). UTF-8 text, one entry a line;
// lines starting with '#' are comments.
#pragma once

#include <string>
#include <vector>

struct WordBase {
  std::vector<std::u16string> words;      // commonest first
  std::vector<std::u16string> sentences;  // in file order
};

// The largest file and the longest line the reader accepts.
constexpr size_t kWordBaseMaxBytes = 4u * 1024 * 1024;
constexpr size_t kWordBaseMaxLine = 400;  // UTF-16 units

// The files below the program folder: u"EN\\Lessons\\Words.txt" etc.
// (English for any other value).
std::u16string Lessons_WordsFile(int language);
std::u16string Lessons_SentencesFile(int language);

// The lines of a word base file: comment and blank lines skipped, a
// byte-order mark and LF-only line ends tolerated, the spaces around a line
// trimmed. False when the bytes are not such a file (not UTF-8, a NUL or
// another control character but the tab, a lone CR, a byte-order mark past
// the start, a line over kWordBaseMaxLine, more than kWordBaseMaxBytes, no
// line at all); lines is then empty.
bool Lessons_ParseWordList(const std::string& bytes, std::vector<std::u16string>& lines);

enum class WordBaseLoad { Loaded, Missing, Damaged };

// Reads both files through kwsys, from the current directory or else from
// fallbackRoot (as the drill lists are found). The words are required, the
// sentences optional (empty when missing or damaged). Missing/Damaged when
// the words file is absent / does not read; base is then empty.
WordBaseLoad Lessons_LoadWordBase(int language, WordBase& base, const std::u16string& fallbackRoot = u"");
