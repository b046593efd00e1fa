// Start-up and the message loop of the trainer.
#pragma once

#include <windows.h>

class MainFrame;

// The body of the process entry: one trainer and its frame, StartUp,
// then RunMessageLoop. Returns the exit code.
int App_WinMain(HINSTANCE instance, int showCommand);
// Everything before the message loop: the frame's trainer loads its
// settings, then the keyboard layout, title, class, main window and
// accelerators. False when the main window could not be created.
bool StartUp(MainFrame& frame, HINSTANCE instance, int showCommand);
// Runs the message loop until the quit message; returns its exit code.
int RunMessageLoop(MainFrame& frame);
// One turn of the message loop for a message already taken from the queue:
// shortcut keys first, translated against the main window whatever window
// the message was meant for, then the ordinary translation and dispatch.
void TranslateAndDispatch(MainFrame& frame, MSG& message);
