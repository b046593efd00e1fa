// The screens by mode, and the switch between them.
#include "windows/screens_win.h"

#include "base/trace.h"
#include "drill/custom_words.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "trainer/trainer.h"
#include "windows/custom_words_screen_win.h"
#include "windows/lessons_screen_win.h"
#include "windows/main_frame_win.h"
#include "windows/screen_win.h"
#include "windows/strings_win.h"
#include "windows/test_screen_win.h"
#include "windows/word_list_screen_win.h"

namespace {

template <typename ScreenClass>
std::unique_ptr<Screen> Make(MainFrame& frame) {
  return std::make_unique<ScreenClass>(frame);
}

// The custom words are offered while the language has a custom list file.
bool CustomListExists(const MainFrame& frame) {
  return Mode3_CustomListExists(frame.trainer.AppSettings.Language);
}

const ScreenRow kScreens[] = {
    {ModeHands, IDM_LHRH_WORDS, Make<HandsScreen>, nullptr},
    {ModeCrossing, IDM_LTOR_WORDS, Make<CrossingScreen>, nullptr},
    {ModeCustom, IDM_CUSTOM, Make<CustomWordsScreen>, CustomListExists},
    {ModeTests, IDM_TESTS, Make<TestScreen>, nullptr},
    {ModeLessons, IDM_LESSONS, Make<LessonsScreen>, nullptr},
};

// Each mode's item of the Modes menu: the one of the screen to show greyed,
// the others offered.
void SetModeItems(MainFrame& frame, int mode) {
  for (const ScreenRow& row : kScreens) {
    const bool enabled = row.mode != mode && (!row.offered || row.offered(frame));
    frame.EnableMenuCommand(row.menuCommand, enabled);
  }
}

// Centred once the screen is built. The screens size the window centred
// already, so this moves it only when the system gave it another size: in
// Wine a move costs some milliseconds of the switch even when nothing moves.
void CenterMainWindow(MainFrame& frame) {
  RECT own;
  GetWindowRect(frame.MainWindow, &own);
  const POINT at =
      App_CenteredOn(GetDesktopWindow(), own.right - own.left, own.bottom - own.top, 0);
  if (at.x != own.left || at.y != own.top)
    SetWindowPos(frame.MainWindow, nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

const ScreenRow* App_ScreenRow(int mode) {
  for (const ScreenRow& row : kScreens)
    if (row.mode == mode) return &row;
  return nullptr;
}

const ScreenRow* App_ScreenRowForCommand(int command) {
  for (const ScreenRow& row : kScreens)
    if (row.menuCommand == command) return &row;
  return nullptr;
}

bool App_ShowScreen(MainFrame& frame, int mode) {
  const ScreenRow* row = App_ScreenRow(mode);
  if (!row) return false;
  std::unique_ptr<Screen> next = row->make(frame);
  const char* trace = next->TraceName();
  if (trace) App_TraceEnter(trace);
  App_PlaceLogoLink(frame, next->LogoBase(false));
  next->BeforeTeardown();
  SetModeItems(frame, mode);
  next->SetCommands();

  if (frame.screen) frame.screen->Destroy();
  if (frame.StatsWindow) {
    DestroyWindow(frame.StatsWindow);
    frame.StatsWindow = nullptr;
    frame.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  }
  frame.screen = std::move(next);
  AppSettingsRecord& settings = frame.trainer.AppSettings;
  settings.Mode = static_cast<int16_t>(mode);
  Screen& screen = *frame.screen;
  screen.SizeWindow();
  screen.Build();
  App_LocalizeStrings(frame, settings.Language);
  screen.AfterRelabel();

  CenterMainWindow(frame);
  SetFocus(screen.TypingAreaWindow());
  if (trace) App_TraceExit(trace);
  return true;
}
