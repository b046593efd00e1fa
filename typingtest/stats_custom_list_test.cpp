/*
 * Tests for writing the custom word list from ticked statistics words. The fixture creates the
 * training folders of three languages in a scratch directory. Each Create call records the Custom
 * menu state that the writer leaves. Cases check the file's bytes, the reload through
 * CustomWordList, an empty list, a missing folder, an interrupted replace and cutting long words.
 */
#include "typingtest/stats_custom_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "drill/custom_words.h"
#include "drill/drill_session.h"

namespace {

using Words = std::vector<std::u16string>;

class StatsCustomList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* folder : {u"EN/Training Words", u"FR/Training Words", u"RU/Training Words"})
      dir.MakeDirs(folder);
  }
  // The replace fault hook is global, so it is cleared after every test to keep it out of later
  // ones.
  void TearDown() override { kwsys::SetReplaceFaultHook(nullptr); }
  // The custom list of the statistics window, in the given language.
  bool Create(const Words& words, int language = LangEnglish) {
    return Mode4_CreateCustomList(words, language, &menuItem);
  }
  std::u16string ListFile(const char16_t* lang = u"EN") const {
    return dir.File(std::u16string(lang) + u"/Training Words/Custom_Words.dat");
  }

  kwtest::ScratchDir dir;
  kwfake::MenuItem menuItem;
  // Each enable or grey call on the fake item appends a state, so the vector shows one entry per
  // Create call.
  std::vector<bool>& menu = menuItem.states;
};

TEST_F(StatsCustomList, WritesTheWordsInTheGivenOrderAndReplacesTheOldList) {
  kwtest::WriteBytes(ListFile(), "old\r\nlist\r\n");
  ASSERT_TRUE(Create({u"you", u"hat"}));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "you\r\nhat\r\n");
  ASSERT_TRUE(Create({u"sad"}));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "sad\r\n");
  EXPECT_EQ(menu, (std::vector<bool>{true, true}));
  // After a successful replace, no temporary file is left next to the list.
  EXPECT_FALSE(kwtest::Exists(kwsys::TemporaryPathFor(ListFile())));
}

TEST_F(StatsCustomList, FrenchAndRussianWordsComeBackUnchangedInTheCustomMode) {
  const struct {
    int language;
    const char16_t* folder;
    Words words;
    std::string bytes;
  } cases[] = {
      {LangFrench, u"FR", {u"été", u"garçon"}, "\xC3\xA9t\xC3\xA9\r\ngar\xC3\xA7on\r\n"},
      {LangRussian, u"RU", {u"дом", u"ёж"}, "\xD0\xB4\xD0\xBE\xD0\xBC\r\n\xD1\x91\xD0\xB6\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(Create(c.words, c.language));
    EXPECT_EQ(kwtest::ReadBytes(ListFile(c.folder)), c.bytes);  // no mark, CR LF
    AppSettingsRecord settings;
    DrillSession drill;
    // Reads the written file back through the custom mode's own loader, so the words must come
    // back identical as UTF-8.
    CustomWordList(drill, settings).LoadCustomTable(c.language);
    Words loaded;
    for (const CustomWordRecord& r : drill.CustomWords) loaded.push_back(r.word);
    EXPECT_EQ(loaded, c.words);
  }
}

TEST_F(StatsCustomList, NoTickedWordLeavesAnEmptyFileAndCustomEnabled) {
  kwtest::WriteBytes(ListFile(), "old\r\n");
  ASSERT_TRUE(Create({}));
  EXPECT_TRUE(kwtest::Exists(ListFile()));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "");
  EXPECT_EQ(menu, (std::vector<bool>{true}));
}

TEST_F(StatsCustomList, AMissingTrainingFolderWritesNothingAndGreysCustom) {
  // An installation folder without the language's training words.
  dir.MakeDirs(u"bare");
  const std::u16string saved = kwsys::CurrentDirectory();
  // The current directory is restored before the checks run, so a failing check does not leave
  // later tests in the bare folder.
  ASSERT_TRUE(kwsys::SetCurrentDir(dir.File(u"bare")));
  const bool written = Create({u"you"});
  kwsys::SetCurrentDir(saved);
  EXPECT_FALSE(written);
  EXPECT_FALSE(kwtest::Exists(dir.File(u"bare/EN/Training Words/Custom_Words.dat")));
  EXPECT_EQ(menu, (std::vector<bool>{false}));
}

TEST_F(StatsCustomList, AnInterruptedWriteKeepsTheOldListWhole) {
  kwtest::WriteBytes(ListFile(), "old\r\nlist\r\n");
  // The hook fails only the step just before the replace, so the new list is written but never put
  // in place of the old one.
  kwsys::SetReplaceFaultHook([](kwsys::ReplaceStep step) { return step != kwsys::ReplaceStep::BeforeReplace; });
  EXPECT_FALSE(Create({u"you", u"hat"}));
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "old\r\nlist\r\n");
  EXPECT_EQ(menu, (std::vector<bool>{true}));  // the old list is still there to drill
}

TEST_F(StatsCustomList, AWordLongerThan99BytesIsCutBeforeASplitCharacter) {
  // 49 two-byte letters and one more: 100 bytes; the cut keeps 98.
  const std::u16string word(50, u'ж');
  ASSERT_TRUE(Create({word, u"ok"}));
  std::string expected;
  for (int i = 0; i < 49; ++i) expected += "\xD0\xB6";
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), expected + "\r\nok\r\n");
}

}  // namespace
