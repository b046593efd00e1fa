// The Lessons screen: the lesson chooser, the target speed and
// Start over above the lesson text (a read-only box), the typing area under
// it, and under that the language's keyboard with the next key, its finger,
// Shift and AltGr marked (a dead key, then the letter it marks), beside the line that names them and the result of the
// last lesson typed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/languages.h"
#include "drill/judge.h"
#include "lessons/course.h"
#include "lessons/lesson_messages.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_session.h"
#include "lessons/lesson_text.h"
#include "progress/layout_file.h"
#include "win32/buffered_paint_win.h"
#include "windows/keyboard_view_win.h"
#include "windows/screen_win.h"

// The keyboard the Lessons screen teaches for a language: the one chosen
// there, else the first time the one Windows types with, else the standard
// one. The Keys view draws it. A layout file of the learner's own is read
// into own, which must outlive the use of the keyboard returned.
const KeyboardLayout& LessonsKeyboard(int language, OwnedKeyboard& own);

// The keyboard of the language among Windows layouts: the active one (its
// name, GetKeyboardLayoutName), else the first installed one whose handle
// names it; only one of known. Null when none is.
const KeyboardLayout* KeyboardOfWindowsLayouts(const std::vector<const KeyboardLayout*>& known, int language,
                                                   const wchar_t* active, const std::vector<HKL>& installed);

// The folder of the learner's own layout files, in the program folder.
constexpr const char16_t* kLayoutsFolder = u"Layouts";

// The keyboard under the typing area: a child window that paints through a
// memory bitmap and repaints only the keys whose marks changed.
class LessonKeyboard {
 public:
  LessonKeyboard() = default;
  ~LessonKeyboard();
  LessonKeyboard(const LessonKeyboard&) = delete;
  LessonKeyboard& operator=(const LessonKeyboard&) = delete;

  // The window (class registered on first use); owner gets its messages
  // back through OnLessonEnd.
  HWND Create(HWND parent, const RECT& at, int id, const KeyboardLayout& layout, COLORREF background,
              class LessonsScreen* owner);
  void Forget();
  HWND Window() const { return window_; }
  // Another keyboard drawn in the same window, without marks.
  void SetLayout(const KeyboardLayout& layout);

  // The marks: the next key and the Shift and AltGr to hold (-1: none), a
  // key to flash as wrong for a moment (-1: none).
  void Mark(int next, int shift, int altgr = -1);
  void Flash(int wrong);
  int NextKey() const { return next_; }
  int ShiftKey() const { return shift_; }
  int AltGrKey() const { return altgr_; }
  int FlashedKey() const { return flashed_; }
  // The keys placed in the window's client area.
  const std::vector<PlacedKey>& Keys() const { return keys_; }
  // The index of the key cap, or -1.
  int IndexOf(const KeyCap* cap) const;
  // The number of WM_PAINTs so far and the area the last one covered, for
  // the tests of what a keystroke repaints.
  int Paints() const { return paints_; }
  RECT LastPaintArea() const { return lastPaint_; }

 private:
  friend LRESULT CALLBACK LessonKeyboardProc(HWND, UINT, WPARAM, LPARAM);
  void Place();
  void Paint();
  void InvalidateKey(int index);

  HWND window_ = nullptr;
  const KeyboardLayout* layout_ = nullptr;
  COLORREF background_ = 0;
  LessonsScreen* owner_ = nullptr;
  std::vector<PlacedKey> keys_;
  PaintBuffer buffer_;
  int next_ = -1;
  int shift_ = -1;
  int altgr_ = -1;
  int flashed_ = -1;
  int paints_ = 0;
  RECT lastPaint_ = {};
};

LRESULT CALLBACK LessonKeyboardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class LessonsScreen : public Screen, private KeystrokeJudge {
 public:
  LessonsScreen(MainFrame& frame, int mode);

  int StartWidth() const override;
  int WindowHeight() const override;
  int LogoBase(bool expanded) const override;
  const char* TraceName() const override { return "OnMenuLessons"; }
  void SizeWindow() override;
  void Build() override;
  void Destroy() override;
  void Relabel(int language) override;
  bool RebuiltOnLanguageSwitch() const override { return true; }
  void OnInputLanguageChanged() override;
  bool OnCommand(int command) override;
  void OnClear() override;
  KeystrokeJudge* Judge() override { return this; }

  // The lesson typed at the end of a text (posted by the keyboard, after the
  // typing area took the last character).
  void OnLessonEnd();

  // The current lesson typed afresh on a text of the caller's (the window
  // tests' own characters).
  void StartText(std::u16string text);

  // What the tests read back.
  const Course& CurrentCourse() const { return *course_; }
  const LessonSession& Session() const { return *session_; }
  const LessonProgress& Progress() const { return progress_; }
  LessonsLoaded LoadOutcome() const { return loaded_; }
  LessonKeyboard& Keyboard() { return keyboard_; }

 private:
  void OnChar(char16_t ch, int32_t keyCode) override;
  void OnDeadChar(char16_t ch, int32_t keyCode) override;

  std::u16string Text(int id) const;
  LessonStrings Strings() const;
  // A fresh text of lesson index, the typing area emptied.
  void StartLesson(size_t index);
  // The chooser's items: the lessons open so far.
  void FillChooser();
  // The next key's marks and line after each keystroke.
  void ShowNextKey();
  void ShowProgressLines();
  void SetText(int id, const std::u16string& text);
  // Writes the progress file; says once a run that it cannot be kept.
  void SaveProgress();
  void OnTargetChanged();
  void OnChooserChanged();
  void OnLengthChanged();
  // The learner's weakest letters from the language's key statistics.
  void ReadWeakLetters();
  void OnStartOver();

  // The keyboard choice (lessons_keyboards_win.cpp).
  void ReadKeyboards();
  // The files of the Layouts folder that give no layout, named once a run.
  void TellLayoutProblems();
  const KeyboardLayout* KeyboardById(const std::u16string& id) const;
  // After the standard keyboard's progress is read: the keyboard it names,
  // or the first time the one Windows types with.
  void ChooseFirstKeyboard();
  // Its course, its progress file read, the keyboard drawn.
  void OpenKeyboard(const KeyboardLayout& layout);
  // The choice written in the standard keyboard's file, the progress so far
  // in the current keyboard's.
  void KeepKeyboardChoice(const KeyboardLayout& layout);
  void SwitchKeyboard(const KeyboardLayout& layout);
  void FillKeyboardChoice();
  void OnKeyboardChanged();

  int language_;
  const Course* course_ = nullptr;  // from Build on
  std::unique_ptr<Course> ownCourse_;  // the course of a keyboard that is not built in
  std::vector<const KeyboardLayout*> keyboards_;  // the choice, the standard one first
  LayoutFolder own_;                               // the learner's own layouts
  std::shared_ptr<const LessonWords> words_;
  std::u16string weak_;  // the weakest letters, weakest first
  std::u16string progressPath_;
  LessonProgress progress_;
  LessonsLoaded loaded_;
  std::unique_ptr<LessonSession> session_;
  uint64_t seed_ = 0;
  bool wordBaseFailed_ = false;  // to be said once the screen shows
  LessonKeyboard keyboard_;
};
