/*
 * Checks the weak-key ranking, the choice of drill words for weak keys, the drill offer and the
 * custom-list check against small hand-built key statistics and scratch folders. Each test fills a
 * KeyStats through Add, calls the Progress_ functions and compares the chosen keys as one string
 * built by Keys. The tests that read or write list files create them below a kwtest::ScratchDir,
 * the folder the drill-choice comment calls the current directory, so relative paths such as
 * "EN/Training Words" and CustomListPath land there.
 */
#include "progress/weak_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "progress/progress_testutil.h"
#include "settings/app_settings.h"
#include "testing/training_fakes.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/wordlists.h"

namespace {

// Files one key with the given counts; when errors is nonzero the same count goes to typedInstead
// under '#', so the record's substitutions add up to its errors. ASSERT_TRUE in a void helper
// returns from this helper only, not from the calling test.
void Add(KeyStats& stats, char16_t key, uint64_t presses, uint64_t errors) {
  KeyRecord r;
  r.presses = presses;
  r.errors = errors;
  if (errors) r.typedInstead[u'#'] = errors;
  ASSERT_TRUE(stats.Add(key, r));
}

// Joins the keys' characters in order, so a ranking compares as one string: {z, q} gives u"zq".
std::u16string Keys(const std::vector<WeakKey>& keys) {
  std::u16string s;
  for (const WeakKey& k : keys) s += k.key;
  return s;
}

// e and E fold together into 110 presses and 15 errors (about 13.6 %); x stays out with 19
// presses, one short of kWeakKeyMinPresses; k has no error; z and q tie at 40 % and z's 20 errors
// put it first; t and d tie at 10 % and t's 6 errors put it first.
TEST(WeakKeys, WeakestLettersWithEnoughPresses) {
  KeyStats stats;
  Add(stats, u'e', 100, 10);
  Add(stats, u'E', 10, 5);   // counts with e: 15 of 110
  Add(stats, u'x', 19, 10);  // too few presses to tell
  Add(stats, u'q', 20, 8);   // 40 %, exactly enough presses
  Add(stats, u'z', 50, 20);  // 40 % too, with more errors: before q
  Add(stats, u'k', 400, 0);  // never missed
  Add(stats, u';', 100, 50); // not a letter
  Add(stats, u' ', 100, 50); // not a letter
  Add(stats, u'\x0436', 100, 90);  // not an English letter
  Add(stats, u't', 60, 6);   // 10 %, more errors than d
  Add(stats, u'd', 30, 3);   // 10 %
  Add(stats, u'g', 100, 1);  // sixth
  // The default count of 5 stops before g (1 of 100, the sixth), and e's 13.6 % falls between the
  // 40 % keys and the 10 % ones.
  EXPECT_EQ(Keys(Progress_WeakKeys(stats, LangEnglish)), u"zqetd");
  // Only six keys qualify, so a count of 10 returns six.
  const std::vector<WeakKey> all = Progress_WeakKeys(stats, LangEnglish, 10);
  EXPECT_EQ(Keys(all), u"zqetdg");
  // all[2] is e: its record sums the lower-case and capital presses and errors.
  EXPECT_EQ(all[2].presses, 110u);
  EXPECT_EQ(all[2].errors, 15u);
  // Empty statistics yield no keys.
  EXPECT_TRUE(Progress_WeakKeys(KeyStats(), LangEnglish).empty());
}

TEST(WeakKeys, LettersOfEachLanguageFoldCapitalsIn) {
  KeyStats stats;
  Add(stats, u'\x00C9', 30, 9);   // É
  Add(stats, u'\x00E9', 30, 0);   // é
  Add(stats, u'\x0401', 25, 5);   // Ё
  Add(stats, u'\x00F9', 50, 25);  // ù: not in the French letter sets
  // É (9 of 30) and é (0 of 30) join as é with 9 of 60, while ù is left out despite 25 of 50
  // because French does not list it.
  EXPECT_EQ(Keys(Progress_WeakKeys(stats, LangFrench)), u"\x00E9");
  // Ё's 25 presses pass the minimum of 20 and come back as the lower-case ё.
  EXPECT_EQ(Keys(Progress_WeakKeys(stats, LangRussian)), u"\x0451");
  EXPECT_EQ(Progress_WeakKeyLetters(LangEnglish).size(), 26u);
  EXPECT_EQ(Progress_WeakKeyLetters(LangFrench).size(), 30u);
  EXPECT_EQ(Progress_WeakKeyLetters(LangRussian).size(), 33u);
}

// Against z and q: Quiz and quiz hold both keys; pizzazz holds z four times, jazz and fuzz twice,
// zap once; queue holds q once; hello holds neither.
TEST(WeakKeyWords, RankedByDistinctKeysThenOccurrences) {
  const std::vector<WeakKey> keys = {{u'z', 50, 20}, {u'q', 20, 8}};
  const std::vector<std::u16string> words = {u"zap",  u"hello", u"jazz", u"Quiz",
                                             u"queue", u"pizzazz", u"quiz", u"Quiz", u"fuzz"};
  // Quiz and quiz tie and keep their input order; jazz precedes fuzz and zap precedes queue the
  // same way; the second Quiz is dropped as a duplicate and hello as holding no key.
  EXPECT_EQ(Progress_WordsForKeys(keys, words),
            (std::vector<std::u16string>{u"Quiz", u"quiz", u"pizzazz", u"jazz", u"fuzz", u"zap",
                                         u"queue"}));
  // The count cuts after ranking, so the three best words remain.
  EXPECT_EQ(Progress_WordsForKeys(keys, words, 3),
            (std::vector<std::u16string>{u"Quiz", u"quiz", u"pizzazz"}));
  // With no keys no word is chosen.
  EXPECT_TRUE(Progress_WordsForKeys({}, words).empty());
}

// From the shipped lists: at most 30 different words of those lists, each
// holding a weak key, the first ones holding the most of them.
TEST(WeakKeyWords, FromTheShippedListsOfEachLanguage) {
  // The scratch folder holds no lists, so every list comes from root.
  kwtest::ScratchDir dir;
  const std::u16string root = kwtest::SourceDir() + u"\\data";
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    SCOPED_TRACE(language);
    const std::vector<std::u16string> shipped = Progress_ShippedDrillWords(language, root);
    // More than 80 shipped words leave room for the 30 that are required below.
    ASSERT_GT(shipped.size(), 80u);
    const std::u16string letters = Progress_WeakKeyLetters(language);
    KeyStats stats;
    // Letters 0, 5, 10, 15 and 20 of the set, 40 presses each with 10, 9, 8, 7 and 6 errors: 25 %,
    // 22.5 %, 20 %, 17.5 % and 15 %, all weak, each at its own rank.
    for (size_t i = 0; i < 5; ++i) Add(stats, letters[i * 5], 40, 10 - i);
    const std::vector<WeakKey> weak = Progress_WeakKeys(stats, language);
    ASSERT_EQ(weak.size(), 5u);
    const std::vector<std::u16string> list = Progress_WeakKeyWordList(stats, language, root);
    // Exactly 30 words means the shipped lists hold at least 30 words with a weak key for each
    // language.
    ASSERT_EQ(list.size(), kWeakKeyWordCount);
    std::set<std::u16string> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size());
    // No word can hold more than the five weak keys, so 5 is the starting bound.
    size_t previous = weak.size();
    for (const std::u16string& w : list) {
      EXPECT_NE(std::find(shipped.begin(), shipped.end(), w), shipped.end());
      size_t held = 0;
      // Counts the different weak keys in w; the break stops a key from being counted once for
      // each time it appears.
      for (const WeakKey& k : weak)
        for (char16_t c : w)
          if (FoldCase(c) == k.key) {
            ++held;
            break;
          }
      EXPECT_GE(held, 1u);
      // Distinct-key counts must not rise down the list, which is the first ranking rule.
      EXPECT_LE(held, previous);
      previous = held;
    }
  }
  // Without weak keys the list is empty even though the shipped lists exist.
  EXPECT_TRUE(Progress_WeakKeyWordList(KeyStats(), LangEnglish, root).empty());
}

// What the drill button offers, with small lists of the learner's own in the
// current directory (read before the shipped ones) or no lists at all: the
// keys decide whether there is anything to drill, the lists whether there
// are words for it.
TEST(WeakKeyWords, DrillChoiceFromTheKeysAndTheLists) {
  struct Case {
    const char* name;
    // Each listed key gets 40 presses and this many errors.
    std::vector<std::pair<char16_t, uint64_t>> errorsOf40;  // keys pressed 40 times
    const char* leftHandList;                               // null: no lists anywhere
    std::u16string keys;
    std::vector<std::u16string> words;
  };
  // The semicolon and the space miss 50 % yet are not letters, so no key is weak; in the last case
  // quiz holds both keys and leads, jazz holds z twice and precedes zap, and zap's second line is
  // dropped.
  const Case cases[] = {
      {"nothing typed", {}, "zap\r\nquiz\r\n", u"", {}},
      {"never missed", {{u'z', 0}, {u'q', 0}}, "zap\r\nquiz\r\n", u"", {}},
      {"not letters", {{u';', 20}, {u' ', 20}}, "zap\r\nquiz\r\n", u"", {}},
      {"weak keys, no lists", {{u'z', 20}, {u'q', 8}}, nullptr, u"zq", {}},
      {"weak keys no word holds", {{u'z', 20}, {u'q', 8}}, "hello\r\nworld\r\n", u"zq", {}},
      {"words holding both first", {{u'z', 20}, {u'q', 8}}, "zap\r\nhello\r\nquiz\r\njazz\r\nzap\r\n", u"zq",
       {u"quiz", u"jazz", u"zap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kwtest::ScratchDir dir;
    // A null list leaves the scratch folder empty, and it is also the fallback root.
    if (c.leftHandList) {
      dir.MakeDirs(u"EN/Training Words");
      // Only the hand-mode left list gets words; the other three files are written empty so that
      // all four lists the drill reads exist.
      const SideListFiles files = App_SideListFiles(ModeHands, LangEnglish);
      kwtest::WriteBytes(dir.File(std::u16string(u"EN/Training Words/") + files.left), c.leftHandList);
      for (const char16_t* other : {files.right, App_SideListFiles(ModeCrossing, LangEnglish).left,
                                    App_SideListFiles(ModeCrossing, LangEnglish).right})
        kwtest::WriteBytes(dir.File(std::u16string(u"EN/Training Words/") + other), "");
    }
    KeyStats stats;
    for (const auto& key : c.errorsOf40) Add(stats, key.first, 40, key.second);
    // The fallback is the scratch folder too: no shipped list is found there.
    const WeakKeyDrill drill = Progress_ChooseWeakKeyDrill(stats, LangEnglish, dir.path());
    EXPECT_EQ(Keys(drill.keys), c.keys);
    EXPECT_EQ(drill.words, c.words);
  }
}

// Missing file, then a file of blank lines, then one word: only the last counts as having words.
TEST(WeakKeyWords, WrittenThroughTheCustomListWriter) {
  kwtest::ScratchDir dir;
  dir.MakeDirs(u"FR/Training Words");
  const std::u16string path = CustomListPath(LangFrench);
  EXPECT_FALSE(Progress_CustomListHasWords(LangFrench));
  kwtest::WriteBytes(path, "\r\n\r\n");
  EXPECT_FALSE(Progress_CustomListHasWords(LangFrench));
  kwtest::WriteBytes(path, "vieux\r\n");
  EXPECT_TRUE(Progress_CustomListHasWords(LangFrench));

  kwfake::MenuItem menuItem;
  // The writer stores UTF-8 words each followed by CR LF, and the fake menu item records 1 once
  // the list holds words.
  ASSERT_TRUE(WriteCustomList({u"\x00E9t\x00E9", u"zazou"}, LangFrench, &menuItem));
  EXPECT_EQ(menuItem.Last(), 1);
  EXPECT_EQ(kwtest::ReadBytes(path), "\xC3\xA9t\xC3\xA9\r\nzazou\r\n");
  std::vector<std::u16string> read;
  ReadCustomWords(path, [&read](const std::u16string& w) { read.push_back(w); });
  EXPECT_EQ(read, (std::vector<std::u16string>{u"\x00E9t\x00E9", u"zazou"}));
  // Writing the French list creates no English one.
  EXPECT_FALSE(kwtest::Exists(CustomListPath(LangEnglish)));
}

// When the folder is read-only the writer returns false and the old file keeps its bytes.
TEST(WeakKeyWords, ReadOnlyTrainingFolderKeepsTheOldList) {
  kwtest::ScratchDir dir;
  dir.MakeDirs(u"EN/Training Words");
  const std::u16string path = CustomListPath(LangEnglish);
  kwtest::WriteBytes(path, "old\r\n");
  {
    kwprogress_test::ReadOnlyFolder locked(dir.File(u"EN/Training Words"));
    KW_REQUIRE_READ_ONLY(locked);
    EXPECT_FALSE(WriteCustomList({u"new"}, LangEnglish, nullptr));
  }
  EXPECT_EQ(kwtest::ReadBytes(path), "old\r\n");
}

}  // namespace
