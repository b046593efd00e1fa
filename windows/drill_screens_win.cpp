// The word-list screen of modes 1 and 2, the custom-words screen of mode 3,
// and the custom-words list view's notifications.
#include "windows/drill_screens_win.h"

#include <commctrl.h>

#include "online/logo.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/app_win.h"
#include "windows/commands_win.h"
#include "windows/strings_win.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "win32/fill_without_redraw_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/list_view_win.h"
#include "win32/scaled_box_win.h"
#include "win32/scaled_font_win.h"
#include "drill/sort_columns.h"
#include "windows/training_win.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"

namespace {

constexpr int kWordListsWidth = 860;
constexpr int kWordListsHeight = 450;
constexpr int kCustomWidth = 560;

constexpr DWORD kAreaStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr DWORD kSideListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;

// The custom-words list view's columns.
struct ColumnSetup {
  int title;
  int width;
  int format;
};
const ColumnSetup kCustomColumns[] = {
    {IDS_COL_WORD, 100, LVCFMT_LEFT},   {IDS_COL_LENGTH, 60, LVCFMT_CENTER},
    {IDS_COL_AV_TIME, 95, LVCFMT_CENTER}, {IDS_COL_ERRORS, 80, LVCFMT_CENTER},
    {IDS_COL_TYPED, 80, LVCFMT_CENTER},
};
// The comparison reads at most this much of a cell.
constexpr size_t kSortCellChars = 30;

// "MS Shell Dlg" 20 for the typing area and the side lists; one font for
// every build.
const FontShape kDrillFont = {20, 0, false, L"MS Shell Dlg"};
HFONT DrillFont() { return App_ScaledFont(kDrillFont, AppScreen.AppDpi); }

void ResizeMainWindow(int width, int height) {
  SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, App_Px(width), App_Px(height),
               SWP_NOMOVE | SWP_NOZORDER);
}

HWND CreateTypingArea(int x, int y, int width, int height) {
  HWND area = App_CreateScreenChild(L"EDIT", kAreaStyle, x, y, width, height, IDC_TYPING_AREA,
                                    DrillFont());
  App_InstallTypingArea(area);
  return area;
}

// The Commands items a drill screen greys; the test screen sets its own.
void GreyTestCommands() {
  for (int command : {IDM_START_TEST, IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS, IDM_HTML_REPORT})
    App_EnableMenuCommand(command, false);
}

LRESULT OnListKey(const NMLVKEYDOWN& key) {
  if (key.wVKey == VK_DELETE) {
    Mode3_DeleteSelectedWord();
    SetFocus(GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA));
  } else if (key.wVKey == 'S' && GetKeyState(VK_CONTROL) < 0) {
    Mode3_UpdateCustomList();
  }
  return 0;
}

LRESULT OnListCustomDraw(NMLVCUSTOMDRAW& draw) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  // Every second row on the interlaced colour.
  if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.dwItemSpec & 1))
    draw.clrTextBk = AppSettings.DS_InterlacedColor;
  return CDRF_DODEFAULT;
}

}  // namespace

HWND App_CreateScreenChild(const wchar_t* className, DWORD style, int x, int y, int width,
                           int height, int id, HFONT font) {
  const Rect box = {x, y, x + width, y + height};
  const RECT at = App_PxRect(box.left, box.top, box.right, box.bottom);
  HWND child = CreateWindowExW(0, className, L"", style, at.left, at.top, at.right - at.left,
                               at.bottom - at.top, AppScreen.MainWindow,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               AppScreen.AppInstance, nullptr);
  App_RememberBox(child, box);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void App_DestroyScreenControls() {
  App_AttachSideLists(nullptr, nullptr);
  App_AttachCustomListView(nullptr);
  // Emptied first: Wine's edit control frees the layout of its lines when
  // its text changes but not when it is destroyed, which loses about 2 KB a
  // screen switch after a test.
  for (int id : {IDC_TYPING_AREA, IDC_SAMPLE_BOX})
    if (HWND edit = GetDlgItem(AppScreen.MainWindow, id)) SetWindowTextW(edit, L"");
  for (int id : {IDC_TYPING_AREA, IDC_SAMPLE_BOX, IDC_LEFT_LIST, IDC_RIGHT_LIST, IDC_CUSTOM_LIST})
    if (HWND control = GetDlgItem(AppScreen.MainWindow, id)) DestroyWindow(control);
  // Made icon statics first: Wine's static control of common controls 6
  // keeps the font it was given in a record of its own that it frees on
  // destruction only for an icon static, which loses 24 bytes a label, 12
  // labels a test screen. The label is going, so nothing draws it as one.
  for (HWND& label : AppScreen.Mode4ResultLabels) {
    if (label) {
      const LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
      SetWindowLongPtrW(label, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_ICON);
      DestroyWindow(label);
    }
    label = nullptr;
  }
  if (AppScreen.StatsWindow) {
    DestroyWindow(AppScreen.StatsWindow);
    AppScreen.StatsWindow = nullptr;
    App_SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  }
}

void App_ShowTestButtons(bool shown) {
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS})
    SendMessageW(AppScreen.Toolbar, TB_HIDEBUTTON, button, MAKELPARAM(shown ? FALSE : TRUE, 0));
}

void OnMenuMode12(int mode) {
  App_PlaceLogoLink(App_LogoBaseX(ModeHands, false));
  App_DestroyScreenControls();
  AppSettings.Mode = static_cast<int16_t>(mode);

  App_EnableMenuCommand(IDM_OPEN, false);
  App_EnableMenuCommand(IDM_LHRH_WORDS, mode != ModeHands);
  App_EnableMenuCommand(IDM_LTOR_WORDS, mode == ModeHands);
  Mode3_UpdateCustomMenuItem();
  App_EnableMenuCommand(IDM_TESTS, true);
  GreyTestCommands();
  App_ShowTestButtons(false);
  ResizeMainWindow(kWordListsWidth, kWordListsHeight);

  HWND area = CreateTypingArea(170, 60, 505, 282);
  HWND left = App_CreateScreenChild(L"LISTBOX", kSideListStyle, 25, 60, 120, 300, IDC_LEFT_LIST,
                                    DrillFont());
  HWND right = App_CreateScreenChild(L"LISTBOX", kSideListStyle, 700, 60, 120, 300,
                                     IDC_RIGHT_LIST, DrillFont());
  SideListSink& lists = App_AttachSideLists(left, right);
  App_FillWithoutRedraw({left, right},
                        [&] { Mode12_LoadWordLists(mode, AppSettings.Language, lists); });

  App_LocalizeStrings(AppSettings.Language);
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), 0);
  SetFocus(area);
}

void OnMenuMode3() {
  App_PlaceLogoLink(App_LogoBaseX(ModeCustom, false));
  AppDrill.JudgeState.wordErrors = 0;

  App_EnableMenuCommand(IDM_OPEN, false);
  App_EnableMenuCommand(IDM_LHRH_WORDS, true);
  App_EnableMenuCommand(IDM_LTOR_WORDS, true);
  App_EnableMenuCommand(IDM_CUSTOM, false);
  App_EnableMenuCommand(IDM_TESTS, true);
  GreyTestCommands();
  App_ShowTestButtons(false);

  App_DestroyScreenControls();
  AppSettings.Mode = ModeCustom;
  ResizeMainWindow(kCustomWidth, AppScreen.Mode4WindowHeight);

  const LayoutSet& at = AppScreen.AppLayout;
  HWND area = CreateTypingArea(kAreaLeft, at.mode3UpperTop, kAreaRight - kAreaLeft,
                               at.mode3UpperBottom - at.mode3UpperTop);

  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  HWND list = App_CreateScreenChild(WC_LISTVIEWW,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT,
                                    kAreaLeft, at.mode3LowerTop, kAreaRight - kAreaLeft,
                                    at.mode3LowerBottom - at.mode3LowerTop, IDC_CUSTOM_LIST, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const ColumnSetup& column : kCustomColumns)
    App_InsertListColumn(list, index++, App_LoadString(column.title, AppSettings.Language).c_str(),
                         App_Px(column.width), column.format);

  App_AttachCustomListView(list);
  App_FillWithoutRedraw({list}, [] { Mode3_LoadCustomList(AppSettings.Language); });

  App_LocalizeStrings(AppSettings.Language);
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), 0);
  SetFocus(area);
}

LRESULT Mode3_OnListNotify(LPARAM notification) {
  NMHDR* header = reinterpret_cast<NMHDR*>(notification);
  // The toolbar and the status bar notify the main window too; only the
  // list view's notifications carry the structures handled here.
  if (!header || header->idFrom != IDC_CUSTOM_LIST) return 0;
  switch (header->code) {
    case LVN_KEYDOWN:
      return OnListKey(*reinterpret_cast<NMLVKEYDOWN*>(notification));
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<NMLISTVIEW*>(notification)->iSubItem;
      if (App_FlipSortDirection(column))
        App_SortListByColumn(header->hwndFrom, column, kSortCellChars,
                             [column](const std::u16string& a, const std::u16string& b) {
                               return Mode3_CompareCells(a, b, column);
                             });
      return 0;
    }
    case NM_CUSTOMDRAW:
      return OnListCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(notification));
    default:
      return 0;
  }
}
