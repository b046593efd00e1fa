// Commands whose work lives with other parts of the trainer. Until those
// parts are in, each body here does nothing, so that the menus, shortcut
// keys and toolbar already reach the right place.
#include "shell/commands_win.h"

void OnMenuMode12(int) {
  // Filled in with the mode screens.
}

void OnMenuMode3() {
  // Filled in with the mode screens.
}

void OnMenuMode4() {
  // Filled in with the test screen.
}

LRESULT Mode3_OnListNotify(LPARAM) {
  // Filled in with the custom-words screen.
  return 0;
}

void Mode3_LoadCustomList(int) {
  // Filled in with the custom-words screen.
}

void OnMenuOpen() {
  // Filled in with sample text loading.
}

void Mode4_StartStopTest() {
  // Filled in with the test flow.
}

void Mode4_ResetKeystrokeCount() {
  // Filled in with the test flow.
}

const std::u16string& Mode4_ReferenceText() {
  // Filled in with sample text loading; no text is loaded yet.
  static const std::u16string none;
  return none;
}

HWND Mode4_OpenDetailedStats() {
  // Filled in with the detailed statistics window.
  return nullptr;
}

void Mode4_CreateHtmlReport() {
  // Filled in with the results report.
}

void App_OpenHelpPage(const wchar_t*) {
  // Filled in with the online help.
}

void App_OpenWebSite() {
  // Filled in with the web links.
}

void App_OpenPrimarySite() {
  // Filled in with the web links.
}

void App_LogoStartUp() {
  // Filled in with the logo worker.
}
