// Every shipped sample text shows exactly its own lines in the real sample
// box and the real typing area: the learner presses Enter where the text
// has a line break, so a line that the control wraps would be marked wrong
// at its visible end.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "testing/wintest_fixture_win.h"
#include "typingtest/sample_text.h"
#include "win32/wide_string_win.h"
#include "windows/test_screen_win.h"

namespace {

using namespace kwwintest;

struct Shipped {
  const char* language;  // folder below data/
  int number;            // the Language setting
  const char* file;
};

// Every sample text the installer ships.
const Shipped kShipped[] = {
    {"EN", 1, "Sample.txt"},
    {"EN", 1, "Sample2.txt"},
    {"EN", 1, "Sample3.txt"},
    {"EN", 1, "BOR_Amendment_I.txt"},
    {"EN", 1, "BOR_Amendment_II.txt"},
    {"EN", 1, "BOR_Amendment_III.txt"},
    {"EN", 1, "BOR_Amendment_IV.txt"},
    {"EN", 1, "BOR_Amendment_V.txt"},
    {"EN", 1, "BOR_Amendment_VI.txt"},
    {"EN", 1, "BOR_Amendment_VII.txt"},
    {"EN", 1, "BOR_Amendment_VIII.txt"},
    {"EN", 1, "BOR_Amendment_IX.txt"},
    {"EN", 1, "BOR_Amendment_X.txt"},
    {"FR", 2, "Sample.txt"},
    {"FR", 2, "Sample2.txt"},
    {"FR", 2, "Sample3.txt"},
    {"RU", 3, "Sample.txt"},
    {"RU", 3, "Sample2.txt"},
    {"RU", 3, "Sample3.txt"},
};

void PrintTo(const Shipped& s, std::ostream* os) { *os << s.language << '/' << s.file; }

std::u16string ShippedPath(const Shipped& s) {
  return kwtest::SourceDir() + u"\\data\\" + WidenAscii(s.language) + u"\\Tests\\" + WidenAscii(s.file);
}

// The lines of a text as its line ends cut it: a text that ends with CR LF
// has an empty last line, as an edit control shows it.
std::vector<std::u16string> LinesOf(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

int LineCount(HWND edit) { return static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)); }

// Width of the control's formatting rectangle and, for each line of the
// text, its width in the control's font: what a failure is told with.
std::string Measures(HWND edit, const std::vector<std::u16string>& lines) {
  RECT format = {};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  std::ostringstream out;
  out << "formatting width " << format.right - format.left << "; line widths:";
  for (const std::u16string& line : lines) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, WStr(line), static_cast<int>(line.size()),
                          &size);
    out << ' ' << size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return out.str();
}

class ShippedSampleLines : public TrainerTest, public ::testing::WithParamInterface<Shipped> {};

TEST_P(ShippedSampleLines, ShowOneVisibleLinePerLineOfTheFile) {
  const Shipped& s = GetParam();
  InstallOptions options;
  options.language = s.number;
  Start(options);  // the test screen
  HWND box = GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX);
  HWND typing = GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA);
  ASSERT_TRUE(box && typing);

  std::u16string text;
  std::u16string refused;
  ASSERT_TRUE(Mode4_LoadFile(ShippedPath(s), s.number, text,
                             [&](const std::u16string&, const std::u16string& m) { refused = m; }))
      << Utf16ToUtf8(refused);
  ASSERT_NE(ShownTestScreen(), nullptr);
  ShownTestScreen()->Flow().InstallSampleText(text);
  Pump();
  const std::vector<std::u16string> lines = LinesOf(text);
  EXPECT_EQ(LineCount(box), static_cast<int>(lines.size())) << "sample box: " << Measures(box, lines);

  // The typing area holds what the learner typed: the same lines.
  SetWindowTextW(typing, WStr(text));
  Pump();
  EXPECT_EQ(LineCount(typing), static_cast<int>(lines.size())) << "typing area: " << Measures(typing, lines);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedSampleLines, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<Shipped>& info) {
                           std::string name = std::string(info.param.language) + "_" + info.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// The table above names every sample text of data/, so a new one is checked too.
TEST(ShippedSampleTable, NamesEveryShippedSampleText) {
  std::set<std::u16string> shipped, listed;
  for (const char* language : {"EN", "FR", "RU"}) {
    const std::u16string folder = kwtest::SourceDir() + u"\\data\\" + WidenAscii(language) + u"\\Tests\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(WStr(folder + u"*.txt"), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << language;
    do {
      shipped.insert(WidenAscii(language) + u"/" + U16(found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  for (const Shipped& s : kShipped) listed.insert(WidenAscii(s.language) + u"/" + WidenAscii(s.file));
  EXPECT_TRUE(shipped == listed) << shipped.size() << " shipped, " << listed.size() << " listed";
}

}  // namespace
