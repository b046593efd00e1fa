/*
 * Tests the logo line in two layers. The first covers the plain helpers: values read from a stored
 * file, the file path, the marker check and the cut to the display buffer. The second drives
 * RunLogoUpdate through Script, a LogoWorkerServices whose network answers are scripted and whose
 * display calls are recorded. Each case works in its own ScratchDir, which is the current
 * directory, so LogoFilePath points into it. The SettingsStateGuard argument, 1 or 0, decides
 * whether trace messages are written; WorkerTrace reads them back.
 */
#include "online/logo.h"

#include <gtest/gtest.h>

#include <vector>

#include "online/help_links.h"
#include "testing/settings_testutil.h"

namespace {

using kwtest::ReadBytes;
using kwtest::ScratchDir;
using kwtest::WriteBytes;

// Builds a stored file in the layout ParseLogoFile reads: the marker root, then Text, TextColor
// and LeftIndent, each on its own CRLF line.
std::string LogoFile(const std::string& text, const std::string& colour, const std::string& indent) {
  return "<KeywrightPro>\r\n<Text>" + text + "</Text>\r\n<TextColor>" + colour +
         "</TextColor>\r\n<LeftIndent>" + indent + "</LeftIndent>\r\n</KeywrightPro>\r\n";
}

TEST(LogoFile, ValuesAreReadWithTheirFallbacks) {
  const std::string longText(150, 'x');
  // Each row feeds one file through ParseLogoFile. LeftIndent must skip leading blanks, take a
  // sign and ignore trailing non-digits, and it wraps to 16 bits, so 70000 becomes 70000 - 65536 =
  // 4464. A colour shorter than 5 characters gives black, while "#1234" gives red 0x12, green 0x34
  // and blue 0. An empty file yields every default.
  struct Case {
    const char* name;
    std::string file;
    std::string text;
    Rgb colour;
    int16_t indent;
  } cases[] = {
      {"valid", LogoFile("Keywright online", "#1E4BA0", "12"), "Keywright online",
       MakeRgb(0x1E, 0x4B, 0xA0), 12},
      {"negative indent", LogoFile("a", "#FF0000", "-50"), "a", MakeRgb(0xFF, 0, 0), -50},
      {"indent with blanks, sign and a unit", LogoFile("a", "#000000", "  +7px"), "a", 0, 7},
      {"indent without digits", LogoFile("a", "#000000", "left"), "a", 0, 0},
      {"indent kept in 16 bits", LogoFile("a", "#000000", "70000"), "a", 0, 70000 - 65536},
      // The reader keeps a long text whole; the display cuts it.
      {"long text", LogoFile(longText, "#00FF00", "0"), longText, MakeRgb(0, 0xFF, 0), 0},
      {"short colour", LogoFile("a", "#12", "0"), "a", 0, 0},
      {"colour of 5 characters", LogoFile("a", "#1234", "0"), "a", MakeRgb(0x12, 0x34, 0), 0},
      {"no colour element", "<KeywrightPro>\r\n<Text>a</Text>\r\n<LeftIndent>3</LeftIndent>\r\n",
       "a", 0, 3},
      {"empty file", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    kwtest::SettingsStateGuard state;
    // The file goes where LogoFilePath points, which inside the ScratchDir is the scratch folder
    // itself.
    WriteBytes(LogoFilePath(), c.file);
    const LogoValues v = ParseLogoFile(LogoFilePath());
    EXPECT_EQ(v.text, c.text) << c.name;
    EXPECT_EQ(v.textColor, c.colour) << c.name;
    EXPECT_EQ(v.leftIndent, c.indent) << c.name;
  }
}

TEST(LogoFile, LivesBesideTheProgram) {
  ScratchDir dir;
  EXPECT_EQ(LogoFilePath(), dir.File(u"Logo_Updates.xml"));
  EXPECT_FALSE(App_LogoFileExists());
  WriteBytes(dir.File(u"Logo_Updates.xml"), "x");
  EXPECT_TRUE(App_LogoFileExists());
}

TEST(LogoFile, MarkerMustLieWithinTheFirst500Bytes) {
  const std::string marker = kLogoMarker;
  // The marker is 14 characters long, so lastStart is 486. A marker at offsets 486 to 499 ends on
  // the 500th byte and passes; one more space pushes its last byte past the limit. The lower-case
  // row shows that the match is case-sensitive.
  const size_t lastStart = kLogoReadLimit - marker.size();  // marker ends on byte 500
  struct Case {
    const char* name;
    std::string answer;
    bool valid;
  } cases[] = {
      {"marker first", marker + "\r\n<Text>a</Text>", true},
      {"marker ending on byte 500", std::string(lastStart, ' ') + marker, true},
      {"marker crossing byte 500", std::string(lastStart + 1, ' ') + marker, false},
      {"marker after byte 500 of 600", std::string(520, ' ') + marker + std::string(66, ' '),
       false},
      {"no marker", "<html><body>Not Found</body></html>", false},
      {"marker in other case", "<keywrightpro>", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidLogoAnswer(c.answer), c.valid) << c.name;
}

TEST(LogoLine, IsCutToTheDisplayBuffer) {
  const std::u16string fits(kLogoLineLimit, u'a');
  EXPECT_EQ(CutLogoLine(fits), fits);
  EXPECT_EQ(CutLogoLine(fits + u"bcd"), fits);
  // A pair that would straddle the cut goes as a whole.
  const std::u16string pairAtCut = std::u16string(kLogoLineLimit - 1, u'a') + u"\U0001F600z";
  EXPECT_EQ(CutLogoLine(pairAtCut), std::u16string(kLogoLineLimit - 1, u'a'));
}

// ----------------------------------------------------------------------------
// The download, over a scripted network.

struct Script : LogoWorkerServices {
  bool online = true;
  std::vector<LogoAnswer> answers;  // one per fetch; the last repeats
  std::vector<std::string> urls;    // what was fetched
  std::vector<LogoValues> shown;    // what the line showed, in order
  int placed = 0;

  bool InternetAvailable() override { return online; }
  LogoAnswer Fetch(const std::string& url) override {
    urls.push_back(url);
    // The index is the fetch count minus one, capped at the last answer, so one notFound serves
    // all nine attempts. Answers must not be empty once Fetch is called; the offline case never
    // fetches.
    return answers[std::min(urls.size(), answers.size()) - 1];
  }
  // Parses the file at the moment of the call, so shown records what the stored file held then,
  // not what a later rewrite puts there.
  void ShowFile(const std::u16string& path) override { shown.push_back(ParseLogoFile(path)); }
  void PlaceLine() override { ++placed; }
  LogoWorkerServices& Services() { return *this; }
};

LogoAnswer Received(const std::string& bytes) { return {LogoAnswer::Received, bytes, 0}; }

// Keeps only messages that begin with the worker's prefix (rfind from position 0 is a starts-with
// test), so trace lines from other code do not disturb the expected sequences.
std::vector<std::string> WorkerTrace(const ScratchDir& dir) {
  std::vector<std::string> out;
  for (const std::string& m : kwtest::TraceMessages(dir))
    if (m.rfind("App_ThreadProc_ShowLogo", 0) == 0) out.push_back(m);
  return out;
}

const char kConnected[] = "App_ThreadProc_ShowLogo: internet connected";
const char kNotValid[] = "App_ThreadProc_ShowLogo: Logo_Updates.xml is not valid!";

TEST(LogoUpdate, StoresAValidAnswerCutTo500BytesAndShowsIt) {
  ScratchDir dir;
  kwtest::SettingsStateGuard state(1);
  // The served text is longer than 500 bytes. The script answers with its first 500 bytes, as a
  // download capped at kLogoReadLimit would, and the stored file must be exactly those bytes.
  const std::string served = LogoFile("Fresh", "#102030", "-50") + std::string(600, '.');
  Script script;
  script.answers = {Received(served.substr(0, kLogoReadLimit))};

  EXPECT_EQ(RunLogoUpdate(script.Services()), 1);
  EXPECT_EQ(script.urls, std::vector<std::string>{LogoFileUrl()});
  EXPECT_EQ(ReadBytes(LogoFilePath()), served.substr(0, kLogoReadLimit));
  ASSERT_EQ(script.shown.size(), 1u);  // no stored file, so nothing before the download
  EXPECT_EQ(script.shown[0].text, "Fresh");
  EXPECT_EQ(script.shown[0].textColor, MakeRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(script.shown[0].leftIndent, -50);
  EXPECT_EQ(script.placed, 1);
  EXPECT_EQ(WorkerTrace(dir), std::vector<std::string>{kConnected});
}

// Every case starts from the same stored file. Going offline or failing to get a root handle
// leaves the file in place, and both exit with 0. An unreachable site deletes the file. Nine
// invalid answers leave it but still exit with 1. A valid third answer replaces it.
TEST(LogoUpdate, EachOutcomeLeavesTheStoredFileAsItShould) {
  const std::string stored = LogoFile("Stored", "#000080", "5");
  const std::string fresh = LogoFile("Fresh", "#800000", "0");
  const LogoAnswer notFound = Received("<html>404 Not Found</html>");
  struct Case {
    const char* name;
    bool online;
    std::vector<LogoAnswer> answers;
    int exitCode;
    size_t fetches;
    std::string fileAfter;  // empty: no file
    std::vector<std::string> trace;
  } cases[] = {
      {"offline", false, {}, 0, 0, stored, {"App_ThreadProc_ShowLogo: no internet connection"}},
      {"no root handle", true, {{LogoAnswer::NoRoot, "", 12007}}, 0, 1, stored,
       {kConnected, "App_ThreadProc_ShowLogo's Last Error: 12007"}},
      {"site unreachable", true, {{LogoAnswer::Unreachable, "", 0}}, 0, 1, "", {kConnected}},
      {"invalid every time", true, {notFound}, 1, 9, stored,
       {kConnected, kNotValid, kNotValid, kNotValid, kNotValid, kNotValid, kNotValid, kNotValid,
        kNotValid, kNotValid}},
      {"valid on the third try", true, {notFound, notFound, Received(fresh)}, 1, 3, fresh,
       {kConnected, kNotValid, kNotValid}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    kwtest::SettingsStateGuard state(1);
    WriteBytes(LogoFilePath(), stored);
    Script script;
    script.online = c.online;
    script.answers = c.answers;

    EXPECT_EQ(RunLogoUpdate(script.Services()), c.exitCode) << c.name;
    EXPECT_EQ(script.urls.size(), c.fetches) << c.name;
    // An empty fileAfter means the file must be gone; reading the missing file is then expected to
    // give empty bytes.
    EXPECT_EQ(kwtest::Exists(LogoFilePath()), !c.fileAfter.empty()) << c.name;
    EXPECT_EQ(ReadBytes(LogoFilePath()), c.fileAfter) << c.name;
    EXPECT_EQ(WorkerTrace(dir), c.trace) << c.name;
    // The stored line shows first, whatever the network does.
    ASSERT_FALSE(script.shown.empty()) << c.name;
    EXPECT_EQ(script.shown.front().text, "Stored") << c.name;
    // Only a successful download rewrites the file to fresh, shows the line a second time and
    // places it once.
    const bool downloaded = c.fileAfter == fresh;
    EXPECT_EQ(script.shown.size(), downloaded ? 2u : 1u) << c.name;
    EXPECT_EQ(script.placed, downloaded ? 1 : 0) << c.name;
  }
}

// With debug off the worker still makes all nine attempts, but no trace file appears in the
// scratch folder.
TEST(LogoUpdate, WritesNoTraceWithDebugOff) {
  ScratchDir dir;
  kwtest::SettingsStateGuard state(0);
  Script script;
  script.answers = {Received("no marker")};
  RunLogoUpdate(script.Services());
  EXPECT_EQ(script.urls.size(), static_cast<size_t>(kLogoMaxAttempts));
  EXPECT_FALSE(kwtest::Exists(dir.File(kTraceFileName)));
}

}  // namespace
