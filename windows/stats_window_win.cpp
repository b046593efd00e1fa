// The detailed statistics window, its list, and the custom list it makes.
#include "windows/stats_window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "drill/custom_words.h"
#include "drill/judge_state.h"
#include "drill/sort_columns.h"
#include "drill/wordlists.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "typingtest/sample_text.h"
#include "typingtest/stats_colors.h"
#include "typingtest/stats_custom_list.h"
#include "typingtest/test_metrics.h"
#include "win32/center_window_win.h"
#include "win32/gdi_object_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/list_view_win.h"
#include "win32/scaled_box_win.h"
#include "win32/wide_string_win.h"
#include "win32/window_object_win.h"
#include "windows/hint_dialogs_win.h"
#include "windows/main_frame_win.h"
#include "windows/screens_win.h"
#include "windows/strings_win.h"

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

const std::vector<ListColumnSetup> kColumns = {
    {IDS_DS_WORD, 100, LVCFMT_LEFT},
    {IDS_DS_ERRORS, 60, LVCFMT_CENTER},
    {IDS_DS_TIME_CHAR, 80, LVCFMT_CENTER},
    {IDS_DS_LENGTH, 60, LVCFMT_CENTER},
};

// The information icon's box at 96 DPI.
constexpr int kIconSize = 20;

// What the window keeps: the frame it belongs to, the DPI its
// controls are placed at (the main window's when it opens, then its own
// after a change of DPI), the static of the information icon and the icon
// made for its box at another DPI (the system's own one at 96 DPI).
struct StatsWindowState {
  StatsWindowState(MainFrame& f, Trainer& t, int d) : frame(f), trainer(t), dpi(d) {}
  MainFrame& frame;
  Trainer& trainer;
  int dpi;
  HWND iconStatic = nullptr;
  OwnedIcon scaledIcon;
  // The words' colours come from the custom word table.
  CustomWordList custom{trainer.AppDrill, trainer.AppSettings};
};

HWND CreateButton(HWND window) { return GetDlgItem(window, IDC_CREATE_CUSTOM); }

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
void FillRows(HWND list, std::vector<TestWord>& table) {
  std::stable_sort(table.begin(), table.end(),
                   [](const TestWord& a, const TestWord& b) { return a.errors > b.errors; });
  int row = 0;
  for (const TestWord& word : table) {
    if (word.time == 0.0f || word.length <= 1) continue;
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(WStr(word.text));
    item.lParam = word.index;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(list, row, 1, FormatInt(word.errors));
    SetCell(list, row, 2, FormatFixed2(word.time / static_cast<float>(word.length)));
    SetCell(list, row, 3, FormatInt(word.length));
    if (word.errors > 0) SetTicked(list, row, true);
    ++row;
  }
}

// The box is given at 96 DPI.
HWND CreateChild(const StatsWindowState& st, HWND parent, DWORD exStyle, const wchar_t* className,
                 const wchar_t* text, DWORD style, int x, int y, int width, int height, int id) {
  const Rect box = {x, y, x + width, y + height};
  const Rect at = ScaleRect(box, st.dpi);
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, at.left,
                               at.top, at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               st.frame.AppInstance, nullptr);
  RememberBox(child, box);
  if (child && st.frame.AppFont)
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(st.frame.AppFont), FALSE);
  return child;
}

// The system's information icon drawn for its box at dpi, from the largest
// image the system has rather than stretched from the 32 x 32 one. Common
// controls 6 has the function; the import libraries do not all name it.
void ShowInformationIcon(StatsWindowState& st, int dpi) {
  using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  const ScaleDown load = controls ? reinterpret_cast<ScaleDown>(reinterpret_cast<void*>(
                                        GetProcAddress(controls, "LoadIconWithScaleDown")))
                                  : nullptr;
  const int size = ScaleToDpi(kIconSize, dpi);
  HICON icon = nullptr;
  if (dpi == kBaseDpi || !load || FAILED(load(nullptr, IDI_INFORMATION, size, size, &icon))) icon = nullptr;
  SendMessageW(st.iconStatic, STM_SETICON,
               reinterpret_cast<WPARAM>(icon ? icon : LoadIconW(nullptr, IDI_INFORMATION)), 0);
  st.scaledIcon.Reset(icon);
}

void RegisterStatsClass(const MainFrame& frame) {
  // A class made already keeps its brush: no new one to leak.
  WNDCLASSW made = {};
  if (GetClassInfoW(frame.AppInstance, kStatsClass, &made)) return;
  win32::WindowClass wc;
  wc.name = kStatsClass;
  wc.procedure = StatsWndProc;
  wc.instance = frame.AppInstance;
  wc.icon = LoadIconW(frame.AppInstance, MAKEINTRESOURCEW(IDI_STATS));
  wc.background = CreateSolidBrush(frame.trainer.AppSettings.DS_BackgroundColor);
  win32::RegisterWindowClass(wc);
}

LRESULT OnCustomDraw(const StatsWindowState& st, HWND list, NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int row = static_cast<int>(draw.nmcd.dwItemSpec);
      const std::u16string word = draw.iSubItem == 0 ? App_ListCellText(list, row, 0, kWordChars)
                                                     : std::u16string();
      draw.clrTextBk = StatsCellColor(st.trainer.AppSettings, st.custom, word, row,
                                            draw.iSubItem);
      return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
  }
}

// Only a click on a check box counts: the list reports every change, ticks
// set by the program included.
void OnItemChanged(HWND window, HWND list) {
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  LVHITTESTINFO hit = {};
  hit.pt = at;
  SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return;
  HWND create = CreateButton(window);
  if (!create) return;
  if (!IsWindowEnabled(create))
    EnableWindow(create, TRUE);
  else if (!AnyTicked(list))
    EnableWindow(create, FALSE);
}

LRESULT OnListNotify(HWND window, StatsWindowState& st, NMHDR* header, LPARAM lParam) {
  HWND list = header->hwndFrom;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      return OnCustomDraw(st, list, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
      SortDirections& flags = st.trainer.AppDrill.SortDirection;
      if (FlipSortDirection(flags, column))
        SortListByColumn(list, column, kSortCellChars,
                             [&flags, column](const std::u16string& a, const std::u16string& b) {
                               return CompareStatsCells(flags, a, b, column);
                             });
      return 0;
    }
    case LVN_ITEMCHANGED:
      OnItemChanged(window, list);
      return 0;
    case NM_DBLCLK:
      DialogBoxParamW(st.frame.AppInstance, MAKEINTRESOURCEW(IDD_COLOR_LEGEND), window,
                      LegendDlgProc, reinterpret_cast<LPARAM>(&st.trainer.AppSettings));
      return 0;
    default:
      return 0;
  }
}

void OnTickAll(HWND window, const StatsWindowState& st) {
  HWND list = GetDlgItem(window, IDC_STATS_LIST);
  const int rows = RowCount(list);
  if (rows == 0) return;
  bool all = true;
  for (int row = 0; row < rows && all; ++row) all = IsTicked(list, row);
  for (int row = 0; row < rows; ++row) SetTicked(list, row, !all);
  SetDlgItemTextW(window, IDC_CHECK_ALL,
                  App_LoadString(all ? IDS_CHECK_ALL : IDS_CLEAR_ALL, st.trainer.AppSettings.Language)
                      .c_str());
  EnableWindow(GetDlgItem(window, IDC_CREATE_CUSTOM), all ? FALSE : TRUE);
}

// The close box, and File > Exit reaching this window.
void CloseStatsWindow(HWND window, MainFrame& frame) {
  frame.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  frame.EnableMenuCommand(IDM_DETAILED_STATS, true);
  DestroyWindow(window);
}

void OnCreateCustomList(HWND window, StatsWindowState& st) {
  MainFrame& frame = st.frame;
  AppSettingsRecord& settings = st.trainer.AppSettings;
  Mode4_CreateCustomList(TickedWords(GetDlgItem(window, IDC_STATS_LIST)), settings.Language,
                         &frame.Commands);
  if (!settings.H2D_Show) return;
  if (ShowHintDialog(frame, CustomListHint(settings), window, window) != IDOK) return;
  frame.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  frame.SetButtonEnabled(IDB_STATS, false);
  // The window and its state go first, then the test screen, for the screen
  // of the Custom item.
  DestroyWindow(window);
  frame.trainer.AppDrill.JudgeState.previousKey = kNoKey;
  frame.ShowScreen(ScreenRowForCommand(IDM_CUSTOM)->mode);
}

}  // namespace

HWND OpenStatsWindow(MainFrame& frame) {
  Trainer& trainer = frame.trainer;
  const int language = trainer.AppSettings.Language;
  // A window opened earlier shows an older test; the new one replaces it.
  if (frame.StatsWindow) DestroyWindow(frame.StatsWindow);
  RegisterStatsClass(frame);
  App_CenterWindow(frame.MainWindow, GetDesktopWindow(), frame.Px(kMainWindowShift));

  const LayoutSet& at = frame.AppLayout;
  RECT main;
  GetWindowRect(frame.MainWindow, &main);
  StatsWindowState* st = new StatsWindowState(frame, trainer, frame.AppDpi);
  HWND window = CreateWindowExW(
      0, kStatsClass, App_LoadString(IDS_DETAILED_STATS, language).c_str(),
      WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_VISIBLE, main.right,
      main.top + frame.Px(at.statsOffset), frame.Px(at.statsWidth),
      frame.Px(at.statsBottom - at.statsOffset), nullptr, nullptr, frame.AppInstance, st);
  if (!window) {
    delete st;
    return nullptr;
  }
  frame.StatsWindow = window;

  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  const Rect listBox = {kListLeft, kListLeft, kListLeft + kListWidth, kListLeft + at.statsListHeight};
  const Rect listAt = ScaleRect(listBox, st->dpi);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT,
                              listAt.left, listAt.top, listAt.right - listAt.left,
                              listAt.bottom - listAt.top, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATS_LIST)),
                              frame.AppInstance, nullptr);
  RememberBox(list, listBox);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  InsertListColumns(list, kColumns, language, st->dpi);
  FillRows(list, trainer.AppTest.TestWordTable);

  const int b = at.statsButtonsTop;
  CreateChild(*st, window, 0, L"BUTTON", L"", BS_PUSHBUTTON, 20, b, kButtonWidth, kButtonHeight,
              IDC_CREATE_CUSTOM);
  CreateChild(*st, window, 0, L"BUTTON", L"", BS_PUSHBUTTON, 165, b, kButtonWidth, kButtonHeight,
              IDC_CHECK_ALL);
  CreateChild(*st, window, WS_EX_STATICEDGE, L"STATIC", L"", 0, kListLeft, b + 39, kListWidth, 1,
              -1);
  st->iconStatic = CreateChild(*st, window, 0, L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, 16,
                               b + 49, kIconSize, kIconSize, -1);
  ShowInformationIcon(*st, st->dpi);
  // Two lines high: the hint wraps in the window's width.
  CreateChild(*st, window, 0, L"STATIC", App_LoadString(IDS_LEGEND_HINT, language).c_str(), 0, 58,
              b + 54, 250, 2 * kHintLineHeight, IDC_LEGEND_HINT);
  App_LocalizeStrings(frame, language);

  // The sort put the words with errors first: the first row is ticked
  // exactly when some word can go into the list.
  if (RowCount(list) == 0 || !IsTicked(list, 0)) EnableWindow(CreateButton(window), FALSE);
  return window;
}

std::vector<std::u16string> TickedWords(HWND list) {
  std::vector<std::u16string> words;
  for (int row = 0, rows = RowCount(list); row < rows; ++row)
    if (IsTicked(list, row)) words.push_back(App_ListCellText(list, row, 0, kWordChars));
  return words;
}

LRESULT CALLBACK StatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StatsWindowState* st = win32::BoundObject<StatsWindowState>(window, message, lParam);
  if (!st) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NOTIFY: {
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->idFrom == IDC_STATS_LIST) return OnListNotify(window, *st, header, lParam);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CREATE_CUSTOM: OnCreateCustomList(window, *st); return 0;
        case IDC_CHECK_ALL: OnTickAll(window, *st); return 0;
        // The main window's own HTML Report, which reads the result labels.
        case IDM_HTML_REPORT:
          SendMessageW(st->frame.MainWindow, WM_COMMAND, IDM_HTML_REPORT, 0);
          return 0;
        case IDM_EXIT: CloseStatsWindow(window, st->frame); return 0;
        default: break;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // The hint, the icon and the separator stand on the window's own
      // background colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), st->trainer.AppSettings.DS_BackgroundColor);
      return static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    }
    case WM_CLOSE:
      CloseStatsWindow(window, st->frame);
      return 0;
    case WM_DPICHANGED: {
      // The font is the main window's, which follows that window's DPI.
      const int dpi = HIWORD(wParam);
      RescaleChildren(window, dpi);
      RescaleListColumns(GetDlgItem(window, IDC_STATS_LIST), st->dpi, dpi);
      st->dpi = dpi;
      ShowInformationIcon(*st, dpi);
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (st->frame.StatsWindow == window) st->frame.StatsWindow = nullptr;
      return 0;
    case WM_NCDESTROY:
      win32::UnbindWindowObject(window);
      delete st;
      return DefWindowProcW(window, message, wParam, lParam);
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
struct LegendState {
  OwnedBrush swatches[kLegendRows];
};

}  // namespace

INT_PTR CALLBACK LegendDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LegendState* legend = reinterpret_cast<LegendState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      const AppSettingsRecord& settings = *reinterpret_cast<const AppSettingsRecord*>(lParam);
      legend = new LegendState;
      SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(legend));
      SetWindowTextW(dialog, App_LoadString(IDS_COLOR_LEGEND, settings.Language).c_str());
      for (int i = 0; i < kLegendRows; ++i) {
        SetDlgItemTextW(dialog, kLegend[i].label,
                        App_LoadString(kLegend[i].text, settings.Language).c_str());
        legend->swatches[i].Reset(CreateSolidBrush(
            HandClassColor(settings, kLegend[i].handClass, kPlainRowColor)));
      }
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      if (!legend) return FALSE;
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      for (int i = 0; i < kLegendRows; ++i)
        if (kLegend[i].swatch == id) return reinterpret_cast<INT_PTR>(legend->swatches[i].get());
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      SetWindowLongPtrW(dialog, DWLP_USER, 0);
      delete legend;
      break;
  }
  return FALSE;
}
