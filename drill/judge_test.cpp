/*
 * Tests the judges by sending each key through JudgeTypedChar and only then inserting it into a
 * fake typing area, so every judgment sees the text without its own character. A fake host stands
 * in for the clock, the tone counter and the Clear command. Mode 1 and 2 cases run against the
 * shipped English lists; mode 3 cases run against a custom list written to a scratch file. Both
 * judges share the session's JudgeState, so each case resets it along with the text, the alert
 * count and the selections.
 */
#include "drill/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "testing/training_fakes.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"

namespace {

using Words = std::vector<std::u16string>;

// Keystroke notation of the tables: every character is typed with its own
// key; '^' is the Space bar held down (an auto-repeated Space).
constexpr char16_t kHeldSpace = u'^';

// Only Space, held Space, Enter, Backspace and Tab get their own codes; the judges compare codes
// only with kKeySpace and kNoKey, so one shared letter code is enough for everything else.
int32_t KeyCodeOf(char16_t ch) {
  switch (ch) {
    case u' ': return kKeySpace;
    case kHeldSpace: return kKeySpace | kKeyRepeatFlag;
    case u'\r': return kKeyEnter;
    case u'\b': return 0x0E;
    case u'\t': return 0x0F;
    default: return 0x1E;  // any letter key
  }
}

class Judge : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSettings.Language = LangEnglish;
    AppSettings.AlertEnabled = 1;
    AppSettings.DropWord = 3;
    // Mode 1 is the default; mode 3 tests set ModeCustom so that Type goes to the custom judge.
    AppSettings.Mode = ModeHands;
    AppDrill.FallbackRoot = dir.File(u"fallback");
    dir.MakeDirs(u"EN/Training Words");
  }

  // The judge of the screen of a mode: the word lists' in modes 1 and 2,
  // the custom words' in mode 3.
  KeystrokeJudge* JudgeOf(int mode) {
    if (mode == ModeHands || mode == ModeCrossing) return &wordJudge;
    if (mode == ModeCustom) return &customJudge;
    return nullptr;
  }
  // Types the keys as the typing area of the mode's screen would receive
  // them: the judge sees each character before it lands in the text. The
  // clock moves stepMs per key.
  void Type(const std::u16string& keys, uint32_t stepMs = 100) {
    for (char16_t k : keys) {
      // A held Space types an ordinary space but keeps its repeat-flagged key code.
      const char16_t ch = k == kHeldSpace ? u' ' : k;
      JudgeTypedChar(JudgeOf(AppSettings.Mode), &host, ch, KeyCodeOf(k));
      area.Insert(ch);
      // The clock advances after each key, so a word's keys fall stepMs apart.
      now += stepMs;
    }
  }
  void LoadShippedLists(int mode) {
    // The side lists are loaded from the source tree's data folder.
    AppDrill.FallbackRoot = kwtest::SourceDir() + u"\\data";
    Mode12_LoadWordLists(mode, LangEnglish, AppDrill.FallbackRoot, lists);
  }
  void LoadCustom(const std::string& bytes) {
    kwtest::WriteBytes(ListFile(), bytes);
    custom.LoadCustomList(LangEnglish);
  }
  std::u16string ListFile() const { return dir.File(u"EN/Training Words/Custom_Words.dat"); }
  // An unknown word yields a static all-default record, so its figures read as never typed.
  const CustomWordRecord& Record(const std::u16string& w) {
    static const CustomWordRecord none;
    const int i = custom.FindWord(w);
    return i < 0 ? none : AppDrill.CustomWords[i];
  }

  kwtest::ScratchDir dir;
  AppSettingsRecord AppSettings;
  DrillSession AppDrill;
  kwfake::TypingArea area;
  kwfake::SideLists lists;
  kwfake::ListView view;
  kwfake::JudgeHost host;
  // The list has a view but no menu item.
  CustomWordList custom{AppDrill, AppSettings, {&view, nullptr}};
  // Both judges write AppDrill.JudgeState, so each test case resets it.
  WordListJudge wordJudge{AppDrill.JudgeState, AppSettings, {&area, &lists, &host}};
  CustomWordsJudge customJudge{AppDrill.JudgeState, AppSettings, custom, {&area, nullptr, &host}};
  // These are references into the fake host: setting now moves the judges' clock, while alerts and
  // clearEnabled count tones and Clear enables.
  uint32_t& now = host.now;
  int& alerts = host.tones;
  int& clearEnabled = host.clearEnabled;
};

TEST(CurrentWord, IsTheTextAfterTheLastSpaceOfTheFirst100Characters) {
  struct Case {
    std::u16string line, word;
  } cases[] = {
      {u"", u""},
      {u"beverage", u"beverage"},
      {u"we saw monopoly", u"monopoly"},
      {u"closed ", u""},
      {std::u16string(99, u'a') + u" bc", u""},                // the word lies past character 100
      {std::u16string(98, u'a') + u" bc", u"b"},
      {std::u16string(120, u'a'), std::u16string(100, u'a')},
      {u"tab\tinside", u"tab\tinside"},                        // only U+0020 separates
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentWordOfLine(c.line), c.word) << Utf16ToUtf8(c.line);
}

// Modes 1 and 2 against the shipped English lists of mode 1.
TEST_F(Judge, WordListModesTable) {
  struct Case {
    const char* name;
    std::u16string keys;
    bool alertOn;
    int alerts;
    std::u16string leftSelected, rightSelected;
    Side side;
  } cases[] = {
      {"b e v sounds nothing", u"bev", true, 0, u"", u"", Side::Left},
      {"x after bev sounds once", u"bevx", true, 1, u"", u"", Side::Left},
      {"Backspace sounds nothing", u"bevx\b", true, 1, u"", u"", Side::Left},
      {"an incomplete word closed by Space is quiet and selects nothing", u"bev ", true, 0, u"",
       u"", Side::Left},
      {"a second Space starts a word of one space", u"bev  ", true, 1, u"", u"", Side::Left},
      {"Enter continues no word", u"bev\r", true, 1, u"", u"", Side::Left},
      {"Tab continues no word", u"bev\t", true, 1, u"", u"", Side::Left},
      {"a control character continues no word", u"bev\x01", true, 1, u"", u"", Side::Left},
      {"a first keystroke is judged once", u"x", true, 1, u"", u"", Side::Left},
      {"a first Space alerts once", u" ", true, 1, u"", u"", Side::Left},
      {"a prefix of the other side makes it current", u"mo", true, 0, u"", u"", Side::Right},
      {"monopoly then Space selects it on the right", u"monopoly ", true, 0, u"", u"monopoly",
       Side::Right},
      {"beverage next selects it on the left", u"monopoly beverage ", true, 0, u"beverage",
       u"monopoly", Side::Left},
      {"the match ignores case", u"MONOPOLY ", true, 0, u"", u"monopoly", Side::Right},
      {"a held Space selects the word and is judged as a letter", u"beverage^", true, 1,
       u"beverage", u"", Side::Left},
      {"alert off: no tone, still selected", u"bevx\b\b\b\bmonopoly  ", false, 0, u"",
       u"monopoly", Side::Right},
  };
  // These preconditions make sure beverage is on the left and monopoly on the right of the shipped
  // lists.
  LoadShippedLists(ModeHands);
  ASSERT_GE(lists.FindExact(Side::Left, u"beverage"), 0);
  ASSERT_GE(lists.FindExact(Side::Right, u"monopoly"), 0);
  for (const Case& c : cases) {
    // Each case starts with no previous key, the left side current, no selection, empty text and a
    // zeroed tone count.
    AppDrill.JudgeState = JudgeStateRecord{};
    lists.selected[0] = lists.selected[1] = -1;
    area.text.clear();
    alerts = 0;
    AppSettings.AlertEnabled = c.alertOn;
    // Take beverage followed by a held Space: the space selects beverage, but its repeat code is
    // not kKeySpace, so the candidate is beverage plus a space and alerts once.
    Type(c.keys);
    EXPECT_EQ(alerts, c.alerts) << c.name;
    EXPECT_EQ(lists.Selected(Side::Left), c.leftSelected) << c.name;
    EXPECT_EQ(lists.Selected(Side::Right), c.rightSelected) << c.name;
    EXPECT_EQ(AppDrill.JudgeState.currentSide, c.side) << c.name;
  }
}

TEST_F(Judge, SelectionScrollsTheEntryToTheTop) {
  LoadShippedLists(ModeHands);
  // monopoly is selected on the right and scrolled so that it becomes the top entry.
  Type(u"lollipop monopoly ");
  EXPECT_EQ(lists.selected[1], lists.FindExact(Side::Right, u"monopoly"));
  EXPECT_EQ(lists.top[1], lists.selected[1]);
}

// Mode 3 against a custom list of cat, dog and cathedral.
TEST_F(Judge, CustomModeTable) {
  struct Case {
    const char* name;
    int dropWord;
    std::u16string keys;
    int alerts;
    Words remaining;
    int streak;
    std::u16string probe;  // a word whose record is checked
    int typedCount, lastErrors, totalErrors;
  } cases[] = {
      {"A, B, A remove A at the third Space", 3, u"cat dog cat ", 0, {u"dog", u"cathedral"}, 0,
       u"dog", 1, 0, 0},
      {"the streak restarts from 0 after a removal", 3, u"cat dog cat dog ", 0,
       {u"dog", u"cathedral"}, 1, u"dog", 2, 0, 0},
      {"DropWord 0 never removes", 0, u"cat dog cat dog cat dog cat ", 0,
       {u"cat", u"dog", u"cathedral"}, 7, u"cat", 4, 0, 0},
      {"a negative DropWord removes every recorded word", -1, u"cax\bt ", 1,
       {u"dog", u"cathedral"}, 0, u"dog", 0, 0, 0},
      {"one wrong key erased by Backspace still counts", 3, u"dog caz\bt ", 1,
       {u"cat", u"dog", u"cathedral"}, 0, u"cat", 1, 1, 1},
      {"a prefix of a longer word is not recorded and keeps the streak", 3, u"dog cathe ", 0,
       {u"cat", u"dog", u"cathedral"}, 1, u"cathedral", 0, 0, 0},
      {"a wrong word is judged again by its closing Space", 3, u"cax ", 2,
       {u"cat", u"dog", u"cathedral"}, 0, u"cat", 0, 0, 0},
      {"a second Space is a wrong key of the next word", 3, u"cat  dog ", 1,
       {u"cat", u"dog", u"cathedral"}, 0, u"dog", 1, 1, 1},
      {"a held Space closes the word once, then each repeat is wrong", 3, u"cat ^^dog ", 2,
       {u"cat", u"dog", u"cathedral"}, 0, u"dog", 1, 2, 2},
      {"Enter is a wrong key and the next line continues the word", 3, u"cat\rdog ", 1,
       {u"cat", u"dog", u"cathedral"}, 0, u"dog", 1, 1, 1},
      {"Tab is a wrong key", 3, u"dog\t\b ", 1, {u"cat", u"dog", u"cathedral"}, 0, u"dog", 1, 1,
       1},
      {"errors add up over typings", 0, u"dx\bog dog doz\bg ", 2, {u"cat", u"dog", u"cathedral"},
       0, u"dog", 3, 1, 2},
  };
  for (const Case& c : cases) {
    AppDrill.JudgeState = JudgeStateRecord{};
    area.text.clear();
    alerts = 0;
    AppSettings.Mode = ModeCustom;
    AppSettings.DropWord = static_cast<int16_t>(c.dropWord);
    // Each case reloads the three-word file, so earlier removals and figures are gone.
    LoadCustom("cat\r\ndog\r\ncathedral\r\n");
    // Take cat followed by two held Spaces: each repeat judges a candidate of one space, giving
    // two errors that the next closing Space records on dog. For cax, x alerts and the closing
    // check of cax alerts again, but cax is not in the table, so nothing is recorded.
    Type(c.keys);
    EXPECT_EQ(alerts, c.alerts) << c.name;
    EXPECT_EQ(kwfake::CustomTableWords(AppDrill), c.remaining) << c.name;
    EXPECT_EQ(view.Words(), c.remaining) << c.name;
    EXPECT_EQ(AppDrill.JudgeState.correctStreak, c.streak) << c.name;
    const CustomWordRecord& r = Record(c.probe);
    EXPECT_EQ(r.typedCount, c.typedCount) << c.name;
    EXPECT_EQ(r.lastErrors, c.lastErrors) << c.name;
    EXPECT_EQ(r.totalErrors, c.totalErrors) << c.name;
  }
}

TEST_F(Judge, RemovalRewritesTheFile) {
  AppSettings.Mode = ModeCustom;
  AppSettings.DropWord = 3;
  LoadCustom("cat\r\ndog\r\n");
  Type(u"cat dog ");
  // Two correct words give a streak of 2, below DropWord 3, so the file is unchanged.
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "cat\r\ndog\r\n");
  Type(u"cat ");
  // The third correct word brings the streak to 3 and removes cat, which rewrites the file.
  EXPECT_EQ(kwtest::ReadBytes(ListFile()), "dog\r\n");
  // The row of the remaining word keeps the figures of its one typing.
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].cells[4], u"1");
  EXPECT_EQ(view.rows[0].cells[3], u"0");
}

TEST_F(Judge, WordTimeRunsFromTheFirstKeyToTheClosingSpace) {
  struct Case {
    const char* name;
    uint32_t start;
  } cases[] = {
      {"an ordinary start", 1000},
      {"across the wrap of the 32-bit clock", 0xFFFFFE00u},
  };
  AppSettings.Mode = ModeCustom;
  AppSettings.DropWord = 0;
  for (const Case& c : cases) {
    AppDrill.JudgeState = JudgeStateRecord{};
    area.text.clear();
    LoadCustom("cat\r\n");
    now = c.start;
    Type(u"cat", 500);  // keys at start, +500, +1000
    // The Space is read at start + 1500, so the word took 1.5 s; in the wrap case that end tick
    // has already passed 0.
    now = c.start + 1500;
    Type(u" ");
    EXPECT_FLOAT_EQ(Record(u"cat").totalTime, 1.5f) << c.name;
    EXPECT_FLOAT_EQ(Record(u"cat").lastTime, 1.5f) << c.name;
    now = c.start + 5000;
    Type(u"cat", 100);
    // cat typed at 100 ms steps closes at start + 5300, 0.3 s after its first key, making the
    // total 1.8 s.
    Type(u" ");
    EXPECT_FLOAT_EQ(Record(u"cat").lastTime, 0.3f) << c.name;
    EXPECT_FLOAT_EQ(Record(u"cat").totalTime, 1.8f) << c.name;
    EXPECT_EQ(view.rows[0].cells[2], u"0.30") << c.name;  // 1.8 s / 3 letters / 2 typings
  }
}

TEST_F(Judge, TheLowerCaseRecordAndTheFirstRowTakeTheTyping) {
  AppSettings.Mode = ModeCustom;
  AppSettings.DropWord = 0;
  LoadCustom("The\r\nthe\r\n");
  // Three keys 250 ms apart give 0.75 s. The exact record the takes the typing, while row 0, the
  // first match ignoring case, shows 0.75 / 3 / 1 = 0.25.
  Type(u"the ", 250);
  EXPECT_EQ(AppDrill.CustomWords[0].typedCount, 0);
  EXPECT_EQ(AppDrill.CustomWords[1].typedCount, 1);
  EXPECT_EQ(view.rows[0].cells[4], u"1");
  EXPECT_EQ(view.rows[0].cells[2], u"0.25");
  EXPECT_EQ(view.rows[1].cells[4], u"n/a");
}

TEST_F(Judge, AnEmptyCustomListMakesEveryKeyButBackspaceWrong) {
  AppSettings.Mode = ModeCustom;
  LoadCustom("");
  Type(u"ab\b ");
  EXPECT_EQ(alerts, 3);  // a, b and the Space; Backspace never
  EXPECT_EQ(AppDrill.JudgeState.wordErrors, 0);  // the unrecorded word's errors are dropped
}

TEST_F(Judge, AlertOffStillCountsErrors) {
  AppSettings.Mode = ModeCustom;
  AppSettings.AlertEnabled = 0;
  AppSettings.DropWord = 0;
  LoadCustom("cat\r\n");
  // x is an error even though no tone sounds, so cat records one.
  Type(u"cx\bat ");
  EXPECT_EQ(alerts, 0);
  EXPECT_EQ(Record(u"cat").lastErrors, 1);
}

TEST_F(Judge, EveryCharacterEnablesClearAndGoesToTheScreensJudge) {
  struct Recorder : KeystrokeJudge {
    std::vector<std::pair<char16_t, int32_t>> keys;
    void OnChar(char16_t ch, int32_t keyCode) override { keys.emplace_back(ch, keyCode); }
  } screenJudge;
  struct Case {
    const char* name;
    KeystrokeJudge* judge;
    size_t recorded;
    int alerts;
  } cases[] = {
      {"mode 1", JudgeOf(ModeHands), 0, 1},
      {"mode 2", JudgeOf(ModeCrossing), 0, 1},
      {"mode 3", JudgeOf(ModeCustom), 0, 1},
      {"a screen's own judge", &screenJudge, 1, 0},
      {"no judge: the character is only inserted", nullptr, 0, 0},
  };
  // With nothing loaded, each mode's judge alerts once on x. The recording judge gets the
  // character and code unchanged and sounds nothing.
  for (const Case& c : cases) {
    AppDrill.JudgeState = JudgeStateRecord{};
    screenJudge.keys.clear();
    alerts = clearEnabled = 0;
    JudgeTypedChar(c.judge, &host, u'x', 0x2D);
    EXPECT_EQ(clearEnabled, 1) << c.name;
    ASSERT_EQ(screenJudge.keys.size(), c.recorded) << c.name;
    if (c.recorded) {
      EXPECT_EQ(screenJudge.keys[0], (std::pair<char16_t, int32_t>{u'x', 0x2D}));
    }
    EXPECT_EQ(alerts, c.alerts) << c.name;
  }
  // Without a Clear command the judge still hears the character.
  JudgeTypedChar(&screenJudge, nullptr, u'y', 0x15);
  EXPECT_EQ(screenJudge.keys.size(), 1u);
}

}  // namespace
