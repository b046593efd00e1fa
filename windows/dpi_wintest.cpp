// The screens at the display's DPI: each control where its 96-DPI box puts
// it, its whole text shown (its measured extent inside its box), inside its
// window and clear of the others, in each of the three languages. The same
// tests run at any DPI; tools/dpi_wintest.sh runs them in prefixes set to
// 96, 120, 144 and 192 DPI (and says which with KW_EXPECT_DPI).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/languages.h"
#include "base/text.h"
#include "win32/window_dpi_win.h"
#include "resources/resource.h"
#include "testing/layout_check_win.h"
#include "testing/testutil.h"
#include "testing/wintest_fixture_win.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"
#include "windows/about_box_win.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "windows/hint_dialogs_win.h"
#include "windows/online_win.h"
#include "windows/progress_window_test_win.h"
#include "windows/stats_window_win.h"
#include "windows/test_screen_win.h"
#include "windows/lessons_screen_win.h"
#include "testing/training_fakes.h"

namespace {

using namespace kwwintest;
using namespace kwlayout;

// The main window's layout less its toolbar and status bar; a dialog's or
// another window's whole.
Layout LayoutOf(HWND window) {
  return kwlayout::LayoutOf(window, Frame().Toolbar, Frame().StatusBar);
}

RECT Scaled(int left, int top, int right, int bottom) {
  const Rect r = ScaleRect({left, top, right, bottom}, Frame().AppDpi);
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
  const ToolbarStrip strip = ToolbarStripFor(Frame().AppDpi);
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

const int kLanguages[] = {LangEnglish, LangFrench, LangRussian};

// A sample text file: UTF-16LE with its mark.
std::string SampleFile(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Every screen and window of the trainer, built at the display's DPI, in
// each language.
class DpiLayout : public TrainerTest {
 protected:
  void SetUp() override {
    TrainerTest::SetUp();
    const char* expected = std::getenv("KW_EXPECT_DPI");
    expected_ = expected ? std::atoi(expected) : 0;
  }

  void StartAt(int mode, int language = LangEnglish) {
    InstallOptions o;
    o.mode = mode;
    o.language = language;
    Install(o);
    const std::u16string code = App_LanguageRow(language).code;
    dir_->MakeDirs(code + u"/Training Words");
    // The default test (English's shipped one, a short one of the
    // language's letters otherwise), and a custom list for mode 3.
    if (language == LangEnglish) {
      kwtest::WriteBytes(File(u"EN/Tests/BOR_Amendment_I.txt"),
                         kwtest::ReadBytes(kwtest::SourceDir() + u"/data/EN/Tests/BOR_Amendment_I.txt"));
      kwtest::WriteBytes(File(u"EN/Training Words/Custom_Words.dat"), "republic\r\nassembly\r\ngrievances\r\n");
    } else if (language == LangFrench) {
      kwtest::WriteBytes(File(u"FR/Tests/Sample.txt"), SampleFile(u"Le chat dort près de la fenêtre."));
      kwtest::WriteBytes(File(u"FR/Training Words/Custom_Words.dat"),
                         Utf16ToUtf8(u"fenêtre\r\nété\r\nçà\r\n"));
    } else {
      kwtest::WriteBytes(File(u"RU/Tests/Sample.txt"), SampleFile(u"Мама мыла раму у окна."));
      kwtest::WriteBytes(File(u"RU/Training Words/Custom_Words.dat"), Utf16ToUtf8(u"окно\r\nрама\r\nмыло\r\n"));
    }
    Launch();
    if (expected_) {
      ASSERT_EQ(Frame().AppDpi, expected_) << "the prefix is not at the DPI the run asked for";
    }
    ASSERT_EQ(Frame().AppDpi, WindowDpi(Frame().MainWindow));
    // The logo line as a download leaves it.
    App_CreateLogoLink(Frame());
    SendMessageW(Frame().AppLogo.LogoLink, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Keywright online"));
  }

  // Closes every window of the trainer for the next start.
  void Restart() {
    if (StatsWindow()) DestroyWindow(StatsWindow());
    if (Frame().ProgressWindow) DestroyWindow(Frame().ProgressWindow);
    CloseTrainer();
    ResetTrainerState();
  }

  // Types the sample text with one wrong key put right; the statistics hint
  // is answered with answer.
  void CompleteTest(int answer) {
    // Every keystroke a few milliseconds after the last: each word of the
    // statistics has a time, however fast the machine types.
    clock_.step = 50;
    AppScreen.System.replacement = &clock_;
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
  kwfake::JudgeHost clock_;
};

std::string Named(const char* screen, int language) {
  return std::string(screen) + " " + NarrowAscii(App_LanguageRow(language).code);
}

TEST_F(DpiLayout, WordListScreens) {
  for (int language : kLanguages)
    for (int mode : {1, 2}) {
      SCOPED_TRACE(Named(mode == 1 ? "mode 1" : "mode 2", language));
      StartAt(mode, language);
      ExpectWindowSize(Frame().MainWindow, 860, 450);
      ExpectBox(Control(IDC_TYPING_AREA), Scaled(170, 60, 675, 342), "typing area");
      ExpectBox(Control(IDC_LEFT_LIST), Scaled(25, 60, 145, 360), "left list");
      ExpectBox(Control(IDC_RIGHT_LIST), Scaled(700, 60, 820, 360), "right list");
      EXPECT_EQ(FontHeight(Control(IDC_TYPING_AREA)), Frame().Px(20));
      EXPECT_EQ(FontHeight(Frame().AppLogo.LogoLink), Frame().Px(14));
      ExpectClearLayout(Named(mode == 1 ? "mode 1" : "mode 2", language).c_str(), LayoutOf(Frame().MainWindow));
      ExpectToolbarFits();
      Restart();
    }
}

TEST_F(DpiLayout, CustomWordsScreenInBothLayoutSets) {
  for (int language : kLanguages) {
    SCOPED_TRACE(Named("mode 3", language));
    StartAt(3, language);
    for (int screenHeight : {1024, 768}) {
      SCOPED_TRACE(screenHeight);
      // The compact set as a screen 768 units high would choose it.
      Frame().AppLayout = LayoutFor(screenHeight);
      SendMessageW(Frame().MainWindow, WM_COMMAND, IDM_TESTS, 0);
      SendMessageW(Frame().MainWindow, WM_COMMAND, IDM_CUSTOM, 0);
      const LayoutSet& l = Frame().AppLayout;
      ExpectWindowSize(Frame().MainWindow, 560, l.testWindowHeight);
      ExpectBox(Control(IDC_TYPING_AREA), Scaled(25, l.customUpperTop, 525, l.customUpperBottom), "typing area");
      ExpectBox(Control(IDC_CUSTOM_LIST), Scaled(25, l.customLowerTop, 525, l.customLowerBottom), "list view");
      HWND list = Control(IDC_CUSTOM_LIST);
      EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
      EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), Frame().Px(95));
      ExpectClearLayout(Named(screenHeight == 768 ? "mode 3 compact" : "mode 3", language).c_str(),
                        LayoutOf(Frame().MainWindow));
      ExpectToolbarFits();
    }
    Restart();
  }
}

TEST_F(DpiLayout, TestScreenBeforeAndAfterATest) {
  for (int language : kLanguages) {
    SCOPED_TRACE(Named("mode 4", language));
    StartAt(4, language);
    EXPECT_EQ(Frame().AppLayout.testWindowHeight,
              LayoutForScreen(GetSystemMetrics(SM_CYSCREEN), SystemDpi()).testWindowHeight);
    const LayoutSet& l = Frame().AppLayout;
    ExpectWindowSize(Frame().MainWindow, 560, l.testWindowHeight);
    ExpectBox(Control(IDC_TYPING_AREA), Scaled(25, l.testUpperTop, 525, l.testUpperBottom), "typing area");
    ExpectBox(Control(IDC_SAMPLE_BOX), Scaled(25, l.testLowerTop, 525, l.testLowerBottom), "sample box");
    EXPECT_EQ(FontHeight(Control(IDC_SAMPLE_BOX)), Frame().Px(16));
    ExpectClearLayout(Named("mode 4", language).c_str(), LayoutOf(Frame().MainWindow));
    ExpectToolbarFits();

    CompleteTest(IDCANCEL);
    const ResultsLayout& results = ResultsLayoutFor(language);
    ExpectWindowSize(Frame().MainWindow, results.windowWidth, l.testWindowHeight);
    for (int row = 0; row < 6; ++row) {
      const int top = kResultRowTop + kResultRowHeight * row;
      ExpectBox(ResultLabel(row),
                Scaled(results.captionX, top, results.captionX + kResultLabelWidth, top + kResultRowHeight),
                "caption");
      ExpectBox(ResultLabel(6 + row),
                Scaled(results.valueX, top, results.valueX + kResultLabelWidth, top + kResultRowHeight), "value");
    }
    // The painted panel holds the labels' texts, and lies in the window
    // clear of the two areas.
    const Layout layout = LayoutOf(Frame().MainWindow);
    ExpectClearLayout(Named("mode 4 with results", language).c_str(), layout);
    const RECT panel = Scaled(results.panel.left, results.panel.top, results.panel.right, results.panel.bottom);
    std::printf("[dpi %d] result panel %s\n", Frame().AppDpi, Describe(panel).c_str());
    EXPECT_TRUE(Inside(panel, layout.area)) << Describe(panel) << " leaves " << Describe(layout.area);
    for (const Shown& s : layout.shown) {
      RECT overlap;
      if (s.what.rfind(L"Static", 0) == 0)
        EXPECT_TRUE(Inside(s.box, panel)) << Narrow(s.what) << " " << Describe(s.box) << " leaves the panel";
      else
        EXPECT_FALSE(IntersectRect(&overlap, &s.box, &panel)) << Narrow(s.what) << " under the panel";
    }
    ExpectToolbarFits();
    Restart();
  }
}

TEST_F(DpiLayout, StatisticsWindow) {
  for (int language : kLanguages) {
    SCOPED_TRACE(Named("statistics window", language));
    StartAt(4, language);
    CompleteTest(IDOK);
    ASSERT_NE(StatsWindow(), nullptr);
    const LayoutSet& l = Frame().AppLayout;
    ExpectWindowSize(StatsWindow(), l.statsWidth, l.statsBottom - l.statsOffset);
    RECT main, stats;
    GetWindowRect(Frame().MainWindow, &main);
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
    EXPECT_GE(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), Frame().Px(80));
    EXPECT_EQ(FontHeight(GetDlgItem(StatsWindow(), IDC_LEGEND_HINT)), Frame().Px(16));
    // Drawn for its 20 x 20 box, not stretched; at 96 DPI the system's own.
    EXPECT_EQ(InformationIconWidth(StatsWindow()),
              Frame().AppDpi == kBaseDpi ? GetSystemMetrics(SM_CXICON) : Frame().Px(20));
    ExpectClearLayout(Named("statistics window", language).c_str(), LayoutOf(StatsWindow()));
    Restart();
  }
}

// A dialog as it is shown: every label's text inside its box and clear of
// the others, all inside the dialog.
void ExpectDialogFits(const std::string& name, HWND dialog) {
  ASSERT_NE(dialog, nullptr) << name;
  ExpectClearLayout(name.c_str(), LayoutOf(dialog));
}

// The dialogs and the Progress window, in each language.
TEST_F(DpiLayout, DialogsAndTheProgressWindow) {
  for (int language : kLanguages) {
    SCOPED_TRACE(Named("dialogs", language));
    StartAt(4, language);
    HWND about = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), Frame().MainWindow,
                                    App_AboutDlgProc, language);
    ExpectDialogFits(Named("About", language), about);
    DestroyWindow(about);

    const HintDialog hints[] = {StatsHint(Frame().trainer.AppSettings),
                                CustomListHint(Frame().trainer.AppSettings)};
    for (const HintDialog* hint : {&hints[0], &hints[1]}) {
      DialogAnswers answers;
      const std::string name = Named(hint->templateId == IDD_STATS_HINT ? "hint 505" : "hint 506", language);
      answers.Add([&](HWND dialog) {
        ExpectDialogFits(name, dialog);
        return IDCANCEL;
      });
      ShowHintDialog(Frame(), *hint, Frame().MainWindow, Frame().MainWindow);
      EXPECT_EQ(answers.answered(), 1) << name;
    }
    {
      DialogAnswers answers;
      answers.Add([&](HWND dialog) {
        ExpectDialogFits(Named("colour legend", language), dialog);
        return IDCANCEL;
      });
      DialogBoxParamW(Frame().AppInstance, MAKEINTRESOURCEW(IDD_COLOR_LEGEND), Frame().MainWindow,
                      LegendDlgProc, reinterpret_cast<LPARAM>(&Frame().trainer.AppSettings));
      EXPECT_EQ(answers.answered(), 1);
    }

    OnMenuProgress(Frame());
    HWND progress = Frame().ProgressWindow;
    ASSERT_NE(progress, nullptr);
    HWND tabs = GetDlgItem(progress, IDC_PROGRESS_TABS);
    for (int view : {ViewSpeed, ViewKeys, ViewMistakes}) {
      SendMessageW(tabs, TCM_SETCURSEL, view, 0);
      NMHDR change = {tabs, static_cast<UINT_PTR>(IDC_PROGRESS_TABS), static_cast<UINT>(TCN_SELCHANGE)};
      SendMessageW(progress, WM_NOTIFY, IDC_PROGRESS_TABS, reinterpret_cast<LPARAM>(&change));
      Pump();
      const std::string name = Named(("Progress, view " + std::to_string(view)).c_str(), language);
      ExpectClearLayout(name.c_str(), LayoutOf(progress));
    }
    Restart();
  }
}

// A window that moves to a display of another DPI: everything is placed
// and drawn for the new DPI, no font is left behind, and the way back puts
// every control exactly where it was.
TEST_F(DpiLayout, ChangeOfDpiAndBack) {
  for (int language : kLanguages) {
    SCOPED_TRACE(Named("DPI change", language));
    StartAt(4, language);
    CompleteTest(IDOK);
    const ResultsLayout& results = ResultsLayoutFor(language);
    const int from = Frame().AppDpi;
    // Another DPI at which the screen has room for the main window (the
    // system keeps a window from growing much beyond the screen).
    int to = 72;
    for (int dpi : {144, 192, 120})
      if (dpi != from && ScaleToDpi(kStartHeight, dpi) <= GetSystemMetrics(SM_CYMAXTRACK) &&
          ScaleToDpi(results.windowWidth, dpi) <= GetSystemMetrics(SM_CXMAXTRACK)) {
        to = dpi;
        break;
      }

    std::vector<std::pair<HWND, RECT>> before;
    for (HWND parent : {Frame().MainWindow, Frame().Toolbar, StatsWindow()})
      for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        before.push_back({child, InParent(child)});
    const HFONT oldAppFont = Frame().AppFont;
    const HFONT oldLogoFont = reinterpret_cast<HFONT>(SendMessageW(Frame().AppLogo.LogoLink, WM_GETFONT, 0, 0));

    // The rectangle the system suggests: the window's size in the new DPI.
    auto suggest = [](HWND window, int fromDpi, int toDpi) {
      RECT r;
      GetWindowRect(window, &r);
      r.right = r.left + ScaleToDpi(ScaleFromDpi(r.right - r.left, fromDpi), toDpi);
      r.bottom = r.top + ScaleToDpi(ScaleFromDpi(r.bottom - r.top, fromDpi), toDpi);
      return r;
    };
    auto change = [&](int dpi) {
      RECT main = suggest(Frame().MainWindow, Frame().AppDpi, dpi);
      RECT stats = suggest(StatsWindow(), Frame().AppDpi, dpi);
      SendMessageW(Frame().MainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&main));
      SendMessageW(StatsWindow(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&stats));
      Pump();
    };

    change(to);
    EXPECT_EQ(Frame().AppDpi, to);
    ExpectWindowSize(Frame().MainWindow, results.windowWidth, Frame().AppLayout.testWindowHeight);
    ExpectBox(Control(IDC_SAMPLE_BOX),
              Scaled(25, Frame().AppLayout.testLowerTop, 525, Frame().AppLayout.testLowerBottom),
              "sample box");
    ExpectBox(ResultLabel(6),
              Scaled(results.valueX, kResultRowTop, results.valueX + kResultLabelWidth,
                     kResultRowTop + kResultRowHeight),
              "value");
    ExpectBox(Frame().AppLogo.LogoLink, Scaled(600, 4, 750, 24), "logo line");
    ExpectBox(GetDlgItem(StatsWindow(), IDC_CHECK_ALL),
              Scaled(165, Frame().AppLayout.statsButtonsTop, 300, Frame().AppLayout.statsButtonsTop + 30),
              "tick button");
    EXPECT_EQ(SendMessageW(GetDlgItem(StatsWindow(), IDC_STATS_LIST), LVM_GETCOLUMNWIDTH, 0, 0),
              Frame().Px(100));
    EXPECT_EQ(FontHeight(Control(IDC_SAMPLE_BOX)), Frame().Px(16));
    EXPECT_EQ(FontHeight(GetDlgItem(StatsWindow(), IDC_LEGEND_HINT)), Frame().Px(16));
    EXPECT_EQ(FontHeight(Frame().AppLogo.LogoLink), Frame().Px(14));
    EXPECT_EQ(InformationIconWidth(StatsWindow()), Frame().Px(20));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Control(IDC_SAMPLE_BOX), WM_GETFONT, 0, 0)), Frame().AppFont);
    // The fonts of the old DPI are gone, not merely out of use.
    EXPECT_EQ(GetObjectType(oldAppFont), 0u);
    EXPECT_EQ(GetObjectType(oldLogoFont), 0u);
    int status[2] = {};
    SendMessageW(Frame().StatusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(status));
    EXPECT_EQ(status[0], Frame().Px(500));
    ExpectToolbarFits();
    ExpectClearLayout(Named("mode 4 with results, DPI changed", language).c_str(), LayoutOf(Frame().MainWindow));
    ExpectClearLayout(Named("statistics window, DPI changed", language).c_str(), LayoutOf(StatsWindow()));

    change(from);
    for (const auto& [child, box] : before)
      EXPECT_EQ(Describe(InParent(child)), Describe(box)) << Narrow(ClassOf(child));
    ExpectToolbarFits();
    Restart();
  }
}

// The Progress window opens at its size scaled to the display's DPI; moved
// to a display of another DPI, its text follows the DPI and every view stays
// clear, and the way back puts every control exactly where it was.
TEST_F(DpiLayout, ProgressWindowAtAnotherDpiAndBack) {
  StartAt(4);
  OnMenuProgress(Frame());
  HWND progress = Frame().ProgressWindow;
  ASSERT_NE(progress, nullptr);
  ExpectWindowSize(progress, 780, 580);
  HWND tabs = GetDlgItem(progress, IDC_PROGRESS_TABS);
  auto show = [&](int view) {
    SendMessageW(tabs, TCM_SETCURSEL, view, 0);
    NMHDR change = {tabs, static_cast<UINT_PTR>(IDC_PROGRESS_TABS), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(progress, WM_NOTIFY, IDC_PROGRESS_TABS, reinterpret_cast<LPARAM>(&change));
    Pump();
  };
  // Each view once, so that the controls made on first showing are there.
  for (int view : {ViewMistakes, ViewKeys, ViewSpeed}) show(view);
  std::vector<std::pair<HWND, RECT>> before;
  for (HWND child = GetWindow(progress, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    before.push_back({child, InParent(child)});
  const int from = Frame().AppDpi;
  const int fontFrom = -FontHeight(tabs);
  ASSERT_GT(fontFrom, 0);

  int to = 0;
  for (int dpi : {192, 144, 120, 96})
    if (dpi != from && ScaleToDpi(580, dpi) <= GetSystemMetrics(SM_CYMAXTRACK) &&
        ScaleToDpi(780, dpi) <= GetSystemMetrics(SM_CXMAXTRACK)) {
      to = dpi;
      break;
    }
  ASSERT_NE(to, 0);
  auto change = [&](int fromDpi, int toDpi) {
    RECT r;
    GetWindowRect(progress, &r);
    r.right = r.left + ScaleToDpi(ScaleFromDpi(r.right - r.left, fromDpi), toDpi);
    r.bottom = r.top + ScaleToDpi(ScaleFromDpi(r.bottom - r.top, fromDpi), toDpi);
    SendMessageW(progress, WM_DPICHANGED, MAKEWPARAM(toDpi, toDpi), reinterpret_cast<LPARAM>(&r));
    Pump();
  };

  change(from, to);
  RECT window;
  GetWindowRect(progress, &window);
  EXPECT_EQ(window.right - window.left, ScaleToDpi(780, to));
  EXPECT_EQ(window.bottom - window.top, ScaleToDpi(580, to));
  // The frame of the window does not scale with it, so the text height at
  // 96 DPI may differ by a pixel.
  EXPECT_NEAR(-FontHeight(tabs), static_cast<double>(fontFrom) * to / from, to / 96.0 + 1);
  EXPECT_EQ(FontHeight(GetDlgItem(progress, IDC_PROGRESS_DRILL)), FontHeight(tabs));
  for (int view : {ViewSpeed, ViewKeys, ViewMistakes}) {
    show(view);
    ExpectClearLayout(("Progress at " + std::to_string(to) + " DPI, view " + std::to_string(view)).c_str(),
                      LayoutOf(progress));
  }
  show(ViewSpeed);

  change(to, from);
  EXPECT_EQ(-FontHeight(tabs), fontFrom);
  for (const auto& [child, box] : before)
    EXPECT_EQ(Describe(InParent(child)), Describe(box)) << Narrow(ClassOf(child));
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
  // The lesson ends on a posted message, once the last character shows.
  ASSERT_TRUE(PumpUntil([&] { return !WindowText(Control(IDC_LESSON_RESULT)).empty(); }));
  ExpectClearLayout("lessons with a result", LayoutOf(AppScreen.MainWindow));

  // A higher DPI at which the screen has room for the window, as the test
  // screen's change of DPI picks one.
  const int from = AppScreen.AppDpi;
  int to = 0;
  for (int dpi : {120, 144, 192})
    if (dpi > from && ScaleToDpi(640, dpi) <= GetSystemMetrics(SM_CYMAXTRACK)) {
      to = dpi;
      break;
    }
  if (!to) return;
  RECT r;
  GetWindowRect(AppScreen.MainWindow, &r);
  r.right = r.left + ScaleToDpi(860, to);
  r.bottom = r.top + ScaleToDpi(640, to);
  SendMessageW(AppScreen.MainWindow, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&r));
  Pump();
  ASSERT_EQ(AppScreen.AppDpi, to);
  expectBoxes();
  ExpectClearLayout("lessons, DPI changed", LayoutOf(AppScreen.MainWindow));
}

}  // namespace
