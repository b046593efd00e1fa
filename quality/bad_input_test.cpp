// The bad inputs the trainer meets in the field, one row each: files too big
// or in the wrong encoding, overlong lines, missing folders, files and keys,
// odd values, and targets that cannot be written. Every row states what the
// learner sees (a message box or nothing), what the trainer keeps, and which
// files may change; any other change in the installation folder fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/globals_guard.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "base/sys.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "base/trace.h"
#include "testing/fake_test_window.h"
#include "typingtest/results_log.h"
#include "typingtest/sample_text.h"
#include "typingtest/stats_custom_list.h"
#include "drill/custom_words.h"
#include "testing/training_fakes.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"
#include "typingtest/test_session.h"

namespace {

namespace fs = std::filesystem;
using kwquality::CustomTable;
using kwquality::GlobalsGuard;
using kwtest::Utf16LeBytes;
using Message = std::pair<std::u16string, std::u16string>;
using Messages = std::vector<Message>;
using Words = std::vector<std::u16string>;

// Rows compare whole caption and text pairs with window.messages, so both strings must match
// exactly.
const Message kTooBig{u"The file is too big!", u"The maximum number of characters is: 2000"};
const Message kNotUnicode{u"The text is not UNICODE text!",
                          u"The UNICODE files only are compatible with KWP."};

// ---------------------------------------------------------------- folder ----

// Everything below the scratch folder: relative path to bytes, "<folder>"
// for a folder.
using Tree = std::map<std::string, std::string>;
// Stands as the value for every directory in a Tree, so a folder that becomes a file, or the other
// way round, shows as a change.
const char kFolder[] = "<folder>";

// Walks every entry below the root; keys are generic UTF-8 paths relative to it, using '/', so
// they match row keys such as "EN/Training Words/Custom_Words.dat". Files are read in binary so CR
// LF bytes compare exactly.
Tree Snapshot(const kwtest::ScratchDir& dir) {
  Tree tree;
  const fs::path root(dir.path());  // already in the host's form
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = e.path().lexically_relative(root).generic_u8string();
    if (e.is_directory()) {
      tree[rel] = kFolder;
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      tree[rel] = bytes.str();
    }
  }
  return tree;
}

// Reports sizes rather than contents to keep diffs short, e.g. "12 bytes" for a 12-byte file.
std::string Brief(const std::string& bytes) {
  return bytes == kFolder ? bytes : std::to_string(bytes.size()) + " bytes";
}

// The differences between the folder as expected and as found, one per line.
std::string TreeDiff(const Tree& want, const Tree& got) {
  std::string out;
  // First pass: paths expected but gone or holding other bytes.
  for (const auto& [path, bytes] : want) {
    const auto g = got.find(path);
    if (g == got.end())
      out += "vanished: " + path + "\n";
    else if (g->second != bytes)
      out += "changed: " + path + " (" + Brief(g->second) + ", expected " + Brief(bytes) + ")\n";
  }
  // Second pass: paths that exist now but were not expected.
  for (const auto& [path, bytes] : got)
    if (!want.count(path)) out += "appeared: " + path + " (" + Brief(bytes) + ")\n";
  // An empty string means the folder is exactly as expected.
  return out;
}

// ------------------------------------------------------------------ rows ----

struct Env {
  // Members are built in declaration order, so trainer exists before the references into it,
  // strings and clock before window, and view and menuItem before custom.
  kwtest::ScratchDir dir;
  // The trainer's state, as the program names its parts.
  Trainer trainer;
  // These references give the trainer's parts the names the rows use.
  AppSettingsRecord& AppSettings = trainer.AppSettings;
  SettingsState& AppSettingsState = trainer.AppSettingsState;
  DrillSession& AppDrill = trainer.AppDrill;
  TestSession& AppTest = trainer.AppTest;
  kwtest::FakeStringTable strings;
  kwtest::FixedLocalClock clock;
  kwtest::FakeTestWindow window{trainer, {&strings, &clock, nullptr}};
  kwfake::SideLists lists;
  kwfake::ListView view;
  // Rows whose act returns a value store it here for check.
  bool result = false;
  // Starts as "untouched" so a row can see whether Mode4_LoadFile wrote the text.
  std::u16string text = u"untouched";
  kwfake::MenuItem menuItem;
  CustomWordList custom{AppDrill, AppSettings, {&view, &menuItem}};

  // Writes a file below the folder, creating its folders.
  void Put(const std::u16string& rel, const std::string& bytes) const {
    // Makes the folders before the last '/'; a name without one, such as "Settings.xml", is
    // written directly in the scratch root.
    const size_t slash = rel.rfind(u'/');
    if (slash != std::u16string::npos) dir.MakeDirs(rel.substr(0, slash));
    kwtest::WriteBytes(dir.File(rel), bytes);
  }
  void Folder(const std::u16string& rel) const { dir.MakeDirs(rel); }
  std::u16string Path(const std::u16string& rel) const { return dir.File(rel); }
};

// One bad input: arrange sets it up, act runs the trainer once, and RunRows then compares
// messages, the folder and check.
struct Row {
  const char* name;  // the input and its outcome
  std::function<void(Env& env)> arrange;
  std::function<void(Env& env)> act;
  // Compared in order with the boxes the window recorded.
  Messages messages;                        // the boxes shown; empty: silence
  // Overlaid on the snapshot taken after arrange; any other change below the root fails the row.
  std::map<std::string, std::string> writes;  // the only files that may change, with their bytes
  // May be null when the messages and the folder say enough.
  std::function<void(Env& env)> check;          // what is read, what is kept
  // Folders (relative, "" for the installation folder) made read-only after
  // arrange, together with the files directly in them, as under a system
  // folder the learner may not write to.
  std::vector<std::string> readOnly = {};
};

// What the trainer holds before each row: a loaded and typed test, a custom
// list with statistics, filled side lists.
const std::u16string kPreviousText = u"previous words";

// Each field holds a different value, so Describe reveals a change to any of them.
std::vector<TestWord> PreviousTable() {
  TestWord a, b;
  a.index = 0, a.text = u"previous", a.length = 8, a.time = 1.5f, a.errors = 2;
  b.index = 1, b.text = u"words", b.length = 5, b.time = 0.75f, b.errors = 0;
  return {a, b};
}

// Nonzero typedCount and totalTime make a reload visible, since ExpectCustomList requires a
// freshly loaded table to show typedCount 0.
std::vector<CustomWordRecord> PreviousCustomWords() {
  std::vector<CustomWordRecord> table = CustomTable({u"kept"});
  table[0].typedCount = 3;
  table[0].totalTime = 2.5f;
  return table;
}

// Turns each record into text so a failed EXPECT_EQ prints a readable difference.
std::string Describe(const std::vector<TestWord>& table) {
  std::ostringstream s;
  for (const TestWord& w : table)
    s << w.index << ':' << Utf16ToUtf8(w.text) << ':' << w.length << ':' << w.time << ':'
      << w.errors << ' ';
  return s.str();
}

std::string Describe(const std::vector<CustomWordRecord>& table) {
  std::ostringstream s;
  for (const CustomWordRecord& r : table)
    s << Utf16ToUtf8(r.word) << ':' << r.length << ':' << r.totalTime << ':' << r.typedCount << ' ';
  return s.str();
}

// Brackets each word so boundaries and empty words show: {"a", ""} gives "[a][]".
std::string Join(const Words& words) {
  std::string s;
  for (const std::u16string& w : words) s += "[" + Utf16ToUtf8(w) + "]";
  return s;
}

// The state every row starts from. The list view row "kept" and the "stale" side entries must be
// replaced by any load, because ExpectLists and ExpectCustomList compare whole lists; the fallback
// root and the word dump lie inside the scratch folder, so writes there are caught by the diff.
void SetPreviousState(Env& env) {
  env.AppTest.ReferenceText = kPreviousText;
  env.AppTest.TestWordTable = PreviousTable();
  env.AppDrill.CustomWords = PreviousCustomWords();
  env.view.InsertRow(0, 0, u"kept");
  for (Side side : {Side::Left, Side::Right}) env.lists.Append(side, u"stale");
  env.AppDrill.FallbackRoot = env.Path(u"fallback");
  env.AppTest.WordDumpPath = env.Path(u"TestResults.txt");
}

void ExpectPreviousTestKept(const Env& env) {
  EXPECT_EQ(Utf16ToUtf8(env.AppTest.ReferenceText), Utf16ToUtf8(kPreviousText));
  EXPECT_EQ(Describe(env.AppTest.TestWordTable), Describe(PreviousTable()));
  // The fake window's sample box stays empty when no text was loaded.
  EXPECT_TRUE(env.window.sampleBox.empty());
}

void ExpectCustomWordsKept(const Env& env) {
  EXPECT_EQ(Describe(env.AppDrill.CustomWords), Describe(PreviousCustomWords()));
}

void ExpectLists(const Env& env, const Words& left, const Words& right) {
  // lists[0] is the left side and lists[1] the right.
  EXPECT_EQ(Join(env.lists.lists[0]), Join(left));
  EXPECT_EQ(Join(env.lists.lists[1]), Join(right));
}

// The custom table and the list view rows both hold exactly these words.
void ExpectCustomList(const Env& env, const Words& words) {
  Words table;
  for (const CustomWordRecord& r : env.AppDrill.CustomWords) {
    table.push_back(r.word);
    // A loaded word's length is its UTF-16 unit count and it has not been typed yet.
    EXPECT_EQ(r.length, static_cast<int32_t>(r.word.size()));
    EXPECT_EQ(r.typedCount, 0);
  }
  EXPECT_EQ(Join(table), Join(words));
  EXPECT_EQ(Join(env.view.Words()), Join(words));
}

// -------------------------------------------------------------- settings ----

// Junk in every field, so that a read must set each of them.
void ScrambleSettings(Env& env) {
  env.AppSettings.Debug = 0;  // tracing stays off: the trace file would be a change
  // No row's file gives 9, so a field a read leaves alone fails ExpectSettings.
  env.AppSettings.SaveLastUsed = env.AppSettings.AlertEnabled = env.AppSettings.ShowURLLogo = 9;
  env.AppSettings.ShowSBHints = env.AppSettings.H1D_Show = env.AppSettings.H2D_Show = 9;
  env.AppSettings.Natural_Word_Count = env.AppSettings.Log_Results = 9;
  env.AppSettings.Mode = env.AppSettings.Language = env.AppSettings.DropWord = 9;
  // No expected record uses this colour either.
  for (Rgb* c : {&env.AppSettings.BackgroundColor, &env.AppSettings.BS_BackgroundColor,
                 &env.AppSettings.DS_BackgroundColor, &env.AppSettings.DS_InterlacedColor,
                 &env.AppSettings.DS_LHColor, &env.AppSettings.DS_RHColor, &env.AppSettings.DS_L2RColor,
                 &env.AppSettings.DS_R2LColor})
    *c = MakeRgb(1, 2, 3);
  // A read must clear this path; ExpectSettings requires it to be empty.
  env.AppSettingsState.CurrentSampleTestPath = u"C:\\stale.txt";
}

// Every numeric field 0 and the colours of the installer's document.
AppSettingsRecord Zeros() {
  // The record a read must produce when the file supplies nothing.
  AppSettingsRecord r;
  r.Debug = r.SaveLastUsed = r.AlertEnabled = r.ShowURLLogo = r.ShowSBHints = 0;
  r.H1D_Show = r.H2D_Show = r.Natural_Word_Count = r.Log_Results = 0;
  r.Mode = r.Language = r.DropWord = 0;
  r.BackgroundColor = MakeRgb(0x31, 0x6A, 0xC5);
  r.BS_BackgroundColor = MakeRgb(0xFF, 0xFF, 0x00);
  r.DS_BackgroundColor = MakeRgb(0xEC, 0xE9, 0xD8);
  r.DS_InterlacedColor = MakeRgb(0xF5, 0xF5, 0xDC);
  r.DS_LHColor = MakeRgb(0xFF, 0x00, 0x00);
  r.DS_RHColor = MakeRgb(0x1E, 0x90, 0xFF);
  r.DS_L2RColor = MakeRgb(0xFF, 0xD7, 0x00);
  r.DS_R2LColor = MakeRgb(0x00, 0xFA, 0x9A);
  return r;
}

// The record as want has it, and no sample text path.
void ExpectSettings(const Env& env, const AppSettingsRecord& want) {
  const AppSettingsRecord& got = env.AppSettings;
// Streams the field name into the failure message, so a wrong field is named.
#define KW_EXPECT_FIELD(f) EXPECT_EQ(got.f, want.f) << #f
  KW_EXPECT_FIELD(Debug);
  KW_EXPECT_FIELD(SaveLastUsed);
  KW_EXPECT_FIELD(Mode);
  KW_EXPECT_FIELD(Language);
  KW_EXPECT_FIELD(AlertEnabled);
  KW_EXPECT_FIELD(ShowURLLogo);
  KW_EXPECT_FIELD(ShowSBHints);
  KW_EXPECT_FIELD(DropWord);
  KW_EXPECT_FIELD(H1D_Show);
  KW_EXPECT_FIELD(H2D_Show);
  KW_EXPECT_FIELD(BackgroundColor);
  KW_EXPECT_FIELD(BS_BackgroundColor);
  KW_EXPECT_FIELD(DS_BackgroundColor);
  KW_EXPECT_FIELD(DS_InterlacedColor);
  KW_EXPECT_FIELD(DS_LHColor);
  KW_EXPECT_FIELD(DS_RHColor);
  KW_EXPECT_FIELD(DS_L2RColor);
  KW_EXPECT_FIELD(DS_R2LColor);
  KW_EXPECT_FIELD(Natural_Word_Count);
  KW_EXPECT_FIELD(Log_Results);
#undef KW_EXPECT_FIELD
  EXPECT_EQ(Utf16ToUtf8(env.AppSettingsState.CurrentSampleTestPath), "");
}

// Puts end between lines, none after the last; a trailing "" adds a final end: {"a", "b", ""} with
// "\n" gives "a\nb\n".
std::string Doc(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string doc;
  for (size_t i = 0; i < lines.size(); ++i) doc += (i ? end : "") + lines[i];
  return doc;
}

// A settings file read at start-up over a record of junk: want starts as
// Zeros() and receives the values the file should give.
Row ReadRow(const char* name, const std::string& file,
            const std::function<void(AppSettingsRecord&)>& want) {
  // A read must neither show a box nor change any file, hence the empty messages and writes.
  return {name,
          [file](Env& env) {
            env.Put(u"Settings.xml", file);
            ScrambleSettings(env);
          },
          [](Env& env) { App_XMLReadSettings(env.AppSettings, env.AppSettingsState); },
          {},
          {},
          [want](Env& env) {
            // want changes only the fields the file sets; every other field is expected at its
            // Zeros value.
            AppSettingsRecord expected = Zeros();
            want(expected);
            ExpectSettings(env, expected);
          }};
}

// Only BackgroundColor appears in the file, so every other field stays at Zeros.
Row ColourRow(const char* name, const std::string& text, Rgb expected) {
  return ReadRow(name,
                 Doc({"<KeywrightPro>", "    <BackgroundColor>" + text + "</BackgroundColor>",
                      "</KeywrightPro>"}),
                 [expected](AppSettingsRecord& r) { r.BackgroundColor = expected; });
}

// ------------------------------------------------------------ the table ----

std::vector<Row> Rows() {
  const std::string bom = "\xFF\xFE";
  // 666 repetitions of "ab " make 1,998 units and 666 words.
  const std::u16string units1998 = [] {
    std::u16string s;
    for (int i = 0; i < 666; ++i) s += u"ab ";
    return s;
  }();
  const auto loadForScreen = [](const std::u16string& rel) {
    return [rel](Env& env) {
      // An empty path stays empty rather than becoming the scratch root, which is how the
      // default-test row asks for no remembered sample.
      env.AppSettingsState.CurrentSampleTestPath = rel.empty() ? rel : env.Path(rel);
      env.result = env.window.flow.LoadTestForScreen();
    };
  };
  const auto putSample = [](const std::string& bytes) {
    return [bytes](Env& env) { env.Put(u"EN/Tests/Sample.txt", bytes); };
  };
  // A refused sample returns false and leaves the earlier text, table and sample box as they were.
  const auto refusedSample = [](Env& env) {
    EXPECT_FALSE(env.result);
    ExpectPreviousTestKept(env);
  };
  const auto loadEnglishLists = [](Env& env) {
    Mode12_LoadWordLists(ModeHands, LangEnglish, env.AppDrill.FallbackRoot, env.lists);
  };
  const auto loadCustom = [](Env& env) { env.custom.LoadCustomList(LangEnglish); };
  const auto readSettings = [](Env& env) { App_XMLReadSettings(env.AppSettings, env.AppSettingsState); };
  const auto writeMode1 = [](Env& env) { App_XMLWriteValue("Mode", "1"); };
  const auto updateCustom = [](Env& env) { env.result = env.custom.UpdateCustomList(); };
  // The fields are filled as strings, in the form the log entry is passed.
  const auto appendLogEntry = [](Env& env) {
    TestResult r;
    r.time = u"0.50", r.cpm = u"120.00", r.characters = u"60", r.words = u"12";
    r.wpm = u"24.00", r.errors = u"1", r.excerpt = u"previous words...";
    env.window.flow.UpdateLog(r);
  };
  // A refused custom write returns false and keeps the table in memory.
  const auto customWriteRefused = [](Env& env) {
    EXPECT_FALSE(env.result);
    ExpectCustomWordsKept(env);
  };
  // 300 'x' bytes inside one element make a line far longer than the others.
  const std::string longSettingsLine = "    <Note>" + std::string(300, 'x') + "</Note>";
  // 60 two-byte sequences, 120 bytes in all, so a 99-byte cut would fall inside a character.
  const std::string cyrillic60 = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "\xD0\xB6";  // 120 bytes
    return s;
  }();

  return {
      // --- sample texts ----------------------------------------------------
      {"sample of 4,000 bytes: 'The file is too big!', previous text and table kept",
       putSample(bom + Utf16LeBytes(std::u16string(1999, u'a'))), loadForScreen(u"EN/Tests/Sample.txt"),
       {kTooBig}, {}, refusedSample},
      {"sample of 3,999 bytes: loads its 1,998 units, the odd last byte dropped, no message",
       putSample(bom + Utf16LeBytes(units1998) + "Z"), loadForScreen(u"EN/Tests/Sample.txt"),
       {}, {},
       [units1998](Env& env) {
         // The 2 mark bytes, 1,998 units of 2 bytes and "Z" make 3,999 bytes; the row above, with
         // 1,999 units, makes 4,000 and is refused.
         EXPECT_TRUE(env.result);
         EXPECT_EQ(env.AppTest.ReferenceText.size(), 1998u);
         EXPECT_TRUE(env.AppTest.ReferenceText == units1998);
         EXPECT_TRUE(env.window.sampleBox == units1998);
         // 666 "ab " groups give 666 words, the last at index 665.
         ASSERT_EQ(env.AppTest.TestWordTable.size(), 666u);
         EXPECT_TRUE(env.AppTest.TestWordTable.back().text == u"ab");
         EXPECT_EQ(env.AppTest.TestWordTable.back().index, 665);
         // A freshly loaded word carries errors -1.
         EXPECT_EQ(env.AppTest.TestWordTable.back().errors, -1);
       }},
      {"sample in UTF-8 without a mark: 'not UNICODE', previous text and table kept",
       putSample("Hello world, caf\xC3\xA9"), loadForScreen(u"EN/Tests/Sample.txt"), {kNotUnicode}, {},
       refusedSample},
      {"sample in UTF-8 with its mark: 'not UNICODE', previous text and table kept",
       putSample("\xEF\xBB\xBFHello world"), loadForScreen(u"EN/Tests/Sample.txt"), {kNotUnicode}, {},
       refusedSample},
      {"empty sample file: 'not UNICODE' (not 'too big'), previous text and table kept",
       putSample(""), loadForScreen(u"EN/Tests/Sample.txt"), {kNotUnicode}, {}, refusedSample},
      {"sample starting FE FF: passes, its units taken little-endian, not swapped",
       putSample(std::string("\xFE\xFF\x00\x41\x00\x42", 6)), loadForScreen(u"EN/Tests/Sample.txt"), {}, {},
       [](Env& env) {
         // The FE FF start passes the check, and the bytes 00 41 00 42 read little-endian give
         // U+4100 and U+4200.
         EXPECT_TRUE(env.result);
         EXPECT_TRUE(env.AppTest.ReferenceText == u"\u4100\u4200");
         ASSERT_EQ(env.AppTest.TestWordTable.size(), 1u);
         EXPECT_TRUE(env.AppTest.TestWordTable[0].text == u"\u4100\u4200");
       }},
      {"missing sample file (Mode4_LoadFile): silent, false, text untouched",
       [](Env& env) { env.Folder(u"EN/Tests"); },
       [](Env& env) {
         // The callback stores boxes in window.messages, so the row's empty messages also cover
         // this direct call.
         env.result = Mode4_LoadFile(env.Path(u"EN/Tests/None.txt"), LangEnglish, env.text,
                                     [&env](const std::u16string& c, const std::u16string& t) {
                                       env.window.messages.emplace_back(c, t);
                                     });
       },
       {}, {},
       [](Env& env) {
         EXPECT_FALSE(env.result);
         // A missing file leaves the output string alone.
         EXPECT_EQ(Utf16ToUtf8(env.text), "untouched");
         ExpectPreviousTestKept(env);
       }},
      {"missing remembered sample on entering the test screen: silent, previous text and table kept",
       [](Env& env) { env.Folder(u"EN/Tests"); }, loadForScreen(u"EN/Tests/None.txt"), {}, {},
       refusedSample},
      {"default test with no Tests folder: silent, previous text and table kept", nullptr,
       loadForScreen(u""), {}, {}, refusedSample},
      {"sample path naming a folder: silent, previous text and table kept",
       [](Env& env) { env.Folder(u"EN/Tests/Folder.txt"); }, loadForScreen(u"EN/Tests/Folder.txt"),
       {}, {}, refusedSample},

      // --- drill word lists ------------------------------------------------
      {"English list line of 60 bytes: its first 49 bytes are the last entry read",
       [](Env& env) {
         // A 60-byte line sits between short entries; "after" follows it.
         env.Put(u"EN/Training Words/LH_Words.dat",
                 "cat\r\ndog\r\n" + std::string(60, 'q') + "\r\nafter\r\n");
         env.Put(u"EN/Training Words/RH_Words.dat", "kill\r\n");
       },
       loadEnglishLists, {}, {},
       [](Env& env) {
         // Only 49 bytes of the long line survive and nothing after it is read; the right list
         // loads on its own.
         ExpectLists(env, {u"cat", u"dog", std::u16string(49, u'q')}, {u"kill"});
       }},
      {"Russian list with invalid UTF-8: U+FFFD in place, entries kept",
       [](Env& env) {
         // Invalid bytes sit in the second and third entries.
         env.Put(u"RU/Training Words/LH_Words_RU_UTF8.txt",
                 "\xEF\xBB\xBF\xD0\xB4\xD0\xB0\r\n\xD0\xB4\xFF\xD0\xB0\r\n\xD0\r\n");
         env.Put(u"RU/Training Words/RH_Words_RU_UTF8.txt", "\xEF\xBB\xBF\xD0\xBD\xD0\xBE\r\n");
       },
       [](Env& env) { Mode12_LoadWordLists(ModeHands, LangRussian, env.AppDrill.FallbackRoot, env.lists); }, {}, {},
       [](Env& env) {
         // The replacement character stands where the bytes are invalid, and no entry is lost.
         ExpectLists(env, {u"\u0434\u0430", u"\u0434\uFFFD\u0430", u"\uFFFD"}, {u"\u043D\u043E"});
       }},
      {"no training folder here or under the fallback root: both lists empty, no message",
       nullptr, loadEnglishLists, {}, {}, [](Env& env) { ExpectLists(env, {}, {}); }},
      {"right list missing here: taken from the fallback root",
       [](Env& env) {
         // Only the left list exists here; the right one exists only below the fallback root.
         env.Put(u"EN/Training Words/LH_Words.dat", "cat\r\n");
         env.Put(u"fallback/EN/Training Words/RH_Words.dat", "kill\r\n");
       },
       loadEnglishLists, {}, {}, [](Env& env) { ExpectLists(env, {u"cat"}, {u"kill"}); }},
      {"right list of mode 2 under neither root: that list empty, the left one loads",
       [](Env& env) { env.Put(u"EN/Training Words/LTOR_Both.dat", "bay\r\n"); },
       [](Env& env) { Mode12_LoadWordLists(ModeCrossing, LangEnglish, env.AppDrill.FallbackRoot, env.lists); }, {}, {},
       [](Env& env) { ExpectLists(env, {u"bay"}, {}); }},

      // --- custom list -----------------------------------------------------
      {"custom list with invalid UTF-8: U+FFFD in place, entry kept",
       [](Env& env) { env.Put(u"EN/Training Words/Custom_Words.dat", "cat\r\nd\xFFg\r\n"); },
       loadCustom, {}, {},
       [](Env& env) { ExpectCustomList(env, {u"cat", u"d\uFFFDg"}); }},
      {"no custom list under either root: empty table and list view, no message",
       [](Env& env) { env.Folder(u"EN/Training Words"); }, loadCustom, {}, {},
       [](Env& env) { ExpectCustomList(env, {}); }},
      {"custom list under the fallback root only: loads, Custom menu item greyed",
       [](Env& env) {
         // The training folder exists but holds no custom list, so the fallback one is read.
         env.Folder(u"EN/Training Words");
         env.Put(u"fallback/EN/Training Words/Custom_Words.dat", "far\r\naway\r\n");
       },
       [](Env& env) {
         env.custom.LoadCustomList(LangEnglish);
         env.custom.UpdateCustomMenuItem();
       },
       {}, {},
       [](Env& env) {
         ExpectCustomList(env, {u"far", u"away"});
         // The fake menu item records 0 when the list came from the fallback root.
         EXPECT_EQ(env.menuItem.Last(), 0);
       }},
      // The custom list is read with its writer's bound (99 bytes, cut before
      // a split character) so that a save after a load loses no word.
      {"custom list lines of 60 and 120 bytes: the first whole, the second cut to 99 bytes, "
       "later words still load",
       [cyrillic60](Env& env) {
         // 60 one-byte characters, then 60 two-byte ones, then a short word.
         env.Put(u"EN/Training Words/Custom_Words.dat",
                 std::string(60, 'x') + "\r\n" + cyrillic60 + "\r\ndog\r\n");
       },
       loadCustom, {}, {},
       [](Env& env) {
         // The 120-byte line keeps 49 characters, 98 bytes, because the 99th byte would split one.
         ExpectCustomList(env, {std::u16string(60, u'x'), std::u16string(49, u'\u0436'), u"dog"});
       }},
      {"custom list writer, training folder missing: silent, false, table kept, nothing written",
       nullptr, updateCustom, {}, {}, customWriteRefused},
      {"custom list writer, 'Training Words' is a regular file: silent, false, that file kept",
       [](Env& env) { env.Put(u"EN/Training Words", "not a folder"); }, updateCustom, {}, {},
       customWriteRefused},

      // --- settings --------------------------------------------------------
      {"missing Settings.xml: numbers 0, installer colours, empty sample path, nothing created",
       [](Env& env) { ScrambleSettings(env); }, readSettings, {}, {},
       [](Env& env) { ExpectSettings(env, Zeros()); }},
      {"Settings.xml is a folder: read as missing, nothing created",
       [](Env& env) {
         // A folder in the file's place must read like a missing file.
         env.Folder(u"Settings.xml");
         ScrambleSettings(env);
       },
       readSettings, {}, {}, [](Env& env) { ExpectSettings(env, Zeros()); }},
      {"writing a value with no Settings.xml: an empty Settings.xml, the key not added", nullptr,
       writeMode1, {}, {{"Settings.xml", ""}}, nullptr},
      {"writing a value when Settings.xml is a folder: silent, no file and no temporary left",
       [](Env& env) { env.Folder(u"Settings.xml"); }, writeMode1, {}, {}, nullptr},
      ReadRow("settings keys missing: 0 and installer colours, the keys present read",
              Doc({"<KeywrightPro>", "    <Language>2</Language>",
                   "    <DS_RHColor>#0A0B0C</DS_RHColor>", "</KeywrightPro>"}),
              [](AppSettingsRecord& r) {
                // The two keys present are read; every other field keeps its Zeros value.
                r.Language = 2;
                r.DS_RHColor = MakeRgb(0x0A, 0x0B, 0x0C);
              }),
      ColourRow("colour \"\": the installer's", "", MakeRgb(0x31, 0x6A, 0xC5)),
      ColourRow("colour \"#\": the installer's", "#", MakeRgb(0x31, 0x6A, 0xC5)),
      ColourRow("colour \"#12\": the installer's", "#12", MakeRgb(0x31, 0x6A, 0xC5)),
      ColourRow("colour \"zzzzzzz\": no hexadecimal digits, black", "zzzzzzz", MakeRgb(0, 0, 0)),
      ColourRow("colour \"#GG0000\": red has no digits, black", "#GG0000", MakeRgb(0, 0, 0)),
      ColourRow("colour \"316AC5\" without '#': its first character skipped all the same",
                "316AC5", MakeRgb(0x16, 0xAC, 0x05)),
      ReadRow("Mode 7 and DropWord -2: stored as read",
              Doc({"<KeywrightPro>", "    <Mode>7</Mode>", "    <DropWord>-2</DropWord>",
                   "</KeywrightPro>"}),
              [](AppSettingsRecord& r) {
                // Out-of-range values are stored unchanged.
                r.Mode = 7;
                r.DropWord = -2;
              }),
      ReadRow("values that are not numbers: 0, or the digits before the first other character",
              Doc({"<KeywrightPro>", "    <Mode>four</Mode>", "    <DropWord> 12 words</DropWord>",
                   "    <AlertEnabled>-</AlertEnabled>", "</KeywrightPro>"}),
              [](AppSettingsRecord& r) { r.DropWord = 12; }),
      ReadRow("settings line of 300 bytes: the keys after it still read",
              Doc({"<KeywrightPro>", longSettingsLine, "    <Mode>2</Mode>",
                   "    <DropWord>5</DropWord>", "</KeywrightPro>"}),
              [](AppSettingsRecord& r) {
                // The long line neither stops the read nor hides the keys after it.
                r.Mode = 2;
                r.DropWord = 5;
              }),
      {"settings line of 300 bytes, a key after it written: the long line survives whole",
       [longSettingsLine](Env& env) {
         // Only Mode's value may change; the 300-byte line must come back whole.
         env.Put(u"Settings.xml",
                 Doc({"<KeywrightPro>", longSettingsLine, "    <Mode>2</Mode>", "</KeywrightPro>"}));
       },
       writeMode1, {},
       {{"Settings.xml",
         Doc({"<KeywrightPro>", longSettingsLine, "    <Mode>1</Mode>", "</KeywrightPro>"})}},
       nullptr},
      ReadRow("settings with bare LF line ends: values read without line-end bytes",
              Doc({"<KeywrightPro>", "    <Mode>3</Mode>", "    <Language>2</Language>",
                   "    <BackgroundColor>#102030</BackgroundColor>", "</KeywrightPro>", ""},
                  "\n"),
              [](AppSettingsRecord& r) {
                // Values come back without a stray CR or LF.
                r.Mode = 3;
                r.Language = 2;
                r.BackgroundColor = MakeRgb(0x10, 0x20, 0x30);
              }),
      {"settings with bare LF line ends, a key written: every line comes back with CR LF",
       [](Env& env) {
         // After a write every line, including the last, ends with CR LF.
         env.Put(u"Settings.xml",
                 Doc({"<KeywrightPro>", "    <Mode>3</Mode>", "</KeywrightPro>", ""}, "\n"));
       },
       writeMode1, {},
       {{"Settings.xml", Doc({"<KeywrightPro>", "    <Mode>1</Mode>", "</KeywrightPro>", ""})}},
       nullptr},

      // --- logs and dumps that cannot be written ----------------------------
      {"trace file name taken by a folder: the line is lost silently, the traced save completes",
       [](Env& env) {
         // With tracing switched on and the trace file name taken by a folder, the save must still
         // finish and write its list.
         env.Folder(u"KW_TraceFile.txt");
         env.Folder(u"EN/Training Words");
         SetTraceSwitch(1);
       },
       [](Env& env) {
         App_TraceLog("a line with nowhere to go");
         // The save writes the one in-memory word "kept", as the row's writes expect.
         env.result = env.custom.UpdateCustomList();
       },
       {}, {{"EN/Training Words/Custom_Words.dat", "kept\r\n"}},
       [](Env& env) {
         EXPECT_TRUE(env.result);
         ExpectCustomWordsKept(env);
       }},
      {"results log name taken by a folder: the entry is lost silently",
       [](Env& env) {
         // Logging is switched on so the entry is attempted.
         env.Folder(u"ResultsLog.txt");
         env.AppSettings.Log_Results = 1;
       },
       appendLogEntry,
       {}, {}, nullptr},
      {"word dump whose folder is a regular file: lost silently, the table kept (longest first)",
       [](Env& env) {
         // A file named blocker makes the dump's parent path a file.
         env.Put(u"blocker", "a file");
         env.AppTest.WordDumpPath = env.Path(u"blocker/TestResults.txt");
       },
       [](Env& env) { env.window.flow.WriteWordDump(); }, {}, {},
       [](Env& env) { EXPECT_EQ(Describe(env.AppTest.TestWordTable), Describe(PreviousTable())); }},
      {"word dump whose folder does not exist: lost silently",
       [](Env& env) { env.AppTest.WordDumpPath = env.Path(u"no such folder/TestResults.txt"); },
       [](Env& env) { env.window.flow.WriteWordDump(); }, {}, {},
       [](Env& env) { EXPECT_EQ(Describe(env.AppTest.TestWordTable), Describe(PreviousTable())); }},
      {"HTML report name taken by a folder: lost silently",
       [](Env& env) { env.Folder(u"Report.htm"); },
       [](Env& env) { env.window.flow.CreateHtmlReport(u""); }, {}, {}, nullptr},

      // --- a read-only installation ------------------------------------------
      {"read-only installation folder, a setting saved: silent, Settings.xml as it was, "
       "no temporary left",
       [](Env& env) { env.Put(u"Settings.xml", Doc({"<KeywrightPro>", "    <Mode>2</Mode>",
                                                    "</KeywrightPro>", ""})); },
       writeMode1, {}, {}, nullptr, {""}},
      {"read-only installation folder without Settings.xml, a setting saved: silent, "
       "nothing created",
       nullptr, writeMode1, {}, {}, nullptr, {""}},
      {"read-only training folder, the custom list saved: silent, false, file and table kept",
       [](Env& env) { env.Put(u"EN/Training Words/Custom_Words.dat", "old\r\nwords\r\n"); },
       updateCustom, {}, {}, customWriteRefused, {"EN/Training Words"}},
      {"read-only training folder, a custom list made from a test: false, the old list kept, "
       "the Custom item follows the file",
       [](Env& env) {
         // The old list holds a word, so the Custom item must stay as it was.
         env.Put(u"EN/Training Words/Custom_Words.dat", "old\r\n");
         env.AppSettings.Language = LangEnglish;
       },
       [](Env& env) { env.result = Mode4_CreateCustomList({u"new", u"words"}, env.AppSettings.Language, &env.menuItem); }, {}, {},
       [](Env& env) {
         // The write fails, and the menu item records 1 because the file still holds "old".
         EXPECT_FALSE(env.result);
         EXPECT_EQ(env.menuItem.Last(), 1);
       },
       {"EN/Training Words"}},
      {"read-only installation folder, a results log entry: lost silently, the log as it was",
       [](Env& env) {
         // The log exists and the folder will be read-only, so the entry can only be lost.
         env.Put(u"ResultsLog.txt", "an earlier entry\r\n\r\n");
         env.AppSettings.Log_Results = 1;
       },
       appendLogEntry,
       {}, {}, nullptr, {""}},
  };
}

// Makes the row's folders read-only while it lives, and writable again
// before the scratch folder goes.
class ReadOnlyFolders {
 public:
  // An empty rel means the scratch root; regular files directly in each folder are locked first,
  // then the folder, while subfolders and their contents stay writable.
  ReadOnlyFolders(const Env& env, const std::vector<std::string>& rels) {
    const fs::path root(env.dir.path());
    for (const std::string& rel : rels) {
      const fs::path folder = rel.empty() ? root : root / fs::u8path(rel);
      for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) Lock(e.path(), fs::perms::owner_write | fs::perms::group_write |
                                                    fs::perms::others_write);
      Lock(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    }
  }
  // Adds back exactly the bits that were removed, in reverse order. In RunRows locked is declared
  // after env, so it is destroyed first and the folders are writable again when env's ScratchDir
  // goes.
  ~ReadOnlyFolders() {
    for (auto it = locked_.rbegin(); it != locked_.rend(); ++it)
      fs::permissions(it->first, it->second, fs::perm_options::add);
  }
  ReadOnlyFolders(const ReadOnlyFolders&) = delete;
  ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

  // Whether a file can still be created in the folders (an administrator's
  // rights pass over the permissions).
  bool Enforced() const {
    // Tries to create a probe in each locked folder; if one succeeds, the permissions do not bind
    // this user, so the probe is deleted and false is returned. With nothing locked the result is
    // true.
    for (const auto& [path, bits] : locked_) {
      if (!fs::is_directory(path)) continue;
      const fs::path probe = path / "kw-write-probe";
      std::ofstream out(probe);
      if (out) {
        out.close();
        fs::remove(probe);
        return false;
      }
    }
    return true;
  }

 private:
  // Removes the bits and records them for the destructor.
  void Lock(const fs::path& path, fs::perms bits) {
    fs::permissions(path, bits, fs::perm_options::remove);
    locked_.emplace_back(path, bits);
  }
  std::vector<std::pair<fs::path, fs::perms>> locked_;
};

// Runs the rows that need a read-only folder (readOnlyRows) or the others.
// False when read-only folders cannot be enforced for this user.
bool RunRows(bool readOnlyRows) {
  // Rows() is rebuilt on each call; each row gets its own guard and Env.
  for (const Row& row : Rows()) {
    // Skips the rows of the other kind: those with readOnly folders when readOnlyRows is false,
    // and the rest when it is true.
    if (row.readOnly.empty() == readOnlyRows) continue;
    SCOPED_TRACE(row.name);
    GlobalsGuard globals;
    Env env;
    SetPreviousState(env);
    if (row.arrange) row.arrange(env);
    // Taken after arrange and before locking and acting, so only act's changes count against it.
    Tree expected = Snapshot(env.dir);
    for (const auto& [path, bytes] : row.writes) expected[path] = bytes;
    ReadOnlyFolders locked(env, row.readOnly);
    // Gives up before acting, leaving the remaining rows unrun; rows with no read-only folders
    // always pass this check.
    if (!locked.Enforced()) return false;

    row.act(env);  // returns: the trainer runs on

    // Messages must match in number, order and text; empty means no box was shown.
    EXPECT_EQ(env.window.messages, row.messages);
    // An empty diff means act changed only the paths in writes, to exactly those bytes.
    EXPECT_EQ(TreeDiff(expected, Snapshot(env.dir)), "");
    if (row.check) row.check(env);
  }
  return true;
}

// These rows lock nothing, so RunRows can only return true here.
TEST(BadInput, EachRowHasItsStatedOutcome) { EXPECT_TRUE(RunRows(false)); }

// A read-only folder binds only a user without administrator rights: CTest
// runs this test again as such a user (KW_UNPRIVILEGED set), where it must
// not be skipped.
TEST(BadInput, ReadOnlyFolderRowsHaveTheirStatedOutcome) {
  // Without KW_UNPRIVILEGED, an unenforced lock skips the test; with it, the same case fails.
  if (!RunRows(true)) {
    if (std::getenv("KW_UNPRIVILEGED"))
      FAIL() << "read-only folders are not enforced for this user";
    GTEST_SKIP() << "this user writes into read-only folders";
  }
}

}  // namespace
