// The custom-words screen and its list view's notifications.
#include "windows/custom_words_screen_win.h"

#include "drill/sort_columns.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/fill_without_redraw_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/list_view_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

namespace {

// SizeWindow asks for this width, while StartWidth reports the different kStartWidth to the Screen
// base.
constexpr int kWindowWidth = 560;
constexpr int kStartWidth = 600;
// LogoBase returns this for both the expanded and the compact case.
constexpr int kLogoBase = 400;

// The custom-words list view's columns.
const std::vector<ListColumnSetup> kColumns = {
    {IDS_COL_WORD, 100, LVCFMT_LEFT},     {IDS_COL_LENGTH, 60, LVCFMT_CENTER},
    {IDS_COL_AV_TIME, 95, LVCFMT_CENTER}, {IDS_COL_ERRORS, 80, LVCFMT_CENTER},
    {IDS_COL_TYPED, 80, LVCFMT_CENTER},
};
// The comparison reads at most this much of a cell.
constexpr size_t kSortCellChars = 30;

}  // namespace

// list_ takes rows_, and judge_ takes list_. The header declares rows_, list_, judge_ in that
// order, so each member is constructed before the one that refers to it; reordering the
// declarations would hand over unconstructed objects.
CustomWordsScreen::CustomWordsScreen(MainFrame& frame, int mode)
    : Screen(frame, mode),
      list_(trainer_.AppDrill, trainer_.AppSettings, {&rows_, &frame.Commands}),
      judge_(trainer_.AppDrill.JudgeState, trainer_.AppSettings, list_,
             {&typingArea_, nullptr, &frame.System}) {}

// Clears the error count in the drill's shared judge state, so the count is not carried past this
// screen.
void CustomWordsScreen::BeforeTeardown() { trainer_.AppDrill.JudgeState.wordErrors = 0; }

int CustomWordsScreen::StartWidth() const { return kStartWidth; }

int CustomWordsScreen::WindowHeight() const { return frame_.AppLayout.testWindowHeight; }

int CustomWordsScreen::LogoBase(bool) const { return kLogoBase; }

void CustomWordsScreen::SizeWindow() { ResizeMainWindow(kWindowWidth, WindowHeight()); }

// Looked up by id on each call, so it yields null once the list view is destroyed.
HWND CustomWordsScreen::ListView() const { return GetDlgItem(frame_.MainWindow, IDC_CUSTOM_LIST); }

void CustomWordsScreen::Build() {
  const LayoutSet& at = frame_.AppLayout;
  CreateTypingArea(kAreaLeft, at.customUpperTop, kAreaRight - kAreaLeft,
                   at.customUpperBottom - at.customUpperTop, DrillFont(frame_.AppDpi));

  // Registers the list view classes before the WC_LISTVIEWW child is created.
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  HWND list = CreateChild(WC_LISTVIEWW, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT,
                          kAreaLeft, at.customLowerTop, kAreaRight - kAreaLeft,
                          at.customLowerBottom - at.customLowerTop, IDC_CUSTOM_LIST, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  const int language = trainer_.AppSettings.Language;
  InsertListColumns(list, kColumns, language, frame_.AppDpi);
  // rows_ must be attached before LoadList, because the list writes its rows through rows_. While
  // detached, every ListViewRows method does nothing.
  rows_.Attach(list);
  LoadList(language);
}

void CustomWordsScreen::LoadList(int language) {
  // The whole load runs inside FillWithoutRedraw, so the view is repainted once rather than after
  // each row.
  FillWithoutRedraw({ListView()}, [&] { list_.LoadCustomList(language); });
}

void CustomWordsScreen::Destroy() {
  Screen::Destroy();
  // Detaching first means list changes made after this no longer reach the window being destroyed.
  rows_.Attach(nullptr);
  if (HWND list = ListView()) DestroyWindow(list);
}

void CustomWordsScreen::Relabel(int language) {
  SetMainTitle(frame_, language);
  // With zero rows the status bar shows the empty-list hint instead.
  const LRESULT rows = SendMessageW(ListView(), LVM_GETITEMCOUNT, 0, 0);
  SetStatusHint(frame_, rows > 0 ? IDS_HINT_CUSTOM : IDS_HINT_CUSTOM_EMPTY, language);
}

void CustomWordsScreen::OnLanguageSwitched(int language) {
  // The column titles follow the settings' language, the rows the new one.
  RelabelListColumns(ListView(), kColumns, trainer_.AppSettings.Language);
  LoadList(language);
}

void CustomWordsScreen::OnDpiChanged(int fromDpi, int toDpi) {
  // Only the column widths are rescaled; for example, a 95-wide column at 96 DPI becomes 142 at
  // 144 DPI if scaling rounds down.
  RescaleListColumns(ListView(), fromDpi, toDpi);
}

LRESULT CustomWordsScreen::OnListKey(const NMLVKEYDOWN& key) {
  if (key.wVKey == VK_DELETE) {
    list_.DeleteSelectedWord();
    SetFocus(TypingAreaWindow());
  } else if (key.wVKey == 'S' && GetKeyState(VK_CONTROL) < 0) {
    list_.UpdateCustomList();
  }
  return 0;
}

LRESULT CustomWordsScreen::OnNotify(NMHDR* header) {
  // The toolbar and the status bar notify the main window too; only the
  // list view's notifications carry the structures handled here.
  if (!header || header->idFrom != IDC_CUSTOM_LIST) return 0;
  switch (header->code) {
    case LVN_KEYDOWN:
      return OnListKey(*reinterpret_cast<NMLVKEYDOWN*>(header));
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
      SortDirections& flags = trainer_.AppDrill.SortDirection;
      // The directions live in AppDrill, so repeated clicks on one column alternate. The flip's
      // result decides whether a sort happens at all.
      if (FlipSortDirection(flags, column))
        SortListByColumn(header->hwndFrom, column, kSortCellChars,
                             [&flags, column](const std::u16string& a, const std::u16string& b) {
                               return CompareWordCells(flags, a, b, column);
                             });
      return 0;
    }
    case NM_CUSTOMDRAW: {
      NMLVCUSTOMDRAW& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
      // Without CDRF_NOTIFYITEMDRAW here, the per-row CDDS_ITEMPREPAINT notifications never
      // arrive.
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      // Every second row on the interlaced colour.
      if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.dwItemSpec & 1))
        draw.clrTextBk = trainer_.AppSettings.DS_InterlacedColor;
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}
