// The typing judge: every character typed into the typing area is judged
// here before the edit control inserts it. Modes 1 and 2 check prefixes
// against the two side lists and select finished words; mode 3 checks against
// the custom word table, times words, counts errors and removes a word after
// an error-free streak; mode 4 hands the character to the test.
#pragma once

#include <cstdint>
#include <string>

#include "drill/judge_state.h"
#include "drill/wordlists.h"

// The typing area as the judge reads it.
class TypingAreaText {
 public:
  virtual ~TypingAreaText() = default;
  // Text of the line that holds the caret (at least its first 100 characters).
  virtual std::u16string CaretLineText() = 0;
};

// The two side lists of modes 1 and 2 as the judge searches them.
class SideListSearch {
 public:
  virtual ~SideListSearch() = default;
  // Index of the first entry that begins with prefix, ignoring case; -1 when none.
  virtual int FindPrefix(Side side, const std::u16string& prefix) = 0;
  // Index of the first entry equal to word, ignoring case; -1 when none.
  virtual int FindExact(Side side, const std::u16string& word) = 0;
  // Selects the entry and scrolls it to the top of its list.
  virtual void SelectAndScrollToTop(Side side, int index) = 0;
};

// The system as the judge uses it: a millisecond clock and the error tone.
class JudgeSystem {
 public:
  virtual ~JudgeSystem() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual uint32_t TickCount() = 0;
  // The error tone itself; the judge has checked AlertEnabled.
  virtual void SoundTone() = 0;
};

// The Clear command (menu and button), which every typed character enables.
class ClearCommand {
 public:
  virtual ~ClearCommand() = default;
  virtual void Enable() = 0;
};

// The test mode's keystroke handling, which takes the characters of mode 4.
class TestCharHandler {
 public:
  virtual ~TestCharHandler() = default;
  virtual void OnTestChar(char16_t ch, int32_t keyCode) = 0;
};

// What the judge reaches outside itself, each an interface. The window layer
// plugs in the real controls and commands; tests plug in fakes. A null member
// means "nothing there", except the system, whose place the system tick
// counter and the system tone take.
struct JudgeOutlets {
  TypingAreaText* typingArea = nullptr;  // none: the current word is empty
  SideListSearch* sideLists = nullptr;   // none: no entry is ever found
  JudgeSystem* system = nullptr;         // none: kwsys::TickCount and kwsys::Tone
  ClearCommand* clearCommand = nullptr;  // none: nothing to enable
  TestCharHandler* testMode = nullptr;   // none: mode 4 characters go nowhere
};
extern JudgeOutlets JudgeIo;

constexpr unsigned kAlertFrequency = 2000;  // Hz
constexpr unsigned kAlertDuration = 200;    // ms
constexpr size_t kCurrentWordLineChars = 100;

uint32_t App_JudgeClock();
// Sounds the error tone when AlertEnabled is on.
void App_SoundAlert();

// Text after the last space of the line, considering its first 100 characters.
std::u16string App_CurrentWordOfLine(const std::u16string& line);
// The current word of the typing area's caret line.
std::u16string App_GetCurrentWord();

// One character message of the typing area, whatever the mode: enables the
// Clear command, then hands the character to the current mode's judge.
void App_JudgeTypedChar(char16_t ch, int32_t keyCode);

void Mode12_OnChar(char16_t ch, int32_t keyCode);
void Mode12_CheckPrefix(char16_t ch);
void Mode12_SelectTypedWord();
void Mode3_OnChar(char16_t ch, int32_t keyCode);
void Mode3_CheckPrefix(char16_t ch);

// Seconds between two ticks of the wrapping millisecond clock.
float App_WordSeconds(uint32_t start, uint32_t end);
