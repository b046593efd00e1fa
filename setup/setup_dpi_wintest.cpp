// The installer's dialog at the display's DPI: every label, button and
// check box shows its whole text, clear of the others and inside the
// dialog. tools/dpi_wintest.sh runs it at 96, 120, 144 and 192 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "win32/window_dpi_win.h"
#include "setup/setup_testutil_win.h"
#include "testing/layout_check_win.h"

namespace {

using namespace kwlayout;

TEST(SetupDpi, TheDialogShowsEveryText) {
  HWND dialog = kwsetuptest::OpenSetupDialog();
  ASSERT_NE(dialog, nullptr);
  if (const char* expected = std::getenv("KW_EXPECT_DPI")) {
    EXPECT_EQ(WindowDpi(dialog), std::atoi(expected)) << "the prefix is not at the DPI the run asked for";
  }
  ShowWindow(dialog, SW_SHOWNA);
  ExpectClearLayout("installer", LayoutOf(dialog));
  DestroyWindow(dialog);
}

}  // namespace
