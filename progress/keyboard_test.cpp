#include "progress/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/app_settings.h"
#include "base/text.h"
#include "drill/wordlists.h"

namespace {

// The hand of a key follows the letter sets of the word lists, with the
// digits 1 to 6 on the left and 7 to 0 on the right; no key is on both.
KeyHand HandOf(const KeyCap& key, int language) {
  const std::u16string& left = App_LeftHandLetters(language);
  const std::u16string& right = App_RightHandLetters(language);
  bool l = false, r = false;
  for (char16_t c : {key.unshifted, key.shifted}) {
    if (c == 0) continue;
    l = l || left.find(c) != std::u16string::npos || (c >= u'1' && c <= u'6');
    r = r || right.find(c) != std::u16string::npos || c == u'0' || (c >= u'7' && c <= u'9');
  }
  EXPECT_FALSE(l && r);
  return l ? KeyHand::Left : r ? KeyHand::Right : KeyHand::None;
}

TEST(Keyboards, HandsFollowTheLetterSetsAndEveryLetterHasOneKey) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const KeyboardLayout& layout = Progress_Keyboard(language);
    int homes = 0;
    for (size_t r = 0; r < layout.rowCount; ++r)
      for (size_t k = 0; k < layout.rows[r].count; ++k) {
        const KeyCap& key = layout.rows[r].keys[k];
        EXPECT_EQ(key.hand, HandOf(key, language)) << "row " << r << " key " << k;
        if (key.home) ++homes;
      }
    EXPECT_EQ(homes, 8);
    for (const std::u16string* set :
         {&App_LeftHandLetters(language), &App_RightHandLetters(language)})
      for (char16_t c : *set) {
        // AZERTY has keys for é, è and à but none for their capitals.
        const KeyCap* key = Progress_FindKey(layout, FoldCase(c));
        ASSERT_NE(key, nullptr) << static_cast<unsigned>(c);
        EXPECT_NE(key->hand, KeyHand::None);
      }
  }
}

// Each row fills the keyboard's width, keys side by side without gaps.
TEST(Keyboards, RowsAreLaidOutEdgeToEdge) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const KeyboardLayout& layout = Progress_Keyboard(language);
    ASSERT_EQ(layout.rowCount, 5u);
    for (size_t r = 0; r < layout.rowCount; ++r) {
      float x = 0;
      for (size_t k = 0; k < layout.rows[r].count; ++k) {
        EXPECT_FLOAT_EQ(layout.rows[r].keys[k].x, x);
        x += layout.rows[r].keys[k].width;
      }
      EXPECT_FLOAT_EQ(x, layout.width) << "row " << r;
    }
  }
}

TEST(Keyboards, EachLanguageHasItsOwnLayout) {
  struct Case {
    int language;
    char16_t secondRowFirstLetter;
    char16_t homeRowLittleFinger;
  } cases[] = {{LangEnglish, u'q', u'a'}, {LangFrench, u'a', u'q'},
               {LangRussian, u'\x0439', u'\x0444'}, {9, u'q', u'a'}};
  for (const Case& c : cases) {
    const KeyboardLayout& layout = Progress_Keyboard(c.language);
    EXPECT_EQ(layout.rows[1].keys[1].unshifted, c.secondRowFirstLetter);
    EXPECT_EQ(layout.rows[2].keys[1].unshifted, c.homeRowLittleFinger);
    EXPECT_TRUE(layout.rows[2].keys[1].home);
  }
  // Keys that type white space are found too: the Keys view colours them.
  for (char16_t c : {u' ', u'\r', u'\t'}) EXPECT_NE(Progress_FindKey(Progress_Keyboard(LangFrench), c), nullptr);
  EXPECT_EQ(Progress_FindKey(Progress_Keyboard(LangEnglish), u'\x00E9'), nullptr);
}

// A key that types a control character (Enter's, Tab's) shows a caption:
// drawn as a character, it would come out as a missing-glyph box. Both parts
// of the ISO Enter are named by its caption.
TEST(Keyboards, KeysThatTypeControlCharactersHaveCaptions) {
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const KeyboardLayout& layout = Progress_Keyboard(language);
    for (size_t r = 0; r < layout.rowCount; ++r)
      for (size_t k = 0; k < layout.rows[r].count; ++k) {
        const KeyCap& key = layout.rows[r].keys[k];
        if (key.unshifted != 0 && key.unshifted < 0x20) {
          ASSERT_NE(key.label, nullptr);
          EXPECT_NE(key.label[0], u'\0') << "row " << r << " key " << k;
        }
      }
  }
  const KeyCap* top = Progress_FindKey(Progress_Keyboard(LangFrench), u'\r');
  const KeyCap& bottom = Progress_Keyboard(LangFrench).rows[2].keys[13];
  EXPECT_EQ(bottom.role, KeyRole::EnterBottom);
  EXPECT_EQ(std::u16string(bottom.label), std::u16string(top->label));
}

// Fingers: the eight home keys take the eight fingers in order, a letter's
// finger is on its hand, the space bar is the thumbs', and the Shift of each
// side is typed by that side's little finger.
TEST(Keyboards, EveryKeyHasTheFingerOfItsSide) {
  const KeyFinger homes[] = {KeyFinger::LeftLittle, KeyFinger::LeftRing,   KeyFinger::LeftMiddle,
                             KeyFinger::LeftIndex,  KeyFinger::RightIndex, KeyFinger::RightMiddle,
                             KeyFinger::RightRing,  KeyFinger::RightLittle};
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const KeyboardLayout& layout = Progress_Keyboard(language);
    size_t home = 0;
    std::u16string shifts;
    for (size_t r = 0; r < layout.rowCount; ++r)
      for (size_t k = 0; k < layout.rows[r].count; ++k) {
        const KeyCap& key = layout.rows[r].keys[k];
        if (key.home) {
          ASSERT_LT(home, 8u);
          EXPECT_EQ(key.finger, homes[home++]);
        }
        if (key.hand != KeyHand::None) {
          EXPECT_EQ(key.finger < KeyFinger::Thumbs, key.hand == KeyHand::Left) << "row " << r << " key " << k;
        }
        if (key.unshifted != 0 || key.role != KeyRole::None) {
          EXPECT_NE(key.finger, KeyFinger::None) << "row " << r << " key " << k;
        }
        if (key.role == KeyRole::Shift)
          shifts += key.finger == KeyFinger::LeftLittle ? u'L' : key.finger == KeyFinger::RightLittle ? u'R' : u'?';
      }
    EXPECT_EQ(home, 8u);
    EXPECT_EQ(shifts, u"LR");
    EXPECT_EQ(Progress_FindKey(layout, u' ')->finger, KeyFinger::Thumbs);
  }
}

TEST(Keyboards, KeyFiguresAddBothCharactersOfTheKey) {
  KeyStats stats;
  KeyRecord lower, upper;
  lower.presses = 30;
  lower.errors = 3;
  lower.typedInstead[u'x'] = 3;
  lower.timedPresses = 20;
  lower.timeMs = 4000;
  upper.presses = 10;
  upper.errors = 1;
  upper.typedInstead[u'c'] = 1;
  upper.timedPresses = 5;
  upper.timeMs = 2500;
  ASSERT_TRUE(stats.Add(u'd', lower));
  ASSERT_TRUE(stats.Add(u'D', upper));
  const KeyCap* key = Progress_FindKey(Progress_Keyboard(LangEnglish), u'D');
  ASSERT_NE(key, nullptr);
  const KeyFigures f = Progress_KeyFigures(stats, *key);
  EXPECT_EQ(f.presses, 40u);
  EXPECT_EQ(f.errors, 4u);
  EXPECT_DOUBLE_EQ(f.ErrorRate(), 0.1);
  EXPECT_DOUBLE_EQ(f.MeanMs(), 260.0);
  EXPECT_EQ(Progress_KeyFigures(stats, *Progress_FindKey(Progress_Keyboard(LangEnglish), u'e')).presses, 0u);
}

}  // namespace
