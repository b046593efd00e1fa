/*
 * Tests the line-based settings reader and writer both on bytes in memory and through a
 * Settings.xml in a scratch directory, so each table case checks that the pure function and the
 * file call agree. Further tests cover writing back every key of the installer document, creating
 * a missing file, trace lines that follow the Debug value, and a rewrite abandoned at each replace
 * step.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "settings/canonical.h"
#include "testing/settings_testutil.h"
#include "base/sys.h"
#include "testing/testutil.h"

namespace {

using kwtest::CrLfLines;
using kwtest::ReadBytes;
using kwtest::ScratchDir;
using kwtest::SettingsStateGuard;
using kwtest::TraceMessages;
using kwtest::WriteBytes;

// Default installer document, used as the starting file in several tests.
const std::string kCanonical = ComposeCanonicalSettings({});

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Several expected values come from the length-only cut, not from the closing tag: for
// "<Mode>1</Mode> x" the line is 16 long and k is 6, so the count is 16 - 12 - 1 = 3 and the value
// is "1</"; for "\t<Mode>1</Mode>" the tab is not trimmed, so 2 characters from position 6 give
// ">1".
TEST(SettingsRead, FindsTheValueByItsOpeningTagAndCutsByLengths) {
  const std::string longPath = "C:\\" + Repeat('p', 290) + "\\Sample.txt";
  struct Case {
    const char* what;
    std::string content;
    std::string key;
    std::string expected;
  } cases[] = {
      {"canonical Mode", kCanonical, "Mode", "4"},
      {"canonical Language", kCanonical, "Language", "1"},
      {"canonical empty value", kCanonical, "Sample_Test_EN", ""},
      {"canonical missing key", kCanonical, "Sample_Test_FR", ""},
      {"empty between the tags", "<Mode></Mode>", "Mode", ""},
      {"no closing tag", "<Mode>12", "Mode", "12"},
      {"opening tag alone", "<Mode>", "Mode", ""},
      {"spaces before the tag", "        <Mode>3</Mode>", "Mode", "3"},
      {"text after the closing tag", "<Mode>1</Mode> x", "Mode", "1</"},
      {"tab before the tag", "\t<Mode>1</Mode>", "Mode", ">1"},
      {"text before the tag", "x<Mode>1</Mode>", "Mode", ">1"},
      {"section and closing tags", "<Mode4>\r\n</Mode>\r\n<Mode1></Mode1>", "Mode", ""},
      {"case matters", "<mode>1</mode>", "Mode", ""},
      {"value kept byte for byte", "<Mode>a<b&amp;c>&lt;</Mode>", "Mode", "a<b&amp;c>&lt;"},
      {"last line wins", "<Mode>1</Mode>\r\n<X>\r\n<Mode>2</Mode>", "Mode", "2"},
      {"bare LF line ends", "<Mode>1</Mode>\n<X>\n<Mode>3</Mode>\n", "Mode", "3"},
      {"CR not before LF stays", "<Mode>1</Mode>\r\r\n", "Mode", "1<"},
      {"empty file", "", "Mode", ""},
      {"key after a long line", Repeat('x', 400) + "\r\n<Mode>2</Mode>\r\n", "Mode", "2"},
      {"long line holding the key",
       "    <Sample_Test_EN>" + longPath + "</Sample_Test_EN>\r\n<Log_Results>1</Log_Results>",
       "Sample_Test_EN", longPath},
      {"key after a long key line",
       "    <Sample_Test_EN>" + longPath + "</Sample_Test_EN>\r\n<Log_Results>1</Log_Results>",
       "Log_Results", "1"},
  };
  ScratchDir dir;
  SettingsStateGuard state;
  for (const Case& c : cases) {
    EXPECT_EQ(XMLFindValue(c.key, c.content), c.expected) << c.what;
    WriteBytes(dir.File(u"Settings.xml"), c.content);
    // The file holds the case's bytes unchanged, so the file read must give the same value as the
    // in-memory search.
    EXPECT_EQ(App_XMLReadValue(c.key, SettingsPath()), c.expected) << c.what;
  }
}

// Reads work on any file of the dialect at any path; a missing file gives an empty value. The
// final check holds only while the scratch directory is the current one, which is where
// SettingsPath looks.
TEST(SettingsRead, AnyFileOfTheDialectMissingFileGivesEmpty) {
  ScratchDir dir;
  SettingsStateGuard state;
  dir.MakeDirs(u"sub");
  WriteBytes(dir.File(u"sub\\Logo_Updates.xml"), "<Logo>\r\n  <Text>Hello</Text>\r\n</Logo>\r\n");
  EXPECT_EQ(App_XMLReadValue("Text", dir.File(u"sub\\Logo_Updates.xml")), "Hello");
  EXPECT_EQ(App_XMLReadValue("Text", dir.File(u"sub\\missing.xml")), "");
  EXPECT_EQ(App_XMLReadValue("Mode", SettingsPath()), "");
  EXPECT_EQ(SettingsPath(), dir.path() + u"\\Settings.xml");
}

// In the duplicates case both Mode lines go, and the new line sits where the first was, with the
// six spaces of the last. In the lone-CR case the CR inside "a\rb" stays, while the one ending the
// key line goes with the replaced line.
TEST(SettingsWrite, RewritesLinesWithCrLfAndReplacesTheKeyLine) {
  const std::string longLine = Repeat('z', 300);
  const std::string longKeyLine = "  <Sample_Test_EN>C:\\" + Repeat('p', 290) + "</Sample_Test_EN>";
  struct Case {
    const char* what;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
  } cases[] = {
      {"one line, no line end", "<Mode>1</Mode>", "Mode", "2", "<Mode>2</Mode>"},
      {"final line end kept", "<Mode>1</Mode>\r\n", "Mode", "2", "<Mode>2</Mode>\r\n"},
      {"duplicates collapse at the first, indent of the last",
       "<A>\r\n  <Mode>1</Mode>\r\nx\r\n      <Mode>2</Mode>\r\ny", "Mode", "7",
       "<A>\r\n      <Mode>7</Mode>\r\nx\r\ny"},
      {"missing key, bare LF", "a\nb\n", "Mode", "1", "a\r\nb\r\n"},
      {"missing key, no final line end", "a\nb", "Mode", "1", "a\r\nb"},
      {"mixed line ends", "a\r\nb\n<Mode>4</Mode>\nc", "Mode", "1", "a\r\nb\r\n<Mode>1</Mode>\r\nc"},
      {"empty file", "", "Mode", "1", ""},
      {"only a line end", "\r\n", "Mode", "1", "\r\n"},
      {"trailing empty lines", "a\r\n\r\n", "Mode", "1", "a\r\n\r\n"},
      {"tab is not indentation", "\t<Mode>1</Mode>", "Mode", "5", "<Mode>5</Mode>"},
      {"spaces before a tab", "  \t<Mode>1</Mode>", "Mode", "5", "  <Mode>5</Mode>"},
      {"text around the tag goes", "  x<Mode>1</Mode> y\r\nz", "Mode", "5", "  <Mode>5</Mode>\r\nz"},
      {"section tags untouched", "<Mode4>\r\n    <Mode>4</Mode>\r\n</Mode4>", "Mode", "1",
       "<Mode4>\r\n    <Mode>1</Mode>\r\n</Mode4>"},
      {"value written verbatim", "<Mode>1</Mode>", "Mode", "a<&>b", "<Mode>a<&>b</Mode>"},
      {"lone CR kept", "a\rb\r\n<Mode>1</Mode>\r", "Mode", "2", "a\rb\r\n<Mode>2</Mode>"},
      {"long lines survive", longLine + "\r\n<Mode>1</Mode>\n" + longLine,  "Mode", "2",
       longLine + "\r\n<Mode>2</Mode>\r\n" + longLine},
      {"long key line replaced", longKeyLine + "\r\n<Log_Results>1</Log_Results>", "Sample_Test_EN",
       "S.txt", "  <Sample_Test_EN>S.txt</Sample_Test_EN>\r\n<Log_Results>1</Log_Results>"},
      {"line after a long key line", longKeyLine + "\n<Log_Results>1</Log_Results>\n",
       "Log_Results", "0", longKeyLine + "\r\n<Log_Results>0</Log_Results>\r\n"},
  };
  // Each case is checked in memory, then through a file that starts with the case's bytes.
  ScratchDir dir;
  SettingsStateGuard state;
  for (const Case& c : cases) {
    EXPECT_EQ(XMLReplaceValue(c.before, c.key, c.value), c.after) << c.what;
    WriteBytes(dir.File(u"Settings.xml"), c.before);
    App_XMLWriteValue(c.key, c.value);
    // The file must hold exactly the in-memory result.
    EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), c.after) << c.what;
  }
  // After all these saves, no temporary file from the replace is left beside Settings.xml.
  EXPECT_FALSE(kwtest::Exists(kwsys::TemporaryPathFor(dir.File(u"Settings.xml"))));
}

// Writing any key back with the value it already has must reproduce the installer document byte
// for byte, for three language setups.
TEST(SettingsWrite, CanonicalDocumentKeepsEveryByteButTheChangedValue) {
  CanonicalSettingsOptions all;
  all.defaultLanguage = 3;
  all.frenchInstalled = all.russianInstalled = true;
  CanonicalSettingsOptions french;
  french.defaultLanguage = 2;
  french.englishInstalled = false;
  french.frenchInstalled = true;
  for (const CanonicalSettingsOptions& o : {CanonicalSettingsOptions{}, all, french}) {
    const std::string doc = ComposeCanonicalSettings(o);
    const std::vector<std::string> lines = CrLfLines(doc);
    // Every key written with its present value: identical bytes.
    for (const std::string& line : lines) {
      // Setting lines only: a section's opening tag alone is not a setting.
      const size_t open = line.find('<'), close = line.find('>');
      // Skips lines without a tag, closing tags, and section openings such as "<Mode4>" that have
      // no "</" on the line.
      if (open == std::string::npos || line[open + 1] == '/' || line.find("</") == std::string::npos)
        continue;
      // The key is the text between the first '<' and the first '>', e.g. "Mode" from "
      // <Mode>4</Mode>".
      const std::string key = line.substr(open + 1, close - open - 1);
      // Holds because the length cut returns exactly the text between well-formed tags: for
      // "<Mode1></Mode1>" the count is 15 - 14 - 1 = 0, an empty value, and writing it back gives
      // the same line.
      EXPECT_EQ(XMLReplaceValue(doc, key, XMLFindValue(key, doc)), doc) << key;
    }
    // Mode 1: line 5 alone changes and keeps its indent; still no final line end.
    std::vector<std::string> expected = lines;
    // Index 4 is the only Mode line; "<Mode4>" does not contain "<Mode>", so it is untouched.
    expected[4] = "    <Mode>1</Mode>";
    const std::string after = XMLReplaceValue(doc, "Mode", "1");
    EXPECT_EQ(CrLfLines(after), expected);
    // 17 bytes are CR LF plus the 15-byte closing tag, so the document still ends without a line
    // end.
    EXPECT_EQ(after.substr(after.size() - 17), "\r\n</KeywrightPro>");
  }

  ScratchDir dir;
  SettingsStateGuard state;
  WriteBytes(dir.File(u"Settings.xml"), kCanonical);
  // DropWord already holds 3, so the saved file must be unchanged.
  App_XMLWriteValue("DropWord", "3");
  EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), kCanonical);
}

// With no Settings.xml, a save creates an empty file rather than one holding the key, and a read
// of it gives an empty value.
TEST(SettingsWrite, MissingFileIsCreatedEmptyAndTheKeyIsNotAdded) {
  ScratchDir dir;
  SettingsStateGuard state;
  App_XMLWriteValue("Mode", "1");
  ASSERT_TRUE(kwtest::Exists(dir.File(u"Settings.xml")));
  EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), "");
  EXPECT_EQ(App_XMLReadValue("Mode", SettingsPath()), "");
}

// The reader traces only when the switch is exactly 1, and never for the key Debug; the writer
// traces for any nonzero value, -1 included.
TEST(SettingsTrace, FollowsTheDebugSetting) {
  const std::vector<std::string> read = {"App_XMLReadValue Entered", "App_XMLReadValue Exited"};
  const std::vector<std::string> write = {"App_XMLWriteValue Entered", "App_XMLWriteValue Exited"};
  const std::vector<std::string> none;
  struct Case {
    int32_t debug;
    bool writes;
    const char* key;
    bool fileExists;
    std::vector<std::string> expected;
  } cases[] = {
      {1, false, "Mode", true, read},
      {1, false, "Debug", true, none},   // the trace switch itself is never traced
      {2, false, "Mode", true, none},    // the reader traces only at exactly 1
      {0, false, "Mode", true, none},
      {1, false, "Mode", false, {"App_XMLReadValue Entered"}},  // gave up: no exit line
      {1, true, "Mode", true, write},
      {-1, true, "Mode", true, write},
      {0, true, "Mode", true, none},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    SettingsStateGuard state(c.debug);
    if (c.fileExists) WriteBytes(dir.File(u"Settings.xml"), kCanonical);
    if (c.writes)
      App_XMLWriteValue(c.key, "1");
    else
      App_XMLReadValue(c.key, SettingsPath());
    EXPECT_EQ(TraceMessages(dir), c.expected) << c.debug << " " << c.key;
    if (c.expected.empty()) {
      // No expected lines also means no trace file is created at all.
      EXPECT_FALSE(kwtest::Exists(dir.File(kTraceFileName)));
    }
  }
}

// The rewrite is abandoned at each step in turn, as a crash there would; the
// file on disk must be the old bytes or the new ones at every moment.
namespace fault {
// Watched path, its expected old bytes, the step to abandon (-1 for none), the count of hook
// calls, and a flag set when the file was seen changed before its replace.
std::u16string g_path;
std::string g_old, g_new;
int g_failAt = -1;
int g_steps = 0;
bool g_torn = false;

// Called at each replace step; counts the call, compares the file with the old bytes, and returns
// false only at the step numbered g_failAt.
bool Hook(kwsys::ReplaceStep step) {
  ++g_steps;
  const bool exists = kwtest::Exists(g_path);
  const std::string now = ReadBytes(g_path);
  // Before the replace, nothing may have touched the file yet.
  if (exists != !g_old.empty() || now != g_old) g_torn = true;
  return static_cast<int>(step) != g_failAt;
}
}  // namespace fault

TEST(SettingsWrite, InterruptedRewriteLeavesTheOldOrTheNewFile) {
  const std::string changed = XMLReplaceValue(kCanonical, "Mode", "1");
  const kwsys::ReplaceStep steps[] = {kwsys::ReplaceStep::BeforeWrite,
                                      kwsys::ReplaceStep::AfterWrite,
                                      kwsys::ReplaceStep::BeforeReplace};
  for (kwsys::ReplaceStep step : steps) {
    ScratchDir dir;
    SettingsStateGuard state;
    WriteBytes(dir.File(u"Settings.xml"), kCanonical);
    fault::g_path = dir.File(u"Settings.xml");
    fault::g_old = kCanonical;
    fault::g_failAt = static_cast<int>(step);
    fault::g_steps = 0;
    fault::g_torn = false;
    kwsys::SetReplaceFaultHook(fault::Hook);
    App_XMLWriteValue("Mode", "1");
    EXPECT_FALSE(fault::g_torn) << static_cast<int>(step);
    EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), kCanonical) << static_cast<int>(step);

    // The next save is not disturbed by what the crash left behind.
    fault::g_failAt = -1;
    App_XMLWriteValue("Mode", "1");
    // The abandoned save reached the hook once per step up to the failing one, step + 1 calls, and
    // the complete save three more, one per step; with the step valued 2 that is 3 + 3.
    EXPECT_EQ(fault::g_steps, static_cast<int>(step) + 1 + 3);
    EXPECT_FALSE(fault::g_torn);
    EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), changed) << static_cast<int>(step);
    // Whatever the abandoned save left beside the file is gone after the complete one.
    EXPECT_FALSE(kwtest::Exists(kwsys::TemporaryPathFor(dir.File(u"Settings.xml"))));
  }
}

}  // namespace
