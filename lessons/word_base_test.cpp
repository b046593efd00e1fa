/*
 * Pins the word base's contract through its public functions: the file path for each language,
 * which inputs the line parser accepts and which it refuses, and what the loader returns as files
 * appear in a scratch folder. Each table-driven test seeds the output with a stale entry, so a
 * call that forgets to clear its output fails. The loading tests rely on the ScratchDir being the
 * current directory, because the loader looks there before the fallback root. The last test reads
 * the real data folder of the source tree.
 */
#include "lessons/word_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/languages.h"
#include "testing/testutil.h"

namespace {

using Lines = std::vector<std::u16string>;

// Short lines that add up to just over the largest file.
std::string OverTheLargest() {
  // Each "word\r\n" adds 6 bytes, and the loop stops at the first size past kWordBaseMaxBytes.
  // That gives 4194306 bytes of short lines, so only the file-size limit is broken, not the
  // line-length limit.
  std::string bytes;
  while (bytes.size() <= kWordBaseMaxBytes) bytes += "word\r\n";
  return bytes;
}

// Language 99 is no known language, so its sentences path falls back to the English folder.
TEST(WordBase, FilesLieBelowTheLanguageFolder) {
  EXPECT_EQ(Lessons_WordsFile(LangEnglish), u"EN\\Lessons\\Words.txt");
  EXPECT_EQ(Lessons_SentencesFile(LangFrench), u"FR\\Lessons\\Sentences.txt");
  EXPECT_EQ(Lessons_WordsFile(LangRussian), u"RU\\Lessons\\Words.txt");
  EXPECT_EQ(Lessons_SentencesFile(99), u"EN\\Lessons\\Sentences.txt");
}

TEST(WordBase, ReadsLinesPastCommentsBlanksAndAnyLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  // Each row covers one thing the parser tolerates: CRLF or LF-only line ends, a missing final
  // line end, a byte-order mark at the very start, spaces and tabs trimmed, and a '#' that counts
  // as text when it is not the first character. A 400-unit line is accepted, so the limit is
  // inclusive, and a four-byte sequence comes out as two UTF-16 units.
  const Case cases[] = {
      {"CR LF", "# Words\r\n# source\r\nthe\r\nand\r\n", {u"the", u"and"}},
      {"LF only, no final line end", "the\nand", {u"the", u"and"}},
      {"byte-order mark before a comment", "\xEF\xBB\xBF# c\r\nde\r\n", {u"de"}},
      {"blank lines and spaces around", "\r\n  de la  \r\n\t\r\n\r\nle\t\r\n", {u"de la", u"le"}},
      {"a # inside a line is text", "C# is a language.\r\n", {u"C# is a language."}},
      {"Cyrillic and \xD1\x91", "\xD0\xB8\r\n\xD0\xB5\xD1\x89\xD1\x91\r\n", {u"\u0438", u"\u0435\u0449\u0451"}},
      {"a line of exactly the longest length", std::string(400, 'a') + "\r\n", {std::u16string(400, u'a')}},
      {"a letter beyond the BMP", "\xF0\x9D\x90\x80\r\n", {u"\U0001D400"}},
  };
  for (const Case& c : cases) {
    // The stale entry checks that a successful parse replaces the output rather than appending to
    // it.
    Lines lines{u"stale"};
    EXPECT_TRUE(Lessons_ParseWordList(c.bytes, lines)) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(WordBase, RefusesBytesThatAreNoWordList) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each row breaks exactly one rule. The comment row shows that the 400-unit limit also holds for
  // comment lines: '#' plus 400 letters is 401 units and is refused.
  const Case cases[] = {
      {"empty", ""},
      {"only comments and blanks", "# Words\r\n\r\n   \r\n"},
      {"a NUL", std::string("the\r\na\0d\r\n", 9)},
      {"another control character", "the\r\na\x01nd\r\n"},
      {"a lone CR inside a line", "the\rand\r\n"},
      {"a byte-order mark past the start", "# c\r\n\xEF\xBB\xBFthe\r\n"},
      {"Windows-1252 text", "caf\xE9\r\n"},
      {"a truncated sequence at the end", "the\r\n\xD0"},
      {"an overlong encoding", "\xC0\xAF\r\n"},
      {"an encoded surrogate", "\xED\xA0\x80\r\n"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\r\n"},
      {"a line over the longest", "the\r\n" + std::string(401, 'a') + "\r\n"},
      {"a comment over the longest", "#" + std::string(400, 'a') + "\r\nthe\r\n"},
      {"a file over the largest", OverTheLargest()},
  };
  for (const Case& c : cases) {
    // The stale entry must be gone after a refusal too: a false result leaves lines empty.
    Lines lines{u"stale"};
    EXPECT_FALSE(Lessons_ParseWordList(c.bytes, lines)) << c.what;
    EXPECT_TRUE(lines.empty()) << c.what;
  }
}

// Reuses one base across calls, so each call must reset what the previous one left. Without a
// words file the result is Missing even when sentences exist. A bad byte in the words file gives
// Damaged and empties both lists. A damaged sentences file only empties the sentences.
TEST(WordBase, LoadsTheWordsAndTheOptionalSentences) {
  kwtest::ScratchDir dir;
  WordBase base;
  base.words = {u"stale"};
  // No fallback root is passed, so only the current directory, the scratch folder, is searched.
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Missing);
  EXPECT_TRUE(base.words.empty());

  dir.MakeDirs(u"FR/Lessons");
  kwtest::WriteBytes(dir.File(u"FR/Lessons/Sentences.txt"), "Il fait beau.\r\n");
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Missing);

  kwtest::WriteBytes(dir.File(u"FR/Lessons/Words.txt"), "de\r\nla\xFF\r\n");
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Damaged);
  EXPECT_TRUE(base.words.empty() && base.sentences.empty());

  kwtest::WriteBytes(dir.File(u"FR/Lessons/Words.txt"), "de\r\nla\r\n");
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Loaded);
  EXPECT_EQ(base.words, (Lines{u"de", u"la"}));
  EXPECT_EQ(base.sentences, (Lines{u"Il fait beau."}));

  // A damaged sentences file leaves the words usable.
  kwtest::WriteBytes(dir.File(u"FR/Lessons/Sentences.txt"), std::string("Il\0.\r\n", 6));
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Loaded);
  EXPECT_EQ(base.words, (Lines{u"de", u"la"}));
  EXPECT_TRUE(base.sentences.empty());

  // Too large to be read at all.
  kwtest::WriteBytes(dir.File(u"FR/Lessons/Words.txt"), OverTheLargest());
  // An oversized words file gives Damaged, the same result as bad bytes, not Missing.
  EXPECT_EQ(Lessons_LoadWordBase(LangFrench, base), WordBaseLoad::Damaged);
}

// The fallback root serves only while the current directory has no words file; once
// RU/Lessons/Words.txt exists in the current directory, its word replaces the fallback's.
TEST(WordBase, FallsBackToTheFallbackRootAfterTheCurrentDirectory) {
  kwtest::ScratchDir dir;
  dir.MakeDirs(u"fallback/RU/Lessons");
  kwtest::WriteBytes(dir.File(u"fallback/RU/Lessons/Words.txt"), "\xD0\xB8\r\n");
  WordBase base;
  EXPECT_EQ(Lessons_LoadWordBase(LangRussian, base, dir.File(u"fallback")), WordBaseLoad::Loaded);
  EXPECT_EQ(base.words, (Lines{u"\u0438"}));

  dir.MakeDirs(u"RU/Lessons");
  kwtest::WriteBytes(dir.File(u"RU/Lessons/Words.txt"), "\xD0\xB2\r\n");
  EXPECT_EQ(Lessons_LoadWordBase(LangRussian, base, dir.File(u"fallback")), WordBaseLoad::Loaded);
  EXPECT_EQ(base.words, (Lines{u"\u0432"}));
}

// The shipped files read whole, in the quantities the lessons rely on, with
// the commonest words first.
TEST(WordBase, LoadsTheShippedFiles) {
  struct Case {
    int language;
    Lines first;
  };
  const Case cases[] = {
      {LangEnglish, {u"the", u"and", u"of", u"to", u"a", u"in"}},
      {LangFrench, {u"de", u"la", u"le", u"et", u"les", u"des"}},
      {LangRussian, {u"\u0438", u"\u0432", u"\u043d\u0435", u"\u043d\u0430", u"\u044f", u"\u0447\u0442\u043e"}},
  };
  // The scratch folder holds no language folders, so every load here comes from the source tree's
  // data folder through the fallback root.
  kwtest::ScratchDir dir;
  for (const Case& c : cases) {
    WordBase base;
    ASSERT_EQ(Lessons_LoadWordBase(c.language, base, kwtest::SourceDir() + u"\\data"), WordBaseLoad::Loaded)
        << c.language;
    EXPECT_GE(base.words.size(), 5000u) << c.language;
    EXPECT_GE(base.sentences.size(), 1000u) << c.language;
    EXPECT_LE(base.sentences.size(), 3000u) << c.language;
    // Each of the commonest words is among the first hundred.
    const Lines head(base.words.begin(), base.words.begin() + 100);
    for (const std::u16string& w : c.first)
      EXPECT_NE(std::find(head.begin(), head.end(), w), head.end()) << c.language;
  }
}

}  // namespace
