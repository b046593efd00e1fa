// The About box and its link.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/about_box_win.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"
#include "testing/online_fixture_win.h"
#include "testing/wintest_fixture_win.h"

namespace {

using namespace kwwintest;

// Each test starts the trainer and opens the box over its main window. TearDown destroys a box
// that is still open before the fixture's own teardown runs.
class AboutBox : public TrainerTest {
 protected:
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    TrainerTest::TearDown();
  }
  // The template and procedure of the modal box, opened modeless so that
  // the test can read it while it is up.
  HWND Open() {
    // The language travels as the dialog's init parameter, which WM_INITDIALOG reads to load the
    // texts.
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT),
                                 AppScreen.MainWindow, App_AboutDlgProc,
                                 AppSettings.Language);
    ShowWindow(dialog_, SW_SHOW);
    return dialog_;
  }
  HWND dialog_ = nullptr;
};

// A control that was never sent WM_SETFONT gives a null handle, and then the structure stays
// zeroed.
LOGFONTW FontOf(HWND control) {
  LOGFONTW font = {};
  HFONT handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  GetObjectW(handle, sizeof font, &font);
  return font;
}

TEST_F(AboutBox, FollowsTheLanguageWhileTheTemplateStaysEnglish) {
  InstallOptions o;
  // The language changes only the texts the procedure loads; the caption, the OK button and the
  // maker's name stay as the template has them.
  o.language = 3;
  Start(o);
  HWND box = Open();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), L"About");
  EXPECT_EQ(WindowText(GetDlgItem(box, IDOK)), L"OK");
  EXPECT_EQ(WindowText(GetDlgItem(box, IDC_ABOUT_MAKER)), L"Orvane LLC");
  EXPECT_EQ(WindowText(GetDlgItem(box, IDC_ABOUT_VERSION)), L"Keywright, версия 1.4.");
  EXPECT_EQ(WindowText(GetDlgItem(box, IDC_ABOUT_FREE_USE)), App_LoadString(IDS_FREE_USE, 3));
  EXPECT_EQ(WindowText(GetDlgItem(box, IDC_ABOUT_COPYRIGHT)), App_LoadString(IDS_COPYRIGHT, 3));
  EXPECT_NE(WindowText(GetDlgItem(box, IDC_ABOUT_COPYRIGHT)).find(L"Orvane LLC"), std::wstring::npos);
}

TEST_F(AboutBox, MakersNameLooksLikeALink) {
  Start();
  HWND box = Open();
  HWND maker = GetDlgItem(box, IDC_ABOUT_MAKER);
  const LOGFONTW link = FontOf(maker);
  EXPECT_TRUE(link.lfUnderline);
  EXPECT_EQ(link.lfHeight, 16);
  EXPECT_STREQ(link.lfFaceName, L"Arial");
  const LOGFONTW body = FontOf(GetDlgItem(box, IDC_ABOUT_VERSION));
  EXPECT_FALSE(body.lfUnderline);
  EXPECT_EQ(body.lfHeight, 16);

  HDC dc = GetDC(maker);
  // Sending WM_CTLCOLORSTATIC directly runs the maker's branch, which sets blue text and a
  // transparent background on this DC and returns the null brush.
  EXPECT_EQ(SendMessageW(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(maker)),
            reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  ReleaseDC(maker, dc);
  // Other texts keep the dialog's colours.
  HWND version = GetDlgItem(box, IDC_ABOUT_VERSION);
  dc = GetDC(version);
  // For any other static the procedure returns FALSE, so the test expects the same answer the
  // dialog gets for its own background.
  EXPECT_EQ(SendMessageW(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(version)),
            SendMessageW(box, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(box)));
  ReleaseDC(version, dc);
}

TEST_F(AboutBox, HandCursorOverTheMakerOnly) {
  Start();
  HWND box = Open();
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // The low word is the hit-test code and the high word the mouse message, as WM_SETCURSOR carries
  // them.
  const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  HWND maker = GetDlgItem(box, IDC_ABOUT_MAKER);
  HWND version = GetDlgItem(box, IDC_ABOUT_VERSION);
  SendMessageW(maker, WM_SETCURSOR, reinterpret_cast<WPARAM>(maker), overClient);
  EXPECT_EQ(GetCursor(), hand);
  SendMessageW(version, WM_SETCURSOR, reinterpret_cast<WPARAM>(version), overClient);
  EXPECT_EQ(GetCursor(), arrow);
  SendMessageW(maker, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(AboutBox, ClickOnTheMakerOpensTheOrderPageAndKeepsTheBox) {
  Start();
  OnlineRecorder recorder;
  HWND box = Open();
  HWND maker = GetDlgItem(box, IDC_ABOUT_MAKER);
  // STN_CLICKED opens the page once; the test reads the address from OnlineRecorder::opened.
  SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_MAKER, STN_CLICKED), reinterpret_cast<LPARAM>(maker));
  ASSERT_EQ(OnlineRecorder::opened.size(), 1u);
  EXPECT_EQ(OnlineRecorder::opened[0], kOrderPageUrl);
  EXPECT_EQ(OnlineRecorder::opened[0].rfind(L"http://127.0.0.1:", 0), 0u);
  // STN_DBLCLK is ignored, so the count stays at one and the box stays up.
  SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_MAKER, STN_DBLCLK), reinterpret_cast<LPARAM>(maker));
  EXPECT_EQ(OnlineRecorder::opened.size(), 1u);
  EXPECT_TRUE(IsWindow(box));
  EXPECT_TRUE(IsWindowVisible(box));
}

// Closes the modal box from inside its own message loop.
UINT g_closeMessage;
// The message and wParam that CloseAbout posts, set before each modal box is opened.
WPARAM g_closeWParam;
// A windowless timer, which fires from inside DialogBoxParamW's modal loop.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = FindWindowW(L"#32770", L"About");
  if (!box) return;  // not up yet: the next tick tries again
  KillTimer(nullptr, id);
  // A key goes to the control with the focus, which is OK.
  HWND target = g_closeMessage == WM_KEYDOWN ? GetDlgItem(box, IDOK) : box;
  PostMessageW(target, g_closeMessage, g_closeWParam, 0);
}

TEST_F(AboutBox, OkEnterEscapeAndTheCloseBoxCloseIt) {
  Start();
  const struct {
    const char* how;
    UINT message;
    WPARAM wParam;
    INT_PTR result;
  } ways[] = {{"OK", WM_COMMAND, IDOK, IDOK},
              {"Esc", WM_COMMAND, IDCANCEL, IDCANCEL},
              {"Enter", WM_KEYDOWN, VK_RETURN, IDOK},
              {"close box", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    g_closeMessage = way.message;
    g_closeWParam = way.wParam;
    // The timer is set before the call because DialogBoxParamW does not return until the box
    // closes.
    SetTimer(nullptr, 0, 20, CloseAbout);
    // Help > About, as the menu sends it.
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT),
                                           AppScreen.MainWindow, App_AboutDlgProc,
                                           AppSettings.Language);
    // IDOK comes back for OK and Enter; IDCANCEL comes back for Esc and for the close box, which
    // the dialog manager turns into an IDCANCEL command.
    EXPECT_EQ(result, way.result);
    // The box must be gone before the next way opens another with the same caption, or CloseAbout
    // would find the old one.
    EXPECT_EQ(FindWindowW(L"#32770", L"About"), nullptr);
  }
}

}  // namespace

