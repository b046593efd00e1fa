// The screens at the display's DPI: each control where its 96-DPI box puts
// it, its whole text shown, inside its window and clear of the others. The
// same tests run at any DPI; harness/dpi.py runs them in prefixes set
// to 96, 120, 144 and 192 DPI (and says which with KW_EXPECT_DPI).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "win32/window_dpi_win.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/wintest_fixture_win.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/test_screen_win.h"
#include "windows/lessons_screen_win.h"
#include "testing/training_fakes.h"

namespace {

using namespace kwwintest;

// What a control shows, in its parent's client coordinates.
struct Shown {
  std::wstring what;
  RECT box;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT InParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  char text[80];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld) %ldx%ld", r.left, r.top, r.right, r.bottom,
                r.right - r.left, r.bottom - r.top);
  return text;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The box the text of a control takes with the control's font, wrapped at
// the control's width when it wraps (statics do), from its top left.
SIZE TextSize(HWND control, const std::wstring& text, bool wraps, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r = {0, 0, width, 0};
  const UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), -1, &r, format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// A label's or a button's own text must fit in it: a static's as it wraps,
// a button's on one line inside its edges.
void ExpectTextFits(HWND control, const std::string& name) {
  const std::wstring cls = ClassOf(control);
  const bool button = cls == L"Button";
  if (!button && cls != L"Static") return;
  const std::wstring text = WindowText(control);
  if (text.empty()) return;
  RECT client;
  GetClientRect(control, &client);
  const SIZE size = TextSize(control, text, !button, client.right);
  // A push button draws a frame and a focus rectangle inside its edges.
  const int margin = button ? 2 * GetSystemMetrics(SM_CXEDGE) + 2 : 0;
  EXPECT_LE(size.cx + 2 * margin, client.right) << name << ": text " << size.cx << " wide";
  EXPECT_LE(size.cy, client.bottom) << name << ": text " << size.cy << " high";
}

// What a direct child shows: a static with text only its text (labels are
// wider than their texts and lie over each other's empty ends), nothing for
// an empty one, the whole control otherwise.
bool ShownBy(HWND child, Shown* shown) {
  const std::wstring cls = ClassOf(child);
  const RECT box = InParent(child);
  const std::wstring text = WindowText(child);
  shown->what = cls + L" " + std::to_wstring(GetDlgCtrlID(child)) + L" \"" + text.substr(0, 24) + L"\"";
  shown->box = box;
  if (cls != L"Static") return true;
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON || (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_STATICEDGE)) return true;
  if (text.empty()) return false;
  const SIZE size = TextSize(child, text, true, box.right - box.left);
  shown->box.right = box.left + size.cx;
  shown->box.bottom = box.top + size.cy;
  return true;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

struct Layout {
  RECT area;  // the client area less the toolbar and the status bar
  std::vector<Shown> shown;
};

// Everything a window shows: its visible children, and the bars that take
// their share of its client area.
Layout LayoutOf(HWND window) {
  Layout layout;
  GetClientRect(window, &layout.area);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const RECT box = InParent(child);
    if (child == Frame().Toolbar) {
      layout.area.top = box.bottom;
      continue;
    }
    if (child == Frame().StatusBar) {
      layout.area.bottom = box.top;
      continue;
    }
    Shown s;
    if (ShownBy(child, &s)) layout.shown.push_back(s);
    ExpectTextFits(child, Narrow(s.what));
  }
  return layout;
}

// Nothing clipped by the window's edges or bars, nothing over anything
// else; each box is printed, so that a run shows what it measured.
void ExpectClearLayout(const char* screen, const Layout& layout) {
  std::printf("[dpi %d] %s: area %s\n", Frame().AppDpi, screen, Describe(layout.area).c_str());
  for (size_t i = 0; i < layout.shown.size(); ++i) {
    const Shown& a = layout.shown[i];
    std::printf("[dpi %d] %s: %s %s\n", Frame().AppDpi, screen, Narrow(a.what).c_str(),
                Describe(a.box).c_str());
    EXPECT_TRUE(Inside(a.box, layout.area)) << screen << ": " << Narrow(a.what) << " " << Describe(a.box)
                                            << " leaves " << Describe(layout.area);
    for (size_t j = i + 1; j < layout.shown.size(); ++j) {
      const Shown& b = layout.shown[j];
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &a.box, &b.box))
          << screen << ": " << Narrow(a.what) << " " << Describe(a.box) << " overlaps " << Narrow(b.what) << " "
          << Describe(b.box);
    }
  }
}

RECT Scaled(int left, int top, int right, int bottom) {
  const Rect r = App_ScaleRect({left, top, right, bottom}, Frame().AppDpi);
  return {r.left, r.top, r.right, r.bottom};
}

void ExpectBox(HWND control, const RECT& expected, const char* name) {
  ASSERT_NE(control, nullptr) << name;
  RECT box = InParent(control);
  // A list box shows whole rows only and ends after the last one that fits.
  if (ClassOf(control) == L"ListBox") {
    const int row = static_cast<int>(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_GT(box.bottom, expected.bottom - row) << name;
    EXPECT_LE(box.bottom, expected.bottom) << name;
    box.bottom = expected.bottom;
  }
  EXPECT_EQ(Describe(box), Describe(expected)) << name;
}

void ExpectWindowSize(HWND window, int width, int height) {
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, Frame().Px(width));
  EXPECT_EQ(r.bottom - r.top, Frame().Px(height));
}

// Width of the image of the statistics window's information icon.
int InformationIconWidth(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || ClassOf(child) != L"Static") continue;
    ICONINFO info = {};
    if (!GetIconInfo(reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)), &info)) return 0;
    BITMAP image = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof image, &image);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return image.bmWidth;
  }
  return 0;
}

int FontHeight(HWND control) {
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

HWND Control(int id) { return GetDlgItem(Frame().MainWindow, id); }

// The toolbar: the strip drawn for the DPI, every button inside the bar,
// the logo line (when there is one) right of the buttons, its text inside.
void ExpectToolbarFits() {
  HIMAGELIST images =
      reinterpret_cast<HIMAGELIST>(SendMessageW(Frame().Toolbar, TB_GETIMAGELIST, 0, 0));
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  const ToolbarStrip strip = App_ToolbarStripFor(Frame().AppDpi);
  EXPECT_EQ(cx, strip.imageWidth);
  EXPECT_EQ(cy, strip.imageHeight);

  RECT bar;
  GetClientRect(Frame().Toolbar, &bar);
  RECT last = {};
  const int buttons = static_cast<int>(SendMessageW(Frame().Toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < buttons; ++i) {
    RECT r = {};
    if (!SendMessageW(Frame().Toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) ||
        IsRectEmpty(&r))
      continue;
    EXPECT_TRUE(Inside(r, bar)) << "button " << i << " " << Describe(r) << " leaves the bar " << Describe(bar);
    EXPECT_GE(r.right - r.left, strip.imageWidth) << i;
    EXPECT_GE(r.bottom - r.top, strip.imageHeight) << i;
    last = r;
  }
  std::printf("[dpi %d] toolbar %s, last button %s\n", Frame().AppDpi, Describe(bar).c_str(),
              Describe(last).c_str());
  if (!Frame().AppLogo.LogoLink) return;
  const RECT line = InParent(Frame().AppLogo.LogoLink);
  std::printf("[dpi %d] logo line %s\n", Frame().AppDpi, Describe(line).c_str());
  EXPECT_TRUE(Inside(line, bar)) << "logo line " << Describe(line) << " leaves the bar " << Describe(bar);
  // With the room below it that it has at 96 DPI.
  EXPECT_GE(bar.bottom - line.bottom, Frame().Px(1)) << "logo line " << Describe(line) << " in " << Describe(bar);
  EXPECT_GE(line.left, last.right);
  ExpectTextFits(Frame().AppLogo.LogoLink, "logo line");
}

// Every screen of the trainer in English, built at the display's DPI.
class DpiLayout : public TrainerTest {
 protected:
  void SetUp() override {
    TrainerTest::SetUp();
    const char* expected = std::getenv("KW_EXPECT_DPI");
    expected_ = expected ? std::atoi(expected) : 0;
  }

  void StartAt(int mode) {
    InstallOptions o;
    o.mode = mode;
    Install(o);
    dir_->MakeDirs(u"EN/Training Words");
    // The shipped default test, and a custom list for mode 3.
    kwtest::WriteBytes(File(u"EN/Tests/BOR_Amendment_I.txt"),
                       kwtest::ReadBytes(kwtest::SourceDir() + u"/data/EN/Tests/BOR_Amendment_I.txt"));
    kwtest::WriteBytes(File(u"EN/Training Words/Custom_Words.dat"), "republic\r\nassembly\r\ngrievances\r\n");
    Launch();
    if (expected_) {
      ASSERT_EQ(AppScreen.AppDpi, expected_) << "the prefix is not at the DPI the run asked for";
    }
    ASSERT_EQ(AppScreen.AppDpi, App_WindowDpi(AppScreen.MainWindow));
    // The logo line as a download leaves it.
    App_CreateLogoLink(Frame());
    SendMessageW(AppLogo.LogoLink, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Keywright online"));
  }

  // Types the sample text with one wrong key put right; the statistics hint
  // is answered with answer.
  void CompleteTest(int answer) {
    DialogAnswers answers;
    answers.Add([answer](HWND) { return answer; });
    std::wstring keys;
    for (wchar_t c : AppTest.ReferenceText)
      if (c != L'\n') keys += c;
    keys.insert(keys.find(L' ') + 1, L"x\b");
    TypeKeys(Control(IDC_TYPING_AREA), keys);
    Pump();
    ASSERT_EQ(answers.answered(), 1);
    ASSERT_TRUE(AppTest.TestState.ResultsPanelShown);
  }

  int expected_ = 0;
};

TEST_F(DpiLayout, WordListScreens) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    StartAt(mode);
    ExpectWindowSize(AppScreen.MainWindow, 860, 450);
    ExpectBox(Control(IDC_TYPING_AREA), Scaled(170, 60, 675, 342), "typing area");
    ExpectBox(Control(IDC_LEFT_LIST), Scaled(25, 60, 145, 360), "left list");
    ExpectBox(Control(IDC_RIGHT_LIST), Scaled(700, 60, 820, 360), "right list");
    EXPECT_EQ(FontHeight(Control(IDC_TYPING_AREA)), Frame().Px(20));
    EXPECT_EQ(FontHeight(AppLogo.LogoLink), Frame().Px(14));
    ExpectClearLayout(mode == 1 ? "mode 1" : "mode 2", LayoutOf(AppScreen.MainWindow));
    ExpectToolbarFits();
    CloseTrainer();
  }
}

TEST_F(DpiLayout, CustomWordsScreenInBothLayoutSets) {
  StartAt(3);
  for (int screenHeight : {1024, 768}) {
    SCOPED_TRACE(screenHeight);
    // The compact set as a screen 768 units high would choose it.
    AppScreen.AppLayout = App_LayoutFor(screenHeight);
    AppScreen.Mode4WindowHeight = AppScreen.AppLayout.mode4WindowHeight;
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_TESTS, 0);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_CUSTOM, 0);
    const LayoutSet& l = AppScreen.AppLayout;
    ExpectWindowSize(AppScreen.MainWindow, 560, l.mode4WindowHeight);
    ExpectBox(Control(IDC_TYPING_AREA), Scaled(25, l.mode3UpperTop, 525, l.mode3UpperBottom), "typing area");
    ExpectBox(Control(IDC_CUSTOM_LIST), Scaled(25, l.mode3LowerTop, 525, l.mode3LowerBottom), "list view");
    HWND list = Control(IDC_CUSTOM_LIST);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), Frame().Px(95));
    ExpectClearLayout(screenHeight == 768 ? "mode 3 compact" : "mode 3",
                      LayoutOf(AppScreen.MainWindow));
    ExpectToolbarFits();
  }
}

TEST_F(DpiLayout, TestScreenBeforeAndAfterATest) {
  StartAt(4);
  EXPECT_EQ(AppScreen.AppLayout.mode4WindowHeight,
            App_LayoutForScreen(GetSystemMetrics(SM_CYSCREEN), App_SystemDpi()).mode4WindowHeight);
  const LayoutSet& l = AppScreen.AppLayout;
  ExpectWindowSize(AppScreen.MainWindow, 560, l.mode4WindowHeight);
  ExpectBox(Control(IDC_TYPING_AREA), Scaled(25, l.mode4UpperTop, 525, l.mode4UpperBottom), "typing area");
  ExpectBox(Control(IDC_SAMPLE_BOX), Scaled(25, l.mode4LowerTop, 525, l.mode4LowerBottom), "sample box");
  EXPECT_EQ(FontHeight(Control(IDC_SAMPLE_BOX)), Frame().Px(16));
  ExpectClearLayout("mode 4", LayoutOf(AppScreen.MainWindow));
  ExpectToolbarFits();

  CompleteTest(IDCANCEL);
  ExpectWindowSize(AppScreen.MainWindow, 807, l.mode4WindowHeight);
  for (int row = 0; row < 6; ++row) {
    ExpectBox(ResultLabel(row), Scaled(575, 150 + 20 * row, 775, 170 + 20 * row),
              "caption");
    ExpectBox(ResultLabel(6 + row),
              Scaled(700, 150 + 20 * row, 900, 170 + 20 * row), "value");
  }
  // The painted panel holds the labels' texts, and lies in the window
  // clear of the two areas.
  const Layout layout = LayoutOf(AppScreen.MainWindow);
  ExpectClearLayout("mode 4 with results", layout);
  const RECT panel = Scaled(555, 120, 770, 305);
  std::printf("[dpi %d] result panel %s\n", AppScreen.AppDpi, Describe(panel).c_str());
  EXPECT_TRUE(Inside(panel, layout.area)) << Describe(panel) << " leaves " << Describe(layout.area);
  for (const Shown& s : layout.shown) {
    RECT overlap;
    if (s.what.rfind(L"Static", 0) == 0)
      EXPECT_TRUE(Inside(s.box, panel)) << Narrow(s.what) << " " << Describe(s.box) << " leaves the panel";
    else
      EXPECT_FALSE(IntersectRect(&overlap, &s.box, &panel)) << Narrow(s.what) << " under the panel";
  }
  ExpectToolbarFits();
}

TEST_F(DpiLayout, StatisticsWindow) {
  StartAt(4);
  CompleteTest(IDOK);
  ASSERT_NE(StatsWindow(), nullptr);
  const LayoutSet& l = AppScreen.AppLayout;
  ExpectWindowSize(StatsWindow(), l.statsWidth, l.statsBottom - l.statsOffset);
  RECT main, stats;
  GetWindowRect(AppScreen.MainWindow, &main);
  GetWindowRect(StatsWindow(), &stats);
  EXPECT_EQ(stats.left, main.right);
  EXPECT_EQ(stats.top, main.top + Frame().Px(l.statsOffset));
  const int b = l.statsButtonsTop;
  ExpectBox(GetDlgItem(StatsWindow(), IDC_STATS_LIST),
            Scaled(10, 10, 310, 10 + l.statsListHeight), "word list");
  ExpectBox(GetDlgItem(StatsWindow(), IDC_CREATE_CUSTOM), Scaled(20, b, 155, b + 30),
            "create button");
  ExpectBox(GetDlgItem(StatsWindow(), IDC_CHECK_ALL), Scaled(165, b, 300, b + 30),
            "tick button");
  HWND list = GetDlgItem(StatsWindow(), IDC_STATS_LIST);
  EXPECT_GT(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 10);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), Frame().Px(80));
  EXPECT_EQ(FontHeight(GetDlgItem(StatsWindow(), IDC_LEGEND_HINT)), Frame().Px(16));
  // Drawn for its 20 x 20 box, not stretched; at 96 DPI the system's own.
  EXPECT_EQ(InformationIconWidth(StatsWindow()),
            AppScreen.AppDpi == kBaseDpi ? GetSystemMetrics(SM_CXICON) : Frame().Px(20));
  ExpectClearLayout("statistics window", LayoutOf(StatsWindow()));
}

// A window that moves to a display of another DPI: everything is placed
// and drawn for the new DPI, no font is left behind, and the way back puts
// every control exactly where it was.
TEST_F(DpiLayout, ChangeOfDpiAndBack) {
  StartAt(4);
  CompleteTest(IDOK);
  const int from = AppScreen.AppDpi;
  // Another DPI at which the screen has room for the main window (the
  // system keeps a window from growing much beyond the screen).
  int to = 72;
  for (int dpi : {144, 192, 120})
    if (dpi != from && App_ScaleToDpi(kStartHeight, dpi) <= GetSystemMetrics(SM_CYMAXTRACK) &&
        App_ScaleToDpi(kMode4ExpandedWidth, dpi) <= GetSystemMetrics(SM_CXMAXTRACK)) {
      to = dpi;
      break;
    }

  std::vector<std::pair<HWND, RECT>> before;
  for (HWND parent : {AppScreen.MainWindow, AppScreen.Toolbar, StatsWindow()})
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      before.push_back({child, InParent(child)});
  const HFONT oldAppFont = AppScreen.AppFont;
  const HFONT oldLogoFont =
      reinterpret_cast<HFONT>(SendMessageW(AppLogo.LogoLink, WM_GETFONT, 0, 0));

  // The rectangle the system suggests: the window's size in the new DPI.
  auto suggest = [](HWND window, int fromDpi, int toDpi) {
    RECT r;
    GetWindowRect(window, &r);
    r.right = r.left + App_ScaleToDpi(App_ScaleFromDpi(r.right - r.left, fromDpi), toDpi);
    r.bottom = r.top + App_ScaleToDpi(App_ScaleFromDpi(r.bottom - r.top, fromDpi), toDpi);
    return r;
  };
  auto change = [&](int dpi) {
    RECT main = suggest(AppScreen.MainWindow, AppScreen.AppDpi, dpi);
    RECT stats = suggest(StatsWindow(), AppScreen.AppDpi, dpi);
    SendMessageW(AppScreen.MainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&main));
    SendMessageW(StatsWindow(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&stats));
    Pump();
  };

  change(to);
  EXPECT_EQ(AppScreen.AppDpi, to);
  ExpectWindowSize(AppScreen.MainWindow, 807, AppScreen.AppLayout.mode4WindowHeight);
  ExpectBox(
      Control(IDC_SAMPLE_BOX),
      Scaled(25, AppScreen.AppLayout.mode4LowerTop, 525, AppScreen.AppLayout.mode4LowerBottom),
      "sample box");
  ExpectBox(ResultLabel(6), Scaled(700, 150, 900, 170), "value");
  ExpectBox(AppLogo.LogoLink, Scaled(600, 4, 750, 24), "logo line");
  ExpectBox(GetDlgItem(StatsWindow(), IDC_CHECK_ALL),
            Scaled(165, AppScreen.AppLayout.statsButtonsTop, 300,
                   AppScreen.AppLayout.statsButtonsTop + 30),
            "tick button");
  EXPECT_EQ(
      SendMessageW(GetDlgItem(StatsWindow(), IDC_STATS_LIST), LVM_GETCOLUMNWIDTH, 0, 0),
      Frame().Px(100));
  EXPECT_EQ(FontHeight(Control(IDC_SAMPLE_BOX)), Frame().Px(16));
  EXPECT_EQ(FontHeight(GetDlgItem(StatsWindow(), IDC_LEGEND_HINT)), Frame().Px(16));
  EXPECT_EQ(FontHeight(AppLogo.LogoLink), Frame().Px(14));
  EXPECT_EQ(InformationIconWidth(StatsWindow()), Frame().Px(20));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Control(IDC_SAMPLE_BOX), WM_GETFONT, 0, 0)),
            AppScreen.AppFont);
  // The fonts of the old DPI are gone, not merely out of use.
  EXPECT_EQ(GetObjectType(oldAppFont), 0u);
  EXPECT_EQ(GetObjectType(oldLogoFont), 0u);
  int status[2] = {};
  SendMessageW(AppScreen.StatusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(status));
  EXPECT_EQ(status[0], Frame().Px(500));
  ExpectToolbarFits();
  ExpectClearLayout("mode 4 with results, DPI changed", LayoutOf(AppScreen.MainWindow));
  ExpectClearLayout("statistics window, DPI changed", LayoutOf(StatsWindow()));

  change(from);
  for (const auto& [child, box] : before) EXPECT_EQ(Describe(InParent(child)), Describe(box)) << Narrow(ClassOf(child));
  ExpectToolbarFits();
}

TEST_F(DpiLayout, LessonsScreenBeforeAndAfterALessonAndAtAnotherDpi) {
  StartAt(ModeLessons);
  kwfake::JudgeHost clock;
  clock.step = 100;
  AppScreen.System.replacement = &clock;
  auto expectBoxes = [&] {
    ExpectWindowSize(AppScreen.MainWindow, 860, 640);
    ExpectBox(Control(IDC_LESSON_TEXT), Scaled(20, 95, 830, 215), "lesson text");
    ExpectBox(Control(IDC_TYPING_AREA), Scaled(20, 225, 830, 335), "typing area");
    ExpectBox(Control(IDC_LESSON_KEYBOARD), Scaled(20, 345, 580, 545), "keyboard");
    ExpectBox(Control(IDC_LESSON_NEXT), Scaled(595, 345, 830, 389), "next key");
    ExpectBox(Control(IDC_LESSON_START_OVER), Scaled(710, 60, 830, 84), "start over");
    EXPECT_EQ(FontHeight(Control(IDC_TYPING_AREA)), Frame().Px(20));
    // Every key drawn inside the keyboard's window.
    LessonsScreen& screen = dynamic_cast<LessonsScreen&>(*AppScreen.screen);
    RECT board;
    GetClientRect(Control(IDC_LESSON_KEYBOARD), &board);
    ASSERT_FALSE(screen.Keyboard().Keys().empty());
    for (const PlacedKey& key : screen.Keyboard().Keys())
      EXPECT_TRUE(Inside(key.rect, board)) << Describe(key.rect) << " in " << Describe(board);
  };
  expectBoxes();
  ExpectClearLayout("lessons", LayoutOf(AppScreen.MainWindow));
  std::wstring keys;
  for (wchar_t c : WindowText(Control(IDC_LESSON_TEXT)))
    if (c != L'\n') keys += c;
  TypeKeys(Control(IDC_TYPING_AREA), keys);
  Pump();
  ASSERT_NE(WindowText(Control(IDC_LESSON_RESULT)), L"");
  ExpectClearLayout("lessons with a result", LayoutOf(AppScreen.MainWindow));

  // A higher DPI at which the screen has room for the window, as the test
  // screen's change of DPI picks one.
  const int from = AppScreen.AppDpi;
  int to = 0;
  for (int dpi : {120, 144, 192})
    if (dpi > from && App_ScaleToDpi(640, dpi) <= GetSystemMetrics(SM_CYMAXTRACK)) {
      to = dpi;
      break;
    }
  if (!to) return;
  RECT r;
  GetWindowRect(AppScreen.MainWindow, &r);
  r.right = r.left + App_ScaleToDpi(860, to);
  r.bottom = r.top + App_ScaleToDpi(640, to);
  SendMessageW(AppScreen.MainWindow, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&r));
  Pump();
  ASSERT_EQ(AppScreen.AppDpi, to);
  expectBoxes();
  ExpectClearLayout("lessons, DPI changed", LayoutOf(AppScreen.MainWindow));
}

}  // namespace
