// The drill screens built for real by the trainer's start-up and its
// commands: the word-list screen of modes 1 and 2 and the custom-words
// screen of mode 3 with its list view.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "testing/wintest_fixture_win.h"
#include "win32/scroll_bar_snapshot_win.h"
#include "win32/system_library_win.h"
#include "windows/custom_words_screen_win.h"
#include "windows/main_frame_win.h"
#include "windows/word_list_screen_win.h"

namespace {

using namespace kwwintest;
using Words = std::vector<std::wstring>;

class DrillScreens : public TrainerTest {
 protected:
  kwfake::CountedTone judge_;
  void SetUp() override {
    TrainerTest::SetUp();
    AppScreen.System.replacement = &judge_;  // the tone is not wanted here
  }

  // An installation with small word lists and, when given, a custom list.
  void StartWith(int mode, const std::string& customList = std::string(), bool withCustom = false) {
    InstallOptions o;
    o.mode = mode;
    Install(o);
    dir_->MakeDirs(u"EN/Training Words");
    const struct {
      const char16_t* file;
      const char* bytes;
    } lists[] = {{u"LH_Words.dat", "sad\r\nwet\r\n"},
                 {u"RH_Words.dat", "you\r\nhill\r\n"},
                 {u"LTOR_Both.dat", "fun\r\ncaption\r\n"},
                 {u"RTOL_Both.dat", "hat\r\nlimbs\r\n"}};
    for (const auto& l : lists) kwtest::WriteBytes(CustomFile(l.file), l.bytes);
    if (withCustom) kwtest::WriteBytes(CustomFile(u"Custom_Words.dat"), customList);
    Launch();
  }
  // The screen shown, as the custom-words or the word-list screen.
  CustomWordsScreen& CustomScreen() const {
    return dynamic_cast<CustomWordsScreen&>(*AppScreen.screen);
  }
  WordListScreen& WordLists() const { return dynamic_cast<WordListScreen&>(*AppScreen.screen); }
  std::u16string CustomFile(const char16_t* name = u"Custom_Words.dat") const {
    return File(std::u16string(u"EN/Training Words/") + name);
  }

  HWND Control(int id) const { return GetDlgItem(AppScreen.MainWindow, id); }
  Words ListBoxItems(int id) const {
    Words items;
    HWND list = Control(id);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[64] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  Words Column(int column) const {
    Words cells;
    const int rows = static_cast<int>(SendMessageW(Control(IDC_CUSTOM_LIST), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) cells.push_back(ListCellText(Control(IDC_CUSTOM_LIST), row, column));
    return cells;
  }
  // Position and size of a child in the main window's client area.
  RECT ClientRect(HWND child) const {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, AppScreen.MainWindow, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};  // x, y, width, height
  }
  SIZE WindowSize() const {
    RECT r;
    GetWindowRect(AppScreen.MainWindow, &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  bool ButtonHidden(int button) const {
    return SendMessageW(AppScreen.Toolbar, TB_ISBUTTONHIDDEN, button, 0) != 0;
  }
};

TEST_F(DrillScreens, CtrlTwoFromModeOneEmptiesTheTypingAreaAndLoadsTheCrossingLists) {
  StartWith(ModeHands);
  EXPECT_EQ(ListBoxItems(IDC_LEFT_LIST), (Words{L"sad", L"wet"}));
  EXPECT_EQ(ListBoxItems(IDC_RIGHT_LIST), (Words{L"you", L"hill"}));
  EXPECT_TRUE(IsGrayed(IDM_LHRH_WORDS));
  HWND typing = Control(IDC_TYPING_AREA);
  EXPECT_EQ(GetFocus(), typing);
  TypeKeys(typing, L"sad ");
  ASSERT_EQ(WindowText(typing), L"sad ");

  PressCtrlKey(typing, '2');
  EXPECT_EQ(AppSettings.Mode, ModeCrossing);
  HWND fresh = Control(IDC_TYPING_AREA);
  EXPECT_EQ(WindowText(fresh), L"");
  EXPECT_EQ(GetFocus(), fresh);
  EXPECT_EQ(ListBoxItems(IDC_LEFT_LIST), (Words{L"fun", L"caption"}));
  EXPECT_EQ(ListBoxItems(IDC_RIGHT_LIST), (Words{L"hat", L"limbs"}));
  EXPECT_FALSE(IsGrayed(IDM_LHRH_WORDS));
  EXPECT_TRUE(IsGrayed(IDM_LTOR_WORDS));
  EXPECT_EQ(WindowSize().cx, 860);
  EXPECT_EQ(WindowSize().cy, 450);
  EXPECT_EQ(StatusHint(), L"Type any word from the left or right list");

  // The judge works on the new lists: "limbs" is selected in the right one.
  TypeKeys(fresh, L"limbs ");
  EXPECT_EQ(SendMessageW(Control(IDC_RIGHT_LIST), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(DrillScreens, WordListScreenControlsMenusAndToolbar) {
  StartWith(ModeCrossing);
  const struct {
    int id;
    RECT expected;  // x, y, width, height
  } controls[] = {{IDC_TYPING_AREA, {170, 60, 505, 282}},
                  {IDC_LEFT_LIST, {25, 60, 120, 300}},
                  {IDC_RIGHT_LIST, {700, 60, 120, 300}}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(Control(c.id), nullptr);
    const RECT r = ClientRect(Control(c.id));
    // List boxes round their height down to whole items.
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_LE(r.bottom, c.expected.bottom);
    EXPECT_GT(r.bottom, c.expected.bottom - 25);
  }
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(IDC_TYPING_AREA), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
  EXPECT_EQ(font.lfHeight, 20);
  for (int item : {IDM_OPEN, IDM_CUSTOM, IDM_START_TEST, IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS,
                   IDM_HTML_REPORT})
    EXPECT_TRUE(IsGrayed(item)) << item;
  EXPECT_FALSE(IsGrayed(IDM_TESTS));
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS}) EXPECT_TRUE(ButtonHidden(button)) << button;
  EXPECT_FALSE(ButtonHidden(IDB_ALERT));
}

TEST_F(DrillScreens, WithoutACustomFileCtrlThreeDoesNothing) {
  StartWith(ModeHands);
  EXPECT_TRUE(IsGrayed(IDM_CUSTOM));
  PressCtrlKey(Control(IDC_TYPING_AREA), '3');
  EXPECT_EQ(AppSettings.Mode, ModeHands);
  EXPECT_NE(Control(IDC_LEFT_LIST), nullptr);
}

TEST_F(DrillScreens, CustomScreenGeometryFollowsTheLayoutSet) {
  const struct {
    int screenHeight;
    int windowHeight;
    RECT typing, list;  // x, y, width, height
  } cases[] = {{1024, 820, {25, 60, 500, 200}, {25, 280, 500, 435}},
               {768, 720, {25, 40, 500, 200}, {25, 250, 500, 380}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenHeight);
    StartWith(ModeHands, "cat\r\ndog\r\n", true);
    // The screen's height is read once at start-up; the layout it selects
    // is what the builders use.
    AppScreen.AppLayout = LayoutFor(c.screenHeight);
    EXPECT_FALSE(IsGrayed(IDM_CUSTOM));
    PressCtrlKey(Control(IDC_TYPING_AREA), '3');
    ASSERT_EQ(AppSettings.Mode, ModeCustom);
    EXPECT_EQ(WindowSize().cx, 560);
    EXPECT_EQ(WindowSize().cy, c.windowHeight);
    const RECT typing = ClientRect(Control(IDC_TYPING_AREA));
    const RECT list = ClientRect(Control(IDC_CUSTOM_LIST));
    EXPECT_EQ(typing.left, c.typing.left);
    EXPECT_EQ(typing.top, c.typing.top);
    EXPECT_EQ(typing.right, c.typing.right);
    EXPECT_EQ(typing.bottom, c.typing.bottom);
    EXPECT_EQ(list.left, c.list.left);
    EXPECT_EQ(list.top, c.list.top);
    EXPECT_EQ(list.right, c.list.right);
    EXPECT_EQ(list.bottom, c.list.bottom);
    CloseTrainer();
  }
  // What the trainer picks for the screen it runs on.
  EXPECT_EQ(LayoutFor(GetSystemMetrics(SM_CYSCREEN)).testWindowHeight,
            GetSystemMetrics(SM_CYSCREEN) == 768 ? 720 : 820);
}

TEST_F(DrillScreens, CustomScreenListColumnsRowsAndMenus) {
  StartWith(ModeCustom, "cat\r\ndog\r\n", true);
  HWND list = Control(IDC_CUSTOM_LIST);
  ASSERT_NE(list, nullptr);
  const DWORD ex = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_EQ(ex & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
  const struct {
    const wchar_t* title;
    int width;
    int format;
  } columns[] = {{L"Word", 100, LVCFMT_LEFT},
                 {L"Length", 60, LVCFMT_CENTER},
                 {L"Av. Time/Char", 95, LVCFMT_CENTER},
                 {L"Typing Errors", 80, LVCFMT_CENTER},
                 {L"Typed Count", 80, LVCFMT_CENTER}};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, columns[i].title);
    EXPECT_EQ(column.cx, columns[i].width);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[i].format);
  }
  EXPECT_EQ(Column(0), (Words{L"cat", L"dog"}));
  EXPECT_EQ(Column(4), (Words{L"n/a", L"n/a"}));
  for (int row = 0; row < 2; ++row) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, row);
  }
  EXPECT_FALSE(IsGrayed(IDM_LHRH_WORDS));
  EXPECT_FALSE(IsGrayed(IDM_LTOR_WORDS));
  for (int item : {IDM_OPEN, IDM_CUSTOM, IDM_START_TEST, IDM_CLEAR_TEST_AREA}) EXPECT_TRUE(IsGrayed(item)) << item;
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS}) EXPECT_TRUE(ButtonHidden(button)) << button;
  EXPECT_EQ(StatusHint(),
            L"Type any word from the list view. If typed correctly n-times it will be auto-removed.");
  EXPECT_EQ(GetFocus(), Control(IDC_TYPING_AREA));
}

TEST_F(DrillScreens, AnEmptyCustomListSaysSoInTheHint) {
  StartWith(ModeCustom, "", true);
  EXPECT_EQ(StatusHint(), L"The list view is populated after making a test");
}

TEST_F(DrillScreens, ColumnClicksSortTypedRowsAndKeepUntypedOnesLast) {
  StartWith(ModeCustom, "gamma\r\nbeta\r\nalpha\r\n", true);
  // beta at 0.12 and alpha at 0.31 seconds per character; gamma untyped.
  AppDrill.CustomWords[1].totalTime = 0.48f;
  AppDrill.CustomWords[1].typedCount = 1;
  AppDrill.CustomWords[2].totalTime = 1.55f;
  AppDrill.CustomWords[2].typedCount = 1;
  CustomScreen().List().UpdateWordRow(1);
  CustomScreen().List().UpdateWordRow(2);
  ASSERT_EQ(Column(2), (Words{L"n/a", L"0.12", L"0.31"}));

  ClickListColumn(Control(IDC_CUSTOM_LIST), 2);
  EXPECT_EQ(Column(2), (Words{L"0.31", L"0.12", L"n/a"}));
  EXPECT_EQ(Column(0), (Words{L"alpha", L"beta", L"gamma"}));
  ClickListColumn(Control(IDC_CUSTOM_LIST), 2);
  EXPECT_EQ(Column(2), (Words{L"0.12", L"0.31", L"n/a"}));
  EXPECT_EQ(Column(0), (Words{L"beta", L"alpha", L"gamma"}));
  ClickListColumn(Control(IDC_CUSTOM_LIST), 0);  // "Word" leaves the order alone
  EXPECT_EQ(Column(0), (Words{L"beta", L"alpha", L"gamma"}));
}

TEST_F(DrillScreens, CtrlSWritesTheFileEvenUnchangedAndDeleteNeedsASelection) {
  StartWith(ModeCustom, "cat\r\ndog\r\nemu\r\n", true);
  HWND list = Control(IDC_CUSTOM_LIST);
  kwtest::WriteBytes(CustomFile(), "changed elsewhere\r\n");
  SetFocus(list);
  PressCtrlKey(list, 'S');
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "cat\r\ndog\r\nemu\r\n");

  // S without Ctrl writes nothing.
  kwtest::WriteBytes(CustomFile(), "x\r\n");
  PressKey(list, 'S');
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "x\r\n");

  SetFocus(list);
  PressKey(list, VK_DELETE);
  EXPECT_EQ(Column(0), (Words{L"cat", L"dog", L"emu"}));
  EXPECT_EQ(AppDrill.CustomWords.size(), 3u);

  LVITEMW select = {};
  select.stateMask = LVIS_SELECTED;
  select.state = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
  SetFocus(list);
  PressKey(list, VK_DELETE);
  EXPECT_EQ(Column(0), (Words{L"cat", L"emu"}));
  ASSERT_EQ(AppDrill.CustomWords.size(), 2u);
  EXPECT_EQ(AppDrill.CustomWords[1].word, u"emu");
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "x\r\n");  // the file waits for the next save
  EXPECT_EQ(GetFocus(), Control(IDC_TYPING_AREA));
}

TEST_F(DrillScreens, OddRowsAreDrawnOnTheInterlacedColour) {
  StartWith(ModeCustom, "cat\r\ndog\r\nemu\r\nfox\r\n", true);
  HWND list = Control(IDC_CUSTOM_LIST);
  const COLORREF untouched = RGB(1, 2, 3);
  auto draw = [&](UINT_PTR from, DWORD stage, DWORD_PTR row, LRESULT* result) {
    NMLVCUSTOMDRAW cd = {};
    cd.nmcd.hdr.hwndFrom = from == IDC_CUSTOM_LIST ? list : AppScreen.Toolbar;
    cd.nmcd.hdr.idFrom = from;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.dwItemSpec = row;
    cd.clrTextBk = untouched;
    *result = SendMessageW(AppScreen.MainWindow, WM_NOTIFY, from, reinterpret_cast<LPARAM>(&cd));
    return cd.clrTextBk;
  };
  LRESULT result = -1;
  draw(IDC_CUSTOM_LIST, CDDS_PREPAINT, 0, &result);
  EXPECT_EQ(result, CDRF_NOTIFYITEMDRAW);
  for (DWORD_PTR row = 0; row < 4; ++row) {
    const COLORREF background = draw(IDC_CUSTOM_LIST, CDDS_ITEMPREPAINT, row, &result);
    EXPECT_EQ(result, CDRF_DODEFAULT);
    EXPECT_EQ(background, row % 2 ? AppSettings.DS_InterlacedColor : untouched) << row;
  }
  // The toolbar's own custom draw is none of the list's business.
  EXPECT_EQ(draw(IDC_TOOLBAR, CDDS_ITEMPREPAINT, 1, &result), untouched);
  EXPECT_EQ(result, 0);

  // And on the screen: the empty left edge of the "Typed Count" cell.
  auto pixel = [&](int row) {
    RECT cell = {};
    cell.top = 4;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC dc = GetDC(list);
    const COLORREF c = GetPixel(dc, cell.left + 4, (cell.top + cell.bottom) / 2);
    ReleaseDC(list, dc);
    return c;
  };
  EXPECT_EQ(pixel(1), AppSettings.DS_InterlacedColor);
  EXPECT_EQ(pixel(3), AppSettings.DS_InterlacedColor);
  EXPECT_NE(pixel(2), AppSettings.DS_InterlacedColor);
}

// What shows of a window, frame and children included: 32-bit pixels.
std::vector<DWORD> Shot(HWND window) {
  RECT box = {};
  GetWindowRect(window, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height, 0);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  if (bits) std::copy_n(static_cast<const DWORD*>(bits), pixels.size(), pixels.begin());
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

// Whether the system draws controls with a theme (a new Wine prefix has
// one): then the scroll bars are drawn from their snapshots.
bool ThemeActive() {
  const auto isActive = ProcAddress<decltype(&IsThemeActive)>(
      SystemLibrary(L"uxtheme.dll"), "IsThemeActive");
  return isActive && isActive();
}

// The mouse put where it is over none of the window (a scroll bar under it
// may show a hot part).
void MouseAwayFrom(HWND window) {
  RECT box = {};
  GetWindowRect(GetAncestor(window, GA_ROOT), &box);
  SetCursorPos(box.right + 5 < GetSystemMetrics(SM_CXSCREEN) ? box.right + 5 : 0, 0);
}

// The pending painting done, then what shows against a repaint of the whole
// window: a change that invalidates too little leaves stale rows or a stale
// scroll bar behind. With the window's snapshot, its frame and scroll bar in
// the repaint are the system's own drawing, not the copy's.
void ExpectShownAsRepainted(HWND window, const char* what, ScrollBarSnapshot* snapshot = nullptr) {
  RedrawWindow(Frame().MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::vector<DWORD> shown = Shot(window);
  if (snapshot) snapshot->Forget();
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(shown == Shot(window)) << what;
}

// Removing a word repaints only what changed (the rows from the removed one
// down, the scroll bar when its thumb moved): the screen must still show
// what a full repaint shows, stripes and all.
TEST_F(DrillScreens, RemovedWordsLeaveTheListAsAFullRepaintShowsIt) {
  std::string file;
  for (int i = 0; i < 80; ++i) file += "word" + std::to_string(i) + "\r\n";
  StartWith(ModeCustom, file, true);
  HWND list = Control(IDC_CUSTOM_LIST);
  MouseAwayFrom(list);
  RedrawWindow(AppScreen.MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const struct {
    const char16_t* word;
    const char* what;
  } cases[] = {
      {u"word1", "a row near the top"},
      {u"word70", "a row below the visible ones: only the scroll bar changes"},
      {u"word0", "the first row"},
  };
  ScrollBarSnapshot& bar = CustomScreen().Rows().Bar();
  for (const auto& c : cases) {
    CustomScreen().List().RemoveWord(c.word);
    ExpectShownAsRepainted(list, c.what, &bar);
  }
  // Scrolled down to the end: a removal above the top moves every row.
  SendMessageW(list, LVM_ENSUREVISIBLE, SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) - 1, FALSE);
  RedrawWindow(AppScreen.MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  CustomScreen().List().RemoveWord(u"word2");
  ExpectShownAsRepainted(list, "a row above the top of a scrolled list", &bar);
  EXPECT_EQ(Column(0).size(), 76u);
  // Down to a list that fits, looking around the removal that hides the
  // scroll bar.
  const LRESULT perPage = SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
  for (int i = 79; i >= 3; --i) {
    const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    if (rows < perPage - 1) break;
    CustomScreen().List().RemoveWord(u"word" + WidenAscii(std::to_string(i)));
    if (rows <= perPage + 2)
      ExpectShownAsRepainted(list, ("down to " + std::to_string(rows - 1) + " rows").c_str(), &bar);
  }
  EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL);
  // With a theme, the frame and scroll bar were drawn from the snapshot,
  // thumbs of other lengths among them, and showed what the system draws.
  if (ThemeActive()) {
    EXPECT_GT(bar.DrawnFromCopy(), 0);
  }
}

// The side lists scroll the typed word to the top without drawing at once;
// what shows afterwards is what a full repaint shows.
TEST_F(DrillScreens, SideListsScrolledToAWordShowWhatAFullRepaintShows) {
  StartWith(ModeHands);
  HWND left = Control(IDC_LEFT_LIST);
  for (int i = 0; i < 60; ++i) {
    const std::wstring word = L"extra" + std::to_wstring(i);
    SendMessageW(left, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word.c_str()));
  }
  MouseAwayFrom(left);
  RedrawWindow(AppScreen.MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ScrollBarSnapshot& bar = WordLists().SideLists().Bar(Side::Left);
  for (int index : {30, 31, 5, 61, 0}) {
    const int drawn = bar.DrawnFromCopy();
    WordLists().SideLists().SelectAndScrollToTop(Side::Left, index);
    EXPECT_EQ(SendMessageW(left, LB_GETCURSEL, 0, 0), index);
    RedrawWindow(AppScreen.MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // With a theme, the moved thumb is drawn from the copy of the bar
    // that the last repaint left.
    if (ThemeActive()) {
      EXPECT_GT(bar.DrawnFromCopy(), drawn) << "entry " << index;
    }
    ExpectShownAsRepainted(left, ("entry " + std::to_string(index)).c_str(), &bar);
  }
  // With the mouse on the bar (a hot part looks otherwise), the system
  // draws it.
  SCROLLBARINFO info = {};
  info.cbSize = sizeof info;
  GetScrollBarInfo(left, OBJID_VSCROLL, &info);
  SetCursorPos((info.rcScrollBar.left + info.rcScrollBar.right) / 2, info.rcScrollBar.bottom - 30);
  const int drawn = bar.DrawnFromCopy();
  WordLists().SideLists().SelectAndScrollToTop(Side::Left, 40);
  RedrawWindow(AppScreen.MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(bar.DrawnFromCopy(), drawn);
  MouseAwayFrom(left);
}

}  // namespace
