// The typing judges: every character typed into a typing area is judged
// before the edit control inserts it, by the judge of the screen that shows
// it. Modes 1 and 2 check prefixes against the two side lists and select
// finished words; mode 3 checks against the custom word table, times words,
// counts errors and removes a word after an error-free streak; the test
// mode's judge is the test flow (typingtest/test_flow.h).
#pragma once

#include <cstdint>
#include <string>

#include "drill/judge_state.h"
#include "drill/wordlists.h"

struct AppSettingsRecord;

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

// The judge of one screen's typing area: every character typed there goes
// to it before the edit control inserts it.
class KeystrokeJudge {
 public:
  virtual ~KeystrokeJudge() = default;
  // key is the high word of the WM_CHAR lParam.
  virtual void OnChar(char16_t ch, int32_t keyCode) = 0;
  // A dead key pressed (WM_DEADCHAR): it types nothing itself; the character
  // it makes with the next key comes to OnChar. Only the lessons heed it.
  virtual void OnDeadChar(char16_t, int32_t) {}
};

// What a drill judge reaches outside itself, each an interface, handed in
// when it is made. A null member means "nothing there", except the system,
// whose place the system tick counter and the system tone take.
struct JudgeOutlets {
  TypingAreaText* typingArea = nullptr;  // none: the current word is empty
  SideListSearch* sideLists = nullptr;   // none: no entry is ever found
  JudgeSystem* system = nullptr;         // none: kwsys::TickCount and kwsys::Tone
};

constexpr unsigned kAlertFrequency = 2000;  // Hz
constexpr unsigned kAlertDuration = 200;    // ms
constexpr size_t kCurrentWordLineChars = 100;

// The clock of system, or the system's own.
uint32_t JudgeClock(JudgeSystem* system);
// Sounds the error tone when AlertEnabled is on.
void App_SoundAlert(const AppSettingsRecord& settings, JudgeSystem* system);

// Text after the last space of the line, considering its first 100 characters.
std::u16string CurrentWordOfLine(const std::u16string& line);

// One character message of the typing area, whatever the screen: enables the
// Clear command, then hands the character to the screen's judge (none: it
// is only inserted).
void JudgeTypedChar(KeystrokeJudge* judge, ClearCommand* clear, char16_t ch, int32_t keyCode);

// Seconds between two ticks of the wrapping millisecond clock.
float WordSeconds(uint32_t start, uint32_t end);

// What the two drill judges share: the judge's state, the settings they
// read (AlertEnabled, DropWord) and their outlets.
class DrillJudge : public KeystrokeJudge {
 public:
  DrillJudge(JudgeStateRecord& state, const AppSettingsRecord& settings, JudgeOutlets io);

  // The current word of the typing area's caret line.
  std::u16string GetCurrentWord();

 protected:
  // The current word, with ch appended while a word is being typed.
  std::u16string Candidate(char16_t ch);
  uint32_t Clock() { return JudgeClock(io_.system); }
  void SoundAlert() { App_SoundAlert(settings_, io_.system); }

  JudgeStateRecord& state_;
  const AppSettingsRecord& settings_;
  JudgeOutlets io_;
};

// Modes 1 and 2: prefixes checked against the two side lists, finished
// words selected in them.
class WordListJudge : public DrillJudge {
 public:
  using DrillJudge::DrillJudge;
  void OnChar(char16_t ch, int32_t keyCode) override;  // Mode12_OnChar
  void CheckPrefix(char16_t ch);
  void SelectTypedWord();
};

class CustomWordList;

// Mode 3: prefixes checked against the custom word table, words timed and
// counted, a word removed after an error-free streak of DropWord words.
class CustomWordsJudge : public DrillJudge {
 public:
  CustomWordsJudge(JudgeStateRecord& state, const AppSettingsRecord& settings, CustomWordList& list,
                   JudgeOutlets io);
  void OnChar(char16_t ch, int32_t keyCode) override;  // Mode3_OnChar
  void CheckPrefix(char16_t ch);

 private:
  CustomWordList& list_;
};
