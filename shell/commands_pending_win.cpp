// Commands whose work lives with parts of the trainer that are not in yet.
// Each body here does nothing, so that the menus, shortcut keys and toolbar
// already reach the right place.
#include "shell/commands_win.h"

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
