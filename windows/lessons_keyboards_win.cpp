// The Lessons screen's keyboard choice: the keyboards of the language, the
// one the learner types on picked the first time, each with its own course
// and progress file, and the Windows layout followed while the trainer runs.
#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "base/sys.h"
#include "base/text.h"
#include "lessons/lesson_messages.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/desktop_win.h"
#include "win32/wide_string_win.h"
#include "windows/lessons_screen_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

namespace {

// The keyboard of the language among the Windows layouts of the thread.
const KeyboardLayout* WindowsKeyboard(const std::vector<const KeyboardLayout*>& known, int language) {
  // If the active layout's name cannot be read, the name is cleared and the search falls to the
  // installed list.
  wchar_t active[KL_NAMELENGTH] = {};
  if (!GetKeyboardLayoutNameW(active)) active[0] = L'\0';
  HKL installed[64];
  // At most 64 installed layouts are looked at; std::max keeps the range from going negative.
  const int count = GetKeyboardLayoutList(64, installed);
  return KeyboardOfWindowsLayouts(known, language, active,
                                      std::vector<HKL>(installed, installed + std::max(count, 0)));
}

}  // namespace

// The active layout wins. After it, the installed layouts are tried in the order Windows lists
// them. A match counts only if it is of the language and is, by pointer, one of known, so a
// keyboard outside the list is never returned.
const KeyboardLayout* KeyboardOfWindowsLayouts(const std::vector<const KeyboardLayout*>& known, int language,
                                                   const wchar_t* active, const std::vector<HKL>& installed) {
  // Maps a Windows layout name to one of the keyboards in known, or null.
  auto ofName = [&](const wchar_t* name) -> const KeyboardLayout* {
    const KeyboardLayout* layout = Progress_KeyboardOfWindowsName(U16(name));
    if (!layout || layout->language != language) return nullptr;
    for (const KeyboardLayout* k : known)
      if (k == layout) return layout;
    return nullptr;
  };
  if (const KeyboardLayout* layout = ofName(active)) return layout;
  for (HKL hkl : installed) {
    // The high word names the layout itself unless it is a layout by id
    // (F000 and up: Dvorak, US-International...), which only the active
    // layout's name tells.
    const unsigned device = HIWORD(reinterpret_cast<UINT_PTR>(hkl));
    if ((device & 0xF000u) == 0xF000u) continue;
    wchar_t name[KL_NAMELENGTH];
    // The high word is written as eight upper-case hex digits, the form of a layout name: for
    // example, 0x1234 gives "00001234".
    std::swprintf(name, KL_NAMELENGTH, L"%08X", device);
    if (const KeyboardLayout* layout = ofName(name)) return layout;
  }
  return nullptr;
}

// Reads the standard progress file of the language. The first time (no layout named), it takes the
// keyboard Windows types with; otherwise it takes the keyboard named by id. A learner's own layout
// is moved into own and the result refers into it, so own must outlive every use of the result.
// Anything missing, or of another language, falls back to the standard keyboard.
const KeyboardLayout& LessonsKeyboard(int language, OwnedKeyboard& own) {
  const KeyboardLayout& standard = Progress_Keyboard(language);
  std::string bytes;
  LessonProgress progress;
  if (kwsys::ReadWholeFile(Lessons_ProgressFile(language), bytes))
    Lessons_ParseProgress(bytes, language, progress);
  const std::vector<const KeyboardLayout*> known = Progress_Keyboards(language);
  const KeyboardLayout* chosen =
      progress.layout.empty() ? WindowsKeyboard(known, standard.language) : Progress_KeyboardById(progress.layout);
  // The folder is read only when a named layout is not a built-in one.
  if (!chosen && !progress.layout.empty()) {
    // A layout file of the learner's own, while it still reads.
    LayoutFolder folder = Progress_ReadLayoutFolder(kLayoutsFolder);
    for (OwnedKeyboard& layout : folder.layouts)
      if (layout.Layout().id == progress.layout && layout.Layout().language == standard.language) {
        // Moved out of the local folder; own now holds the only copy.
        own = std::move(layout);
        return own.Layout();
      }
  }
  // A built-in of another language is never returned; the standard keyboard takes its place.
  return chosen && chosen->language == standard.language ? *chosen : standard;
}

// keyboards_ starts with the built-in keyboards, and ChooseFirstKeyboard takes its first entry as
// the one Build opened, so Progress_Keyboards must give at least one. Own layouts are added as
// pointers into own_, so own_ must not be read again without rebuilding keyboards_.
void LessonsScreen::ReadKeyboards() {
  keyboards_ = Progress_Keyboards(language_);
  // The learner's own layouts, read each time the screen is built: a file
  // added or mended counts at the next visit.
  own_ = Progress_ReadLayoutFolder(kLayoutsFolder);
  for (const OwnedKeyboard& own : own_.layouts)
    if (own.Layout().language == keyboards_.front()->language) keyboards_.push_back(&own.Layout());
}

void LessonsScreen::TellLayoutProblems() {
  // The problems are told once a run: the trainer's flag outlives the screen.
  if (own_.problems.empty() || trainer_.LessonsLayoutProblemsShown) return;
  trainer_.LessonsLayoutProblemsShown = true;
  std::u16string text;
  for (const LayoutFileProblem& problem : own_.problems) {
    const std::u16string where =
        problem.line ? u"line " + WidenAscii(std::to_string(problem.line)) + u": " : std::u16string();
    // A blank line separates each problem from the one before it.
    if (!text.empty()) text += u"\r\n\r\n";
    text += Lessons_FillIn(Text(IDS_LESSONS_BAD_LAYOUT_FILE),
                           {std::u16string(kLayoutsFolder) + u"\\" + problem.file, where + problem.reason});
  }
  App_MessageBox(frame_.MainWindow, WStr(text), App_LoadString(IDS_TITLE, language_).c_str(),
                 MB_OK | MB_ICONWARNING);
}

// Matches by id, in list order; the first keyboard with that id wins.
const KeyboardLayout* LessonsScreen::KeyboardById(const std::u16string& id) const {
  for (const KeyboardLayout* layout : keyboards_)
    if (id == layout->id) return layout;
  return nullptr;
}

void LessonsScreen::ChooseFirstKeyboard() {
  // The standard keyboard's file names the keyboard chosen; the first time,
  // the one Windows types with. A keyboard that is gone leaves its file.
  const KeyboardLayout* chosen = progress_.layout.empty() ? WindowsKeyboard(keyboards_, language_)
                                                          : KeyboardById(progress_.layout);
  // Build has already opened the first keyboard's course, so only a different keyboard is opened
  // here.
  if (chosen && chosen != keyboards_.front()) OpenKeyboard(*chosen);
}

void LessonsScreen::OpenKeyboard(const KeyboardLayout& layout) {
  // A built-in keyboard is found by pointer identity and uses its shared course. Any other
  // keyboard gets a course of its own, owned by ownCourse_ and dropped once a built-in is opened
  // again.
  if (Progress_KeyboardById(layout.id) == &layout) {
    course_ = &Lessons_CourseOf(layout);
    ownCourse_.reset();
  } else {
    ownCourse_ = std::make_unique<Course>(Lessons_MakeCourse(layout));
    course_ = ownCourse_.get();
  }
  progressPath_ = Lessons_ProgressFileOf(layout);
  // The progress is reset before it loads, so no field of the previous keyboard survives a file
  // that is missing or only partly read.
  progress_ = LessonProgress();
  loaded_ = Lessons_LoadProgress(progressPath_, language_, progress_);
  // SetLayout clears the keyboard's marks and flash, since their indices belonged to the old keys.
  keyboard_.SetLayout(layout);
}

// The choice is always stored in the language's standard progress file. If that file is the open
// one, the choice goes into progress_. Otherwise the open keyboard's progress is saved first, and
// then the standard file is loaded, changed and saved. A standard file that cannot be read is left
// alone.
void LessonsScreen::KeepKeyboardChoice(const KeyboardLayout& layout) {
  const std::u16string standardPath = Lessons_ProgressFile(language_);
  if (progressPath_ == standardPath) {
    progress_.layout = layout.id;
    SaveProgress();
    return;
  }
  SaveProgress();
  LessonProgress standard;
  if (Lessons_LoadProgress(standardPath, language_, standard).outcome == LessonsLoad::Unreadable) return;
  standard.layout = layout.id;
  Lessons_SaveProgress(standardPath, standard);
}

void LessonsScreen::SwitchKeyboard(const KeyboardLayout& layout) {
  // Without a session, or with the same keyboard already open, nothing changes and nothing is
  // saved.
  if (!session_ || course_->layout == &layout) return;
  KeepKeyboardChoice(layout);
  OpenKeyboard(layout);
  // Back on the standard file, the choice is set in memory even if the reload did not bring it
  // back.
  if (progressPath_ == Lessons_ProgressFile(language_)) progress_.layout = layout.id;
  // The target and length controls follow the progress of the newly opened keyboard.
  SetDlgItemInt(frame_.MainWindow, IDC_LESSON_TARGET, static_cast<UINT>(progress_.targetCpm), FALSE);
  SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_LENGTH, CB_SETCURSEL, static_cast<WPARAM>(progress_.length), 0);
  FillKeyboardChoice();
  SetText(IDC_LESSON_RESULT, u"");
  StartLesson(Lessons_ResumeIndex(progress_, *course_));
}

void LessonsScreen::FillKeyboardChoice() {
  HWND choice = GetDlgItem(frame_.MainWindow, IDC_LESSON_LAYOUT);
  if (!choice) return;
  SendMessageW(choice, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < keyboards_.size(); ++i) {
    SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WStr(keyboards_[i]->name)));
    // The selection is the entry whose keyboard is the course's layout; if there is none, nothing
    // is selected.
    if (keyboards_[i] == course_->layout) SendMessageW(choice, CB_SETCURSEL, i, 0);
  }
}

void LessonsScreen::OnKeyboardChanged() {
  const LRESULT item = SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_LAYOUT, CB_GETCURSEL, 0, 0);
  // CB_ERR is negative, so having no selection returns here, as does an index outside keyboards_.
  if (item < 0 || static_cast<size_t>(item) >= keyboards_.size()) return;
  SwitchKeyboard(*keyboards_[static_cast<size_t>(item)]);
  // The focus returns to the typing area, so the learner can type without clicking.
  SetFocus(TypingAreaWindow());
}

// Follows a Windows input-language change only to a keyboard in this screen's list; the pointer
// compare makes sure that the id found is that very built-in.
void LessonsScreen::OnInputLanguageChanged() {
  wchar_t active[KL_NAMELENGTH] = {};
  if (!GetKeyboardLayoutNameW(active)) return;
  const KeyboardLayout* layout = Progress_KeyboardOfWindowsName(U16(active));
  if (layout && KeyboardById(layout->id) == layout) SwitchKeyboard(*layout);
}
