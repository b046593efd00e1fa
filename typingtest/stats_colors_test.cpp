#include "typingtest/stats_colors.h"

#include <gtest/gtest.h>

#include "drill/custom_words.h"
#include "drill/drill_session.h"

namespace {

// The fixture owns its own settings and drill session. The custom list is bound to both, so words
// added with SetCustom are seen at once.
class StatsColors : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSettings.Language = LangEnglish;
    AppSettings.DS_InterlacedColor = MakeRgb(1, 2, 3);
  }
  void SetCustom(const std::u16string& word) {
    CustomWordRecord r;
    r.word = word;
    r.length = static_cast<int32_t>(word.size());
    AppDrill.CustomWords.push_back(r);
  }
  Rgb CellColor(const std::u16string& word, int row, int column) {
    return StatsCellColor(AppSettings, custom, word, row, column);
  }

  AppSettingsRecord AppSettings;
  DrillSession AppDrill;
  // This member is declared after AppSettings and AppDrill, so it is constructed after the objects
  // it is bound to.
  CustomWordList custom{AppDrill, AppSettings};
};

// thistle is added as a custom word, so both it and its prefix "this" take the custom colour.
TEST_F(StatsColors, WordCellsTakeTheColourOfTheirHandClass) {
  SetCustom(u"thistle");
  const struct {
    const char16_t* word;
    Rgb expected;
  } cases[] = {
      {u"sad", AppSettings.DS_LHColor},  {u"you", AppSettings.DS_RHColor},
      {u"fun", AppSettings.DS_L2RColor}, {u"hat", AppSettings.DS_R2LColor},
      {u"this", kCustomWordColor},       // some custom word begins with it
      {u"thistle", kCustomWordColor},
      {u"these", kPlainRowColor},        // no class: the row's colour
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    EXPECT_EQ(CellColor(c.word, 0, 0), c.expected);
  }
}

// "this" does not begin "thin", so no class applies and the cell keeps the row colour: white on
// row 0 and the interlaced colour on odd row 3.
TEST_F(StatsColors, WithoutACustomEntryThisKeepsTheRowColour) {
  SetCustom(u"thin");
  EXPECT_EQ(CellColor(u"this", 0, 0), kPlainRowColor);
  EXPECT_EQ(CellColor(u"this", 3, 0), MakeRgb(1, 2, 3));
}

TEST_F(StatsColors, OtherColumnsAndRowsAlternate) {
  for (int row = 0; row < 4; ++row) {
    const Rgb expected = row % 2 ? MakeRgb(1, 2, 3) : kPlainRowColor;
    // "sad" has a class, yet columns 1 to 3 ignore the word and follow only the row's parity.
    for (int column = 1; column < 4; ++column) EXPECT_EQ(CellColor(u"sad", row, column), expected);
  }
}

TEST_F(StatsColors, ClassesFollowTheCurrentLanguage) {
  AppSettings.Language = LangRussian;
  EXPECT_EQ(CellColor(u"вас", 0, 0), AppSettings.DS_LHColor);
  // Hand classes follow the current language, so after switching to Russian the Latin word "sad"
  // has no class.
  EXPECT_EQ(CellColor(u"sad", 0, 0), kPlainRowColor);  // no Latin letters in Russian sets
}

}  // namespace
