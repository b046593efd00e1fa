// The detailed statistics window, its list, and the custom list it makes.
#include "windows/stats_window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/app_win.h"
#include "windows/commands_win.h"
#include "windows/strings_win.h"
#include "windows/hint_dialogs_win.h"
#include "typingtest/sample_text.h"
#include "typingtest/stats_colors.h"
#include "typingtest/stats_custom_list.h"
#include "typingtest/test_metrics.h"
#include "drill/judge_state.h"
#include "win32/gdi_object_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/list_view_win.h"
#include "win32/scaled_box_win.h"
#include "drill/sort_columns.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"
#include "typingtest/test_session.h"

namespace {

constexpr wchar_t kStatsClass[] = L"DetailedStats";
// The main window moves this far left of centre so that the window fits
// beside it.
constexpr int kMainWindowShift = 162;

constexpr int kListLeft = 10;
constexpr int kListWidth = 300;
constexpr int kButtonWidth = 135;
constexpr int kButtonHeight = 30;
constexpr int kHintLineHeight = 20;
constexpr size_t kSortCellChars = 30;
constexpr size_t kWordChars = 99;

struct ColumnSetup {
  int title;
  int width;
  int format;
};
const ColumnSetup kColumns[] = {
    {IDS_DS_WORD, 100, LVCFMT_LEFT},
    {IDS_DS_ERRORS, 60, LVCFMT_CENTER},
    {IDS_DS_TIME_CHAR, 80, LVCFMT_CENTER},
    {IDS_DS_LENGTH, 60, LVCFMT_CENTER},
};

// The DPI the window's controls are placed at: the main window's when it
// opens, then its own after a change of DPI.
int g_statsDpi = kBaseDpi;

// The information icon's box at 96 DPI, the static that shows it, and the
// icon made for the box at another DPI (the system's own one at 96 DPI).
constexpr int kIconSize = 20;
HWND g_iconStatic;
OwnedIcon g_scaledIcon;

HWND CreateButton() { return GetDlgItem(AppScreen.StatsWindow, IDC_CREATE_CUSTOM); }

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
bool IsTicked(HWND list, int row) { return ListView_GetCheckState(list, row) != 0; }
void SetTicked(HWND list, int row, bool ticked) { ListView_SetCheckState(list, row, ticked ? TRUE : FALSE); }

bool AnyTicked(HWND list) {
  for (int row = 0, rows = RowCount(list); row < rows; ++row)
    if (IsTicked(list, row)) return true;
  return false;
}

void SetCell(HWND list, int row, int column, const std::u16string& text) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(WStr(text));
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// One row per typed word longer than one letter, errors first; a word that
// occurs several times was recorded on its first entry only, so it shows
// once.
void FillRows(HWND list) {
  std::stable_sort(AppTest.TestWordTable.begin(), AppTest.TestWordTable.end(),
                   [](const TestWord& a, const TestWord& b) { return a.errors > b.errors; });
  int row = 0;
  for (const TestWord& word : AppTest.TestWordTable) {
    if (word.time == 0.0f || word.length <= 1) continue;
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(WStr(word.text));
    item.lParam = word.index;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(list, row, 1, Mode4_FormatInt(word.errors));
    SetCell(list, row, 2, Mode4_FormatFixed2(word.time / static_cast<float>(word.length)));
    SetCell(list, row, 3, Mode4_FormatInt(word.length));
    if (word.errors > 0) SetTicked(list, row, true);
    ++row;
  }
}

// The box is given at 96 DPI.
HWND CreateChild(HWND parent, DWORD exStyle, const wchar_t* className, const wchar_t* text,
                 DWORD style, int x, int y, int width, int height, int id) {
  const Rect box = {x, y, x + width, y + height};
  const Rect at = App_ScaleRect(box, g_statsDpi);
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, at.left,
                               at.top, at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               AppScreen.AppInstance, nullptr);
  App_RememberBox(child, box);
  if (child && AppScreen.AppFont)
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(AppScreen.AppFont), FALSE);
  return child;
}

// The system's information icon drawn for its box at dpi, from the largest
// image the system has rather than stretched from the 32 x 32 one. Common
// controls 6 has the function; the import libraries do not all name it.
void ShowInformationIcon(int dpi) {
  using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  const ScaleDown load = controls ? reinterpret_cast<ScaleDown>(reinterpret_cast<void*>(
                                        GetProcAddress(controls, "LoadIconWithScaleDown")))
                                  : nullptr;
  const int size = App_ScaleToDpi(kIconSize, dpi);
  HICON icon = nullptr;
  if (dpi == kBaseDpi || !load || FAILED(load(nullptr, IDI_INFORMATION, size, size, &icon))) icon = nullptr;
  SendMessageW(g_iconStatic, STM_SETICON,
               reinterpret_cast<WPARAM>(icon ? icon : LoadIconW(nullptr, IDI_INFORMATION)), 0);
  g_scaledIcon.Reset(icon);
}

void RegisterStatsClass() {
  WNDCLASSW wc = {};
  if (GetClassInfoW(AppScreen.AppInstance, kStatsClass, &wc)) return;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Mode4_StatsWndProc;
  wc.hInstance = AppScreen.AppInstance;
  wc.hIcon = LoadIconW(AppScreen.AppInstance, MAKEINTRESOURCEW(IDI_STATS));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(AppSettings.DS_BackgroundColor);
  wc.lpszClassName = kStatsClass;
  RegisterClassW(&wc);
}

LRESULT OnCustomDraw(HWND list, NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int row = static_cast<int>(draw.nmcd.dwItemSpec);
      const std::u16string word = draw.iSubItem == 0 ? App_ListCellText(list, row, 0, kWordChars)
                                                     : std::u16string();
      draw.clrTextBk = Mode4_StatsCellColor(word, row, draw.iSubItem);
      return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
  }
}

// Only a click on a check box counts: the list reports every change, ticks
// set by the program included.
void OnItemChanged(HWND list) {
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  LVHITTESTINFO hit = {};
  hit.pt = at;
  SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return;
  HWND create = CreateButton();
  if (!create) return;
  if (!IsWindowEnabled(create))
    EnableWindow(create, TRUE);
  else if (!AnyTicked(list))
    EnableWindow(create, FALSE);
}

LRESULT OnListNotify(NMHDR* header, LPARAM lParam) {
  HWND list = header->hwndFrom;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      return OnCustomDraw(list, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
      if (App_FlipSortDirection(column))
        App_SortListByColumn(list, column, kSortCellChars,
                             [column](const std::u16string& a, const std::u16string& b) {
                               return Mode4_CompareStatsCells(a, b, column);
                             });
      return 0;
    }
    case LVN_ITEMCHANGED:
      OnItemChanged(list);
      return 0;
    case NM_DBLCLK:
      DialogBoxParamW(AppScreen.AppInstance, MAKEINTRESOURCEW(IDD_COLOR_LEGEND),
                      AppScreen.StatsWindow, Mode4_LegendDlgProc, 0);
      return 0;
    default:
      return 0;
  }
}

void OnTickAll(HWND window) {
  HWND list = GetDlgItem(window, IDC_STATS_LIST);
  const int rows = RowCount(list);
  if (rows == 0) return;
  bool all = true;
  for (int row = 0; row < rows && all; ++row) all = IsTicked(list, row);
  for (int row = 0; row < rows; ++row) SetTicked(list, row, !all);
  SetDlgItemTextW(window, IDC_CHECK_ALL, App_LoadString(all ? IDS_CHECK_ALL : IDS_CLEAR_ALL, AppSettings.Language).c_str());
  EnableWindow(GetDlgItem(window, IDC_CREATE_CUSTOM), all ? FALSE : TRUE);
}

// The close box, and File > Exit reaching this window.
void CloseStatsWindow(HWND window) {
  App_SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  App_EnableMenuCommand(IDM_DETAILED_STATS, true);
  DestroyWindow(window);
}

void OnCreateCustomList(HWND window) {
  Mode4_CreateCustomList(Mode4_TickedWords(GetDlgItem(window, IDC_STATS_LIST)));
  if (!AppSettings.H2D_Show) return;
  if (App_ShowHintDialog(Mode4_CustomHint(), window, window) != IDOK) return;
  App_SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  App_SetButtonEnabled(IDB_STATS, false);
  DestroyWindow(window);
  AppDrill.JudgeState.previousKey = kNoKey;
  OnMenuMode3();
}

}  // namespace

HWND OnOpenDetailedStats() {
  // A window opened earlier shows an older test; the new one replaces it.
  if (AppScreen.StatsWindow) DestroyWindow(AppScreen.StatsWindow);
  RegisterStatsClass();
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), App_Px(kMainWindowShift));

  const LayoutSet& at = AppScreen.AppLayout;
  RECT main;
  GetWindowRect(AppScreen.MainWindow, &main);
  g_statsDpi = AppScreen.AppDpi;
  AppScreen.StatsWindow = CreateWindowExW(
      0, kStatsClass, App_LoadString(IDS_DETAILED_STATS, AppSettings.Language).c_str(),
      WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_VISIBLE, main.right,
      main.top + App_Px(at.statsOffset), App_Px(at.statsWidth),
      App_Px(at.statsBottom - at.statsOffset), nullptr, nullptr, AppScreen.AppInstance, nullptr);
  if (!AppScreen.StatsWindow) return nullptr;

  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  const Rect listBox = {kListLeft, kListLeft, kListLeft + kListWidth, kListLeft + at.statsListHeight};
  const Rect listAt = App_ScaleRect(listBox, g_statsDpi);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT,
                              listAt.left, listAt.top, listAt.right - listAt.left,
                              listAt.bottom - listAt.top, AppScreen.StatsWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATS_LIST)),
                              AppScreen.AppInstance, nullptr);
  App_RememberBox(list, listBox);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const ColumnSetup& column : kColumns)
    App_InsertListColumn(list, index++, App_LoadString(column.title, AppSettings.Language).c_str(),
                         App_ScaleToDpi(column.width, g_statsDpi), column.format);
  FillRows(list);

  const int b = at.statsButtonsTop;
  CreateChild(AppScreen.StatsWindow, 0, L"BUTTON", L"", BS_PUSHBUTTON, 20, b, kButtonWidth,
              kButtonHeight, IDC_CREATE_CUSTOM);
  CreateChild(AppScreen.StatsWindow, 0, L"BUTTON", L"", BS_PUSHBUTTON, 165, b, kButtonWidth,
              kButtonHeight, IDC_CHECK_ALL);
  CreateChild(AppScreen.StatsWindow, WS_EX_STATICEDGE, L"STATIC", L"", 0, kListLeft, b + 39,
              kListWidth, 1, -1);
  g_iconStatic = CreateChild(AppScreen.StatsWindow, 0, L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL,
                             16, b + 49, kIconSize, kIconSize, -1);
  ShowInformationIcon(g_statsDpi);
  // Two lines high: the hint wraps in the window's width.
  CreateChild(AppScreen.StatsWindow, 0, L"STATIC",
              App_LoadString(IDS_LEGEND_HINT, AppSettings.Language).c_str(), 0, 58, b + 54, 250,
              2 * kHintLineHeight, IDC_LEGEND_HINT);
  App_LocalizeStrings(AppSettings.Language);

  // The sort put the words with errors first: the first row is ticked
  // exactly when some word can go into the list.
  if (RowCount(list) == 0 || !IsTicked(list, 0)) EnableWindow(CreateButton(), FALSE);
  return AppScreen.StatsWindow;
}

std::vector<std::u16string> Mode4_TickedWords(HWND list) {
  std::vector<std::u16string> words;
  for (int row = 0, rows = RowCount(list); row < rows; ++row)
    if (IsTicked(list, row)) words.push_back(App_ListCellText(list, row, 0, kWordChars));
  return words;
}

LRESULT CALLBACK Mode4_StatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->idFrom == IDC_STATS_LIST) return OnListNotify(header, lParam);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CREATE_CUSTOM: OnCreateCustomList(window); return 0;
        case IDC_CHECK_ALL: OnTickAll(window); return 0;
        case IDM_HTML_REPORT: OnMenuHtmlReport(); return 0;
        case IDM_EXIT: CloseStatsWindow(window); return 0;
        default: break;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // The hint, the icon and the separator stand on the window's own
      // background colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), AppSettings.DS_BackgroundColor);
      return static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    }
    case WM_CLOSE:
      CloseStatsWindow(window);
      return 0;
    case WM_DPICHANGED: {
      // The font is the main window's, which follows that window's DPI.
      const int dpi = HIWORD(wParam);
      App_RescaleChildren(window, dpi);
      App_RescaleListColumns(GetDlgItem(window, IDC_STATS_LIST), g_statsDpi, dpi);
      g_statsDpi = dpi;
      ShowInformationIcon(dpi);
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (AppScreen.StatsWindow == window) AppScreen.StatsWindow = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

namespace {

struct LegendRow {
  int label;
  int text;
  int swatch;
  WordHandClass handClass;
};
const LegendRow kLegend[] = {
    {IDC_LEGEND_CUSTOM, IDS_LEGEND_CUSTOM, IDC_SWATCH_CUSTOM, Custom},
    {IDC_LEGEND_LH, IDS_LEGEND_LH, IDC_SWATCH_LH, LH},
    {IDC_LEGEND_L2R, IDS_LEGEND_L2R, IDC_SWATCH_L2R, L2R},
    {IDC_LEGEND_R2L, IDS_LEGEND_R2L, IDC_SWATCH_R2L, R2L},
    {IDC_LEGEND_RH, IDS_LEGEND_RH, IDC_SWATCH_RH, RH},
};
constexpr int kLegendRows = sizeof kLegend / sizeof kLegend[0];
// The swatches' brushes, while the legend is open.
OwnedBrush g_swatches[kLegendRows];

void SetTextFromTable(HWND dialog, int control, int id) {
  SetDlgItemTextW(dialog, control, App_LoadString(id, AppSettings.Language).c_str());
}

}  // namespace

INT_PTR CALLBACK Mode4_LegendDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(dialog, App_LoadString(IDS_COLOR_LEGEND, AppSettings.Language).c_str());
      for (int i = 0; i < kLegendRows; ++i) {
        SetTextFromTable(dialog, kLegend[i].label, kLegend[i].text);
        g_swatches[i].Reset(CreateSolidBrush(Mode4_HandClassColor(kLegend[i].handClass, kPlainRowColor)));
      }
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      for (int i = 0; i < kLegendRows; ++i)
        if (kLegend[i].swatch == id) return reinterpret_cast<INT_PTR>(g_swatches[i].get());
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      for (OwnedBrush& brush : g_swatches) brush.Reset();
      break;
  }
  return FALSE;
}
