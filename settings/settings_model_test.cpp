/*
 * Tests for loading, saving and parsing the trainer's settings, run against a Settings.xml written
 * into a scratch folder for each case. Most documents start from the installer's canonical
 * document (Canonical) and have single values swapped in (With), so each case states only what
 * differs. SettingsTest keeps the record and the state side by side, as a run does, and always
 * calls the loader and saver with both. Save tests load through Start first, which sets the values
 * at load that App_XMLWriteSettings compares against, and only then count rewrites through the
 * replace hook.
 */
#include "settings/settings_model.h"

#include <gtest/gtest.h>

#include <climits>

#include "settings/canonical.h"
#include "settings/settings_file.h"
#include "testing/settings_testutil.h"
#include "base/text.h"

namespace {

using kwtest::CrLfLines;
using kwtest::ReadBytes;
using kwtest::ScratchDir;
using kwtest::SettingsStateGuard;
using kwtest::TraceMessages;
using kwtest::WriteBytes;

// Builds the installer's document for one default language and a set of installed languages;
// English alone by default.
std::string Canonical(int language, bool en = true, bool fr = false, bool ru = false) {
  CanonicalSettingsOptions o;
  o.defaultLanguage = language;
  o.englishInstalled = en;
  o.frenchInstalled = fr;
  o.russianInstalled = ru;
  return ComposeCanonicalSettings(o);
}

// Returns doc with key's value replaced; used both to write test documents and to build the
// expected document after a save.
std::string With(const std::string& doc, const std::string& key, const std::string& value) {
  return XMLReplaceValue(doc, key, value);
}

// Counts the rewrites of Settings.xml.
int g_writes = 0;
// Counts one rewrite per BeforeWrite step and returns true at every step; g_writes is reset by
// Start.
bool CountWrites(kwsys::ReplaceStep step) {
  if (step == kwsys::ReplaceStep::BeforeWrite) ++g_writes;
  return true;
}

// The settings record and what the file gives besides, as a run keeps them.
class SettingsTest : public ::testing::Test {
 protected:
  // A record and state as before any load.
  void Fresh() {
    // Installer defaults for the record, including its colours, and an empty sample path, so
    // nothing carries over between cases of one test.
    AppSettings = AppSettingsRecord();
    AppSettingsState = SettingsState();
  }
  void Load() { App_XMLReadSettings(AppSettings, AppSettingsState); }
  void Save() { App_XMLWriteSettings(AppSettings, AppSettingsState); }
  void ReadSampleTest() { App_XMLReadSampleTest(AppSettings, AppSettingsState); }
  // Loads doc from a fresh Settings.xml in dir, as at start-up.
  void Start(const ScratchDir& dir, const std::string& doc) {
    WriteBytes(dir.File(u"Settings.xml"), doc);
    Load();
    // Counting starts after the load, so only what Save does is counted.
    g_writes = 0;
    kwsys::SetReplaceFaultHook(CountWrites);
  }
  // Compares every field of the loaded record with e.
  void ExpectLoaded(const AppSettingsRecord& e);

  AppSettingsRecord AppSettings;
  SettingsState AppSettingsState;
};
class SettingsLoad : public SettingsTest {};
class SettingsSave : public SettingsTest {};

// Field by field rather than one comparison, so a failure names the field that differs.
void SettingsTest::ExpectLoaded(const AppSettingsRecord& e) {
  const AppSettingsRecord& a = AppSettings;
  EXPECT_EQ(a.Debug, e.Debug);
  EXPECT_EQ(a.SaveLastUsed, e.SaveLastUsed);
  EXPECT_EQ(a.Mode, e.Mode);
  EXPECT_EQ(a.Language, e.Language);
  EXPECT_EQ(a.AlertEnabled, e.AlertEnabled);
  EXPECT_EQ(a.ShowURLLogo, e.ShowURLLogo);
  EXPECT_EQ(a.ShowSBHints, e.ShowSBHints);
  EXPECT_EQ(a.DropWord, e.DropWord);
  EXPECT_EQ(a.H1D_Show, e.H1D_Show);
  EXPECT_EQ(a.H2D_Show, e.H2D_Show);
  EXPECT_EQ(a.Natural_Word_Count, e.Natural_Word_Count);
  EXPECT_EQ(a.Log_Results, e.Log_Results);
  EXPECT_EQ(a.BackgroundColor, e.BackgroundColor);
  EXPECT_EQ(a.BS_BackgroundColor, e.BS_BackgroundColor);
  EXPECT_EQ(a.DS_BackgroundColor, e.DS_BackgroundColor);
  EXPECT_EQ(a.DS_InterlacedColor, e.DS_InterlacedColor);
  EXPECT_EQ(a.DS_LHColor, e.DS_LHColor);
  EXPECT_EQ(a.DS_RHColor, e.DS_RHColor);
  EXPECT_EQ(a.DS_L2RColor, e.DS_L2RColor);
  EXPECT_EQ(a.DS_R2LColor, e.DS_R2LColor);
}

TEST(SettingsNumbers, DecimalReading) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"4", 4},           {"", 0},           {"x7", 0},          {"7x", 7},
      {"  12", 12},       {"\t 3", 3},       {"+5", 5},          {"-3", -3},
      {"- 3", 0},         {"+-1", 0},        {"007", 7},         {"1 2", 1},
      {"2147483647", INT_MAX},               {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},              {"-99999999999999999999", INT_MIN},
      {"99999999999999999999", INT_MAX},
  };
  // The text is streamed into the failure message so the failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.text;
}

TEST(SettingsColours, HexPairsAfterTheFirstCharacter) {
  struct Case {
    const char* text;
    Rgb expected;
  } cases[] = {
      {"#316AC5", MakeRgb(0x31, 0x6A, 0xC5)},
      {"#FFFF00", MakeRgb(255, 255, 0)},
      {"#FF00", MakeRgb(255, 0, 0)},           // five characters
      {"X1e90ff", MakeRgb(0x1E, 0x90, 0xFF)},  // any first character, lower case
      {"#FFFF00zz", MakeRgb(255, 255, 0)},     // the rest is ignored
      {"#F", MakeRgb(15, 0, 0)},
      {"#", 0},
      {"", 0},
      {"#GG1G2G", MakeRgb(0, 1, 2)},           // digits up to the first other character
      {"#-1+F 8", MakeRgb(0xFF, 0x0F, 0x08)},  // sign and blank as strtol reads them
      {"#0x12x3", MakeRgb(0, 0x12, 0)},        // "0x" with no digit after it reads as 0
  };
  // Worked cases: "#-1+F 8" splits into "-1", "+F" and " 8", giving -1 (0xFF after keeping 8
  // bits), 15 and 8; in "#0x12x3", "0x" and "x3" both read as 0.
  for (const Case& c : cases) EXPECT_EQ(App_ParseHexColor(c.text), c.expected) << c.text;
}

TEST(SettingsPaths, FileNameAndFolder) {
  struct Case {
    std::u16string path, name, folder;
  } cases[] = {
      {u"C:\\KW\\EN\\Tests\\Sample2.txt", u"Sample2.txt", u"C:\\KW\\EN\\Tests"},
      {u"Sample2.txt", u"Sample2.txt", u"Sample2.txt"},
      {u"C:\\KW\\", u"", u"C:\\KW"},
      {u"\\x", u"x", u""},
      {u"", u"", u""},
      {u"C:/KW/a.txt", u"C:/KW/a.txt", u"C:/KW/a.txt"},  // only backslashes separate
  };
  // With no backslash both functions return the whole path; "C:\\KW\\" ends in one, so its name is
  // empty and its folder drops the trailing backslash.
  for (const Case& c : cases) {
    EXPECT_EQ(App_GetFileName(c.path), c.name);
    EXPECT_EQ(App_GetFolder(c.path), c.folder);
  }
}

TEST_F(SettingsLoad, CanonicalDocument) {
  ScratchDir dir;
  SettingsStateGuard state(1);
  Fresh();
  // French default with only French installed; the expected values below are those of this
  // composed document.
  WriteBytes(dir.File(u"Settings.xml"), Canonical(2, false, true, false));
  // Set before the load so the test shows that the load overwrites the colour and the stale path.
  AppSettings.DS_LHColor = 0;
  AppSettingsState.CurrentSampleTestPath = u"stale";
  Load();
  AppSettingsRecord e;
  e.Debug = 0;
  e.SaveLastUsed = 1;
  e.Mode = 4;
  e.Language = 2;
  e.AlertEnabled = e.ShowURLLogo = e.ShowSBHints = 1;
  e.DropWord = 3;
  e.H1D_Show = e.H2D_Show = 1;
  e.Natural_Word_Count = e.Log_Results = 0;
  e.BackgroundColor = MakeRgb(0x31, 0x6A, 0xC5);
  e.BS_BackgroundColor = MakeRgb(0xFF, 0xFF, 0x00);
  e.DS_BackgroundColor = MakeRgb(0xEC, 0xE9, 0xD8);
  e.DS_InterlacedColor = MakeRgb(0xF5, 0xF5, 0xDC);
  e.DS_LHColor = MakeRgb(0xFF, 0x00, 0x00);
  e.DS_RHColor = MakeRgb(0x1E, 0x90, 0xFF);
  e.DS_L2RColor = MakeRgb(0xFF, 0xD7, 0x00);
  e.DS_R2LColor = MakeRgb(0x00, 0xFA, 0x9A);
  ExpectLoaded(e);
  // Empty because the composed document gives no sample text for the current language.
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, u"");
  EXPECT_EQ(AppSettingsState.AtLoad.Mode, 4);
  EXPECT_EQ(AppSettingsState.AtLoad.Language, 2);
  EXPECT_EQ(AppSettingsState.AtLoad.H1D_Show, 1);
  EXPECT_EQ(AppSettingsState.AtLoad.H2D_Show, 1);
}

TEST_F(SettingsLoad, EachFieldComesFromItsOwnKey) {
  // Distinct values everywhere, so a field read from the wrong key shows.
  std::string doc = Canonical(1);
  const struct {
    const char* key;
    const char* value;
  } values[] = {
      {"SaveLastUsed", "11"},       {"Mode", "2"},          {"Language", "3"},
      {"AlertEnabled", "13"},       {"ShowURLLogo", "14"},  {"ShowSBHints", "15"},
      {"DropWord", "16"},           {"H1D_Show", "17"},     {"H2D_Show", "18"},
      {"Natural_Word_Count", "19"}, {"Log_Results", "20"},
      {"BackgroundColor", "#010203"},    {"BS_BackgroundColor", "#040506"},
      {"DS_BackgroundColor", "#070809"}, {"DS_InterlacedColor", "#0A0B0C"},
      {"DS_LHColor", "#0D0E0F"},         {"DS_RHColor", "#101112"},
      {"DS_L2RColor", "#131415"},        {"DS_R2LColor", "#161718"},
  };
  // Applies every distinct value to the document before it is written.
  for (const auto& v : values) doc = With(doc, v.key, v.value);
  ScratchDir dir;
  SettingsStateGuard state;
  Fresh();
  WriteBytes(dir.File(u"Settings.xml"), doc);
  Load();
  AppSettingsRecord e;
  e.Debug = 0;
  e.SaveLastUsed = 11;
  e.Mode = 2;
  e.Language = 3;
  e.AlertEnabled = 13;
  e.ShowURLLogo = 14;
  e.ShowSBHints = 15;
  e.DropWord = 16;
  e.H1D_Show = 17;
  e.H2D_Show = 18;
  e.Natural_Word_Count = 19;
  e.Log_Results = 20;
  e.BackgroundColor = MakeRgb(1, 2, 3);
  e.BS_BackgroundColor = MakeRgb(4, 5, 6);
  e.DS_BackgroundColor = MakeRgb(7, 8, 9);
  e.DS_InterlacedColor = MakeRgb(10, 11, 12);
  e.DS_LHColor = MakeRgb(13, 14, 15);
  e.DS_RHColor = MakeRgb(16, 17, 18);
  e.DS_L2RColor = MakeRgb(19, 20, 21);
  e.DS_R2LColor = MakeRgb(22, 23, 24);
  ExpectLoaded(e);
}

TEST_F(SettingsLoad, NumbersAreStoredAsReadInTheirWidths) {
  std::string doc = Canonical(1);
  // Mode is 16 bits: 70000 - 65536 = 4464, and the value at load is stored the same way.
  doc = With(doc, "Mode", "70000");        // 16 bits: 70000 - 65536
  doc = With(doc, "Language", " +2x");
  doc = With(doc, "DropWord", "-3");
  // "abc" and "" have no digits and read as 0; " +2x" reads as 2.
  doc = With(doc, "SaveLastUsed", "abc");
  doc = With(doc, "AlertEnabled", "");
  doc = With(doc, "H1D_Show", "-70000");  // 32 bits: kept whole
  ScratchDir dir;
  SettingsStateGuard state;
  Fresh();
  WriteBytes(dir.File(u"Settings.xml"), doc);
  Load();
  EXPECT_EQ(AppSettings.Mode, 4464);
  EXPECT_EQ(AppSettingsState.AtLoad.Mode, 4464);
  EXPECT_EQ(AppSettings.Language, 2);
  EXPECT_EQ(AppSettings.DropWord, -3);
  EXPECT_EQ(AppSettings.SaveLastUsed, 0);
  EXPECT_EQ(AppSettings.AlertEnabled, 0);
  EXPECT_EQ(AppSettings.H1D_Show, -70000);
}

TEST_F(SettingsLoad, MissingFileGivesZerosAndTheInstallersColours) {
  ScratchDir dir;
  SettingsStateGuard state(1);
  Fresh();
  AppSettings.Mode = 3;
  AppSettings.Language = 2;
  // Non-zero values set before the load show that a missing file resets them to 0 instead of
  // keeping them.
  AppSettings.SaveLastUsed = AppSettings.H1D_Show = AppSettings.Log_Results = 1;
  AppSettings.BackgroundColor = AppSettings.DS_R2LColor = 0x123456;
  AppSettingsState.CurrentSampleTestPath = u"stale";
  Load();
  const AppSettingsRecord installer;
  EXPECT_EQ(AppSettings.Debug, 0);
  EXPECT_EQ(AppSettings.Mode, 0);
  EXPECT_EQ(AppSettings.Language, 0);
  EXPECT_EQ(AppSettings.SaveLastUsed, 0);
  EXPECT_EQ(AppSettings.H1D_Show, 0);
  EXPECT_EQ(AppSettings.Log_Results, 0);
  EXPECT_EQ(AppSettings.BackgroundColor, installer.BackgroundColor);
  EXPECT_EQ(AppSettings.DS_R2LColor, installer.DS_R2LColor);
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, u"");
  // A missing file is not created by the load, and no trace file appears either.
  EXPECT_FALSE(kwtest::Exists(dir.File(u"Settings.xml")));
  EXPECT_FALSE(kwtest::Exists(dir.File(kTraceFileName)));
}

TEST_F(SettingsLoad, ShortOrMissingColoursFallBackToTheInstallers) {
  const Rgb installer = AppSettingsRecord().BS_BackgroundColor;
  struct Case {
    const char* value;  // null: the key is missing
    Rgb expected;
  } cases[] = {
      {"#00FF00", MakeRgb(0, 255, 0)},
      {"#FF00", MakeRgb(255, 0, 0)},  // five characters are enough
      {"#FF0", installer},
      {"", installer},
      {nullptr, installer},
      {"zzzzz", 0},                   // long enough: read as it stands
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    SettingsStateGuard state;
    Fresh();
    const std::string line = c.value ? std::string("<BS_BackgroundColor>") + c.value +
                                           "</BS_BackgroundColor>"
                                     : "<Other></Other>";
    // A minimal document, one Mode line and the colour line, so only the colour key differs
    // between cases.
    WriteBytes(dir.File(u"Settings.xml"), "<Mode>1</Mode>\r\n" + line);
    // A value differing from both the parsed colour and the installer's shows whether the load
    // wrote the field.
    AppSettings.BS_BackgroundColor = 0x777777;
    Load();
    EXPECT_EQ(AppSettings.BS_BackgroundColor, c.expected) << (c.value ? c.value : "(missing)");
  }
}

TEST_F(SettingsLoad, SampleTextPathOfTheCurrentLanguage) {
  const std::string longPath = "D:\\" + std::string(300, 'q') + "\\T.txt";
  struct Case {
    int16_t language;
    const char* key;  // null: no sample text line at all
    std::string stored;
    std::u16string expected;  // relative to the current directory when it starts with '\'
  } cases[] = {
      {1, "Sample_Test_EN", "Sample2.txt", u"\\EN\\Tests\\Sample2.txt"},
      {2, "Sample_Test_FR", "Texte.txt", u"\\FR\\Tests\\Texte.txt"},
      {3, "Sample_Test_RU", "\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82.txt", u"\\RU\\Tests\\Тест.txt"},
      {7, "Sample_Test_EN", "x.txt", u"\\EN\\Tests\\x.txt"},  // any other language: English
      {1, "Sample_Test_EN", "D:\\Texts\\Mine.txt", u"D:\\Texts\\Mine.txt"},
      {1, "Sample_Test_EN", "", u""},
      {2, "Sample_Test_EN", "Sample2.txt", u""},  // another language's key
      {3, nullptr, "", u""},
      {1, "Sample_Test_EN", longPath, WidenAscii(longPath)},  // kept whole
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    SettingsStateGuard state;
    Fresh();
    std::string doc = With(Canonical(1), "Language", std::to_string(c.language));
    // The composed English key is emptied so only the line appended next supplies a sample text.
    doc = With(doc, "Sample_Test_EN", "");
    if (c.key) doc += "\r\n    <" + std::string(c.key) + ">" + c.stored + "</" + c.key + ">";
    WriteBytes(dir.File(u"Settings.xml"), doc);
    Load();
    // Expected paths starting with a backslash are taken under the scratch folder, which the tests
    // treat as the current directory.
    const std::u16string expected =
        !c.expected.empty() && c.expected[0] == u'\\' ? dir.path() + c.expected : c.expected;
    EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, expected) << c.stored;
  }
}

TEST_F(SettingsLoad, TraceLinesFollowDebug) {
  struct Case {
    const char* debug;
    // Counts trace lines, two per traced read, so 2 * 20 means twenty traced reads.
    size_t readLines;  // App_XMLReadValue lines between the load's own two
    bool loadLines;
  } cases[] = {
      {"1", 2 * 20, true},  // every read but the one of Debug itself
      {"2", 0, true},
      {"0", 0, false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    SettingsStateGuard state(1);  // as at start-up
    Fresh();
    // Only Debug differs between the cases; with "2" the load's own two lines appear but no read
    // lines.
    WriteBytes(dir.File(u"Settings.xml"), With(Canonical(1), "Debug", c.debug));
    Load();
    std::vector<std::string> expected;
    if (c.loadLines) expected.push_back("App_XMLReadSettings Entered");
    for (size_t i = 0; i < c.readLines; i += 2) {
      expected.push_back("App_XMLReadValue Entered");
      expected.push_back("App_XMLReadValue Exited");
    }
    if (c.loadLines) expected.push_back("App_XMLReadSettings Exited");
    // The whole list of messages is compared, so extra or missing lines fail the case.
    EXPECT_EQ(TraceMessages(dir), expected) << c.debug;
  }
}

TEST_F(SettingsSave, NothingChangedWritesNothing) {
  ScratchDir dir;
  SettingsStateGuard state;
  Fresh();
  const std::string doc = Canonical(1);
  Start(dir, doc);
  AppSettings.Mode = 1;  // switched away and back during the run
  // Only the final Mode is compared with the value at load, so returning to 4 counts as no change.
  AppSettings.Mode = 4;
  AppSettings.AlertEnabled = 0;  // never saved
  Save();
  // No rewrite at all, and the file bytes stay exactly as written.
  EXPECT_EQ(g_writes, 0);
  EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), doc);
}

TEST_F(SettingsSave, StopRulesAndChangedValues) {
  struct Case {
    const char* what;
    std::string doc;
    int16_t mode, language;
    int32_t h1d, h2d;
    std::u16string path;  // relative to the current directory when it starts with '\'
    std::vector<std::pair<std::string, std::string>> written;  // key, value in the file after
    int writes;
  } cases[] = {
      {"SaveLastUsed off", With(Canonical(1), "SaveLastUsed", "0"), 1, 2, 0, 0,
       u"\\EN\\Tests\\Sample2.txt", {}, 0},
      {"mode only", Canonical(1), 1, 1, 1, 1, u"", {{"Mode", "1"}}, 1},
      {"language only", Canonical(1), 4, 3, 1, 1, u"", {{"Language", "3"}}, 1},
      {"hints without a sample path are not saved", Canonical(1), 4, 1, 0, 0, u"", {}, 0},
      {"bare name from the tests folder", Canonical(1), 4, 1, 1, 1, u"\\EN\\Tests\\Sample2.txt",
       {{"Sample_Test_EN", "Sample2.txt"}}, 1},
      {"full path from elsewhere, hints changed", Canonical(1), 4, 1, 0, 5,
       u"D:\\My Texts\\Sample2.txt",
       {{"Sample_Test_EN", "D:\\My Texts\\Sample2.txt"}, {"H1D_Show", "0"}, {"H2D_Show", "5"}},
       3},
      {"folder compared case-sensitively", Canonical(1), 4, 1, 1, 1, u"\\en\\Tests\\Sample2.txt",
       {{"Sample_Test_EN", "<dir>\\en\\Tests\\Sample2.txt"}}, 1},
      {"language changed: new language's key and folder", Canonical(1, true, true), 4, 2, 1, 1,
       u"\\FR\\Tests\\Texte.txt", {{"Language", "2"}, {"Sample_Test_FR", "Texte.txt"}}, 2},
      {"another language's folder is a full path", Canonical(2, true, true), 4, 2, 1, 1,
       u"\\EN\\Tests\\S.txt", {{"Sample_Test_FR", "<dir>\\EN\\Tests\\S.txt"}}, 1},
      {"missing key is not added", Canonical(3, true), 4, 3, 0, 1, u"\\RU\\Tests\\T.txt",
       {{"H1D_Show", "0"}}, 2},
      {"unknown language stores no sample text", With(Canonical(1), "Language", "5"), 4, 5, 0, 1,
       u"\\EN\\Tests\\S.txt", {{"H1D_Show", "0"}}, 1},
      {"non-ASCII path as UTF-8", Canonical(1), 4, 1, 1, 1, u"E:\\Тексты\\Été.txt",
       {{"Sample_Test_EN", "E:\\\xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\xD1\x8B\\\xC3\x89t\xC3\xA9.txt"}},
       1},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    SettingsStateGuard state;
    Fresh();
    Start(dir, c.doc);
    AppSettings.Mode = c.mode;
    AppSettings.Language = c.language;
    AppSettings.H1D_Show = c.h1d;
    AppSettings.H2D_Show = c.h2d;
    // A path starting with a backslash is placed under the scratch folder before the save.
    AppSettingsState.CurrentSampleTestPath =
        !c.path.empty() && c.path[0] == u'\\' ? dir.path() + c.path : c.path;
    Save();
    EXPECT_EQ(g_writes, c.writes) << c.what;

    std::string expected = c.doc;
    for (const auto& [key, value] : c.written) {
      std::string v = value;
      // "<dir>" at the start stands for the scratch folder in UTF-8; substr(5) drops the five
      // marker characters.
      if (v.rfind("<dir>", 0) == 0) v = Utf16ToUtf8(dir.path()) + v.substr(5);
      expected = With(expected, key, v);
    }
    EXPECT_EQ(ReadBytes(dir.File(u"Settings.xml")), expected) << c.what;
  }
}

TEST_F(SettingsSave, StoredSampleTextComesBackAsAFullPath) {
  const std::u16string paths[] = {u"\\EN\\Tests\\Sample2.txt", u"D:\\Other\\Sample2.txt",
                                  u"\\Тексты\\Sample2.txt"};
  for (const std::u16string& p : paths) {
    ScratchDir dir;
    SettingsStateGuard state;
    Fresh();
    Start(dir, Canonical(1));
    // The first path falls under the English tests folder and is stored as a bare name; the other
    // two are stored whole, yet all three must read back as the same full path.
    const std::u16string full = p[0] == u'\\' ? dir.path() + p : p;
    AppSettingsState.CurrentSampleTestPath = full;
    Save();
    AppSettingsState.CurrentSampleTestPath.clear();
    // Loading again reads the saved document back, as the next run would.
    Load();  // the next start
    EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, full);
  }
}

TEST_F(SettingsSave, LanguageSwitchRereadsTheNewLanguagesSampleText) {
  ScratchDir dir;
  SettingsStateGuard state;
  Fresh();
  Start(dir, With(Canonical(1, true, true), "Sample_Test_FR", "Texte.txt"));
  // Language is English at load, so the French key is not read and the path stays empty.
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, u"");
  AppSettings.Language = LangFrench;
  // After the language switch, only the sample text is read again, from the French key and under
  // the French tests folder.
  ReadSampleTest();
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, dir.path() + u"\\FR\\Tests\\Texte.txt");
}

}  // namespace
