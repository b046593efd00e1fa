// The test screen.
#include "windows/test_screen_win.h"

#include <commctrl.h>

#include "drill/custom_words.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/gdi_object_win.h"
#include "win32/wide_string_win.h"
#include "windows/logo_line_win.h"
#include "win32/window_text_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

namespace {


// The corner of the results panel (base/geometry.h places the panel).
constexpr int kResultsPanelCorner = 40;

}  // namespace

TestScreen::TestScreen(MainFrame& frame, int mode)
    : Screen(frame, mode),
      window_(frame, *this),
      flow_(MakeTestFlow(frame, window_)) {}

// ------------------------------------------------------------ the steps ---

void TestScreen::BeforeTeardown() {
  SetStatusHint(frame_, IDS_HINT_TEST, trainer_.AppSettings.Language);
}

void TestScreen::SetCommands() {
  frame_.EnableMenuCommand(IDM_OPEN, true);
  frame_.EnableMenuCommand(IDM_START_TEST, true);
  for (int command : {IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS, IDM_HTML_REPORT})
    frame_.EnableMenuCommand(command, false);
  // The test's buttons are hidden outside the test screen.
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS})
    frame_.ShowButton(button, true);
}

void TestScreen::SizeWindow() { ResizeToTestScreen(frame_, false); }

int TestScreen::CompactHeight(const MainFrame& frame) { return frame.AppLayout.testWindowHeight; }

void TestScreen::ResizeToTestScreen(MainFrame& frame, bool expanded) {
  RECT r;
  GetWindowRect(frame.MainWindow, &r);
  PlaceLogoLink(frame, LogoBaseFor(expanded));
  const int width =
      frame.Px(expanded ? ResultsLayoutFor(frame.trainer.AppSettings.Language).windowWidth
                        : kTestCompactWidth);
  const int height = expanded ? r.bottom - r.top : frame.Px(CompactHeight(frame));
  // Sized and centred in one move: in Wine each move of the window costs
  // some milliseconds of the switch to the test screen.
  const POINT at = CenteredOn(GetDesktopWindow(), width, height, 0);
  SetWindowPos(frame.MainWindow, nullptr, at.x, at.y, width, height, SWP_NOZORDER);
  // A size the system would not give (a screen too small) is centred as
  // it came.
  GetWindowRect(frame.MainWindow, &r);
  if (r.right - r.left != width || r.bottom - r.top != height)
    App_CenterWindow(frame.MainWindow, GetDesktopWindow(), 0);
}

void TestScreen::Build() {
  const LayoutSet& at = frame_.AppLayout;
  CreateTypingArea(kAreaLeft, at.testUpperTop, kAreaRight - kAreaLeft,
                   at.testUpperBottom - at.testUpperTop, frame_.AppFont);
  // The sample box shows once it holds the sample: in Wine a long text is
  // laid out a little sooner in a box not yet shown.
  HWND sample = CreateChild(L"EDIT", kTypingAreaStyle & ~static_cast<DWORD>(WS_VISIBLE), kAreaLeft,
                            at.testLowerTop, kAreaRight - kAreaLeft,
                            at.testLowerBottom - at.testLowerTop, IDC_SAMPLE_BOX, frame_.AppFont);
  flow_.LoadTestForScreen();
  if (sample) ShowWindow(sample, SW_SHOWNA);
  CreateResultLabels();
}

void TestScreen::AfterRelabel() {
  // The statistics window colours the words that begin a custom word.
  CustomWordList(trainer_.AppDrill, trainer_.AppSettings)
      .LoadCustomTable(trainer_.AppSettings.Language);
}

// The result labels: captions and values where the language's captions
// leave room for them (base/geometry.h), one row every 20 pixels.
void TestScreen::CreateResultLabels() {
  const ResultsLayout& at = ResultsLayoutFor(trainer_.AppSettings.Language);
  for (int row = 0; row < kResultRows; ++row) {
    const int y = kResultRowTop + kResultRowHeight * row;
    ResultLabels[row] = CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.captionX, y,
                                         kResultLabelWidth, kResultRowHeight, -1, frame_.AppFont);
    ResultLabels[kResultRows + row] = CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.valueX, y,
                                                       kResultLabelWidth, kResultRowHeight, -1, frame_.AppFont);
  }
}

void TestScreen::Destroy() {
  Screen::Destroy();
  DestroyEdit(GetDlgItem(frame_.MainWindow, IDC_SAMPLE_BOX));
  // Made icon statics first: Wine's static control of common controls 6
  // keeps the font it was given in a record of its own that it frees on
  // destruction only for an icon static, which loses 24 bytes a label, 12
  // labels a test screen. The label is going, so nothing draws it as one.
  for (HWND& label : ResultLabels) {
    if (label) {
      const LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
      SetWindowLongPtrW(label, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_ICON);
      DestroyWindow(label);
    }
    label = nullptr;
  }
}

// The statistics window is the test's: it goes with the screen.
void TestScreen::Leave() {
  if (!frame_.StatsWindow) return;
  DestroyWindow(frame_.StatsWindow);
  frame_.StatsWindow = nullptr;
  frame_.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
}

void TestScreen::Relabel(int language) {
  // The statistics window's buttons; with no window they go nowhere.
  HWND stats = frame_.StatsWindow;
  if (!stats) return;
  SetDlgItemTextW(stats, IDC_CREATE_CUSTOM, App_LoadString(IDS_CREATE_CUSTOM_LIST, language).c_str());
  SetDlgItemTextW(stats, IDC_CHECK_ALL, App_LoadString(IDS_CHECK_ALL, language).c_str());
}

// ------------------------------------------------------------- messages ---

bool TestScreen::OnCommand(int command) { return OnTestCommand(frame_, flow_, command); }

void TestScreen::OnClear() { flow_.ClearTestArea(); }

bool TestScreen::OnCtlColorStatic(HDC dc, HWND control, LRESULT& brush) {
  // The result labels let the rounded panel show through.
  for (HWND label : ResultLabels) {
    if (label && label == control) {
      SetBkMode(dc, TRANSPARENT);
      brush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return true;
    }
  }
  return false;
}

void TestScreen::Paint(HDC dc) {
  if (!trainer_.AppTest.TestState.ResultsPanelShown) return;
  const OwnedBrush fill(CreateSolidBrush(trainer_.AppSettings.BS_BackgroundColor));
  SelectedObject withFill(dc, fill.get());
  const Rect& box = ResultsLayoutFor(trainer_.AppSettings.Language).panel;
  const RECT panel = frame_.PxRect(box.left, box.top, box.right, box.bottom);
  RoundRect(dc, panel.left, panel.top, panel.right, panel.bottom, frame_.Px(kResultsPanelCorner),
            frame_.Px(kResultsPanelCorner));
}

// ------------------------------------------------------------ the window ---

// The labels paint no background of their own over the results panel, so a
// changed label has the main window repaint what lies under it.
void TestScreenWindow::SetLabel(HWND label, const std::u16string& text) {
  if (!label) return;
  SetWindowTextW(label, WStr(text));
  RECT r;
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, main_.MainWindow, reinterpret_cast<POINT*>(&r), 2);
  InvalidateRect(main_.MainWindow, &r, TRUE);
}

void TestScreenWindow::SetResultRow(int row, const std::u16string& caption,
                                    const std::u16string& value) {
  if (row < 0 || row >= kResultRows) return;
  SetLabel(screen_.ResultLabels[row], caption);
  SetLabel(screen_.ResultLabels[kResultRows + row], value);
}

std::u16string TestScreenWindow::ResultValueText(int row) {
  if (row < 0 || row >= kResultRows) return std::u16string();
  return App_WindowText(screen_.ResultLabels[kResultRows + row]);
}
