// Start-up and the message loop of the trainer.
#include "app/startup_win.h"

#include <vector>

#include "base/trace.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/trainer_instance_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

bool StartUp(MainFrame& frame, HINSTANCE instance, int showCommand) {
  // The trace switch, language, mode and colours all come from the
  // settings, so nothing may run before them.
  Trainer& trainer = frame.trainer;
  trainer.LoadSettings();
  TraceEnter("_tWinMain");
  frame.AppInstance = instance;
  App_ActivateLanguageLayout(trainer.AppSettings.Language);
  lstrcpynW(frame.AppTitle, App_LoadString(IDS_TITLE, trainer.AppSettings.Language).c_str(), 200);
  LoadStringW(instance, IDS_CLASSNAME, frame.AppClassName, 200);
  App_RegisterClass(frame, instance);
  if (!App_InitInstance(frame, instance, showCommand)) return false;
  frame.AppAccelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_ACCELERATORS));
  return true;
}

void TranslateAndDispatch(MainFrame& frame, MSG& message) {
  // Against the main window whatever the message's window, so that the
  // shortcut keys work while the typing area or a list has the focus.
  if (TranslateAcceleratorW(frame.MainWindow, frame.AppAccelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(MainFrame& frame) {
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) TranslateAndDispatch(frame, message);
  TraceExit("_tWinMain");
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
  Trainer trainer;
  MainFrame frame(trainer);
  if (!StartUp(frame, instance, showCommand)) return 0;
  instanceLock.Publish(frame.MainWindow);
  return RunMessageLoop(frame);
}
