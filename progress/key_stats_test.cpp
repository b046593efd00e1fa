/*
 * Google Test checks for key statistics. They cover how Credit times keystrokes, the text format
 * and how it round-trips, the inputs the parser refuses, merging on save, copying a corrupt file
 * aside, refusing to save when the folder or file is locked, and the order of the Mistakes list.
 * File tests run inside a scratch directory and check the files' bytes directly.
 */
#include "progress/key_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "progress/progress_testutil.h"
#include "testing/testutil.h"

namespace {

// Builds a KeyRecord from its five fields so a test can call Add directly, without going through
// Credit.
KeyRecord Record(uint64_t presses, uint64_t errors, uint64_t timed, uint64_t ms,
                 std::map<char16_t, uint64_t> instead = {}) {
  KeyRecord r;
  r.presses = presses;
  r.errors = errors;
  r.timedPresses = timed;
  r.timeMs = ms;
  r.typedInstead = std::move(instead);
  return r;
}

// Keystrokes of a text typed without a mistake, as the test flow credits
// them, at the given ticks.
void TypeRight(KeyStats& stats, const std::u16string& text, std::initializer_list<uint32_t> ticks) {
  std::u16string typed;
  auto tick = ticks.begin();
  for (char16_t ch : text) {
    // Each call passes the text as the reference and the text so far as typed, marks the keystroke
    // as right, and uses the next tick in order. The tick list must be at least as long as the
    // text.
    stats.Credit(text, typed, ch, true, *tick++);
    typed += ch;
  }
}

TEST(KeyStatsCredit, TimesEachKeySinceThePreviousKeystrokeLeavingPausesOut) {
  KeyStats stats;
  // The first keystroke of a test has no interval; 5000 ms still counts,
  // 5001 ms is a pause; the clock wraps between the last two.
  TypeRight(stats, u"abcabc", {100, 350, 5350, 10351, 0xFFFFFF00u, 0x40});
  const auto& keys = stats.Keys();
  EXPECT_EQ(keys.at(u'a').presses, 2u);
  EXPECT_EQ(keys.at(u'a').timedPresses, 0u);
  EXPECT_EQ(keys.at(u'b').presses, 2u);
  EXPECT_EQ(keys.at(u'b').timedPresses, 1u);
  EXPECT_EQ(keys.at(u'b').timeMs, 250u);
  EXPECT_EQ(keys.at(u'c').timedPresses, 2u);
  EXPECT_EQ(keys.at(u'c').timeMs, 5000u + 0x140u);
  EXPECT_EQ(stats.Presses(), 6u);
  EXPECT_EQ(stats.Errors(), 0u);
}

TEST(KeyStatsFile, RoundTripsAndMerges) {
  KeyStats a;
  ASSERT_TRUE(a.Add(u'e', Record(120, 3, 110, 25000, {{u'r', 2}, {u'w', 1}})));
  ASSERT_TRUE(a.Add(u' ', Record(40, 1, 40, 6000, {{u'\r', 1}})));
  ASSERT_TRUE(a.Add(u'\x0436', Record(5, 0, 4, 900)));  // ж
  const std::string bytes = Progress_FormatKeyStats(a);
  // Keys appear in code unit order, so the space (0x20) comes before 'e' (0x65) and U+0436; CR in
  // a mistake is written as U+000D.
  EXPECT_EQ(bytes,
            "Keywright key statistics 1\r\n"
            "U+0020 40 1 40 6000 U+000D:1\r\n"
            "U+0065 120 3 110 25000 U+0072:2 U+0077:1\r\n"
            "U+0436 5 0 4 900\r\n");
  KeyStats b;
  ASSERT_TRUE(Progress_ParseKeyStats(bytes, b));
  EXPECT_EQ(Progress_FormatKeyStats(b), bytes);
  // 120 + 40 + 5 presses and 3 + 1 + 0 errors.
  EXPECT_EQ(b.Presses(), 165u);
  EXPECT_EQ(b.Errors(), 4u);

  // Merging the same table again doubles each count: 'e' presses 240, 'r' mistakes 4, errors 8.
  b.Merge(a);
  EXPECT_EQ(b.Keys().at(u'e').presses, 240u);
  EXPECT_EQ(b.Keys().at(u'e').typedInstead.at(u'r'), 4u);
  EXPECT_EQ(b.Errors(), 8u);
}

TEST(KeyStatsFile, RefusesWhatIsNotSuchAFile) {
  const std::string head = "Keywright key statistics 1\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"another version", "Keywright key statistics 2\r\n"},
      {"no version line", "U+0065 1 0 0 0\r\n"},
      {"a last line without its line end", head + "U+0065 1 0 0 0"},
      {"more errors than presses", head + "U+0065 1 2 0 0 U+0072:2\r\n"},
      {"more timed presses than presses", head + "U+0065 1 0 2 0\r\n"},
      {"mistakes not summing to the errors", head + "U+0065 5 2 0 0 U+0072:1\r\n"},
      {"a key twice", head + "U+0065 1 0 0 0\r\nU+0065 1 0 0 0\r\n"},
      {"a mistake twice", head + "U+0065 5 2 0 0 U+0072:1 U+0072:1\r\n"},
      {"a count of no mistakes", head + "U+0065 5 0 0 0 U+0072:0\r\n"},
      {"a lower-case code", head + "U+00e9 1 0 0 0\r\n"},
      {"a short code", head + "U+65 1 0 0 0\r\n"},
      {"a missing count", head + "U+0065 1 0 0\r\n"},
      {"a negative count", head + "U+0065 -1 0 0 0\r\n"},
      {"two spaces", head + "U+0065  1 0 0 0\r\n"},
      {"a blank line", head + "\r\n"},
      {"binary", std::string("\x00\x01\x02\r\n", 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStats stats;
    EXPECT_FALSE(Progress_ParseKeyStats(c.bytes, stats));
    // Each refused input must also leave the table empty, not partly filled.
    EXPECT_TRUE(stats.Keys().empty());
  }
  KeyStats stats;
  EXPECT_TRUE(Progress_ParseKeyStats(head, stats));  // no keys yet
  // Lines ending in a bare LF are accepted as well as CR LF.
  EXPECT_TRUE(Progress_ParseKeyStats("Keywright key statistics 1\nU+0065 1 0 0 0\n", stats));
}

TEST(KeyStatsFile, SaveMergesIntoTheFile) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"KeyStats_EN.txt");
  KeyStats test;
  ASSERT_TRUE(test.Add(u'a', Record(10, 1, 9, 1800, {{u's', 1}})));

  // The first save has no file to read, so it writes the test's counts alone and keeps nothing
  // aside.
  KeyStatsSave save = Progress_SaveKeyStats(path, test);
  EXPECT_TRUE(save.saved);
  EXPECT_TRUE(save.keptAs.empty());
  save = Progress_SaveKeyStats(path, test);
  EXPECT_TRUE(save.saved);
  // After the second save each count is doubled: 20 presses, 2 errors, 18 timed, 3600 ms and two
  // 's' mistakes.
  EXPECT_EQ(kwtest::ReadBytes(path),
            "Keywright key statistics 1\r\nU+0061 20 2 18 3600 U+0073:2\r\n");
  KeyStats loaded;
  EXPECT_EQ(Progress_LoadKeyStats(path, loaded), KeyStatsLoad::Loaded);
  EXPECT_EQ(loaded.Presses(), 20u);
  EXPECT_EQ(Progress_LoadKeyStats(dir.File(u"KeyStats_FR.txt"), loaded), KeyStatsLoad::Missing);
}

// A corrupt file starts afresh; its bytes stay beside it, and a second
// corrupt file does not take the place of the first one's copy.
TEST(KeyStatsFile, CorruptFileIsKeptAsBadAndStartsAfresh) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"KeyStats_EN.txt");
  KeyStats test;
  ASSERT_TRUE(test.Add(u'a', Record(3, 0, 2, 400)));
  const std::string fresh = "Keywright key statistics 1\r\nU+0061 3 0 2 400\r\n";

  kwtest::WriteBytes(path, "garbage\r\n");
  KeyStats shown;
  // Loading reports Corrupt but does not touch the file; only the save below copies it aside.
  EXPECT_EQ(Progress_LoadKeyStats(path, shown), KeyStatsLoad::Corrupt);
  KeyStatsSave save = Progress_SaveKeyStats(path, test);
  EXPECT_TRUE(save.saved);
  EXPECT_EQ(save.keptAs, path + u".bad");
  EXPECT_EQ(kwtest::ReadBytes(path + u".bad"), "garbage\r\n");
  EXPECT_EQ(kwtest::ReadBytes(path), fresh);

  // This content has the right header but more errors than presses (1 press, 5 errors), so it is
  // corrupt too, and since ".bad" is already taken its copy goes to ".bad2".
  kwtest::WriteBytes(path, "Keywright key statistics 1\r\nU+0061 1 5 0 0\r\n");
  save = Progress_SaveKeyStats(path, test);
  EXPECT_TRUE(save.saved);
  EXPECT_EQ(save.keptAs, path + u".bad2");
  EXPECT_EQ(kwtest::ReadBytes(path + u".bad"), "garbage\r\n");
  EXPECT_EQ(kwtest::ReadBytes(path + u".bad2"), "Keywright key statistics 1\r\nU+0061 1 5 0 0\r\n");
  EXPECT_EQ(kwtest::ReadBytes(path), fresh);
}

// Nothing is overwritten that could not be kept: a read-only folder refuses
// the copy and the save, and an unreadable file is left alone.
TEST(KeyStatsFile, ReadOnlyFolderOrUnreadableFileLosesNothing) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"KeyStats_EN.txt");
  KeyStats test;
  ASSERT_TRUE(test.Add(u'a', Record(3, 0, 2, 400)));
  kwtest::WriteBytes(path, "garbage\r\n");
  {
    kwprogress_test::ReadOnlyFolder locked(dir.path());
    KW_REQUIRE_READ_ONLY(locked);
    // With the folder locked, the copy to ".bad" fails, so the save stops before writing and the
    // corrupt file is kept as it was.
    const KeyStatsSave save = Progress_SaveKeyStats(path, test);
    EXPECT_FALSE(save.saved);
    EXPECT_TRUE(save.keptAs.empty());
  }
  EXPECT_EQ(kwtest::ReadBytes(path), "garbage\r\n");
  EXPECT_FALSE(kwtest::Exists(path + u".bad"));

  const std::string good = "Keywright key statistics 1\r\nU+0061 1 0 0 0\r\n";
  kwtest::WriteBytes(path, good);
  // With only write permission the file still exists, so its size can be read, but its content
  // cannot. Loading reports Unreadable, and saving refuses.
  kwprogress_test::SetPermissions(path, std::filesystem::perms::owner_write);
  KeyStats shown;
  EXPECT_EQ(Progress_LoadKeyStats(path, shown), KeyStatsLoad::Unreadable);
  EXPECT_FALSE(Progress_SaveKeyStats(path, test).saved);
  // Permissions are restored before the content is read back, to show it was not replaced.
  kwprogress_test::SetPermissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(kwtest::ReadBytes(path), good);
}

TEST(KeyStatsMistakes, MostFrequentFirst) {
  KeyStats stats;
  ASSERT_TRUE(stats.Add(u'e', Record(50, 3, 0, 0, {{u'r', 1}, {u'w', 2}})));
  ASSERT_TRUE(stats.Add(u'a', Record(50, 3, 0, 0, {{u's', 2}, {u'q', 1}})));
  const std::vector<Mistake> list = Progress_Mistakes(stats);
  ASSERT_EQ(list.size(), 4u);
  const std::u16string order = {list[0].expected, list[0].typed, list[1].expected, list[1].typed,
                                list[2].expected, list[2].typed, list[3].expected, list[3].typed};
  // The counts are a→s 2, e→w 2, a→q 1, e→r 1. The stable sort by count keeps map order (by
  // expected, then typed) among equal counts, so the pairs read "as", "ew", "aq", "er".
  EXPECT_EQ(order, u"asewaqer");
  EXPECT_EQ(list[0].times, 2u);
  EXPECT_EQ(list[3].times, 1u);
}

}  // namespace
