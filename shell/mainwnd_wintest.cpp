/*
 * Builds the real main window from this module's string table and reads back its title, class,
 * outer size for hands mode, and visibility.
 */
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "shell/app_win.h"

namespace {

// Creates the real main window from the resources and reads it back.
TEST(MainWindow, IsCreatedWithTheTitleFromTheStringTable) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ASSERT_GT(LoadStringW(instance, IDS_TITLE, AppTitle, 200), 0);
  ASSERT_GT(LoadStringW(instance, IDS_CLASSNAME, AppClassName, 200), 0);
  EXPECT_STREQ(AppClassName, L"KWPWIN32");
  App_RegisterClass(instance);
  // The mode has to be set before App_InitInstance, because it picks the width: ModeHands gives
  // 900 by 820.
  AppSettings.Mode = ModeHands;
  ASSERT_TRUE(App_InitInstance(instance, SW_SHOWNORMAL));

  wchar_t title[200] = {};
  GetWindowTextW(MainWindow, title, 200);
  EXPECT_STREQ(title, L"Keywright");
  wchar_t cls[64] = {};
  GetClassNameW(MainWindow, cls, 64);
  EXPECT_STREQ(cls, L"KWPWIN32");
  RECT r;
  GetWindowRect(MainWindow, &r);
  // GetWindowRect measures the outer frame, which is the size CreateWindowExW was given.
  EXPECT_EQ(r.right - r.left, 900);
  EXPECT_EQ(r.bottom - r.top, 820);
  EXPECT_TRUE(IsWindowVisible(MainWindow));
  // WM_DESTROY posts a quit message, so it is left waiting on this thread's queue.
  DestroyWindow(MainWindow);
}

}  // namespace
