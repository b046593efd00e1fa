#include "progress/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "base/text.h"
#include "drill/wordlists.h"

namespace {

// Every keyboard the trainer ships, of every language.
std::vector<const KeyboardLayout*> AllKeyboards() {
  std::vector<const KeyboardLayout*> all;
  for (int language : {LangEnglish, LangFrench, LangRussian})
    for (const KeyboardLayout* layout : Progress_Keyboards(language)) all.push_back(layout);
  return all;
}

// The hand of a key follows the letter sets of the word lists, with the
// digits 1 to 6 on the left and 7 to 0 on the right; no key is on both.
KeyHand HandOf(const KeyCap& key, int language) {
  const std::u16string& left = LeftHandLetters(language);
  const std::u16string& right = RightHandLetters(language);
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
         {&LeftHandLetters(language), &RightHandLetters(language)})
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
  for (const KeyboardLayout* each : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(each->id));
    const KeyboardLayout& layout = *each;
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

// The keyboards of a language and the names Windows gives its layouts
// (GetKeyboardLayoutName): the trainer starts on the keyboard the learner
// types on when it knows it.
TEST(Keyboards, KeyboardsOfALanguageAndTheirWindowsNames) {
  const struct {
    const char16_t* windows;
    const char16_t* id;
  } cases[] = {{u"00000409", u"EN"},        {u"00000809", u"EN-UK"},         {u"00020409", u"EN-INTL"},
               {u"00010409", u"EN-DVORAK"}, {u"0000040C", u"FR"},            {u"0000040c", u"FR"},
               {u"0000080C", u"FR-BE"},     {u"0000100C", u"FR-CH"},         {u"00001009", u"FR-CA"},
               {u"00000419", u"RU"},        {u"00010419", u"RU-TYPEWRITER"}, {u"00000407", nullptr},
               {u"", nullptr},              {u"0409", nullptr},              {u"000004090", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.windows));
    const KeyboardLayout* found = Progress_KeyboardOfWindowsName(c.windows);
    if (!c.id) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found->id), c.id);
    EXPECT_EQ(Progress_KeyboardById(c.id), found);
  }
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    const std::vector<const KeyboardLayout*> all = Progress_Keyboards(language);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], &Progress_Keyboard(language));
    for (const KeyboardLayout* layout : all) EXPECT_EQ(layout->language, language);
  }
  for (const char16_t* id : {u"EN-COLEMAK", u"EN-COLEMAK-DH", u"FR-BEPO"})
    EXPECT_NE(Progress_KeyboardById(id), nullptr) << Utf16ToUtf8(id);
  EXPECT_EQ(Progress_KeyboardById(u"EN-WORKMAN"), nullptr);
}

// A key that types a control character (Enter's, Tab's) shows a caption:
// drawn as a character, it would come out as a missing-glyph box. Both parts
// of the ISO Enter are named by its caption.
TEST(Keyboards, KeysThatTypeControlCharactersHaveCaptions) {
  for (const KeyboardLayout* each : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(each->id));
    const KeyboardLayout& layout = *each;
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
  for (const KeyboardLayout* each : AllKeyboards()) {
    SCOPED_TRACE(Utf16ToUtf8(each->id));
    const KeyboardLayout& layout = *each;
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

// The presses that type a character: one with its modifiers, or a dead key
// and the letter it marks; nothing for a character no key types.
TEST(Keyboards, KeystrokesOfACharacter) {
  struct Press {
    char16_t keyChar;  // the key, by its unshifted character (0: none)
    bool shift, altgr;
  };
  struct Case {
    int language;
    char16_t ch;
    std::vector<Press> presses;
  } cases[] = {
      {LangEnglish, u'f', {{u'f', false, false}}},
      {LangEnglish, u'F', {{u'f', true, false}}},
      {LangEnglish, u'{', {{u'[', true, false}}},
      {LangEnglish, u' ', {{u' ', false, false}}},
      {LangFrench, u'@', {{u'\u00E0', false, true}}},
      {LangFrench, u'\u20AC', {{u'e', false, true}}},
      {LangFrench, u'}', {{u'=', false, true}}},
      {LangFrench, u'1', {{u'&', true, false}}},
      {LangFrench, u'\u00F9', {{u'\u00F9', false, false}}},
      // The dead ^ is not the ^ typed outright: that one is AltGr+9.
      {LangFrench, u'^', {{u'\u00E7', false, true}}},
      {LangFrench, u'\u00EA', {{u'^', false, false}, {u'e', false, false}}},
      {LangFrench, u'\u00CA', {{u'^', false, false}, {u'e', true, false}}},
      {LangFrench, u'\u00EB', {{u'^', true, false}, {u'e', false, false}}},
      {LangFrench, u'\u00FF', {{u'^', true, false}, {u'y', false, false}}},
      {LangFrench, u'\u00C8', {{u'\u00E8', false, true}, {u'e', true, false}}},
      // A dead key's own mark: the dead key, then the space bar.
      {LangFrench, u'\u00A8', {{u'^', true, false}, {u' ', false, false}}},
      {LangFrench, u'~', {{u'\u00E9', false, true}, {u' ', false, false}}},
      {LangRussian, u'\u0451', {{u'\u0451', false, false}}},
      {LangRussian, u'\u2116', {{u'3', true, false}}},
      {LangRussian, u',', {{u'.', true, false}}},
      {LangRussian, u'\u20BD', {{u'8', false, true}}},
      {LangEnglish, u'\u00EA', {}},
      {LangEnglish, u'\u20AC', {}},
      {LangRussian, u'@', {}},
      {LangFrench, u'\u00F1', {{u'\u00E9', false, true}, {u'n', false, false}}},
      {LangFrench, u'\u00DF', {}},
      {LangFrench, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " U+" << std::hex << static_cast<unsigned>(c.ch));
    const KeyboardLayout& layout = Progress_Keyboard(c.language);
    const std::vector<KeyStroke> strokes = Progress_Keystrokes(layout, c.ch);
    ASSERT_EQ(strokes.size(), c.presses.size());
    for (size_t i = 0; i < strokes.size(); ++i) {
      ASSERT_NE(strokes[i].key, nullptr);
      EXPECT_EQ(strokes[i].key->unshifted, c.presses[i].keyChar) << "press " << i;
      EXPECT_EQ(strokes[i].shift, c.presses[i].shift) << "press " << i;
      EXPECT_EQ(strokes[i].altgr, c.presses[i].altgr) << "press " << i;
      // Only the first of two presses is a dead key.
      EXPECT_EQ(strokes[i].dead, strokes.size() == 2 && i == 0) << "press " << i;
    }
  }
  // The AltGr key of a layout with an AltGr layer; none on US QWERTY.
  int altgrKeys[3] = {};
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    const KeyboardLayout& layout = Progress_Keyboard(language);
    for (size_t r = 0; r < layout.rowCount; ++r)
      for (size_t k = 0; k < layout.rows[r].count; ++k)
        if (layout.rows[r].keys[k].role == KeyRole::AltGr) {
          ++altgrKeys[language - LangEnglish];
          EXPECT_EQ(layout.rows[r].keys[k].finger, KeyFinger::Thumbs);
        }
  }
  EXPECT_EQ(altgrKeys[0], 0);
  EXPECT_EQ(altgrKeys[1], 1);
  EXPECT_EQ(altgrKeys[2], 1);
  // Finding a key keeps its meaning: its unshifted or shifted character.
  EXPECT_EQ(Progress_FindKey(Progress_Keyboard(LangFrench), u'@'), nullptr);
  EXPECT_EQ(Progress_FindKey(Progress_Keyboard(LangFrench), u'^')->unshifted, u'^');
}

TEST(Keyboards, DeadKeysCompose) {
  struct Case {
    char16_t dead, base, made;
  } cases[] = {{u'^', u'e', u'\u00EA'}, {u'^', u'O', u'\u00D4'}, {u'\u00A8', u'i', u'\u00EF'},
               {u'\u00A8', u'Y', u'\u0178'}, {u'`', u'a', u'\u00E0'}, {u'~', u'n', u'\u00F1'},
               {u'^', u' ', u'^'}, {u'^', u'z', 0}, {u'\u00A8', u'c', 0}};
  for (const Case& c : cases) EXPECT_EQ(Progress_Compose(c.dead, c.base), c.made) << static_cast<unsigned>(c.made);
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
