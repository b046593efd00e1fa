/*
 * Tests for loading, splitting and installing sample texts. The loader is driven through Load,
 * which collects every message box into a vector instead of showing it. Table-driven cases write
 * bytes to a scratch file and then compare the result, the text and the messages. Further tests
 * cover the shipped data files, the Open command and the test-screen load through a fake test
 * window whose flow writes to AppTest and AppSettingsState.
 */
#include "typingtest/sample_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/trace_switch.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "base/trace.h"
#include "testing/fake_test_window.h"

namespace {

using kwtest::Utf16LeBytes;
using Messages = std::vector<std::pair<std::u16string, std::u16string>>;

// The 2000 in the expected message comes from the loader's snprintf of kMaxSampleUnits.
const std::pair<std::u16string, std::u16string> kTooBig{
    u"The file is too big!", u"The maximum number of characters is: 2000"};
const std::pair<std::u16string, std::u16string> kNotUnicode{
    u"The text is not UNICODE text!", u"The UNICODE files only are compatible with KWP."};

struct LoadOutcome {
  bool ok;
  std::u16string text;
  Messages messages;
};

LoadOutcome Load(const std::u16string& path, int language = LangEnglish) {
  // The text starts as "unchanged", so a case can tell whether a refused load left the output
  // parameter alone.
  LoadOutcome out{false, u"unchanged", {}};
  out.ok = Mode4_LoadFile(path, language, out.text,
                          [&out](const std::u16string& c, const std::u16string& t) {
                            out.messages.emplace_back(c, t);
                          });
  return out;
}

class LoadFile : public kwtest::Mode4Test {};
class OpenCommand : public kwtest::Mode4Test {};
class TestScreenLoad : public kwtest::Mode4Test {};
class ParseSampleText : public kwtest::Mode4Test {};

TEST_F(LoadFile, SizeLimitMarkAndByteOrder) {
  const std::string bom = "\xFF\xFE";
  const std::u16string units1998(1998, u'a');
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    std::u16string text;  // "unchanged" when refused
    Messages messages;
  } cases[] = {
      {"3,998 bytes: mark and 1,998 units load", bom + Utf16LeBytes(units1998), true, units1998, {}},
      {"3,999 bytes: the odd last byte is dropped", bom + Utf16LeBytes(units1998) + "x", true,
       units1998, {}},
      {"4,000 bytes are too big", bom + Utf16LeBytes(std::u16string(1999, u'a')), false,
       u"unchanged", {kTooBig}},
      {"far too big", bom + std::string(10000, 'a'), false, u"unchanged", {kTooBig}},
      {"an empty file is not UNICODE, not too big", "", false, u"unchanged", {kNotUnicode}},
      {"a single byte holds no unit", "\xFF", false, u"unchanged", {kNotUnicode}},
      {"no mark (ASCII)", "Hello world", false, u"unchanged", {kNotUnicode}},
      {"UTF-8 with its mark", "\xEF\xBB\xBFHello", false, u"unchanged", {kNotUnicode}},
      {"UTF-16LE without a mark", Utf16LeBytes(u"Hello"), false, u"unchanged", {kNotUnicode}},
      {"the mark alone gives an empty text", bom, true, u"", {}},
      {"FE FF passes but its units are read little-endian", std::string("\xFE\xFF\x00\x41\x00\x62", 6),
       true, u"\x4100\x6200", {}},
      {"text after the mark, line ends kept", bom + Utf16LeBytes(u"Ab c\r\nd\x0436"), true,
       u"Ab c\r\nd\x0436", {}},
  };
  // Every case overwrites the same sample.txt, so each load sees only that case's bytes.
  for (const Case& c : cases) {
    kwtest::WriteBytes(dir.File(u"sample.txt"), c.bytes);
    const LoadOutcome got = Load(dir.File(u"sample.txt"));
    EXPECT_EQ(got.ok, c.ok) << c.name;
    EXPECT_EQ(got.text, c.text) << c.name;
    EXPECT_EQ(got.messages, c.messages) << c.name;
  }
}

TEST_F(LoadFile, MissingFileFailsSilentlyAndIsTheOnlyPathThatTracesItsExit) {
  // Tracing is switched on, and the trace file is emptied before each case, so every case's entry
  // and exit lines are checked on their own.
  kwtest::TraceSwitch tracing(1);
  kwtest::WriteBytes(dir.File(u"good.txt"), "\xFF\xFE" + Utf16LeBytes(u"hi"));
  // The mark plus 4,000 bytes makes 4,002 bytes, which is 2,001 units and over the limit.
  kwtest::WriteBytes(dir.File(u"big.txt"), "\xFF\xFE" + std::string(4000, 'a'));
  kwtest::WriteBytes(dir.File(u"plain.txt"), "hi");
  // A folder named like a file stands for a path that exists but cannot be read as a file. It
  // takes the same silent path as a missing file.
  dir.MakeDirs(u"folder.txt");
  struct Case {
    const char16_t* file;
    bool ok;
    size_t messages;
    bool exitLine;
  } cases[] = {
      {u"missing.txt", false, 0, true},
      {u"folder.txt", false, 0, true},
      {u"good.txt", true, 0, false},
      {u"big.txt", false, 1, false},
      {u"plain.txt", false, 1, false},
  };
  for (const Case& c : cases) {
    kwtest::WriteBytes(dir.File(kTraceFileName), "");
    const LoadOutcome got = Load(dir.File(c.file));
    const std::string trace = kwtest::ReadBytes(dir.File(kTraceFileName));
    const std::u16string name(c.file);
    EXPECT_EQ(got.ok, c.ok) << NarrowAscii(name);
    EXPECT_EQ(got.messages.size(), c.messages) << NarrowAscii(name);
    EXPECT_NE(trace.find("Mode4_LoadFile Entered"), std::string::npos) << NarrowAscii(name);
    EXPECT_EQ(trace.find("Mode4_LoadFile Exited") != std::string::npos, c.exitLine)
        << NarrowAscii(name);
  }
}

TEST_F(LoadFile, WithoutAPathLoadsTheDefaultTestOfTheLanguage) {
  dir.MakeDirs(u"EN/Tests");
  dir.MakeDirs(u"FR/Tests");
  dir.MakeDirs(u"RU/Tests");
  kwtest::WriteBytes(dir.File(u"EN/Tests/BOR_Amendment_I.txt"), "\xFF\xFE" + Utf16LeBytes(u"english"));
  // A decoy file: the English default must be BOR_Amendment_I.txt even though Sample.txt also
  // exists there.
  kwtest::WriteBytes(dir.File(u"EN/Tests/Sample.txt"), "\xFF\xFE" + Utf16LeBytes(u"not this"));
  kwtest::WriteBytes(dir.File(u"FR/Tests/Sample.txt"), "\xFF\xFE" + Utf16LeBytes(u"français"));
  kwtest::WriteBytes(dir.File(u"RU/Tests/Sample.txt"), "\xFF\xFE" + Utf16LeBytes(u"русский"));
  struct Case {
    int16_t language;
    const char16_t* path;
    const char16_t* text;
  } cases[] = {
      {LangEnglish, u"EN/Tests/BOR_Amendment_I.txt", u"english"},
      {LangFrench, u"FR/Tests/Sample.txt", u"français"},
      {LangRussian, u"RU/Tests/Sample.txt", u"русский"},
      {0, u"EN/Tests/BOR_Amendment_I.txt", u"english"},
      {7, u"EN/Tests/BOR_Amendment_I.txt", u"english"},
  };
  for (const Case& c : cases) {
    // Comparing with dir.File relies on the fixture's scratch directory being the current
    // directory.
    EXPECT_EQ(DefaultSampleTextPath(c.language), dir.File(c.path)) << c.language;
    const LoadOutcome got = Load(u"", c.language);
    EXPECT_TRUE(got.ok) << c.language;
    EXPECT_EQ(got.text, c.text) << c.language;
  }
}

struct Word {
  std::u16string text;
  int32_t length;
};

// Copies each entry's text and length so cases compare only those. The fields every fresh entry
// must carry are checked on the way.
std::vector<Word> Parse(const std::u16string& text) {
  const std::vector<TestWord> table = Mode4_ParseSampleText(text);
  std::vector<Word> words;
  for (size_t i = 0; i < table.size(); ++i) {
    const TestWord& w = table[i];
    // Every fresh entry: its position as index, not timed, not typed.
    EXPECT_EQ(w.index, static_cast<int16_t>(i));
    EXPECT_EQ(w.time, 0.0f);
    EXPECT_EQ(w.errors, -1);
    words.push_back({w.text, w.length});
  }
  return words;
}

// EXPECT_EQ on vectors of Word needs this equality, and the stream operator prints failing words
// as UTF-8 text with their length.
bool operator==(const Word& a, const Word& b) { return a.text == b.text && a.length == b.length; }
std::ostream& operator<<(std::ostream& os, const Word& w) {
  return os << Utf16ToUtf8(w.text) << "/" << w.length;
}

TEST_F(ParseSampleText, Splitting) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<Word> words;
  } cases[] = {
      {"the first word keeps its comma", u"Hello, world. Again",
       {{u"Hello,", 6}, {u"world", 5}, {u"Again", 5}}},
      {"runs of separators are one cut", u"One two,  three\r\nfour",
       {{u"One", 3}, {u"two", 3}, {u"three", 5}, {u"four", 4}}},
      {"separators only after the first word", u"Word .,;:!?\r\n  !!", {{u"Word", 4}}},
      {"the first word keeps a line break", u"  lead\r\nnext line",
       {{u"lead\r\nnext", 10}, {u"line", 4}}},
      {"other characters belong to words", u"x tab\there it's (so) -y 42 «oui»",
       {{u"x", 1}, {u"tab\there", 8}, {u"it's", 4}, {u"(so)", 4}, {u"-y", 2}, {u"42", 2},
        {u"«oui»", 5}}},
      {"repeated words stay separate entries", u"go go. go", {{u"go", 2}, {u"go", 2}, {u"go", 2}}},
      {"Cyrillic", u"Да, нет.", {{u"Да,", 3}, {u"нет", 3}}},
      {"spaces only", u"    ", {}},
      {"empty", u"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.words) << c.name;
}

TEST_F(ParseSampleText, InstallingATextReplacesThePreviousTable) {
  kwtest::FakeTestWindow window(trainer, io);
  window.flow.InstallSampleText(u"alpha beta gamma");
  // The second entry is marked as timed with errors, to show that reinstalling resets it rather
  // than keeping it.
  AppTest.TestWordTable[1].time = 2.5f;
  AppTest.TestWordTable[1].errors = 3;
  window.flow.InstallSampleText(u"delta epsilon");
  EXPECT_EQ(AppTest.ReferenceText, u"delta epsilon");
  EXPECT_EQ(window.sampleBox, u"delta epsilon");
  ASSERT_EQ(AppTest.TestWordTable.size(), 2u);
  EXPECT_EQ(AppTest.TestWordTable[1].text, u"epsilon");
  EXPECT_EQ(AppTest.TestWordTable[1].time, 0.0f);
  EXPECT_EQ(AppTest.TestWordTable[1].errors, -1);
}

// The shipped sample texts: each loads, stays within the limit, keeps the
// line rules of the data set, and splits into words.
TEST(ShippedSamples, LoadSplitAndKeepTheLineRules) {
  // Each sample names its first word, which may keep punctuation or a line break. endsWithLineEnd
  // says whether the file ends with CR LF.
  struct Sample {
    const char16_t* lang;
    const char16_t* file;
    const char16_t* firstWord;
    bool endsWithLineEnd;
  } samples[] = {
      {u"EN", u"Sample.txt", u"Typing", false},
      {u"EN", u"Sample2.txt", u"The", false},
      {u"EN", u"Sample3.txt", u"Every", false},
      {u"EN", u"BOR_Amendment_I.txt", u"Congress", false},
      {u"EN", u"BOR_Amendment_II.txt", u"A", false},
      {u"EN", u"BOR_Amendment_III.txt", u"No", false},
      {u"EN", u"BOR_Amendment_IV.txt", u"The", false},
      {u"EN", u"BOR_Amendment_V.txt", u"No", false},
      {u"EN", u"BOR_Amendment_VI.txt", u"In", false},
      {u"EN", u"BOR_Amendment_VII.txt", u"In", false},
      {u"EN", u"BOR_Amendment_VIII.txt", u"Excessive", false},
      {u"EN", u"BOR_Amendment_IX.txt", u"The", false},
      {u"EN", u"BOR_Amendment_X.txt", u"The", false},
      {u"FR", u"Sample.txt", u"Apprendre", false},
      {u"FR", u"Sample2.txt", u"Le", false},
      {u"FR", u"Sample3.txt", u"Pourquoi", true},
      {u"RU", u"Sample.txt", u"Слепой", false},
      {u"RU", u"Sample2.txt", u"Русская", false},
      {u"RU", u"Sample3.txt", u"Почему", false},
  };
  for (const Sample& s : samples) {
    const std::u16string path = kwtest::SourceDir() + u"\\data\\" + s.lang + u"\\Tests\\" + s.file;
    const std::string name = NarrowAscii(std::u16string(s.lang) + u"/" + s.file);
    const std::string bytes = kwtest::ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u) << name;
    // The raw bytes are checked for the FF FE mark before the loader runs, and their unit count
    // must stay under the loader's 2,000 limit.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << name;
    EXPECT_LT(bytes.size() / 2, 2000u) << name;

    const LoadOutcome got = Load(path);
    ASSERT_TRUE(got.ok) << name;
    EXPECT_TRUE(got.messages.empty()) << name;
    const std::u16string& text = got.text;

    // CR LF between lines, no line end after the last one (except where
    // the data set says so), lines of 1 to 90 characters, no bare CR or LF.
    std::vector<std::u16string> lines;
    // Cuts the text at each CR LF. A text ending in CR LF leaves an empty last piece, which is
    // what endsWithLineEnd is checked against.
    for (size_t from = 0;;) {
      const size_t end = text.find(u"\r\n", from);
      lines.push_back(text.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from));
      if (end == std::u16string::npos) break;
      from = end + 2;
    }
    EXPECT_EQ(lines.back().empty(), s.endsWithLineEnd) << name;
    if (s.endsWithLineEnd) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_GE(lines[i].size(), 1u) << name << " line " << i;
      EXPECT_LE(lines[i].size(), 90u) << name << " line " << i;
      // Any CR or LF left inside a piece is a bare one, because the CR LF pairs were already cut
      // out.
      EXPECT_EQ(lines[i].find_first_of(u"\r\n"), std::u16string::npos) << name << " line " << i;
    }

    const std::u16string stem = s.file;
    // The size bounds, counted in units after the mark, apply only to files whose names begin with
    // BOR_.
    if (stem.rfind(u"BOR_", 0) == 0) {
      EXPECT_GE(text.size(), 110u) << name;
      EXPECT_LE(text.size(), 600u) << name;
    }

    const std::vector<TestWord> table = Mode4_ParseSampleText(text);
    ASSERT_GT(table.size(), 10u) << name;
    EXPECT_EQ(table.front().text, s.firstWord) << name;
    // Starting from 1 skips the first word, which may keep punctuation. Every later word must be
    // free of all separators.
    for (size_t i = 1; i < table.size(); ++i) {
      const std::u16string& w = table[i].text;
      EXPECT_EQ(w.find_first_of(u" .,;:!?\r\n"), std::u16string::npos) << name << " word " << i;
    }
  }
}

TEST_F(OpenCommand, InstallsTheChosenFileAndRestoresTheCurrentDirectory) {
  // French makes the dialog start in FR/Tests under the current directory.
  AppSettings.Language = LangFrench;
  dir.MakeDirs(u"elsewhere");
  kwtest::WriteBytes(dir.File(u"chosen.txt"), "\xFF\xFE" + Utf16LeBytes(u"un deux, trois"));
  kwtest::FakeTestWindow window(trainer, io);
  window.chosenFile = dir.File(u"chosen.txt");
  // The fake dialog changes the current directory. The command must restore it to the scratch
  // directory.
  window.dialogMovesTo = dir.File(u"elsewhere");
  AppSettingsState.CurrentSampleTestPath = u"old path";

  EXPECT_TRUE(window.flow.OpenSampleTest());
  EXPECT_EQ(window.dialogFolder, dir.File(u"FR/Tests"));
  EXPECT_EQ(kwsys::CurrentDirectory(), dir.path());
  EXPECT_EQ(AppTest.ReferenceText, u"un deux, trois");
  EXPECT_EQ(window.sampleBox, u"un deux, trois");
  ASSERT_EQ(AppTest.TestWordTable.size(), 3u);
  EXPECT_EQ(AppTest.TestWordTable[2].text, u"trois");
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, dir.File(u"chosen.txt"));
}

// UseText installs a two-word text before each case. Each refusal must leave that text, the
// remembered path and the current directory untouched.
TEST_F(OpenCommand, CancelOrRefusedFileChangesNothing) {
  dir.MakeDirs(u"elsewhere");
  kwtest::WriteBytes(dir.File(u"ansi.txt"), "plain text");
  struct Case {
    const char* name;
    std::u16string chosen;
    size_t messages;
  } cases[] = {
      {"cancelled", u"", 0},
      {"not UNICODE", dir.File(u"ansi.txt"), 1},
      {"vanished", dir.File(u"gone.txt"), 0},
  };
  for (const Case& c : cases) {
    UseText(u"before text");
    kwtest::FakeTestWindow window(trainer, io);
    window.sampleBox = u"before text";
    window.chosenFile = c.chosen;
    window.dialogMovesTo = dir.File(u"elsewhere");
    AppSettingsState.CurrentSampleTestPath = u"kept";
    EXPECT_FALSE(window.flow.OpenSampleTest()) << c.name;
    EXPECT_EQ(window.messages.size(), c.messages) << c.name;
    EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, u"kept") << c.name;
    EXPECT_EQ(AppTest.ReferenceText, u"before text") << c.name;
    EXPECT_EQ(window.sampleBox, u"before text") << c.name;
    EXPECT_EQ(AppTest.TestWordTable.size(), 2u) << c.name;
    EXPECT_EQ(kwsys::CurrentDirectory(), dir.path()) << c.name;
  }
}

TEST_F(TestScreenLoad, RememberedPathFirstThenDefaultAndAFailureKeepsTheOldText) {
  dir.MakeDirs(u"EN/Tests");
  kwtest::WriteBytes(dir.File(u"EN/Tests/BOR_Amendment_I.txt"), "\xFF\xFE" + Utf16LeBytes(u"default one"));
  kwtest::WriteBytes(dir.File(u"mine.txt"), "\xFF\xFE" + Utf16LeBytes(u"my own"));

  kwtest::FakeTestWindow first(trainer, io);
  AppSettingsState.CurrentSampleTestPath = dir.File(u"mine.txt");
  EXPECT_TRUE(first.flow.LoadTestForScreen());
  EXPECT_EQ(first.sampleBox, u"my own");

  kwtest::FakeTestWindow second(trainer, io);
  // An empty remembered path makes the load fall back to the English default.
  AppSettingsState.CurrentSampleTestPath.clear();
  EXPECT_TRUE(second.flow.LoadTestForScreen());
  EXPECT_EQ(second.sampleBox, u"default one");
  EXPECT_EQ(AppTest.ReferenceText, u"default one");

  // A new screen whose remembered file has gone: its sample box stays
  // empty and typing is still compared with the previous text.
  kwtest::FakeTestWindow third(trainer, io);
  AppSettingsState.CurrentSampleTestPath = dir.File(u"gone.txt");
  // The load fails before anything is installed, so the new window's box stays empty while AppTest
  // still holds the two words of "default one".
  EXPECT_FALSE(third.flow.LoadTestForScreen());
  EXPECT_EQ(third.sampleBox, u"");
  EXPECT_EQ(AppTest.ReferenceText, u"default one");
  ASSERT_EQ(AppTest.TestWordTable.size(), 2u);
}

}  // namespace
