// The running test: its state, start and stop, and what each character
// typed in the test mode does. Window effects go out through TestWindow.
#pragma once

#include <cstdint>
#include <string>

#include "typingtest/test_window.h"

struct TestStateRecord {
  bool TestRunning = false;        // a test is being timed
  bool ResultsPanelShown = false;  // the last stop was by completion
  uint32_t startTick = 0;
  uint32_t endTick = 0;
  uint32_t keystrokeCount = 0;     // characters since the last start or Clear Test Area
  int16_t totalErrors = 0;
};


// The typing area is read up to this many characters.
constexpr size_t kMaxTypedUnits = 1999;

// The start/stop toggle: starts when no test is running, stops (and
// measures, logs and dumps) when one is.
void Mode4_StartStopTest(TestWindow& window);

// The Start/Stop Test command (button 402, menu 4011, F6) in the test mode,
// decided by the image of button 402: 1 starts, 5 stops, any other does
// nothing.
void Mode4_StartStopCommand(TestWindow& window);

// A character typed in the test mode, before the edit control inserts it.
// key is the high word of the WM_CHAR lParam.
void Mode4_OnChar(TestWindow& window, char16_t ch, int32_t key);

// Checks ch against the reference text; true when the text typed so far,
// followed by ch, is still right. Stops the test on completion.
bool Mode4_CheckTestKey(TestWindow& window, char16_t ch);

// The typed word at a word end: the caret line after its last space (first
// 100 characters of the line), less one trailing ,.?!:;)}"] character.
std::u16string Mode4_TypedWord(const std::u16string& caretLine);

// Clear Test Area (button 404, menu 4013, F7) in the test mode. A running
// test keeps running.
void Mode4_ClearTestArea(TestWindow& window);

// The typing area's text as the test sees it: at most kMaxTypedUnits.
std::u16string Mode4_ReadTypingArea(TestWindow& window);
