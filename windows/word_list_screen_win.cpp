// The word-list screens: hands apart, hands crossing.
#include "windows/word_list_screen_win.h"

#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/fill_without_redraw_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

namespace {

// The window is 860 by 450; the hands-apart screen starts wider, at 900 instead of 600.
constexpr int kWindowWidth = 860;
constexpr int kWindowHeight = 450;
constexpr int kStartWidth = 600;
constexpr int kHandsStartWidth = 900;
constexpr int kLogoBase = 698;

constexpr DWORD kSideListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;

}  // namespace

// The judge gets the drill's judge state, the settings and the addresses of the typing area, the
// two lists and the frame's system.
WordListScreen::WordListScreen(MainFrame& frame, int mode)
    : Screen(frame, mode),
      judge_(trainer_.AppDrill.JudgeState, trainer_.AppSettings,
             {&typingArea_, &lists_, &frame.System}) {}

int WordListScreen::StartWidth() const { return kStartWidth; }

int HandsScreen::StartWidth() const { return kHandsStartWidth; }

int WordListScreen::WindowHeight() const { return kWindowHeight; }

// The logo's base is the same whether or not the logo is expanded.
int WordListScreen::LogoBase(bool) const { return kLogoBase; }

void WordListScreen::SizeWindow() { ResizeMainWindow(kWindowWidth, WindowHeight()); }

void WordListScreen::Build() {
  HFONT font = DrillFont(frame_.AppDpi);
  CreateTypingArea(170, 60, 505, 282, font);
  // Filled before they show: a list box that is seen while it is filled
  // draws its scroll bar after every word.
  const DWORD hidden = kSideListStyle & ~static_cast<DWORD>(WS_VISIBLE);
  // Created hidden, and shown only once they are filled.
  HWND left = CreateChild(L"LISTBOX", hidden, 25, 60, 120, 300, IDC_LEFT_LIST, font);
  HWND right = CreateChild(L"LISTBOX", hidden, 700, 60, 120, 300, IDC_RIGHT_LIST, font);
  // Attached before loading, so the words go into these two boxes.
  lists_.Attach(left, right);
  Mode12_LoadWordLists(Mode(), trainer_.AppSettings.Language, trainer_.AppDrill.FallbackRoot, lists_);
  // SW_SHOWNA shows the boxes without activating them. A box whose creation failed is null and
  // skipped.
  for (HWND list : {left, right})
    if (list) ShowWindow(list, SW_SHOWNA);
}

void WordListScreen::LoadLists(int language) {
  // The boxes are found by their IDs on the main window. They are already shown here, so the fill
  // is wrapped to repaint them once.
  FillWithoutRedraw(
      {GetDlgItem(frame_.MainWindow, IDC_LEFT_LIST), GetDlgItem(frame_.MainWindow, IDC_RIGHT_LIST)},
      [&] { Mode12_LoadWordLists(Mode(), language, trainer_.AppDrill.FallbackRoot, lists_); });
}

void WordListScreen::Destroy() {
  // The base class is torn down first. Then lists_ lets go of the handles before the boxes are
  // destroyed, so it never holds a destroyed window.
  Screen::Destroy();
  lists_.Attach(nullptr, nullptr);
  for (int id : {IDC_LEFT_LIST, IDC_RIGHT_LIST})
    if (HWND list = GetDlgItem(frame_.MainWindow, id)) DestroyWindow(list);
}

void WordListScreen::Relabel(int language) {
  // The title and the hint of the language of the settings.
  const int current = trainer_.AppSettings.Language;
  SetMainTitle(frame_, current);
  SetStatusHint(frame_, IDS_HINT_WORD_LISTS, current);
}

// A language switch reloads only the word lists; the title and hint are left to Relabel.
void WordListScreen::OnLanguageSwitched(int language) { LoadLists(language); }
