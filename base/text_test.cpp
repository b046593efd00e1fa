/*
 * Checks the UTF-8 decoder on valid text and on each kind of invalid sequence. It also checks a
 * UTF-16 round trip with a lone surrogate, the Windows-1252 mapping of accents and of the
 * 0x80–0x9F range, and case-insensitive comparison of Latin and Cyrillic letters.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesValidAndReplacesInvalidSequences) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"cat", u"cat"},
      {"\xC3\xA9t\xC3\xA9", u"été"},
      {"\xD0\xB6\xD1\x91", u"жё"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a\xFF" "b", u"a\uFFFDb"},            // a byte that never starts a sequence
      {"\xC3", u"\uFFFD"},                   // truncated at the end
      {"\xE2\x82" "x", u"\uFFFDx"},          // truncated in the middle
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong form
      {"\xED\xA0\x80", u"\uFFFD"},           // encoded surrogate
  };
  // The raw input bytes are streamed with each failure, so the case that failed can be identified.
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf8, RoundTripsThroughUtf16) {
  const std::u16string text = u"Ça, жёлтый, 😀, <&>";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  // A lone high surrogate comes out as the three-byte UTF-8 form of U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, 0xD800)), "\xEF\xBF\xBD");
}

TEST(Cp1252, MapsAccentsAndTheHighRange) {
  EXPECT_EQ(Cp1252ToUtf16("\xE9t\xE9 \xE7" "a \xF9"), u"été ça ù");
  EXPECT_EQ(Cp1252ToUtf16("\x80\x9C\x8C"), u"€œŒ");
}

TEST(CaseFolding, CoversTheThreeLanguages) {
  EXPECT_TRUE(EqualsIgnoreCase(u"Monopoly", u"mONOPOLY"));
  EXPECT_TRUE(EqualsIgnoreCase(u"ÉTÉ", u"été"));
  EXPECT_TRUE(EqualsIgnoreCase(u"ЁЖИК", u"ёжик"));
  // "cats" begins with "cat", but the lengths differ, so the two are not equal.
  EXPECT_FALSE(EqualsIgnoreCase(u"cat", u"cats"));
  EXPECT_TRUE(StartsWithIgnoreCase(u"Beverage", u"BEV"));
  EXPECT_FALSE(StartsWithIgnoreCase(u"bev", u"beverage"));
}

}  // namespace
