/*
 * Tests the line rule on byte strings, the choice between the current directory and the fallback
 * root, the file names per mode and language, and the hand classes. The last test loads the
 * shipped lists through the real reader. The path tests build files in a kwtest::ScratchDir. The
 * expected local path is built from dir.path(), so that directory stands for the current directory
 * there. RecordingLists stands in for the list boxes and keeps what the loader clears and appends.
 */
#include "drill/wordlists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "settings/app_settings.h"
#include "testing/testutil.h"

namespace {

// Uses the overload with the drill bound: 49 bytes, reading ends after a long line, and no cut at
// character starts.
std::vector<std::u16string> Split(const std::string& bytes, WordEncoding enc) {
  std::vector<std::u16string> out;
  SplitWordLines(bytes, enc, [&](const std::u16string& w) { out.push_back(w); });
  return out;
}

using Words = std::vector<std::u16string>;

TEST(LineRule, Table) {
  // 60 bytes exceed the 49-byte bound, so the third line is cut and nothing after it is read.
  const std::string line60(60, 'q');
  struct Case {
    const char* name;
    std::string bytes;
    WordEncoding enc;
    Words expected;
  } cases[] = {
      {"CR LF", "cat\r\ndog\r\n", WordEncoding::Ansi, {u"cat", u"dog"}},
      {"LF only reads the same", "cat\ndog\n", WordEncoding::Ansi, {u"cat", u"dog"}},
      {"last line without a break", "cat\r\ndog", WordEncoding::Ansi, {u"cat", u"dog"}},
      {"blank lines are skipped", "cat\r\n\r\n\r\ndog\r\n\r\n", WordEncoding::Ansi, {u"cat", u"dog"}},
      {"a 60-byte third line gives 49 bytes and ends the file",
       "cat\r\ndog\r\n" + line60 + "\r\nafter\r\n", WordEncoding::Ansi,
       {u"cat", u"dog", std::u16string(49, u'q')}},
      {"a 49-byte line is whole", std::string(49, 'w') + "\r\nnext\r\n", WordEncoding::Ansi,
       {std::u16string(49, u'w'), u"next"}},
      {"French is Windows-1252", "\xEAtre\r\ngar\xE7on\r\n", WordEncoding::Ansi, {u"être", u"garçon"}},
      {"a lone CR stays in the line", "a\rb\r\n", WordEncoding::Ansi, {u"a\rb"}},
      {"Russian with the mark", "\xEF\xBB\xBF\xD0\xB4\xD0\xB0\r\n\xD0\xBD\xD0\xB5\r\n",
       WordEncoding::Utf8WithBom, {u"да", u"не"}},
      {"Russian without the mark loses its first letter", "\xD0\xB4\xD0\xB0\r\n",
       WordEncoding::Utf8WithBom, {u"а"}},
      {"a mark alone on the first line is still handed on", "\xEF\xBB\xBF\r\n\xD0\xB4\r\n",
       WordEncoding::Utf8WithBom, {u"", u"д"}},
      {"invalid UTF-8 becomes U+FFFD", "ca\xFFt\r\n", WordEncoding::Utf8, {u"ca\uFFFDt"}},
      {"a cut through a UTF-8 sequence", std::string(48, 'a') + "\xD0\xB4\r\nnext\r\n",
       WordEncoding::Utf8, {std::u16string(48, u'a') + u"\uFFFD"}},
      {"empty file", "", WordEncoding::Utf8, {}},
  };
  // In the UTF-8 cut case, 48 'a's plus a two-byte character make 50 bytes. The drill bound cuts
  // at 49 without looking at characters, leaving a lone lead byte that becomes U+FFFD, and "next"
  // is never read. Without the mark, the first real letter is the one dropped.
  for (const Case& c : cases) EXPECT_EQ(Split(c.bytes, c.enc), c.expected) << c.name;
}

// Keeps each side's entries in order, index 0 for Left and 1 for Right, so tests can preset stale
// entries and see whether the loader cleared them.
class RecordingLists : public SideListSink {
 public:
  void Clear(Side side) override { lists[static_cast<int>(side)].clear(); }
  void Append(Side side, const std::u16string& w) override {
    lists[static_cast<int>(side)].push_back(w);
  }
  Words lists[2];
};


TEST(TrainingPath, PrefersTheCurrentDirectoryThenTheFallbackRoot) {
  kwtest::ScratchDir dir;
  // At first only the fallback folder holds the files, so the first lookup must fall back.
  const std::u16string fallbackRoot = dir.File(u"fallback");
  dir.MakeDirs(u"fallback/EN/Training Words");
  kwtest::WriteBytes(dir.File(u"fallback/EN/Training Words/LH_Words.dat"), "far\r\n");
  kwtest::WriteBytes(dir.File(u"fallback/EN/Training Words/RH_Words.dat"), "only\r\n");

  EXPECT_EQ(App_ResolveTrainingPath(LangEnglish, u"LH_Words.dat", fallbackRoot),
            dir.File(u"fallback/EN/Training Words/LH_Words.dat"));

  // Once the same tail exists under the current directory, that path wins.
  dir.MakeDirs(u"EN/Training Words");
  kwtest::WriteBytes(dir.File(u"EN/Training Words/LH_Words.dat"), "beverage\r\nwe\r\n");
  EXPECT_EQ(App_ResolveTrainingPath(LangEnglish, u"LH_Words.dat", fallbackRoot),
            dir.path() + u"\\EN\\Training Words\\LH_Words.dat");

  RecordingLists lists;
  lists.lists[0] = {u"stale"};
  // The left list comes from the current directory and the right from the fallback root, since
  // only that has RH_Words.dat. The stale entry being gone shows Clear ran first.
  Mode12_LoadWordLists(ModeHands, LangEnglish, fallbackRoot, lists);
  EXPECT_EQ(lists.lists[0], (Words{u"beverage", u"we"}));
  EXPECT_EQ(lists.lists[1], (Words{u"only"}));  // from the fallback root
}

TEST(TrainingPath, NeitherRootGivesEmptyLists) {
  kwtest::ScratchDir dir;
  RecordingLists lists;
  lists.lists[0] = {u"stale"};
  lists.lists[1] = {u"stale"};
  // Neither place has the Russian files, so both reads fail and only the clears take effect.
  Mode12_LoadWordLists(ModeCrossing, LangRussian, dir.File(u"nowhere"), lists);
  EXPECT_TRUE(lists.lists[0].empty());
  EXPECT_TRUE(lists.lists[1].empty());
}

TEST(LoadWordLists, OtherModesLeaveTheListsAlone) {
  // None of these is a loading mode, so the early return keeps the preset entry and the data
  // folder is never read.
  for (int mode : {int{ModeCustom}, int{ModeTests}, 0}) {
    RecordingLists lists;
    lists.lists[0] = {u"kept"};
    Mode12_LoadWordLists(mode, LangFrench, kwtest::SourceDir() + u"\\data", lists);
    EXPECT_EQ(lists.lists[0], (Words{u"kept"})) << mode;
  }
}

// Mode 2 yields the crossing files and language 3 the Russian ones. The encoding is not checked
// here.
TEST(LoadWordLists, PicksTheFilesOfModeAndLanguage) {
  struct Case {
    int mode, language;
    std::u16string left, right;
  } cases[] = {
      {1, 1, u"LH_Words.dat", u"RH_Words.dat"},
      {2, 2, u"LTOR_Both.dat", u"RTOL_Both.dat"},
      {1, 3, u"LH_Words_RU_UTF8.txt", u"RH_Words_RU_UTF8.txt"},
      {2, 3, u"LTOR_Words_RU_UTF8.txt", u"RTOL_Words_RU_UTF8.txt"},
  };
  for (const Case& c : cases) {
    const SideListFiles f = App_SideListFiles(c.mode, c.language);
    EXPECT_EQ(std::u16string(f.left), c.left);
    EXPECT_EQ(std::u16string(f.right), c.right);
  }
}

TEST(HandClass, EnglishTable) {
  const std::u16string customWords[] = {u"room1015", u"zebra"};
  // Any custom word starting with s counts. So "room101", a head of "room1015", is Custom, while
  // "room102" is not.
  auto customPrefix = [&](const std::u16string& s) {
    for (const auto& w : customWords)
      if (w.compare(0, s.size(), s) == 0) return true;
    return false;
  };
  struct Case {
    std::u16string word;
    WordHandClass expected;
  } cases[] = {
      {u"beverage", LH}, {u"monopoly", RH}, {u"afternoon", L2R}, {u"message", R2L},
      {u"Database", LH}, {u"bay", L2R},     {u"bayer", None},     {u"abk2", None},
      {u"", LH},         {u"room101", Custom}, {u"room102", None},
  };
  // "bayer" fails both crossings because "e", a left letter, follows "y". "abk2" holds a digit,
  // which is in neither set. "" passes AllIn for the left set. "Database" is LH because the
  // capitals are in the left set too.
  for (const Case& c : cases)
    EXPECT_EQ(App_GetWordHandClass(c.word, LangEnglish, customPrefix), c.expected)
        << std::string(c.word.begin(), c.word.end());
  // With no custom list loaded, nothing is Custom.
  EXPECT_EQ(App_GetWordHandClass(u"room101", LangEnglish, nullptr), None);
}

TEST(HandClass, FrenchAndRussianUseTheirOwnLetters) {
  // French uses its own sets, and "é" is a left-hand letter, so "été" is LH.
  EXPECT_EQ(App_GetWordHandClass(u"garage", LangFrench, nullptr), LH);
  EXPECT_EQ(App_GetWordHandClass(u"moulin", LangFrench, nullptr), RH);
  EXPECT_EQ(App_GetWordHandClass(u"salon", LangFrench, nullptr), L2R);
  EXPECT_EQ(App_GetWordHandClass(u"été", LangFrench, nullptr), LH);
  EXPECT_EQ(App_GetWordHandClass(u"мама", LangRussian, nullptr), LH);
  EXPECT_EQ(App_GetWordHandClass(u"болото", LangRussian, nullptr), RH);
  EXPECT_EQ(App_GetWordHandClass(u"вместо", LangRussian, nullptr), L2R);
  EXPECT_EQ(App_GetWordHandClass(u"здоровый", LangRussian, nullptr), R2L);
  // Hard sign: lower case is a right-hand letter, the capital is in no set.
  EXPECT_EQ(App_GetWordHandClass(u"ъ", LangRussian, nullptr), RH);
  EXPECT_EQ(App_GetWordHandClass(u"Ъ", LangRussian, nullptr), None);
  // Any other language value means English.
  EXPECT_EQ(App_GetWordHandClass(u"beverage", 7, nullptr), LH);
}

// The shipped lists load through the real reader, in every language and
// mode: no empty entries, the named words where they belong, and entries
// whose letters all lie in one of the two sets are of their list's class.
TEST(ShippedLists, LoadWithTheirClasses) {
  kwtest::ScratchDir dir;  // empty current directory: everything via the fallback root
  // The shipped files are read from the source tree's data folder, which acts as the fallback
  // root.
  const std::u16string fallbackRoot = kwtest::SourceDir() + u"\\data";
  struct Case {
    int mode, language;
    std::u16string leftWord, rightWord;
    WordHandClass leftClass, rightClass;
  } cases[] = {
      {1, 1, u"beverage", u"monopoly", LH, RH},
      {2, 1, u"afternoon", u"message", L2R, R2L},
      {1, 2, u"garage", u"moulin", LH, RH},
      {2, 2, u"salon", u"lunettes", L2R, R2L},
      {1, 3, u"всякий", u"болото", LH, RH},
      {2, 3, u"вместо", u"здоровый", L2R, R2L},
  };
  for (const Case& c : cases) {
    RecordingLists lists;
    Mode12_LoadWordLists(c.mode, c.language, fallbackRoot, lists);
    const Words& left = lists.lists[0];
    const Words& right = lists.lists[1];
    // A failed ASSERT ends the whole test, not just this case, since a short list would make the
    // checks below meaningless.
    ASSERT_GE(left.size(), 15u) << c.mode << "/" << c.language;
    ASSERT_GE(right.size(), 15u) << c.mode << "/" << c.language;
    EXPECT_NE(std::find(left.begin(), left.end(), c.leftWord), left.end());
    EXPECT_NE(std::find(right.begin(), right.end(), c.rightWord), right.end());
    int classified = 0;
    for (const auto* side : {&left, &right}) {
      const WordHandClass want = side == &left ? c.leftClass : c.rightClass;
      for (const auto& w : *side) {
        // The line rule hands on an empty entry only as the first line of a marked file, so this
        // also checks that the Russian files start with a word.
        EXPECT_FALSE(w.empty());
        const WordHandClass got = App_GetWordHandClass(w, c.language, nullptr);
        // Entries whose letters fit no hand pattern classify as None and are not checked against
        // the list's class.
        if (got != None) {
          EXPECT_EQ(got, want) << "entry of the wrong hand in mode " << c.mode;
          ++classified;
        }
      }
    }
    // Integer division: with 15 entries on each side, more than 15 must be classified.
    EXPECT_GT(classified, static_cast<int>(left.size() + right.size()) / 2);
  }
}

}  // namespace
