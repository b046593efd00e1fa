// The Lessons screen and its keyboard.
#include "windows/lessons_screen_win.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "base/sys.h"
#include "base/text.h"
#include "lessons/lesson_messages.h"
#include "lessons/lesson_text.h"
#include "lessons/word_base.h"
#include "progress/key_stats.h"
#include "progress/weak_keys.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/desktop_win.h"
#include "win32/gdi_object_win.h"
#include "win32/scaled_box_win.h"
#include "win32/wide_string_win.h"
#include "win32/window_object_win.h"
#include "win32/window_text_win.h"
#include "windows/main_frame_win.h"
#include "windows/progress_window_win.h"
#include "windows/strings_win.h"

namespace {

// The screen at 96 DPI: a bar of lesson controls, the lesson text, the
// typing area, then the keyboard with the guidance and results beside it.
constexpr int kWindowWidth = 860;
constexpr int kWindowHeight = 640;
constexpr int kStartWidth = 600;
constexpr int kLogoBase = 400;
constexpr int kLeft = 20;
constexpr int kWidth = 810;
constexpr int kChoiceTop = 31;  // the keyboard choice, between the toolbar and the bar
constexpr int kBarTop = 60;
constexpr int kBarHeight = 24;
constexpr int kTextTop = 95;
constexpr int kTextHeight = 120;
constexpr int kAreaTop = 225;
constexpr int kAreaHeight = 110;
constexpr int kKeyboardTop = 345;
constexpr int kKeyboardWidth = 560;
constexpr int kKeyboardHeight = 200;
// With the values above, kSideLeft = 20 + 560 + 15 = 595 and kSideWidth = 20 + 810 − 595 = 235.
constexpr int kSideLeft = kLeft + kKeyboardWidth + 15;
constexpr int kSideWidth = kLeft + kWidth - kSideLeft;

// The keyboard's class, its flash timer and the message that ends a lesson
// once the typing area took the last character.
const wchar_t kKeyboardClass[] = L"KeywrightLessonKeyboard";
constexpr UINT_PTR kFlashTimer = 1;
// A wrong key stays red for 250 ms, and then the timer clears the flash.
constexpr UINT kFlashMs = 250;
// A private message posted to the keyboard window to end a lesson after the last character is
// shown.
constexpr UINT KWM_LESSON_END = WM_APP + 0x180;

// Each finger's colour, the same finger of both hands alike but the index
// fingers, which share the middle of the keyboard.
COLORREF FingerColor(KeyFinger finger) {
  // Both little fingers share a colour, as do both ring fingers and both middle fingers. Each
  // index finger has its own colour, the thumbs have one, and any other finger takes the
  // function-key fill.
  switch (finger) {
    case KeyFinger::LeftLittle:
    case KeyFinger::RightLittle: return RGB(0xF4, 0xB6, 0xC2);
    case KeyFinger::LeftRing:
    case KeyFinger::RightRing: return RGB(0xFF, 0xD5, 0x9E);
    case KeyFinger::LeftMiddle:
    case KeyFinger::RightMiddle: return RGB(0xFF, 0xF3, 0xA6);
    case KeyFinger::LeftIndex: return RGB(0xB9, 0xE8, 0xB0);
    case KeyFinger::RightIndex: return RGB(0xA8, 0xD8, 0xF0);
    case KeyFinger::Thumbs: return RGB(0xD8, 0xCC, 0xF0);
    default: return FunctionKeyColor();
  }
}
// kNextFill fills the next key and its Shift or AltGr key, kNextEdge outlines them, kWrongFill
// flashes a wrong key, and kHandBand marks both hands alike.
constexpr COLORREF kNextFill = RGB(0x5B, 0x9B, 0xF5);
constexpr COLORREF kNextEdge = RGB(0x1A, 0x23, 0x7E);
constexpr COLORREF kWrongFill = RGB(0xE8, 0x40, 0x30);
constexpr COLORREF kHandBand = RGB(0x60, 0x60, 0x60);
constexpr COLORREF kPanel = RGB(0xEC, 0xE9, 0xD8);

// The outline width is one sixteenth of the key's height, but never less than 3: a 64-pixel key
// gives 4, and a 40-pixel key gives 3.
int OutlineWidth(const PlacedKey& key) { return std::max(3, static_cast<int>(key.rect.bottom - key.rect.top) / 16); }

ATOM RegisterKeyboardClass(HINSTANCE instance) {
  win32::WindowClass wc;
  wc.name = kKeyboardClass;
  wc.procedure = LessonKeyboardProc;
  wc.instance = instance;
  wc.style = 0;  // a resize repaints through WM_SIZE
  return win32::RegisterWindowClass(wc);
}

}  // namespace

// ------------------------------------------------------------ keyboard ---

LessonKeyboard::~LessonKeyboard() { Forget(); }

// The layout, background and owner are set before CreateWindowExW, which passes this for binding,
// so messages during creation already find them. Place runs after creation because it needs the
// client rectangle.
HWND LessonKeyboard::Create(HWND parent, const RECT& at, int id, const KeyboardLayout& layout,
                            COLORREF background, LessonsScreen* owner) {
  layout_ = &layout;
  background_ = background;
  owner_ = owner;
  // The class is registered with the parent's module instance, which the child window then uses
  // too.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterKeyboardClass(instance);
  window_ = CreateWindowExW(0, kKeyboardClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, at.left,
                            at.top, at.right - at.left, at.bottom - at.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  Place();
  return window_;
}

// The window is unbound before it is destroyed, so its messages fall through to DefWindowProcW
// instead of reaching this object. Forget can be called again, since window_ ends null.
void LessonKeyboard::Forget() {
  if (window_) {
    win32::UnbindWindowObject(window_);
    DestroyWindow(window_);
  }
  window_ = nullptr;
  buffer_.Release();
}

// keys_ is emptied first, so with no window or layout no old rectangles remain.
void LessonKeyboard::Place() {
  keys_.clear();
  if (!window_ || !layout_) return;
  RECT client;
  GetClientRect(window_, &client);
  keys_ = PlaceKeys(*layout_, client);
}

void LessonKeyboard::SetLayout(const KeyboardLayout& layout) {
  // The same layout again keeps the marks and skips the repaint.
  if (layout_ == &layout) return;
  layout_ = &layout;
  // The old indices point into keys that are about to be replaced.
  next_ = shift_ = altgr_ = flashed_ = -1;
  Place();
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

// Finds a key by cap pointer, not by character; a null cap, or a cap not on this keyboard, gives
// -1.
int LessonKeyboard::IndexOf(const KeyCap* cap) const {
  if (!cap) return -1;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].cap == cap) return static_cast<int>(i);
  return -1;
}

void LessonKeyboard::InvalidateKey(int index) {
  // Out-of-range indices, -1 among them, are ignored, so callers pass old and new marks without
  // checking.
  if (!window_ || index < 0 || index >= static_cast<int>(keys_.size())) return;
  RECT r = keys_[index].rect;
  // The rectangle grows by the outline width, so an outline drawn past the key is repainted too.
  const int margin = OutlineWidth(keys_[index]);
  InflateRect(&r, margin, margin);
  InvalidateRect(window_, &r, FALSE);
}

// Only marks that change repaint, both their old key and their new one; the fields are stored
// after the old ones are invalidated.
void LessonKeyboard::Mark(int next, int shift, int altgr) {
  if (next != next_) {
    InvalidateKey(next_);
    InvalidateKey(next);
  }
  if (shift != shift_) {
    InvalidateKey(shift_);
    InvalidateKey(shift);
  }
  if (altgr != altgr_) {
    InvalidateKey(altgr_);
    InvalidateKey(altgr);
  }
  next_ = next;
  shift_ = shift;
  altgr_ = altgr;
}

void LessonKeyboard::Flash(int wrong) {
  // Flashing the key that is already red does not restart its timer.
  if (wrong == flashed_) return;
  InvalidateKey(flashed_);
  flashed_ = wrong;
  InvalidateKey(wrong);
  // SetTimer with the same id restarts the 250 ms, so a second wrong key gets its full flash.
  if (window_ && wrong >= 0) SetTimer(window_, kFlashTimer, kFlashMs, nullptr);
}

void LessonKeyboard::Paint() {
  // The update rectangle is read before the buffered paint begins, while it is still set;
  // lastPaint_ and paints_ record each paint.
  GetUpdateRect(window_, &lastPaint_, FALSE);
  ++paints_;
  BufferedPaint paint(window_, buffer_);
  HDC dc = paint.dc();
  // Without a device context, nothing is drawn.
  if (!dc) return;
  FillRectWith(dc, paint.client(), background_);
  DrawKeys(dc, keys_, [&](const PlacedKey& key) {
    // The index comes from the key's address in keys_, so DrawKeys must pass references into this
    // same vector.
    const int i = static_cast<int>(&key - keys_.data());
    // Red for a flash wins over blue for the next keys, which wins over the finger colour.
    if (i == flashed_) return kWrongFill;
    if (i == next_ || i == shift_ || i == altgr_) return kNextFill;
    return FingerColor(key.cap->finger);
  }, {kHandBand, kHandBand});
  // The outlines are drawn after all fills, so a neighbouring key's fill cannot cover them.
  for (int marked : {next_, shift_, altgr_})
    if (marked >= 0 && marked < static_cast<int>(keys_.size()))
      OutlineKey(dc, keys_[marked], kNextEdge, OutlineWidth(keys_[marked]));
}

LRESULT CALLBACK LessonKeyboardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The keyboard object bound at creation; messages that come before binding get default handling.
  LessonKeyboard* keyboard = win32::BoundObject<LessonKeyboard>(window, message, lParam);
  if (!keyboard) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      keyboard->Paint();
      return 0;
    case WM_SIZE:
      // The keys are placed again to fit the new size before the whole window repaints.
      keyboard->Place();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_TIMER:
      if (wParam == kFlashTimer) {
        // The timer is one-shot: it is killed, and Flash(-1) repaints the red key in its normal
        // fill.
        KillTimer(window, kFlashTimer);
        keyboard->Flash(-1);
      }
      return 0;
    case KWM_LESSON_END:
      // The last character and the keyboard's marks show before the end's
      // work (its result, files and next text). A posted message, unlike a
      // timer, comes before any key or command typed meanwhile, so that a
      // mode switch or Exit right after the last key cannot skip the end.
      RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      if (keyboard->owner_) keyboard->owner_->OnLessonEnd();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// -------------------------------------------------------------- screen ---

LessonsScreen::LessonsScreen(MainFrame& frame, int mode)
    : Screen(frame, mode),
      language_(trainer_.AppSettings.Language) {}

// The window opens narrower than the screen and widens once it is built.
int LessonsScreen::StartWidth() const { return kStartWidth; }

int LessonsScreen::WindowHeight() const { return kWindowHeight; }

int LessonsScreen::LogoBase(bool) const { return kLogoBase; }

void LessonsScreen::SizeWindow() { ResizeMainWindow(kWindowWidth, WindowHeight()); }

// Every text of the screen is loaded in the screen's language, not the thread's.
std::u16string LessonsScreen::Text(int id) const { return U16(App_LoadString(id, language_).c_str()); }

LessonStrings LessonsScreen::Strings() const {
  // The returned function captures this, so it is valid only while the screen lives.
  return [this](int id) { return Text(id); };
}

void LessonsScreen::Build() {
  // The course is made here rather than with the screen: at start-up the
  // screen is asked for its width before the window exists, and the course
  // waits for the window as it always did.
  course_ = &Lessons_Course(language_);
  HFONT font = frame_.AppFont;
  HFONT big = DrillFont(frame_.AppDpi);
  CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, kLeft, kChoiceTop, 95,
              kBarHeight, IDC_LESSON_LAYOUT_LABEL, font);
  CreateChild(L"COMBOBOX", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, kLeft + 100,
              kChoiceTop, 200, 300, IDC_LESSON_LAYOUT, font);
  CreateChild(L"COMBOBOX", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, kLeft,
              kBarTop, 200, 300, IDC_LESSON_CHOOSER, font);
  CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 230, kBarTop, 145,
              kBarHeight, IDC_LESSON_KEYS, font);
  CreateChild(L"COMBOBOX", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 380, kBarTop, 120,
              200, IDC_LESSON_LENGTH, font);
  CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_CENTERIMAGE, 505, kBarTop, 140, kBarHeight,
              IDC_LESSON_TARGET_LABEL, font);
  CreateChild(L"EDIT", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 650, kBarTop,
              50, kBarHeight, IDC_LESSON_TARGET, font);
  CreateChild(L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 710, kBarTop, 120, kBarHeight,
              IDC_LESSON_START_OVER, font);
  CreateChild(L"EDIT", kTypingAreaStyle | ES_READONLY | WS_VSCROLL, kLeft, kTextTop, kWidth, kTextHeight,
              IDC_LESSON_TEXT, big);
  CreateTypingArea(kLeft, kAreaTop, kWidth, kAreaHeight, big);
  // The keyboard rectangle is scaled to the DPI for creation, and RememberBox keeps its 96-DPI box
  // for later resizing.
  const RECT keys = frame_.PxRect(kLeft, kKeyboardTop, kLeft + kKeyboardWidth, kKeyboardTop + kKeyboardHeight);
  HWND board = keyboard_.Create(frame_.MainWindow, keys, IDC_LESSON_KEYBOARD, *course_->layout,
                                trainer_.AppSettings.BackgroundColor, this);
  RememberBox(board, {kLeft, kKeyboardTop, kLeft + kKeyboardWidth, kKeyboardTop + kKeyboardHeight});
  const DWORD line = WS_CHILD | WS_VISIBLE | SS_LEFT;
  CreateChild(L"STATIC", line, kSideLeft, kKeyboardTop, kSideWidth, 44, IDC_LESSON_NEXT, font);
  CreateChild(L"STATIC", line, kSideLeft, kKeyboardTop + 50, kSideWidth, 86, IDC_LESSON_RESULT, font);
  CreateChild(L"STATIC", line, kSideLeft, kKeyboardTop + 140, kSideWidth, 20, IDC_LESSON_BEST, font);
  CreateChild(L"STATIC", line, kSideLeft, kKeyboardTop + 160, kSideWidth, 20, IDC_LESSON_TODAY, font);
  CreateChild(L"STATIC", line, kSideLeft, kKeyboardTop + 180, kSideWidth, 20, IDC_LESSON_DAYS, font);

  // The word base, read on the first visit; the drill lists when it does
  // not read (said once a run).
  if (!trainer_.LessonWordsCache || trainer_.LessonWordsLanguage != language_) {
    auto words = std::make_shared<LessonWords>();
    WordBase base;
    if (Lessons_LoadWordBase(language_, base, trainer_.AppDrill.FallbackRoot) == WordBaseLoad::Loaded) {
      words->words = std::move(base.words);
      words->sentences = std::move(base.sentences);
    } else {
      words->words = Progress_ShippedDrillWords(language_, trainer_.AppDrill.FallbackRoot);
      // A failure is flagged for the message only the first time in a run; Relabel shows it.
      wordBaseFailed_ = !trainer_.LessonsWordBaseFailureShown;
      trainer_.LessonsWordBaseFailureShown = true;
    }
    Lessons_PrepareWords(*words);
    trainer_.LessonWordsCache = std::move(words);
    trainer_.LessonWordsLanguage = language_;
  }
  // The screen shares the cached words.
  words_ = trainer_.LessonWordsCache;
  ReadWeakLetters();
  progressPath_ = Lessons_ProgressFile(language_);
  // The progress must load before ChooseFirstKeyboard, which reads progress_.layout.
  loaded_ = Lessons_LoadProgress(progressPath_, language_, progress_);
  ReadKeyboards();
  ChooseFirstKeyboard();
  SetDlgItemInt(frame_.MainWindow, IDC_LESSON_TARGET, static_cast<UINT>(progress_.targetCpm), FALSE);
  // The target field takes at most 4 digits.
  SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_TARGET, EM_LIMITTEXT, 4, 0);
  // The lesson to go on with comes from the progress of the keyboard now open.
  StartLesson(Lessons_ResumeIndex(progress_, *course_));
}

void LessonsScreen::Destroy() {
  // The keyboard window is unbound and destroyed with the screen, and the two edits go through
  // DestroyEdit.
  Screen::Destroy();
  keyboard_.Forget();
  DestroyEdit(GetDlgItem(frame_.MainWindow, IDC_LESSON_TEXT));
  DestroyEdit(GetDlgItem(frame_.MainWindow, IDC_LESSON_TARGET));
  for (int id : {IDC_LESSON_LAYOUT_LABEL, IDC_LESSON_LAYOUT, IDC_LESSON_CHOOSER, IDC_LESSON_LENGTH, IDC_LESSON_KEYS, IDC_LESSON_TARGET_LABEL, IDC_LESSON_START_OVER,
                 IDC_LESSON_NEXT, IDC_LESSON_RESULT, IDC_LESSON_BEST, IDC_LESSON_TODAY, IDC_LESSON_DAYS})
    if (HWND control = GetDlgItem(frame_.MainWindow, id)) DestroyWindow(control);
}

// The title and texts come from language_, the screen's language, not from the argument.
void LessonsScreen::Relabel(int language) {
  SetWindowTextW(frame_.MainWindow, App_LoadString(IDS_TITLE, language_).c_str());
  SetText(IDC_LESSON_TARGET_LABEL, Text(IDS_LESSONS_TARGET));
  SetText(IDC_LESSON_START_OVER, Text(IDS_LESSONS_START_OVER));
  SetText(IDC_LESSON_LAYOUT_LABEL, Text(IDS_LESSONS_KEYBOARD));
  FillKeyboardChoice();
  if (HWND length = GetDlgItem(frame_.MainWindow, IDC_LESSON_LENGTH)) {
    SendMessageW(length, CB_RESETCONTENT, 0, 0);
    for (int id : {IDS_LESSONS_LENGTH_SHORT, IDS_LESSONS_LENGTH_NORMAL, IDS_LESSONS_LENGTH_LONG})
      SendMessageW(length, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WStr(Text(id))));
    SendMessageW(length, CB_SETCURSEL, static_cast<WPARAM>(progress_.length), 0);
  }
  // The warnings come in a fixed order: layout problems, the missing word base, then the progress
  // file.
  TellLayoutProblems();
  if (wordBaseFailed_) {
    // The flag is cleared before the box, so the warning is given once.
    wordBaseFailed_ = false;
    const std::u16string text = Lessons_FillIn(Text(IDS_LESSONS_NO_WORD_BASE), {Lessons_WordsFile(language_)});
    App_MessageBox(frame_.MainWindow, WStr(text), App_LoadString(IDS_TITLE, language_).c_str(),
                   MB_OK | MB_ICONWARNING);
  }
  // A file set aside or a folder that cannot be written is told once the
  // screen shows, so that the learner knows before typing.
  if (loaded_.outcome == LessonsLoad::KeptAsBad || loaded_.outcome == LessonsLoad::KeptWithBadLines) {
    const int said =
        loaded_.outcome == LessonsLoad::KeptAsBad ? IDS_LESSONS_KEPT_AS_BAD : IDS_LESSONS_KEPT_WITH_BAD_LINES;
    const std::u16string text = Lessons_FillIn(Text(said), {loaded_.keptAs});
    App_MessageBox(frame_.MainWindow, WStr(text), App_LoadString(IDS_TITLE, language_).c_str(),
                   MB_OK | MB_ICONWARNING);
    // Set to Missing, so a later Relabel does not warn again.
    loaded_.outcome = LessonsLoad::Missing;
  }
}

void LessonsScreen::SetText(int id, const std::u16string& text) {
  HWND control = GetDlgItem(frame_.MainWindow, id);
  if (!control || App_WindowText(control) == text) return;  // unchanged: no repaint
  SetWindowTextW(control, WStr(text));
}

// The lessons that are open need not be consecutive, so each item carries its lesson index in its
// item data.
void LessonsScreen::FillChooser() {
  HWND chooser = GetDlgItem(frame_.MainWindow, IDC_LESSON_CHOOSER);
  if (!chooser) return;
  SendMessageW(chooser, CB_RESETCONTENT, 0, 0);
  // The open lessons need not follow each other: each item holds its lesson.
  const std::vector<bool> open = Lessons_OpenLessons(progress_, *course_);
  const LessonStrings strings = Strings();
  for (size_t i = 0; i < open.size(); ++i) {
    if (!open[i]) continue;
    const std::u16string item =
        Lessons_LessonTitle(*course_, i, strings) + u": " + Lessons_LessonKeys(*course_, i, strings);
    const LRESULT at = SendMessageW(chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WStr(item)));
    SendMessageW(chooser, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    // The item of the current lesson is selected.
    if (session_ && session_->Index() == i) SendMessageW(chooser, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

void LessonsScreen::StartLesson(size_t index) {
  // The counter changes with every start, so two starts in the same tick still get different
  // seeds.
  ++seed_;
  LessonTextOptions options;
  // The length is taken modulo 3, so it always picks one of the three durations.
  static const int minutes[] = {kShortLessonMinutes, kNormalLessonMinutes, kLongLessonMinutes};
  options.length = Lessons_TextLength(progress_.targetCpm, minutes[static_cast<int>(progress_.length) % 3]);
  options.weak = weak_;
  // For example, tick 0x10 and seed_ 3 give (0x10 << 16) ^ 3 = 0x100003.
  options.seed = (static_cast<uint64_t>(frame_.System.TickCount()) << 16) ^ seed_;
  // A new session replaces the old one, and its text is generated for the lesson with the weak
  // letters.
  session_ = std::make_unique<LessonSession>(*course_, index, Lessons_MakeText(*course_, index, *words_, options));
  SetDlgItemTextW(frame_.MainWindow, IDC_LESSON_TEXT, WStr(session_->Text()));
  // The typing area is emptied for the new text.
  if (HWND area = TypingAreaWindow()) SetWindowTextW(area, L"");
  FillChooser();
  const LessonStrings strings = Strings();
  SetText(IDC_LESSON_KEYS, Lessons_NewKeysText(*course_, index, strings));
  // The hint names the lesson.
  if (frame_.StatusBar && trainer_.AppSettings.ShowSBHints)
    SendMessageW(frame_.StatusBar, SB_SETTEXTW, 0,
                 reinterpret_cast<LPARAM>(WStr(Lessons_LessonTitle(*course_, index, strings))));
  ShowNextKey();
  ShowProgressLines();
}

void LessonsScreen::ShowNextKey() {
  const NextKey next = session_->Next();
  const LessonStrings strings = Strings();
  SetText(IDC_LESSON_NEXT, Lessons_NextKeyText(next, strings));
  // The next key and any Shift or AltGr key it needs are marked; a key that is null, or not on the
  // keyboard, gives -1 and no mark.
  keyboard_.Mark(keyboard_.IndexOf(next.key), keyboard_.IndexOf(next.shift), keyboard_.IndexOf(next.altgr));
}

void LessonsScreen::ShowProgressLines() {
  const LessonStrings strings = Strings();
  const kwsys::LocalTime now = kwsys::Now();
  SetText(IDC_LESSON_BEST, Lessons_BestText(progress_, *course_, session_->Index(), strings));
  SetText(IDC_LESSON_TODAY, Lessons_TodayText(progress_, now, strings));
  SetText(IDC_LESSON_DAYS, Lessons_DaysInARowText(progress_, now, strings));
}

void LessonsScreen::OnChar(char16_t ch, int32_t) {
  if (!session_ || session_->Finished()) return;
  // The session judges the character against the text, with the time of the stroke.
  const Keystroke stroke = session_->Type(ch, frame_.System.TickCount());
  if (stroke == Keystroke::Wrong) {
    App_SoundAlert(trainer_.AppSettings, &frame_.System);
    // The key of the character's last press: e for a wrong ê.
    const std::vector<KeyStroke> strokes = Progress_Keystrokes(*course_->layout, ch);
    // If the layout cannot type the character, KeyOfChar finds its key; -1 means no flash.
    keyboard_.Flash(strokes.empty() ? KeyOfChar(keyboard_.Keys(), ch) : keyboard_.IndexOf(strokes.back().key));
  }
  // An ignored character neither moves the marks nor ends the lesson.
  if (stroke == Keystroke::Ignored) return;
  ShowNextKey();
  // The typing area inserts this character after the judge: the lesson
  // ends once it has, and once it shows.
  if (session_->Finished()) PostMessageW(keyboard_.Window(), KWM_LESSON_END, 0, 0);
}

// The dead key of a two-press letter is down: its letter's key is next. The
// WM_CHAR that follows judges the letter.
void LessonsScreen::OnDeadChar(char16_t ch, int32_t) {
  // Dead keys after the end, or without a session, are ignored.
  if (!session_ || session_->Finished()) return;
  session_->DeadKey(ch);
  ShowNextKey();
}

void LessonsScreen::OnLessonEnd() {
  // When the message arrives, the lesson may already be replaced or unfinished; it is then
  // ignored.
  if (!session_ || !session_->Finished()) return;
  const LessonResult result = session_->Result();
  const LessonVerdict verdict = Lessons_Judge(result, progress_.targetCpm);
  const size_t index = session_->Index();
  const size_t count = course_->lessons.size();
  // The result is recorded and saved before the next lesson starts.
  Lessons_Record(progress_, *course_, index, result, verdict, kwsys::Now());
  SaveProgress();
  // The lesson's keystrokes count in the language's key statistics, as a
  // test's do; the history stays the tests'.
  const KeyStatsSave keys = Progress_SaveKeyStats(Progress_KeyStatsFile(language_), session_->Keystrokes());
  // The progress window is told that new keystrokes are on file.
  if (frame_.Progress) frame_.Progress->Recorded();
  (void)keys;
  // The weak letters are read again after the statistics were saved, so the next text uses them.
  ReadWeakLetters();

  const LessonStrings strings = Strings();
  const std::u16string said = Lessons_ResultText(result, strings) + u"\r\n" +
                              Lessons_VerdictText(verdict, *course_, index, progress_.targetCpm, strings);
  // Moves on only after a pass, and only if the next lesson exists and is open; otherwise the same
  // lesson is done again.
  const bool onward = verdict == LessonVerdict::Passed && index + 1 < count &&
                      Lessons_IsOpen(progress_, *course_, index + 1);
  StartLesson(onward ? index + 1 : index);
  // The result is set after StartLesson and shows beside the new lesson.
  SetText(IDC_LESSON_RESULT, said);
}

void LessonsScreen::SaveProgress() {
  // Nothing is written over a progress file that could not be read; a failure, or that case, is
  // told once a run.
  if (loaded_.outcome != LessonsLoad::Unreadable && Lessons_SaveProgress(progressPath_, progress_)) return;
  if (trainer_.LessonsSaveFailureShown) return;
  trainer_.LessonsSaveFailureShown = true;
  const std::u16string text = Lessons_FillIn(Text(IDS_LESSONS_READ_ONLY), {progressPath_});
  App_MessageBox(frame_.MainWindow, WStr(text), App_LoadString(IDS_TITLE, language_).c_str(),
                 MB_OK | MB_ICONWARNING);
}

bool LessonsScreen::OnCommand(int command) {
  switch (command) {
    // Each control's command goes to its handler; any other command is left to the caller.
    case IDC_LESSON_TARGET: OnTargetChanged(); return true;
    case IDC_LESSON_CHOOSER: OnChooserChanged(); return true;
    case IDC_LESSON_LENGTH: OnLengthChanged(); return true;
    case IDC_LESSON_LAYOUT: OnKeyboardChanged(); return true;
    case IDC_LESSON_START_OVER: OnStartOver(); return true;
    default: return false;
  }
}

// Every notification of the field comes here: a valid number that differs
// is the new target, for the texts and verdicts from now on.
void LessonsScreen::OnTargetChanged() {
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(frame_.MainWindow, IDC_LESSON_TARGET, &ok, FALSE);
  // A value that is not a number, or lies outside 1 to kMaxTargetCpm, changes nothing and leaves
  // the field as typed.
  if (!ok || value < 1 || value > static_cast<UINT>(kMaxTargetCpm)) return;
  // The target is not saved here; it is saved with the next SaveProgress.
  progress_.targetCpm = static_cast<int32_t>(value);
}

void LessonsScreen::OnChooserChanged() {
  const LRESULT item = SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_CHOOSER, CB_GETCURSEL, 0, 0);
  // Nothing is selected (CB_ERR), or there is no session.
  if (item < 0 || !session_) return;
  const LRESULT chosen = SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_CHOOSER, CB_GETITEMDATA, item, 0);
  // Choosing the lesson already open does not start it again.
  if (chosen < 0 || static_cast<size_t>(chosen) == session_->Index()) return;
  StartLesson(static_cast<size_t>(chosen));
  SetFocus(TypingAreaWindow());
}

// A length chosen is kept with the progress and gives the next text.
void LessonsScreen::OnLengthChanged() {
  const LRESULT chosen = SendDlgItemMessageW(frame_.MainWindow, IDC_LESSON_LENGTH, CB_GETCURSEL, 0, 0);
  // Only the three lengths 0 to 2 count, and only when they differ from the current length.
  if (chosen < 0 || chosen > 2 || chosen == static_cast<LRESULT>(progress_.length) || !session_) return;
  progress_.length = static_cast<LessonLength>(chosen);
  SaveProgress();
  StartLesson(session_->Index());
  SetFocus(TypingAreaWindow());
}

void LessonsScreen::ReadWeakLetters() {
  // The letters are cleared first, so a missing or unreadable statistics file leaves no weak
  // letters.
  weak_.clear();
  std::string bytes;
  KeyStats stats;
  if (!kwsys::ReadWholeFile(Progress_KeyStatsFile(language_), bytes) || !Progress_ParseKeyStats(bytes, stats)) return;
  // Each weak key's character is appended, in the order Progress_WeakKeys gives them.
  for (const WeakKey& key : Progress_WeakKeys(stats, language_)) weak_ += key.key;
}

void LessonsScreen::OnStartOver() {
  const int answer =
      App_MessageBox(frame_.MainWindow, WStr(Text(IDS_LESSONS_START_OVER_QUESTION)),
                     App_LoadString(IDS_TITLE, language_).c_str(), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  // The reset progress is saved, and the course starts again from lesson 0.
  Lessons_StartOver(progress_);
  SaveProgress();
  SetText(IDC_LESSON_RESULT, u"");
  StartLesson(0);
  SetFocus(TypingAreaWindow());
}

// A new session on the same lesson with the given text; without a session, nothing happens.
void LessonsScreen::StartText(std::u16string text) {
  if (!session_) return;
  session_ = std::make_unique<LessonSession>(*course_, session_->Index(), std::move(text));
  SetDlgItemTextW(frame_.MainWindow, IDC_LESSON_TEXT, WStr(session_->Text()));
  if (HWND area = TypingAreaWindow()) SetWindowTextW(area, L"");
  ShowNextKey();
}

// Clear Test Area starts the same text again.
void LessonsScreen::OnClear() {
  // After the base clear, a fresh session on the same lesson and text sets the typing back to its
  // start.
  Screen::OnClear();
  if (!session_) return;
  session_ = std::make_unique<LessonSession>(*course_, session_->Index(), session_->Text());
  ShowNextKey();
}
