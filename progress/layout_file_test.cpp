/*
 * Tests for the layout file reader and the folder reader. Layout text is built by editing kWorkman
 * with Line and Replace, or by writing a built-in keyboard back out with FileOf. It is then fed to
 * Progress_ReadLayoutFile, and the resulting KeyboardLayout is compared with the US or built-in
 * keyboard key by key. Failing inputs go through ReadFails, which also checks that a failed read
 * leaves its output empty. The folder tests write files into a scratch directory and check the
 * order, ids and problems that Progress_ReadLayoutFolder reports.
 */
#include "progress/layout_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "testing/testutil.h"

namespace {

// Workman, with a euro on AltGr and a dead grave: line numbers matter below.
const char kWorkman[] =
    "# Workman, with a euro and a dead grave\n"  // 1
    "name Workman\n"
    "language EN\n"
    "geometry ansi\n"
    "\n"  // 5
    "TLDE dead:` ~ left-little\n"
    "AE01 1 ! left-little\n"
    "AE02 2 @ left-ring\n"
    "AE03 3 # left-middle\n"
    "AE04 4 $ left-index\n"  // 10
    "AE05 5 % left-index\n"
    "AE06 6 ^ left-index\n"
    "AE07 7 & right-index\n"
    "AE08 8 * right-middle\n"
    "AE09 9 ( right-ring\n"  // 15
    "AE10 0 ) right-little\n"
    "AE11 - _ right-little\n"
    "AE12 = + right-little\n"
    "AD01 q Q left-little\n"
    "AD02 d D left-ring\n"  // 20
    "AD03 r R \xE2\x82\xAC none left-middle\n"
    "AD04 w W left-index\n"
    "AD05 b B left-index\n"
    "AD06 j J right-index\n"
    "AD07 f F right-index\n"  // 25
    "AD08 u U right-middle\n"
    "AD09 p P right-ring\n"
    "AD10 ; : right-little\n"
    "AD11 [ { right-little\n"
    "AD12 ] } right-little\n"  // 30
    "BKSL \\ | right-little\n"
    "AC01 a A left-little home\n"
    "AC02 s S left-ring home\n"
    "AC03 h H left-middle home\n"
    "AC04 t T left-index home\n"  // 35
    "AC05 g G left-index\n"
    "AC06 y Y right-index\n"
    "AC07 n N right-index home\n"
    "AC08 e E right-middle home\n"
    "AC09 o O right-ring home\n"  // 40
    "AC10 i I right-little home\n"
    "AC11 ' \" right-little\n"
    "AB01 z Z left-little\n"
    "AB02 x X left-ring\n"
    "AB03 m M left-middle\n"  // 45
    "AB04 c C left-index\n"
    "AB05 v V left-index\n"
    "AB06 k K right-index\n"
    "AB07 l L right-index\n"
    "AB08 , < right-middle\n"  // 50
    "AB09 . > right-ring\n"
    "AB10 / ? right-little\n";

// kWorkman with its line n (1-based) replaced by text ("" blanks it).
std::string Line(size_t n, const std::string& text, std::string file = kWorkman) {
  // Skips n-1 newlines to reach the start of line n; for n = 1 the loop does not run and start
  // stays 0.
  size_t start = 0;
  for (size_t i = 1; i < n; ++i) start = file.find('\n', start) + 1;
  // Only the text before the newline is replaced, so blanking a line keeps the line count and the
  // line numbers of later lines stay as the error cases expect. Passing another Line result as
  // file lets edits be stacked.
  return file.replace(start, file.find('\n', start) - start, text);
}

// Each search resumes after the inserted text, so a replacement that contains from is not matched
// again: turning "\n" into "\r\n" at position p resumes at p+2, past the new "\n".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Finds the key that types ch by going through the library's own lookup, so the tests check what
// lessons would use.
const KeyCap* KeyTyping(const KeyboardLayout& layout, char16_t ch) { return Progress_FindKey(layout, ch); }

// Linear scan over every row; returns the first key whose label matches, or nullptr when none
// does.
const KeyCap* KeyLabelled(const KeyboardLayout& layout, const std::u16string& label) {
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k)
      if (layout.rows[r].keys[k].label == label) return &layout.rows[r].keys[k];
  return nullptr;
}

// The positions of a template's character keys, row by row.
const std::vector<std::vector<std::string>>& Positions(bool iso) {
  // Builds zero-padded names: run("AE", 12) gives AE01 … AE09, AE10, AE11, AE12.
  auto run = [](const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return names;
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // In ansi, BKSL ends the AD row; in iso it ends the AC row instead, and LSGT opens the AB row.
  // Function-local statics are built once, so the returned reference stays valid.
  static const std::vector<std::vector<std::string>> ansi = {
      join({"TLDE"}, run("AE", 12)), join(run("AD", 12), {"BKSL"}), run("AC", 11), run("AB", 10)};
  static const std::vector<std::vector<std::string>> isoRows = {
      join({"TLDE"}, run("AE", 12)), run("AD", 12), join(run("AC", 11), {"BKSL"}), join({"LSGT"}, run("AB", 10))};
  return iso ? isoRows : ansi;
}

// A layout file describing a built-in keyboard, key by key.
std::string FileOf(const KeyboardLayout& layout, const std::string& name) {
  // Indexed by the integer value of KeyFinger, so the order of this table must follow that enum;
  // index 0 has no name.
  static const char* const fingers[] = {"", "left-little", "left-ring", "left-middle", "left-index", "thumb",
                                        "right-index", "right-middle", "right-ring", "right-little"};
  // Writes CRLF line ends, so every round trip also exercises them. The language line uses the
  // code that App_LanguageRow gives for the layout's language.
  std::string file = "name " + name + "\r\nlanguage " + Utf16ToUtf8(App_LanguageRow(layout.language).code) +
                     "\r\ngeometry " + (layout.iso ? "iso" : "ansi") + "\r\n";
  // Only the first four rows hold character keys; the bottom row of modifiers and the space bar is
  // left to the reader's template.
  for (size_t r = 0; r < 4; ++r) {
    size_t slot = 0;
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& cap = layout.rows[r].keys[k];
      // Keys with a label (function keys) or without a plain character are skipped. slot counts
      // only the written keys, so the k-th character key of row r takes the k-th position of row
      // r. at() throws if a row has more character keys than positions.
      if (cap.label[0] != 0 || cap.unshifted == 0) continue;
      file += Positions(layout.iso)[r].at(slot++);
      const char16_t levels[] = {cap.unshifted, cap.shifted, cap.altgr, cap.shiftAltgr};
      // Writes levels up to the last one that is set: 4 when Shift+AltGr types something, 3 when
      // only AltGr does, else 2. A level inside that range that types nothing is written as none.
      const size_t count = cap.shiftAltgr ? 4 : cap.altgr ? 3 : 2;
      for (size_t l = 0; l < count; ++l) {
        file += ' ';
        // dead is a bit mask with bit l for level l, so only the marked levels get the dead:
        // prefix.
        if (cap.dead & (1u << l)) file += "dead:";
        file += levels[l] ? Utf16ToUtf8(std::u16string(1, levels[l])) : "none";
      }
      file += std::string(" ") + fingers[static_cast<int>(cap.finger)] + (cap.home ? " home" : "") + "\r\n";
    }
  }
  return file;
}

// Expects the read to fail, and checks that out still has no rows, which shows a failed read does
// not leave a partly built layout behind. The error is returned so callers can compare its line
// and reason.
LayoutFileError ReadFails(const std::string& bytes) {
  OwnedKeyboard out;
  LayoutFileError error;
  EXPECT_FALSE(Progress_ReadLayoutFile(bytes, u"EN-Test", out, error));
  EXPECT_EQ(out.Layout().rowCount, 0u);  // nothing half made
  return error;
}

TEST(LayoutFile, WorkmanReadsOntoTheUsKeyboardsPlaces) {
  OwnedKeyboard out;
  LayoutFileError error;
  // On failure the reason is streamed, so a broken fixture says why.
  ASSERT_TRUE(Progress_ReadLayoutFile(kWorkman, u"EN-Workman", out, error)) << Utf16ToUtf8(error.reason);
  const KeyboardLayout& k = out.Layout();
  const KeyboardLayout& us = Progress_Keyboard(LangEnglish);
  EXPECT_EQ(std::u16string(k.name), u"Workman");
  EXPECT_EQ(std::u16string(k.id), u"EN-Workman");
  EXPECT_EQ(std::u16string(k.windows), u"");
  EXPECT_EQ(k.language, LangEnglish);
  EXPECT_FALSE(k.iso);
  // Geometry comes from the US keyboard: same row count and total width.
  ASSERT_EQ(k.rowCount, us.rowCount);
  EXPECT_FLOAT_EQ(k.width, us.width);

  // Each letter sits where the US keyboard has the key of that position.
  struct Case {
    char16_t ch, shifted;
    size_t row, index;
    KeyFinger finger;
    KeyHand hand;
    bool home;
  };
  // Row and index refer to the US keyboard. Rows 1 to 3 open with a function key, so AD02 sits at
  // index 2. The number row opens with TLDE, so AE07 sits at index 7. The expected hand is not
  // simply the finger's side: ';' and '\\' expect KeyHand::None.
  const Case cases[] = {
      {u'd', u'D', 1, 2, KeyFinger::LeftRing, KeyHand::Left, false},
      {u'h', u'H', 2, 3, KeyFinger::LeftMiddle, KeyHand::Left, true},
      {u'n', u'N', 2, 7, KeyFinger::RightIndex, KeyHand::Right, true},
      {u'y', u'Y', 2, 6, KeyFinger::RightIndex, KeyHand::Right, false},
      {u'm', u'M', 3, 3, KeyFinger::LeftMiddle, KeyHand::Left, false},
      {u'7', u'&', 0, 7, KeyFinger::RightIndex, KeyHand::Right, false},
      {u';', u':', 1, 10, KeyFinger::RightLittle, KeyHand::None, false},
      {u'\\', u'|', 1, 13, KeyFinger::RightLittle, KeyHand::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(std::u16string(1, c.ch)));
    const KeyCap* key = KeyTyping(k, c.ch);
    // Checks the identity of the key, not just its contents, so the character must land on that
    // exact slot.
    ASSERT_EQ(key, &k.rows[c.row].keys[c.index]);
    EXPECT_EQ(key->shifted, c.shifted);
    EXPECT_EQ(key->x, us.rows[c.row].keys[c.index].x);
    EXPECT_EQ(key->width, us.rows[c.row].keys[c.index].width);
    EXPECT_EQ(key->finger, c.finger);
    EXPECT_EQ(key->hand, c.hand);
    EXPECT_EQ(key->home, c.home);
    EXPECT_EQ(std::u16string(key->label), u"");
  }
  // Home keys are collected in row order and then key order, giving the AC01–AC04 and AC07–AC10
  // letters marked home in the file.
  std::u16string homes;
  for (size_t r = 0; r < k.rowCount; ++r)
    for (size_t i = 0; i < k.rows[r].count; ++i)
      if (k.rows[r].keys[i].home) homes += k.rows[r].keys[i].unshifted;
  EXPECT_EQ(homes, u"ashtneoi");

  // AltGr: the euro, and the right Alt becomes an AltGr key for the thumb.
  const std::vector<KeyStroke> euro = Progress_Keystrokes(k, u'\u20AC');
  ASSERT_EQ(euro.size(), 1u);
  EXPECT_EQ(euro[0].key, KeyTyping(k, u'r'));
  EXPECT_TRUE(euro[0].altgr);
  EXPECT_FALSE(euro[0].shift);
  EXPECT_EQ(euro[0].key->shiftAltgr, 0);
  // The bottom row's key at index 4 keeps its "Alt" label but takes the AltGr role and the thumbs,
  // because the file uses an AltGr level.
  const KeyCap& rightAlt = k.rows[4].keys[4];
  EXPECT_EQ(std::u16string(rightAlt.label), u"Alt");
  EXPECT_EQ(rightAlt.role, KeyRole::AltGr);
  EXPECT_EQ(rightAlt.finger, KeyFinger::Thumbs);

  // The dead grave, then e, gives è; ~ on the same key is not dead.
  const std::vector<KeyStroke> grave = Progress_Keystrokes(k, u'\u00E8');
  ASSERT_EQ(grave.size(), 2u);
  EXPECT_EQ(grave[0].key, &k.rows[0].keys[0]);
  EXPECT_TRUE(grave[0].dead);
  EXPECT_EQ(grave[1].key, KeyTyping(k, u'e'));
  EXPECT_EQ(k.rows[0].keys[0].dead, DeadUnshifted);

  // The function keys are the US keyboard's.
  for (const char16_t* label : {u"Tab", u"Caps Lock", u"Enter", u"Backspace", u"Space", u"Ctrl"}) {
    SCOPED_TRACE(Utf16ToUtf8(label));
    const KeyCap* mine = KeyLabelled(k, label);
    const KeyCap* theirs = KeyLabelled(us, label);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->x, theirs->x);
    EXPECT_EQ(mine->width, theirs->width);
    EXPECT_EQ(mine->unshifted, theirs->unshifted);
    EXPECT_EQ(mine->finger, theirs->finger);
    EXPECT_EQ(mine->role, theirs->role);
  }
  EXPECT_EQ(k.rows[3].keys[0].role, KeyRole::Shift);
  // The space bar, which no file line describes, is still typed by the thumbs.
  EXPECT_EQ(Progress_Keystrokes(k, u' ').at(0).key->finger, KeyFinger::Thumbs);
}

// Each built-in keyboard, written as a file, reads back key for key: the
// positions land on the places of both geometries, with their dead keys and
// AltGr layers.
TEST(LayoutFile, BuiltInKeyboardsWrittenAsFilesReadBackTheSame) {
  // Covers an ansi keyboard and iso ones, along with their dead keys and AltGr layers. The id
  // passed in is used as given, whatever the language line says.
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    const KeyboardLayout& builtIn = Progress_Keyboard(language);
    SCOPED_TRACE(Utf16ToUtf8(builtIn.id));
    OwnedKeyboard out;
    LayoutFileError error;
    ASSERT_TRUE(Progress_ReadLayoutFile(FileOf(builtIn, "Copy"), u"X-Copy", out, error))
        << error.line << ": " << Utf16ToUtf8(error.reason);
    const KeyboardLayout& k = out.Layout();
    EXPECT_EQ(k.language, language);
    EXPECT_EQ(k.iso, builtIn.iso);
    EXPECT_FLOAT_EQ(k.width, builtIn.width);
    ASSERT_EQ(k.rowCount, builtIn.rowCount);
    // Every field, including labels and roles, is compared, so the function keys of the template
    // must match as well.
    for (size_t r = 0; r < k.rowCount; ++r) {
      ASSERT_EQ(k.rows[r].count, builtIn.rows[r].count) << "row " << r;
      for (size_t i = 0; i < k.rows[r].count; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << r << " key " << i);
        const KeyCap &a = k.rows[r].keys[i], &b = builtIn.rows[r].keys[i];
        EXPECT_EQ(a.unshifted, b.unshifted);
        EXPECT_EQ(a.shifted, b.shifted);
        EXPECT_EQ(a.altgr, b.altgr);
        EXPECT_EQ(a.shiftAltgr, b.shiftAltgr);
        EXPECT_EQ(a.dead, b.dead);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.finger, b.finger);
        EXPECT_EQ(a.home, b.home);
        EXPECT_EQ(a.role, b.role);
        EXPECT_EQ(std::u16string(a.label), std::u16string(b.label));
      }
    }
  }
}

TEST(LayoutFile, LineEndsBomCaseCommentsAndCodesDoNotChangeTheLayout) {
  OwnedKeyboard base;
  LayoutFileError error;
  ASSERT_TRUE(Progress_ReadLayoutFile(kWorkman, u"EN-Workman", base, error));
  // Each variant changes only the form: CRLF, a UTF-8 BOM, trailing # comments and a lower-case
  // language, tabs with a lower-case position and a U+ code and an upper-case finger, the name
  // line moved after the keys with padding, and a lower-case hex code. The name must still read
  // "Workman", so the padding around it is dropped.
  const std::string variants[] = {
      Replace(kWorkman, "\n", "\r\n"),
      "\xEF\xBB\xBF" + Replace(kWorkman, "\n", "\r\n"),
      Line(23, "AD05 b B left-index   # the B key", Line(3, "language en # lower case")),
      Line(23, "\tad05\tU+0062  B\tLEFT-INDEX "),
      Line(2, "", kWorkman) + "name   Workman  \n",  // heading after the keys
      Line(21, "AD03 r R U+20ac none left-middle"),
  };
  for (const std::string& file : variants) {
    // The trace shows only the first 80 bytes, which is enough to tell the variants apart.
    SCOPED_TRACE(file.substr(0, 80));
    OwnedKeyboard out;
    ASSERT_TRUE(Progress_ReadLayoutFile(file, u"EN-Workman", out, error))
        << error.line << ": " << Utf16ToUtf8(error.reason);
    const KeyboardLayout &a = out.Layout(), &b = base.Layout();
    EXPECT_EQ(std::u16string(a.name), u"Workman");
    ASSERT_EQ(a.rowCount, b.rowCount);
    for (size_t r = 0; r < a.rowCount; ++r) {
      ASSERT_EQ(a.rows[r].count, b.rows[r].count);
      for (size_t i = 0; i < a.rows[r].count; ++i) {
        EXPECT_EQ(a.rows[r].keys[i].unshifted, b.rows[r].keys[i].unshifted);
        EXPECT_EQ(a.rows[r].keys[i].shifted, b.rows[r].keys[i].shifted);
        EXPECT_EQ(a.rows[r].keys[i].altgr, b.rows[r].keys[i].altgr);
        EXPECT_EQ(a.rows[r].keys[i].finger, b.rows[r].keys[i].finger);
      }
    }
  }
}

TEST(LayoutFile, BadFilesNameTheirLineAndReason) {
  const std::string big = std::string(kLayoutFileMaxBytes - 10, '#') + "\n" + kWorkman;
  // The list of finger names that is appended to the missing-finger reason.
  const std::string fingers =
      "(left-little, left-ring, left-middle, left-index, right-index, right-middle, right-ring or right-little)";
  struct Case {
    std::string file;
    size_t line;
    std::string reason;
  };
  const Case cases[] = {
      {"", 0, "the file is empty"},
      {"\xEF\xBB\xBF\r\n  \n", 0, "the file is empty"},
      {"# only a comment\n", 0, "the file holds only comments"},
      {std::string("name Work\0man\n", 14), 0, "the file holds NUL bytes: it is not a text file"},
      {"\xFF\xFEn\0a\0", 0, "the file is UTF-16 text: save it as UTF-8"},
      {Line(2, "name Work\xC3("), 2, "line 2: not UTF-8 text"},
      {Line(20, "AD02 \xC0\xAF D left-ring"), 20, "line 20: not UTF-8 text"},            // overlong '/'
      {Line(20, "AD02 \xED\xA0\x80 D left-ring"), 20, "line 20: not UTF-8 text"},        // a surrogate
      {big, 0, "the file is larger than 64 KiB"},
      {Line(30, "AD13 ] } right-little"), 30, "line 30: AD13 is not a key position"},
      {Line(30, "colour red"), 30, "line 30: 'colour' begins no known line (name, language, geometry or a key)"},
      {std::string(kWorkman) + "AD01 x X left-little\n", 53, "line 53: AD01 is given twice (line 19)"},
      {Line(23, "AD05 e B left-index"), 39, "line 39: 'e' is also on AD05 (line 23)"},
      {Line(23, "AD05 b b left-index"), 23, "line 23: 'b' is twice on AD05"},
      {Line(23, "AD05 b B"), 23, "line 23: AD05 has no finger " + fingers},
      {Line(23, "AD05 b B left-pinky"), 23, "line 23: AD05: 'left-pinky' is not a finger"},
      {Line(23, "AD05 b B \xC2\xB2 \xC2\xB3 x left-index"), 23, "line 23: AD05: 'x' is not a finger"},
      {Line(23, "AD05 b B thumb"), 23, "line 23: AD05: the thumbs type the space bar only"},
      {Line(23, "AD05 b B left-index extra"), 23, "line 23: AD05: 'extra' after the finger (home or a # comment only)"},
      {Line(23, "AD05 b left-index"), 23,
       "line 23: AD05 needs a plain and a Shift character (none when Shift types nothing)"},
      {Line(23, "AD05 none B left-index"), 23, "line 23: AD05: the plain character cannot be none"},
      {Line(23, "AD05 bb B left-index"), 23, "line 23: 'bb' is not one character (write it, U+XXXX or none)"},
      {Line(23, "AD05 b B U+12G4 left-index"), 23,
       "line 23: 'U+12G4' is not a character code (U+ and four hex digits)"},
      {Line(23, "AD05 b B U+0009 left-index"), 23, "line 23: U+0009 cannot be on a character key"},
      {Line(23, "AD05 b B U+0020 left-index"), 23, "line 23: U+0020 cannot be on a character key"},
      {Line(23, "AD05 b B \xF0\x9F\x98\x80 left-index"), 23,
       "line 23: '\xF0\x9F\x98\x80' is beyond the characters a key can hold (U+0000..U+FFFF)"},
      {Line(23, "AD05 b B dead:none left-index"), 23, "line 23: dead:none marks no character"},
      {Line(32, "AC01 a A left-little"), 0, "no home key for left-little"},
      {Line(41, "AC10 i I right-little", Line(32, "AC01 a A left-little")), 0,
       "no home key for left-little, right-little"},
      {Line(36, "AC05 g G left-index home"), 36, "line 36: a second home key for left-index (line 35)"},
      {Line(2, ""), 0, "no name line (name and the layout's name)"},
      {Line(3, ""), 0, "no language line (language and EN, FR or RU)"},
      {Line(4, ""), 0, "no geometry line (geometry and ansi or iso)"},
      {"name A\nlanguage EN\ngeometry ansi\n", 0, "no key lines"},
      {Line(3, "language DE"), 3, "line 3: 'DE' is not a language: EN, FR or RU"},
      {Line(4, "geometry jis"), 4, "line 4: the geometry is ansi or iso"},
      {std::string(kWorkman) + "name Other\n", 53, "line 53: a second name line (line 2)"},
      {Line(2, "name "), 2, "line 2: the name is empty"},
      {Line(2, "name " + std::string(41, 'W')), 2, "line 2: the name is longer than 40 characters"},
      {Line(2, "name Work\x01man"), 2, "line 2: the name holds a control character"},
      {Line(2, "name Work\xC2\x85man"), 2, "line 2: the name holds a control character"},  // U+0085
      {std::string(kWorkman) + "LSGT \xC2\xA7 \xC2\xB1 left-little\n", 53,
       "line 53: LSGT is an iso key: the ansi geometry has none"},
      {Line(40, "AC09 \xC3\xB6 \xC3\x96 right-ring home"), 0, "no key types o (English lessons need every letter)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const LayoutFileError error = ReadFails(c.file);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(Utf16ToUtf8(error.reason), c.reason);
    // commentsOnly is set only for a file of comments alone; every other error leaves it false, so
    // a folder reports those files.
    EXPECT_EQ(error.commentsOnly, c.reason == "the file holds only comments");
  }
}

TEST(LayoutFile, ThousandsOfKeyLinesStopAtTheFirstRepeat) {
  // After the three heading lines, the repeated key lines start at the file's fourth line.
  std::string file = "name Many\nlanguage EN\ngeometry ansi\n";
  for (int i = 0; i < 3000; ++i) file += "AD01 q Q left-little\n";
  const LayoutFileError error = ReadFails(file);
  // The very first repeat ends the read: the reason names the fifth line against the fourth and
  // does not pile up the other 2998 repeats.
  EXPECT_EQ(Utf16ToUtf8(error.reason), "line 5: AD01 is given twice (line 4)");
}

// A French layout needs the letters AZERTY types outright, unless a dead
// key of its own gives them (ù through the dead grave); not the letters AZERTY
// types through its dead keys.
TEST(LayoutFile, LettersOfTheLanguageAreNeeded) {
  const std::string azerty = FileOf(Progress_Keyboard(LangFrench), "Mine");
  // Makes sure the written file holds ç, so the Replace below really removes it.
  ASSERT_NE(azerty.find("\xC3\xA7"), std::string::npos);
  const std::string withoutC = Replace(azerty, "\xC3\xA7", "\xE2\x80\xB0");  // ‰ instead of ç
  EXPECT_EQ(Utf16ToUtf8(ReadFails(withoutC).reason), "no key types \xC3\xA7 (French lessons need every letter)");
  const std::string withoutCE = Replace(withoutC, "\xC3\xA9", "\xE2\x80\xB1");  // ‱ instead of é
  // Both missing letters come in one message.
  EXPECT_EQ(Utf16ToUtf8(ReadFails(withoutCE).reason),
            "no key types \xC3\xA9 \xC3\xA7 (French lessons need every letter)");

  OwnedKeyboard out;
  LayoutFileError error;
  // Without ù on any key, the read still passes, because the layout's own dead grave followed by u
  // types it in two strokes.
  const std::string withoutU = Replace(azerty, "\xC3\xB9", "\xE2\x80\xB0");
  ASSERT_TRUE(Progress_ReadLayoutFile(withoutU, u"FR-Mine", out, error)) << Utf16ToUtf8(error.reason);
  EXPECT_EQ(Progress_Keystrokes(out.Layout(), u'\u00F9').size(), 2u);

  // Without the dead circumflex no key gives ê, and no lesson needs it outright.
  const std::string noCircumflex = Replace(azerty, "dead:^", "\xE2\x80\xA0");  // †
  ASSERT_TRUE(Progress_ReadLayoutFile(noCircumflex, u"FR-Mine", out, error)) << Utf16ToUtf8(error.reason);
  EXPECT_TRUE(Progress_Keystrokes(out.Layout(), u'\u00EA').empty());
}

TEST(LayoutFile, TheLayoutStaysWholeWhenCopiedOrMoved) {
  std::vector<OwnedKeyboard> many;
  // Twenty push_backs make the vector grow and move its elements, so each layout's internal
  // pointers must follow the move.
  for (int i = 0; i < 20; ++i) {  // the vector moves them as it grows
    OwnedKeyboard one;
    LayoutFileError error;
    ASSERT_TRUE(Progress_ReadLayoutFile(kWorkman, u"EN-W" + WidenAscii(std::to_string(i)), one, error));
    many.push_back(std::move(one));
  }
  // The copy must own its own data: emptying many[3] afterwards leaves the copy whole, and many[3]
  // ends with no rows.
  const OwnedKeyboard copy = many[3];
  many[3] = OwnedKeyboard();
  const OwnedKeyboard* const all[] = {&many[0], &many[19], &copy};
  for (const OwnedKeyboard* k : all) {
    EXPECT_EQ(std::u16string(k->Layout().name), u"Workman");
    // Row 2 key 3 is AC03, which Workman gives h.
    EXPECT_EQ(k->Layout().rows[2].keys[3].unshifted, u'h');
  }
  EXPECT_EQ(std::u16string(copy.Layout().id), u"EN-W3");
  EXPECT_EQ(std::u16string(many[19].Layout().id), u"EN-W19");
  EXPECT_EQ(many[3].Layout().rowCount, 0u);
}

// The shipped example adds nothing as it is, and gives Workman once its
// layout lines lose their '#'.
TEST(LayoutFile, TheShippedExampleIsCommentsThatDescribeWorkman) {
  // Reads the example file shipped in the source tree, which as shipped is comments only.
  const std::string example = kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\Layouts\\Example.txt");
  ASSERT_FALSE(example.empty());
  EXPECT_TRUE(ReadFails(example).commentsOnly);

  std::string uncommented;
  size_t lines = 0;
  for (size_t at = 0; at < example.size();) {
    size_t end = example.find('\n', at);
    if (end == std::string::npos) end = example.size();
    std::string line = example.substr(at, end - at);
    // Only commented layout lines are opened: a '#' followed by something other than a space, CR
    // or '-'. The prose, blank and rule comments stay as they are.
    if (line.size() > 1 && line[0] == '#' && line[1] != ' ' && line[1] != '\r' && line[1] != '-') {
      line.erase(0, 1);
      ++lines;
    }
    uncommented += line + "\n";
    at = end + 1;
  }
  // Three heading lines and 47 key lines, as in kWorkman.
  EXPECT_EQ(lines, 3u + 47u);
  OwnedKeyboard out;
  LayoutFileError error;
  ASSERT_TRUE(Progress_ReadLayoutFile(uncommented, u"EN-Example", out, error))
      << error.line << ": " << Utf16ToUtf8(error.reason);
  EXPECT_EQ(std::u16string(out.Layout().name), u"Workman");
  EXPECT_EQ(out.Layout().rows[2].keys[3].unshifted, u'h');
}

TEST(LayoutFolder, ReadsTheGoodFilesAndNamesTheOthers) {
  kwtest::ScratchDir dir;
  dir.MakeDirs(u"Layouts");
  kwtest::WriteBytes(dir.File(u"Layouts\\Workman.txt"), kWorkman);
  kwtest::WriteBytes(dir.File(u"Layouts\\broken.txt"), Line(30, "AD13 ] } right-little"));
  // Names differ in the case of their extension; the .TXT file is read too.
  kwtest::WriteBytes(dir.File(u"Layouts\\Azerty copy.TXT"), FileOf(Progress_Keyboard(LangFrench), "Copie"));
  kwtest::WriteBytes(dir.File(u"Layouts\\Example.txt"),
                     kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\Layouts\\Example.txt"));
  kwtest::WriteBytes(dir.File(u"Layouts\\Huge.txt"), std::string(kLayoutFileMaxBytes + 100, 'a'));
  kwtest::WriteBytes(dir.File(u"Layouts\\notes.md"), "not a layout");
  // A folder named like a layout file; it must be passed over, not read.
  dir.MakeDirs(u"Layouts\\Old.txt");  // a folder, passed over

  const LayoutFolder folder = Progress_ReadLayoutFolder(dir.File(u"Layouts"));
  ASSERT_EQ(folder.layouts.size(), 2u);
  // Names are ordered ignoring case, so "Azerty copy" comes before "Workman". Its id is the
  // language code of the file's language line, '-', and the name with the space turned into '_'.
  EXPECT_EQ(std::u16string(folder.layouts[0].Layout().id), u"FR-Azerty_copy");  // a space of the name: _
  EXPECT_EQ(std::u16string(folder.layouts[0].Layout().name), u"Copie");
  EXPECT_TRUE(folder.layouts[0].Layout().iso);
  EXPECT_EQ(std::u16string(folder.layouts[1].Layout().id), u"EN-Workman");
  EXPECT_EQ(folder.layouts[1].Layout().rows[2].keys[3].unshifted, u'h');
  // Example.txt (comments alone) and notes.md (not .txt) are neither layouts nor problems.
  // Ignoring case, broken.txt comes before Huge.txt; a plain byte order would put "Huge" first.
  ASSERT_EQ(folder.problems.size(), 2u);
  EXPECT_EQ(folder.problems[0].file, u"broken.txt");
  EXPECT_EQ(folder.problems[0].line, 30u);
  EXPECT_EQ(folder.problems[0].reason, u"line 30: AD13 is not a key position");
  EXPECT_EQ(folder.problems[1].file, u"Huge.txt");
  EXPECT_EQ(folder.problems[1].reason, u"the file is larger than 64 KiB");

  // A missing folder gives an empty result instead of a problem.
  const LayoutFolder none = Progress_ReadLayoutFolder(dir.File(u"Missing"));
  EXPECT_TRUE(none.layouts.empty());
  EXPECT_TRUE(none.problems.empty());
}

#ifndef _WIN32
// Two names that differ in case only are one file on Windows; elsewhere the
// second gives the first's id.
TEST(LayoutFolder, AnIdTakenByAnEarlierFileIsAProblem) {
  kwtest::ScratchDir dir;
  dir.MakeDirs(u"Layouts");
  kwtest::WriteBytes(dir.File(u"Layouts\\Workman.txt"), kWorkman);
  kwtest::WriteBytes(dir.File(u"Layouts\\workman.txt"), kWorkman);
  // The two ids differ only in case, which counts as equal. Workman.txt is the one kept, and
  // workman.txt is reported with its own id and the name of the file that took it first.
  const LayoutFolder folder = Progress_ReadLayoutFolder(dir.File(u"Layouts"));
  ASSERT_EQ(folder.layouts.size(), 1u);
  EXPECT_EQ(std::u16string(folder.layouts[0].Layout().id), u"EN-Workman");
  ASSERT_EQ(folder.problems.size(), 1u);
  EXPECT_EQ(folder.problems[0].file, u"workman.txt");
  EXPECT_EQ(folder.problems[0].reason, u"its id EN-workman is also that of Workman.txt");
}
#endif

}  // namespace
