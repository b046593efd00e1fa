// Shared by the in-process window tests: a temporary installation folder
// that is the current directory, the trainer started in it by its real
// start-up code, and helpers that read the windows back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/testutil.h"
#include "trainer/trainer.h"
#include "windows/main_frame_win.h"

class TestScreen;

namespace kwwintest {

struct InstallOptions {
  int language = 1;
  int mode = 4;
  bool english = true;
  bool french = true;
  bool russian = true;
  int debug = 0;
  int showHints = 1;
};

// A trainer and its frame for each test, their parts named as the program
// names them.
class TrainerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The language folders and the installer's Settings.xml with the given
  // mode, language and debug switch.
  void Install(const InstallOptions& options = {});
  // Install, then the trainer's start-up up to its message loop.
  void Start(const InstallOptions& options = {});
  // The trainer's start-up in what Install (and the test) put in place.
  void Launch();
  // Destroys the main window (saving the settings) and takes the quit
  // message off the queue, as the end of the message loop would.
  void CloseTrainer();
  // The trainer and the frame as a new run finds them.
  void ResetTrainerState();

  std::u16string File(const std::u16string& relative) const { return dir_->File(relative); }
  std::string SettingsBytes() const;

  // The test screen shown, or null; its statistics window and result labels.
  TestScreen* ShownTestScreen() const;
  HWND StatsWindow() const;
  HWND ResultLabel(int index) const;

  std::unique_ptr<kwtest::ScratchDir> dir_;
  Trainer trainer;
  MainFrame AppScreen{trainer};
  AppSettingsRecord& AppSettings = trainer.AppSettings;
  SettingsState& AppSettingsState = trainer.AppSettingsState;
  DrillSession& AppDrill = trainer.AppDrill;
  TestSession& AppTest = trainer.AppTest;
  ProgressSession& AppProgress = trainer.AppProgress;
  LogoLineState& AppLogo = AppScreen.AppLogo;
};

// The frame the helpers below work on: the running test's (set while a
// TrainerTest or another fixture that makes one lives).
MainFrame& Frame();
void UseFrame(MainFrame* frame);

// Waits (a minute at most, failing the test then) for the logo line's worker
// thread to end, serving the messages it sends, and forgets its handle: a
// test's folder must not go while the worker may still write into it.
void WaitForLogoWorker(LogoLineState& logo);
// Runs the messages waiting in the thread's queue through the trainer's own
// loop step (accelerators first).
void Pump();

// Pumps the thread's messages until done() holds (true) or twenty seconds
// pass (false): for what the program leaves to a timer or a worker.
bool PumpUntil(const std::function<bool()>& done);

std::wstring WindowText(HWND window);
// Text, check mark and grey state of an item of the main window's menu.
std::wstring CommandText(int command);
bool IsChecked(int command);
bool IsGrayed(int command);
std::wstring MenuItemText(HMENU menu, UINT position);
// TB_GETSTATE of a toolbar button.
int ButtonState(int button);
std::wstring ButtonText(int button);
// The hint: text of the status bar's first pane.
std::wstring StatusHint();

// A child edit with the typing area's id when the screen has none yet.
HWND TypingAreaEdit();

// Text of a cell of a report-mode list view.
std::wstring ListCellText(HWND list, int row, int column);
// A mouse click on a column title of a list view's header.
void ClickListColumn(HWND list, int column);

// Presses a key in the given window the way the keyboard does: the key
// message lands in the focused control's queue and goes through the
// trainer's message loop.
void PressKey(HWND target, WPARAM key);

// Holds the keyboard state of the thread while a test presses a chord.
class HeldKeys {
 public:
  explicit HeldKeys(std::vector<int> keys);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};
// Ctrl+key through the trainer's message loop.
void PressCtrlKey(HWND target, WPARAM key);

// The key code the keyboard gives a character on a US layout: the scan
// code, in the high word of WM_CHAR's lParam (letters, digits, space 0x39,
// Enter 0x1C, Backspace 0x0E and the usual punctuation).
int ScanCode(wchar_t ch);
// Sends each character to the window as WM_CHAR with its real key code.
void TypeKeys(HWND window, const std::wstring& keys);

// Answers the modal dialogs (and message boxes) that this thread shows
// while the object lives: each dialog, once up, goes to the next script in
// line, which may read or set its controls and returns the button to press.
// A dialog with no script left is cancelled, so a test never hangs in a
// modal loop; unanswered() counts those.
class DialogAnswers {
 public:
  using Script = std::function<int(HWND dialog)>;
  DialogAnswers();
  ~DialogAnswers();
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;
  void Add(Script script);
  int answered() const;
  int unanswered() const;
};

}  // namespace kwwintest
