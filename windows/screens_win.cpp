// The table of screens.
#include "windows/screens_win.h"

#include <iterator>

#include "base/languages.h"
#include "drill/custom_words.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "windows/custom_words_screen_win.h"
#include "windows/lessons_screen_win.h"
#include "windows/main_frame_win.h"
#include "windows/test_screen_win.h"
#include "windows/word_list_screen_win.h"

namespace {

// The screen is told its mode by the table.
template <typename ScreenClass, int mode>
std::unique_ptr<Screen> Make(MainFrame& frame) {
  return std::make_unique<ScreenClass>(frame, mode);
}

// The custom words are offered while the language has a custom list file.
bool CustomListExists(const MainFrame& frame) {
  return HasCustomList(frame.trainer.AppSettings.Language);
}

#define KW_SCREEN(mode, command, screen, offered) {mode, command, Make<screen, mode>, offered},
const ScreenRow kScreens[] = {
#include "windows/screens.def"
};
#undef KW_SCREEN

}  // namespace

ScreenRows App_ScreenRows() { return {std::begin(kScreens), std::end(kScreens)}; }

const ScreenRow* App_ScreenRow(int mode) {
  for (const ScreenRow& row : kScreens)
    if (row.mode == mode) return &row;
  return nullptr;
}

const ScreenRow* ScreenRowForCommand(int command) {
  for (const ScreenRow& row : kScreens)
    if (row.menuCommand == command) return &row;
  return nullptr;
}

std::unique_ptr<Screen> MakeScreen(MainFrame& frame, int mode) {
  const ScreenRow* row = App_ScreenRow(mode);
  return row ? row->make(frame) : nullptr;
}
