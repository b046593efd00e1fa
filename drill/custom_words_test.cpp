/*
 * Tests CustomWordList against a scratch directory: each test writes raw bytes to EN/Training
 * Words/Custom_Words.dat or to the fallback root, calls the list's load, write, remove and row
 * methods, then compares the file bytes, the session's CustomWords table and the rows of a fake
 * list view. The expected results pin down the file format: UTF-8, CRLF after every word, blank
 * lines skipped, and words cut to at most 99 bytes on whole characters. They also pin down the
 * split between exact, case-sensitive record lookups and case-insensitive row lookups. A fake menu
 * item shows whether the Custom entry is enabled, and a kwsys fault hook interrupts a rewrite.
 */
#include "drill/custom_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "testing/trace_switch.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "testing/training_fakes.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"

namespace {

using Words = std::vector<std::u16string>;

// Twenty-five Cyrillic letters: 50 bytes of UTF-8, one more than a drill
// list line may hold.
const std::u16string kLongRussian = u"высокопревосходительствам";

// The fixture owns the scratch folder, the settings and session the list reads, and the fake view
// and menu item it is built over. These members are declared before list, so they already exist
// when its initializer takes them.
class CustomList : public ::testing::Test {
 protected:
  // English is the current language and only its training folder is created, so writes land under
  // EN. The fallback root points at a scratch path that holds nothing unless a test creates it, so
  // no installation file is ever read.
  void SetUp() override {
    AppSettings.Language = LangEnglish;
    AppDrill.FallbackRoot = dir.File(u"fallback");
    dir.MakeDirs(u"EN/Training Words");
  }
  // Clears the replace fault hook even when a test fails between setting and clearing it, so a
  // fault cannot leak into later tests.
  void TearDown() override { kwsys::SetReplaceFaultHook(nullptr); }

  std::u16string ListFile() const { return dir.File(u"EN/Training Words/Custom_Words.dat"); }
  // Fills the table directly, with no file involved, setting length to the UTF-16 unit count;
  // every other figure keeps its default.
  void SetTable(const Words& words) {
    AppDrill.CustomWords.clear();
    for (const auto& w : words) {
      CustomWordRecord r;
      r.word = w;
      r.length = static_cast<int32_t>(w.size());
      AppDrill.CustomWords.push_back(r);
    }
  }

  kwtest::ScratchDir dir;
  AppSettingsRecord AppSettings;
  DrillSession AppDrill;
  kwfake::ListView view;
  kwfake::MenuItem menuItem;
  CustomWordList list{AppDrill, AppSettings, {&view, &menuItem}};
};

TEST_F(CustomList, LoadsRowsAndRecordsInFileOrder) {
  // A blank line sits between the two words; expecting exactly two rows shows that it is skipped.
  kwtest::WriteBytes(ListFile(), "cat\r\n\r\ndog\r\n");
  // A stale record and a stale row make sure the load replaces what was there rather than
  // appending to it.
  SetTable({u"stale"});
  view.InsertRow(0, 7, u"stale");

  list.LoadCustomList(LangEnglish);

  ASSERT_EQ(view.rows.size(), 2u);
  // The columns are word, length, time per letter, errors and typing count; the last three read
  // n/a until the word is typed.
  const char16_t* expected[2][5] = {{u"cat", u"3", u"n/a", u"n/a", u"n/a"},
                                    {u"dog", u"3", u"n/a", u"n/a", u"n/a"}};
  for (int row = 0; row < 2; ++row) {
    // Each row's item data is its index in the table, 0 and 1 here.
    EXPECT_EQ(view.rows[row].data, row);
    for (int col = 0; col < 5; ++col) EXPECT_EQ(view.rows[row].cells[col], expected[row][col]);
  }
  ASSERT_EQ(kwfake::CustomTableWords(AppDrill), (Words{u"cat", u"dog"}));
  for (const auto& r : AppDrill.CustomWords) {
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(r.typedCount, 0);
    EXPECT_EQ(r.totalTime, 0.0f);
  }
}

TEST_F(CustomList, TheTableLoadsWithoutAListView) {
  kwtest::WriteBytes(ListFile(), "room101\r\n");
  // Built with no outlets, the list fills only the table; the fixture's view stays untouched.
  CustomWordList(AppDrill, AppSettings).LoadCustomTable(LangEnglish);
  EXPECT_EQ(kwfake::CustomTableWords(AppDrill), (Words{u"room101"}));
  EXPECT_TRUE(view.rows.empty());
}

// What the writer stores for each table, and what a load of those bytes gives.
TEST_F(CustomList, WritesUtf8WithCrLfAndReadsItBack) {
  const std::u16string cyr60(60, u'ж');  // 120 bytes: cut to 49 letters
  // A written word is capped at 99 bytes and cut only on a character boundary. Forty-nine two-byte
  // letters make 98 bytes, and a 50th would reach 100. Ninety-seven ASCII letters plus a four-byte
  // surrogate pair would make 101, so the whole pair is dropped.
  struct Case {
    const char* name;
    Words table;
    std::string bytes;
    Words loaded;
  } cases[] = {
      {"two words", {u"cat", u"dog"}, "cat\r\ndog\r\n", {u"cat", u"dog"}},
      {"a non-ASCII letter", {u"café"}, "caf\xC3\xA9\r\n", {u"café"}},
      {"an empty table gives an empty file", {}, "", {}},
      {"a 50-byte Russian word stays whole", {kLongRussian, u"cat"},
       Utf16ToUtf8(kLongRussian) + "\r\ncat\r\n", {kLongRussian, u"cat"}},
      {"a word over 99 bytes is cut before a split letter", {cyr60, u"dog"},
       Utf16ToUtf8(cyr60.substr(0, 49)) + "\r\ndog\r\n", {cyr60.substr(0, 49), u"dog"}},
      {"a surrogate pair is never split", {std::u16string(97, u'a') + u"\U0001F600"},
       std::string(97, 'a') + "\r\n", {std::u16string(97, u'a')}},
  };
  // Each case writes the table, checks the exact bytes, then reloads them into both the table and
  // the view, so writer and reader are checked against each other.
  for (const Case& c : cases) {
    SetTable(c.table);
    ASSERT_TRUE(list.UpdateCustomList()) << c.name;
    EXPECT_EQ(kwtest::ReadBytes(ListFile()), c.bytes) << c.name;
    // The file exists even when an empty table wrote no bytes into it.
    EXPECT_TRUE(kwtest::Exists(ListFile())) << c.name;
    list.LoadCustomList(LangEnglish);
    EXPECT_EQ(kwfake::CustomTableWords(AppDrill), c.loaded) << c.name;
    EXPECT_EQ(view.Words(), c.loaded) << c.name;
  }
}

// Lines longer than the drill lists allow neither end the reading nor get
// lost by the next rewrite.
TEST_F(CustomList, LongLinesDoNotCostTheWordsAfterThem) {
  const std::string line120(120, 'q');
  // A 50-byte word, a plain word, a 120-byte line and one more word show that a too-long line
  // neither stops the reading nor is dropped.
  kwtest::WriteBytes(ListFile(), Utf16ToUtf8(kLongRussian) + "\r\ncat\r\n" + line120 + "\r\ndog\r\n");
  list.LoadCustomList(LangEnglish);
  // The 120-byte line comes back as its first 99 bytes.
  EXPECT_EQ(kwfake::CustomTableWords(AppDrill), (Words{kLongRussian, u"cat", std::u16string(99, u'q'), u"dog"}));

  // Removing cat rewrites the file from the table, so the cut 99-byte form is what the file now
  // holds.
  list.RemoveWord(u"cat");
  EXPECT_EQ(kwtest::ReadBytes(ListFile()),
            Utf16ToUtf8(kLongRussian) + "\r\n" + std::string(99, 'q') + "\r\ndog\r\n");
}

TEST_F(CustomList, RemoveWordRewritesTheFile) {
  struct Case {
    const char* name;
    std::string file;
    std::u16string word;
    std::string bytes;
    Words rows;
  } cases[] = {
      {"cat of cat and dog", "cat\r\ndog\r\n", u"cat", "dog\r\n", {u"dog"}},
      {"the last word leaves 0 bytes", "dog\r\n", u"dog", "", {}},
  };
  for (const Case& c : cases) {
    // Each case starts from its own file contents, loaded fresh, so earlier removals do not carry
    // over.
    kwtest::WriteBytes(ListFile(), c.file);
    list.LoadCustomList(LangEnglish);
    list.RemoveWord(c.word);
    EXPECT_EQ(kwtest::ReadBytes(ListFile()), c.bytes) << c.name;
    EXPECT_EQ(view.Words(), c.rows) << c.name;
    EXPECT_EQ(kwfake::CustomTableWords(AppDrill), c.rows) << c.name;
  }
  // The emptied file still exists, so the Custom item stays enabled.
  list.UpdateCustomMenuItem();
  // Last() is the most recent enable state set on the fake item.
  EXPECT_EQ(menuItem.Last(), 1);
}

// With The and the, the record is found exactly and the row ignoring case:
// the first row in list order takes the figures of either word.
TEST_F(CustomList, RowsAreFoundIgnoringCaseRecordsExactly) {
  kwtest::WriteBytes(ListFile(), "The\r\nthe\r\n");
  list.LoadCustomList(LangEnglish);
  // FindWord is exact, so the lower-case word is record 1, not record 0.
  ASSERT_EQ(list.FindWord(u"the"), 1);
  AppDrill.CustomWords[1].totalTime = 0.9f;
  AppDrill.CustomWords[1].typedCount = 1;
  // Record 1's figures land on row 0, the first row that matches ignoring case: 0.9 s / 3 letters
  // / 1 typing gives 0.30, while row 1 keeps n/a.
  list.UpdateWordRow(1);
  EXPECT_EQ(view.rows[0].cells[2], u"0.30");
  EXPECT_EQ(view.rows[1].cells[2], u"n/a");

  // Removal takes the exact record but the first case-insensitive row. The table therefore keeps
  // The while the view keeps the, and the file follows the table.
  list.RemoveWord(u"the");
  EXPECT_EQ(kwfake::CustomTableWords(AppDrill), (Words{u"The"}));
  EXPECT_EQ(view.Words(), (Words{u"the"}));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "The\r\n");
}

TEST_F(CustomList, RowFiguresPerCharacter) {
  struct Case {
    float totalTime;
    int16_t typedCount, totalErrors;
    const char16_t *perChar, *errors, *count;
  } cases[] = {
      {2.1f, 2, 3, u"0.35", u"3", u"2"},   // 2.1 s / 3 letters / 2 typings
      {1.5f, 1, 0, u"0.50", u"0", u"1"},
      {0.0f, 0, 0, u"n/a", u"n/a", u"n/a"},  // never typed: left as loaded
  };
  for (const Case& c : cases) {
    kwtest::WriteBytes(ListFile(), "cat\r\n");
    // Each case reloads the file, so the previous case's figures never add to these.
    list.LoadCustomList(LangEnglish);
    AppDrill.CustomWords[0].totalTime = c.totalTime;
    AppDrill.CustomWords[0].typedCount = c.typedCount;
    AppDrill.CustomWords[0].totalErrors = c.totalErrors;
    list.UpdateWordRow(0);
    EXPECT_EQ(view.rows[0].cells[2], c.perChar);
    EXPECT_EQ(view.rows[0].cells[3], c.errors);
    EXPECT_EQ(view.rows[0].cells[4], c.count);
  }
}

TEST_F(CustomList, DeleteKeyRemovesTheSelectedRowButNotTheFileLine) {
  kwtest::WriteBytes(ListFile(), "cat\r\ndog\r\n");
  list.LoadCustomList(LangEnglish);

  list.DeleteSelectedWord();  // nothing selected
  EXPECT_EQ(view.Words(), (Words{u"cat", u"dog"}));
  EXPECT_EQ(kwfake::CustomTableWords(AppDrill), (Words{u"cat", u"dog"}));

  // Removing the selected row drops it from both the view and the table, but the file is not
  // rewritten.
  view.selected = 0;
  list.DeleteSelectedWord();
  EXPECT_EQ(view.Words(), (Words{u"dog"}));
  EXPECT_EQ(kwfake::CustomTableWords(AppDrill), (Words{u"dog"}));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "cat\r\ndog\r\n");

  // Leaving mode 3 without saving: the next load brings the word back.
  list.LoadCustomList(LangEnglish);
  EXPECT_EQ(view.Words(), (Words{u"cat", u"dog"}));
}

TEST_F(CustomList, FallbackRootIsReadButNeverWrittenNorEnablesTheMenu) {
  dir.MakeDirs(u"fallback/EN/Training Words");
  // The word file exists only under the fallback root; the EN folder in the scratch directory is
  // there but holds no file.
  const std::u16string far = dir.File(u"fallback/EN/Training Words/Custom_Words.dat");
  kwtest::WriteBytes(far, "far\r\naway\r\n");

  list.LoadCustomList(LangEnglish);
  EXPECT_EQ(view.Words(), (Words{u"far", u"away"}));
  list.UpdateCustomMenuItem();
  // 0 means a list read from the fallback root does not enable the Custom item.
  EXPECT_EQ(menuItem.Last(), 0);

  // The remaining words are written to the current folder and the fallback file is left untouched;
  // once that file exists, the item is enabled.
  list.RemoveWord(u"far");
  EXPECT_EQ(kwtest::ReadBytes(far), "far\r\naway\r\n");
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "away\r\n");
  list.UpdateCustomMenuItem();
  EXPECT_EQ(menuItem.Last(), 1);
}

TEST_F(CustomList, NoFileAnywhereGivesAnEmptyList) {
  SetTable({u"stale"});
  view.InsertRow(0, 0, u"stale");
  // French has no folder in either root, so the load empties the stale table and the stale rows.
  list.LoadCustomList(LangFrench);
  EXPECT_TRUE(AppDrill.CustomWords.empty());
  EXPECT_TRUE(view.rows.empty());
  // With an empty table even the empty string is no prefix, unlike with the non-empty table of the
  // prefix test.
  EXPECT_FALSE(list.IsCustomPrefix(u""));
}

TEST_F(CustomList, WritesTheCurrentLanguageUnderTheCurrentDirectoryWithTrace) {
  // Tracing is on, so entry and exit lines go to the trace file the test reads back from the
  // scratch directory.
  kwtest::TraceSwitch tracing(1);
  AppSettings.Language = LangRussian;
  SetTable({u"да"});
  // No RU training folder: nothing is written, and no exit line is traced.
  EXPECT_FALSE(list.UpdateCustomList());
  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"KW_TraceFile.txt")).find("Exited"), std::string::npos);

  dir.MakeDirs(u"RU/Training Words");
  EXPECT_TRUE(list.UpdateCustomList());
  // The file is written under RU rather than EN because the current Language setting picks the
  // folder; the bytes are the one word in UTF-8 plus CRLF.
  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"RU/Training Words/Custom_Words.dat")), "\xD0\xB4\xD0\xB0\r\n");
  const std::string trace = kwtest::ReadBytes(dir.File(u"KW_TraceFile.txt"));
  EXPECT_NE(trace.find("Mode3_UpdateCustomList Entered"), std::string::npos);
  EXPECT_NE(trace.find("Mode3_UpdateCustomList Exited"), std::string::npos);
}

// A rewrite that dies before the new file takes the old one's place leaves
// the old list whole.
TEST_F(CustomList, AnInterruptedRewriteKeepsTheOldFile) {
  kwtest::WriteBytes(ListFile(), "cat\r\ndog\r\n");
  list.LoadCustomList(LangEnglish);
  // The hook lets every replace step pass except BeforeReplace, which it fails, so the rewrite
  // stops before the old file is replaced.
  kwsys::SetReplaceFaultHook([](kwsys::ReplaceStep step) { return step != kwsys::ReplaceStep::BeforeReplace; });
  list.RemoveWord(u"cat");
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "cat\r\ndog\r\n");
  kwsys::SetReplaceFaultHook(nullptr);
  // The table has already lost cat even though the file kept it, so a plain rewrite with no hook
  // writes dog alone.
  EXPECT_TRUE(list.UpdateCustomList());
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "dog\r\n");
}

TEST_F(CustomList, PrefixAndExactLookupsAreCaseSensitive) {
  // The table order is cat, Cathedral, the. FindWord returns an exact index, while IsCustomPrefix
  // is true for any case-sensitive prefix, including the empty string and a whole word.
  SetTable({u"cat", u"Cathedral", u"the"});
  struct Case {
    std::u16string s;
    bool prefix;
    int index;
  } cases[] = {
      {u"", true, -1},     {u"ca", true, -1},   {u"Cat", true, -1}, {u"CAT", false, -1},
      {u"cat", true, 0},   {u"cats", false, -1}, {u"the", true, 2},  {u"The", false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.IsCustomPrefix(c.s), c.prefix) << Utf16ToUtf8(c.s);
    EXPECT_EQ(list.FindWord(c.s), c.index) << Utf16ToUtf8(c.s);
  }
}

}  // namespace
