// The typing area subclassed for real: WM_CHAR with real key codes goes
// through App_TypingAreaProc into a multi-line EDIT, and the judge's effects
// land on real list boxes, a real list view, the menu and the toolbar.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "drill/custom_words.h"
#include "drill/judge.h"
#include "drill/wordlists.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "testing/wintest_fixture_win.h"
#include "trainer/trainer.h"
#include "win32/window_object_win.h"
#include "windows/custom_list_win.h"
#include "windows/main_frame_win.h"
#include "windows/side_lists_win.h"
#include "windows/typing_area_win.h"

namespace {

// Hands every message to DefWindowProcW, so the host window adds no behaviour of its own and every
// effect checked below comes from the typing area, the judges and the frame's outlets.
LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// A plain top-level window standing in for the main window of a frame: a
// menu with the Custom and Clear Test Area items, a toolbar with the Clear
// button, and the typing area.
class TypingAreaWindow : public ::testing::Test {
 protected:
  // Builds the host, a menu and a toolbar with the same command ids as the real main window, so
  // that MainWindow's outlets find their items by id here too.
  void SetUp() override {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    win32::WindowClass wc;
    wc.name = L"KwTypingAreaHost";
    wc.procedure = HostProc;
    wc.instance = instance;
    wc.style = 0;
    win32::RegisterWindowClass(wc);
    menu = CreateMenu();
    HMENU commands = CreatePopupMenu();
    // Both items start grayed, so Grayed turning false can only come from the code under test.
    AppendMenuW(commands, MF_STRING | MF_GRAYED, IDM_CLEAR_TEST_AREA, L"Clear");
    AppendMenuW(commands, MF_STRING | MF_GRAYED, IDM_CUSTOM, L"Custom");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(commands), L"Commands");
    host = CreateWindowExW(0, L"KwTypingAreaHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           900, 500, nullptr, menu, instance, nullptr);
    ASSERT_NE(host, nullptr);
    toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              host, reinterpret_cast<HMENU>(IDC_TOOLBAR), instance, nullptr);
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button = {};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = IDB_CLEAR;
    // Starts indeterminate, so the later TBSTATE_ENABLED result shows the Clear outlet set the
    // state itself.
    button.fsState = TBSTATE_INDETERMINATE;
    button.fsStyle = BTNS_BUTTON;
    SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    edit = CreateWindowExW(0, L"EDIT", L"",
                           WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 170, 60,
                           505, 282, host, reinterpret_cast<HMENU>(IDC_TYPING_AREA), instance, nullptr);
    ASSERT_NE(edit, nullptr);

    // The outlets reach the menu and toolbar through these frame fields; the CountedTone takes the
    // place of the system's alert, so each alert adds one to alerts instead of sounding.
    frame.MainWindow = host;
    frame.Toolbar = toolbar;
    AppSettings.Language = LangEnglish;
    AppSettings.AlertEnabled = 1;
    frame.System.replacement = &judge;
  }
  // Destroying the host also destroys its child windows, so the edit's WM_NCDESTROY runs through
  // App_TypingAreaProc and unbinds area before the fixture's members are destroyed.
  void TearDown() override {
    DestroyWindow(host);
    DestroyMenu(menu);
  }

  void Type(const std::wstring& keys) { kwwintest::TypeKeys(edit, keys); }
  std::wstring Text() const {
    wchar_t buf[512] = {};
    GetWindowTextW(edit, buf, 512);
    return buf;
  }
  HWND Child(const wchar_t* cls, int id, int x, DWORD style) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, x, 60, 120, 300,
                           host, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  }
  bool Grayed(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

  // Members are built in declaration order, so trainer must come before frame, which is built from
  // it, and before the two references into it.
  Trainer trainer;
  MainFrame frame{trainer};
  AppSettingsRecord& AppSettings = trainer.AppSettings;
  DrillSession& AppDrill = trainer.AppDrill;
  kwfake::CountedTone judge;
  int& alerts = judge.tones;
  HWND host = nullptr, edit = nullptr, toolbar = nullptr;
  HMENU menu = nullptr;
  TypingArea area;
};

TEST_F(TypingAreaWindow, WordListModeJudgesAndTheEditInsertsEveryKey) {
  HWND left = Child(L"LISTBOX", IDC_LEFT_LIST, 25, WS_VSCROLL);
  HWND right = Child(L"LISTBOX", IDC_RIGHT_LIST, 700, WS_VSCROLL);
  AppDrill.FallbackRoot = kwtest::SourceDir() + u"\\data";
  kwtest::ScratchDir dir;
  ListBoxSideLists lists;
  lists.Attach(left, right);
  Mode12_LoadWordLists(ModeHands, LangEnglish, AppDrill.FallbackRoot, lists);
  // The judge reads the caret line through area, moves the side lists through lists and alerts
  // through frame.System.
  WordListJudge wordJudge(AppDrill.JudgeState, AppSettings, {&area, &lists, &frame.System});
  ASSERT_TRUE(area.Install(edit, &wordJudge, &frame.Commands));
  // More than 50 left entries shows the word files really loaded into the list boxes.
  ASSERT_GT(SendMessageW(left, LB_GETCOUNT, 0, 0), 50);
  const LRESULT monopoly = SendMessageW(right, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(L"monopoly"));
  const LRESULT beverage = SendMessageW(left, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(L"beverage"));
  ASSERT_NE(monopoly, LB_ERR);
  ASSERT_NE(beverage, LB_ERR);
  EXPECT_TRUE(Grayed(IDM_CLEAR_TEST_AREA));

  // A correct word on the right list selects it, scrolls it to the top and enables Clear in both
  // the menu and the toolbar.
  Type(L"monopoly ");
  EXPECT_EQ(Text(), L"monopoly ");
  EXPECT_EQ(alerts, 0);
  EXPECT_EQ(SendMessageW(right, LB_GETCURSEL, 0, 0), monopoly);
  EXPECT_EQ(SendMessageW(right, LB_GETTOPINDEX, 0, 0), monopoly);
  EXPECT_EQ(AppDrill.JudgeState.currentSide, Side::Right);
  EXPECT_FALSE(Grayed(IDM_CLEAR_TEST_AREA));
  EXPECT_EQ(SendMessageW(toolbar, TB_GETSTATE, IDB_CLEAR, 0), TBSTATE_ENABLED);

  // The x is a wrong key: one alert, yet the edit still inserts it; the backspace sounds nothing
  // and removes it, giving "monopoly bev".
  Type(L"bevx");
  EXPECT_EQ(alerts, 1);
  Type(L"\b");
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(Text(), L"monopoly bev");
  Type(L"erage ");
  EXPECT_EQ(SendMessageW(left, LB_GETCURSEL, 0, 0), beverage);
  EXPECT_EQ(AppDrill.JudgeState.currentSide, Side::Left);

  // A wrong Enter, then a word on the new line: the judge reads the caret's line.
  Type(L"\r");
  EXPECT_EQ(alerts, 2);
  // The selection is cleared so that the check after the next word proves the judge matched
  // "monopoly" on the new caret line, not on the whole text.
  SendMessageW(right, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Type(L"monopoly ");
  EXPECT_EQ(alerts, 2);
  // The edit stored the Enter as CR LF; the caret line holds only "monopoly ".
  EXPECT_EQ(Text(), L"monopoly beverage \r\nmonopoly ");
  EXPECT_EQ(SendMessageW(right, LB_GETCURSEL, 0, 0), monopoly);

  // With the alert off the lists still follow the typing.
  AppSettings.AlertEnabled = 0;
  // With AlertEnabled at 0, three wrong keys leave the count at 2.
  Type(L"xyz");
  EXPECT_EQ(alerts, 2);
}

TEST_F(TypingAreaWindow, CustomModeTimesRemovesAndRewrites) {
  kwtest::ScratchDir dir;
  AppDrill.FallbackRoot = dir.File(u"nowhere");
  dir.MakeDirs(u"EN/Training Words");
  const std::u16string file = dir.File(u"EN/Training Words/Custom_Words.dat");
  kwtest::WriteBytes(file, "The\r\nthe\r\ndog\r\n");
  // Five columns are inserted because the rows fill cells up to column 4.
  HWND view = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT,
                              25, 280, 500, 400, host,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CUSTOM_LIST)),
                              GetModuleHandleW(nullptr), nullptr);
  for (int col = 0; col < 5; ++col) {
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 80;
    SendMessageW(view, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&column));
  }
  ListViewRows rows;
  rows.Attach(view);
  CustomWordList list(AppDrill, AppSettings, {&rows, &frame.Commands});
  CustomWordsJudge customJudge(AppDrill.JudgeState, AppSettings, list,
                               {&area, nullptr, &frame.System});
  ASSERT_TRUE(area.Install(edit, &customJudge, &frame.Commands));
  list.LoadCustomList(LangEnglish);
  ASSERT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 3);
  auto cell = [&](int row, int col) { return kwwintest::ListCellText(view, row, col); };
  // Before any typing, dog's row shows 3 in column 1 and n/a in column 4.
  EXPECT_EQ(cell(2, 1), L"3");
  EXPECT_EQ(cell(2, 4), L"n/a");

  // With DropWord 2, the second error-free "dog" in a row removes the word.
  AppSettings.DropWord = 2;
  Type(L"the ");
  EXPECT_EQ(alerts, 0);
  // "the " updates the row of "The", the first match ignoring case, while the count goes to the
  // lower-case record at index 1.
  EXPECT_EQ(cell(0, 4), L"1");    // the first row ignoring case shows the figures
  EXPECT_EQ(cell(1, 4), L"n/a");
  EXPECT_EQ(AppDrill.CustomWords[1].typedCount, 1);  // of the lower-case record

  // One wrong key, then a backspace: one alert, column 3 of dog's row shows 1, and the edit text
  // ends as typed after the correction.
  Type(L"dox\bg ");
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(cell(2, 3), L"1");
  EXPECT_EQ(Text(), L"the dog ");
  Type(L"dog dog ");  // the second of two words in a row without error: removed
  EXPECT_EQ(alerts, 1);
  // The removal drops the row and rewrites the file without dog.
  EXPECT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(kwtest::ReadBytes(file), "The\r\nthe\r\n");

  // Delete key in the list view: the selected row and its record go, the file stays.
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  // Selects row 1, "the", the row DeleteSelectedWord takes.
  SendMessageW(view, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  list.DeleteSelectedWord();
  EXPECT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(cell(0, 0), L"The");
  ASSERT_EQ(AppDrill.CustomWords.size(), 1u);
  EXPECT_EQ(AppDrill.CustomWords[0].word, u"The");
  EXPECT_EQ(kwtest::ReadBytes(file), "The\r\nthe\r\n");

  // The Custom menu item follows the file of the current language.
  list.UpdateCustomMenuItem();
  // English has a custom file in the scratch directory and French has none, so the item is enabled
  // and then grayed.
  EXPECT_FALSE(Grayed(IDM_CUSTOM));
  AppSettings.Language = LangFrench;
  list.UpdateCustomMenuItem();
  EXPECT_TRUE(Grayed(IDM_CUSTOM));
}

TEST_F(TypingAreaWindow, EveryMessageReachesTheEditEvenWithNoJudgeForTheMode) {
  // A null judge: characters still reach the edit, and so does WM_SETTEXT.
  ASSERT_TRUE(area.Install(edit, nullptr, &frame.Commands));  // a screen without a judge
  Type(L"abc");
  EXPECT_EQ(Text(), L"abc");
  SetWindowTextW(edit, L"set through WM_SETTEXT");
  EXPECT_EQ(Text(), L"set through WM_SETTEXT");
  // Installing twice keeps the edit's own procedure as the one handed on to.
  ASSERT_TRUE(area.Install(edit, nullptr, &frame.Commands));
  // 22 is the length of "set through WM_SETTEXT", so the caret sits at its end and the d is
  // appended.
  SendMessageW(edit, EM_SETSEL, 22, 22);
  Type(L"d");
  EXPECT_EQ(Text(), L"set through WM_SETTEXTd");
}

}  // namespace
