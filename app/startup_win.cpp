// Start-up and the message loop of the trainer.
#include <vector>

#include "base/trainer_instance_win.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "windows/app_win.h"
#include "windows/strings_win.h"
#include "base/trace.h"
#include "typingtest/test_window.h"

bool App_StartUp(HINSTANCE instance, int showCommand) {
  // The trace switch, language, mode and colours all come from the
  // settings, so nothing may run before them.
  App_XMLReadSettings();
  App_TraceEnter("_tWinMain");
  AppScreen.AppInstance = instance;
  TestIo.strings = &App_StringTable();
  App_ActivateLanguageLayout();
  const wchar_t* title = App_LoadString(IDS_TITLE, AppSettings.Language);
  lstrcpynW(AppScreen.AppTitle, title ? title : L"", 200);
  LoadStringW(instance, IDS_CLASSNAME, AppScreen.AppClassName, 200);
  App_RegisterClass(instance);
  if (!App_InitInstance(instance, showCommand)) return false;
  AppScreen.AppAccelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_ACCELERATORS));
  return true;
}

void App_TranslateAndDispatch(MSG& message) {
  // Against the main window whatever the message's window, so that the
  // shortcut keys work while the typing area or a list has the focus.
  if (TranslateAcceleratorW(AppScreen.MainWindow, AppScreen.AppAccelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int App_RunMessageLoop() {
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) App_TranslateAndDispatch(message);
  App_TraceExit("_tWinMain");
  return static_cast<int>(message.wParam);
}

namespace {

// The installation folder: the trainer's files are named relative to it.
std::wstring CurrentFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> folder(needed + 1, 0);
  GetCurrentDirectoryW(needed + 1, folder.data());
  return folder.data();
}

}  // namespace

int App_WinMain(HINSTANCE instance, int showCommand) {
  // Before anything reads the folder's files: a second trainer there would
  // save its own memory over the first one's changes, so it brings the
  // first one forward and ends without writing anything.
  TrainerInstance instanceLock;
  if (!instanceLock.Acquire(CurrentFolder())) return 0;
  if (!App_StartUp(instance, showCommand)) return 0;
  instanceLock.Publish(AppScreen.MainWindow);
  return App_RunMessageLoop();
}
