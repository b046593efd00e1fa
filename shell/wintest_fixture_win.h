// Shared by the in-process window tests: a temporary installation folder
// that is the current directory, the trainer started in it by its real
// start-up code, and helpers that read the windows back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/testutil.h"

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

class TrainerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The language folders and the installer's Settings.xml with the given
  // mode, language and debug switch.
  void Install(const InstallOptions& options = {});
  // Install, then the trainer's start-up up to its message loop.
  void Start(const InstallOptions& options = {});
  // Destroys the main window (saving the settings) and takes the quit
  // message off the queue, as the end of the message loop would.
  void CloseTrainer();

  std::u16string File(const std::u16string& relative) const { return dir_->File(relative); }
  std::string SettingsBytes() const;

  std::unique_ptr<kwtest::ScratchDir> dir_;
};

// Puts every trainer global back to its state before start-up.
void ResetTrainerState();
// Runs the messages waiting in the thread's queue through the trainer's own
// loop step (accelerators first).
void Pump();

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
HWND TypingArea();

}  // namespace kwwintest
