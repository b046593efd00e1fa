/*
 * Drives the real trainer window inside the test process. A global frame pointer, set through
 * UseFrame, is what Frame(), Pump and the menu and toolbar readers work on, so a fixture registers
 * its frame before calling any of them. TrainerTest writes a scratch installation (language
 * folders, lesson files and an edited canonical Settings.xml), starts the trainer and pumps its
 * messages, and CloseTrainer tears the windows down before the scratch folder goes. Helpers read
 * window, menu, toolbar, status bar and list view text and post or send synthetic keys.
 * DialogAnswers answers modal dialogs from a thread timer, using scripts queued in a single global
 * AnswerQueue.
 */
#include "testing/wintest_fixture_win.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "app/startup_win.h"
#include "base/trace.h"
#include "resources/resource.h"
#include "settings/canonical.h"
#include "windows/progress_window_win.h"
#include "windows/screen_win.h"
#include "windows/test_screen_win.h"

namespace kwwintest {

namespace {

// ASSERT_NE fails the test but returns only from this helper; from must appear exactly as written,
// and only its first occurrence is replaced.
void ReplaceLine(std::string& doc, const std::string& from, const std::string& to) {
  const size_t at = doc.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  doc.replace(at, from.size(), to);
}

// Frame(), Pump and the readers below dereference this pointer, so they need a frame registered
// through UseFrame.
MainFrame* g_frame = nullptr;

}  // namespace

MainFrame& Frame() { return *g_frame; }
void UseFrame(MainFrame* frame) { g_frame = frame; }

void TrainerTest::SetUp() {
  SetTraceSwitch(0);
  UseFrame(&AppScreen);
  dir_ = std::make_unique<kwtest::ScratchDir>();
}

// The trainer closes first, so its windows and its logo worker are gone before the scratch folder
// is removed and the old directory restored.
void TrainerTest::TearDown() {
  CloseTrainer();
  dir_.reset();
  SetTraceSwitch(0);
  UseFrame(nullptr);
}

TestScreen* TrainerTest::ShownTestScreen() const {
  return dynamic_cast<TestScreen*>(AppScreen.screen.get());
}

HWND TrainerTest::StatsWindow() const { return AppScreen.StatsWindow; }

HWND TrainerTest::ResultLabel(int index) const {
  const TestScreen* screen = ShownTestScreen();
  return screen ? screen->ResultLabels[index] : nullptr;
}

void TrainerTest::Install(const InstallOptions& o) {
  if (o.english) dir_->MakeDirs(u"EN/Tests");
  if (o.french) dir_->MakeDirs(u"FR/Tests");
  if (o.russian) dir_->MakeDirs(u"RU/Tests");
  // The lessons' word base of each language installed, as the installer
  // ships it.
  for (const auto& [installed, code] : {std::pair<bool, const char16_t*>{o.english, u"EN"}, {o.french, u"FR"},
                                        {o.russian, u"RU"}}) {
    // A Tests folder is made only for the languages asked for; here each of those languages also
    // gets Words.txt and Sentences.txt copied from the repository's data folder.
    if (!installed) continue;
    dir_->MakeDirs(std::u16string(code) + u"/Lessons");
    for (const char16_t* name : {u"Words.txt", u"Sentences.txt"}) {
      // The path is in backslash form, so for EN it is "EN\Lessons\Words.txt" both inside the
      // scratch folder and below SourceDir() plus "\data\".
      const std::u16string file = std::u16string(code) + u"\\Lessons\\" + name;
      kwtest::WriteBytes(dir_->File(file), kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\" + file));
    }
  }
  CanonicalSettingsOptions canonical;
  canonical.defaultLanguage = o.language;
  canonical.englishInstalled = o.english;
  canonical.frenchInstalled = o.french;
  canonical.russianInstalled = o.russian;
  canonical.showUrlLogo = 0;
  std::string doc = ComposeCanonicalSettings(canonical);
  // Each edit needs the canonical default to be present as written, namely Mode 4, Debug 0 and
  // ShowSBHints 1; with o.mode 2, for example, the line becomes "<Mode>2</Mode>".
  ReplaceLine(doc, "<Mode>4</Mode>", "<Mode>" + std::to_string(o.mode) + "</Mode>");
  ReplaceLine(doc, "<Debug>0</Debug>", "<Debug>" + std::to_string(o.debug) + "</Debug>");
  ReplaceLine(doc, "<ShowSBHints>1</ShowSBHints>",
              "<ShowSBHints>" + std::to_string(o.showHints) + "</ShowSBHints>");
  kwtest::WriteBytes(dir_->File(u"Settings.xml"), doc);
}

void TrainerTest::Start(const InstallOptions& options) {
  Install(options);
  Launch();
}

void TrainerTest::Launch() {
  // If StartUp fails, ASSERT_TRUE returns from Launch before any pumping.
  ASSERT_TRUE(StartUp(AppScreen, GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  Pump();
}

void TrainerTest::ResetTrainerState() {
  // Puts the trainer, the frame's handles and the logo line back to fresh values without
  // destroying any window, so that a later StartUp in the same test begins from scratch.
  AppScreen.screen.reset();
  trainer = Trainer();
  AppScreen.MainWindow = AppScreen.Toolbar = AppScreen.StatusBar = nullptr;
  AppScreen.ProgressWindow = nullptr;
  AppScreen.AppAccelerators = nullptr;
  AppScreen.AppLayout = LayoutFor(0);
  AppLogo.LogoLink = nullptr;
  AppLogo.LogoText.clear();
  AppLogo.LogoTextColor = RGB(0, 0, 0);
  AppLogo.LeftIndent = 0;
  AppScreen.Progress = std::make_unique<ProgressOutlet>(AppScreen);
  SetTraceSwitch(0);
}

void TrainerTest::CloseTrainer() {
  if (AppScreen.MainWindow && IsWindow(AppScreen.MainWindow)) DestroyWindow(AppScreen.MainWindow);
  AppScreen.MainWindow = nullptr;
  // The statistics window has no owner, so it outlives the main window; it
  // goes with the trainer as it would with the trainer's process.
  if (AppScreen.StatsWindow && IsWindow(AppScreen.StatsWindow)) DestroyWindow(AppScreen.StatsWindow);
  AppScreen.StatsWindow = nullptr;
  // The screen's controls went with the window.
  AppScreen.screen.reset();
  // Leftover messages go straight to DispatchMessageW instead of through the frame, and WM_QUIT is
  // dropped so that it cannot end a later loop.
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message != WM_QUIT) DispatchMessageW(&m);
  }
  WaitForLogoWorker(AppLogo);
}

void WaitForLogoWorker(LogoLineState& logo) {
  // The logo line's worker may still be fetching, or writing the update
  // check's stamp into the installation folder that the test removes next.
  // It reaches the window thread by sent messages, so the wait lets them in.
  HANDLE worker = logo.worker;
  if (!worker) return;
  MSG m;
  // The wait allows one minute in all. It returns WAIT_OBJECT_0 when the worker ends and
  // WAIT_OBJECT_0 + 1 when a sent message arrives; PeekMessageW then delivers the sent messages,
  // and the wait resumes with whatever time is left. Any other result, such as a timeout, ends the
  // loop.
  const ULONGLONG deadline = GetTickCount64() + 60000;
  DWORD woke = WAIT_TIMEOUT;
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
    woke = MsgWaitForMultipleObjects(1, &worker, FALSE, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE);
    if (woke != WAIT_OBJECT_0 + 1) break;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  // When the wait times out, woke stays WAIT_TIMEOUT and the expectation fails, but the handle is
  // still closed and cleared.
  EXPECT_EQ(woke, WAIT_OBJECT_0) << "the logo line's worker did not end within a minute";
  CloseHandle(worker);
  logo.worker = nullptr;
}

std::string TrainerTest::SettingsBytes() const {
  return kwtest::ReadBytes(dir_->File(u"Settings.xml"));
}

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // The quit message is posted again, so the loop that owns it still sees it after Pump
      // returns.
      PostQuitMessage(static_cast<int>(m.wParam));  // leave it for the loop's owner
      return;
    }
    TranslateAndDispatch(*g_frame, m);
  }
}

bool PumpUntil(const std::function<bool()>& done) {
  // done is checked after each pump, so a condition that already holds returns true before any
  // wait. Between checks the loop waits at most 50 ms for input, and it gives up once 20 seconds
  // have passed.
  const ULONGLONG deadline = GetTickCount64() + 20000;
  for (;;) {
    Pump();
    if (done()) return true;
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

std::wstring WindowText(HWND window) {
  // Longer titles are cut to 511 characters plus the terminating null.
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

std::wstring CommandText(int command) {
  wchar_t text[256] = {};
  GetMenuStringW(GetMenu(Frame().MainWindow), command, text, 256, MF_BYCOMMAND);
  return text;
}

bool IsChecked(int command) {
  const UINT state = GetMenuState(GetMenu(Frame().MainWindow), command, MF_BYCOMMAND);
  // GetMenuState returns -1 when no item has this command; that case counts as unchecked rather
  // than as every flag set.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

bool IsGrayed(int command) {
  const UINT state = GetMenuState(GetMenu(Frame().MainWindow), command, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
}

std::wstring MenuItemText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return text;
}

int ButtonState(int button) {
  return static_cast<int>(SendMessageW(Frame().Toolbar, TB_GETSTATE, button, 0));
}

std::wstring ButtonText(int button) {
  wchar_t text[256] = {};
  SendMessageW(Frame().Toolbar, TB_GETBUTTONTEXTW, button, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring StatusHint() {
  wchar_t text[256] = {};
  SendMessageW(Frame().StatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND TypingAreaEdit() {
  // An existing typing area is reused. Otherwise a plain multi-line EDIT with the same id is
  // created in the main window, so later GetDlgItem lookups find it.
  if (HWND existing = GetDlgItem(Frame().MainWindow, IDC_TYPING_AREA)) return existing;
  return CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 25, 60,
                         500, 200, Frame().MainWindow,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TYPING_AREA)),
                         GetModuleHandleW(nullptr), nullptr);
}

std::wstring ListCellText(HWND list, int row, int column) {
  wchar_t text[128] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

void ClickListColumn(HWND list, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT r;
  SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
  // The click lands at the centre of the header item; both messages are sent, and the pump
  // afterwards runs whatever they posted.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
  Pump();
}

void PressKey(HWND target, WPARAM key) {
  // Key-down uses lParam 1 (repeat count 1); key-up uses 0xC0000001, which adds the previous-state
  // and transition bits.
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  Pump();
}

HeldKeys::HeldKeys(std::vector<int> keys) {
  // saved_ keeps the thread's whole keyboard state for the destructor to restore; setting the high
  // bit, 0x80, marks a key as down.
  GetKeyboardState(saved_);
  BYTE state[256];
  GetKeyboardState(state);
  for (int k : keys) state[k] = 0x80;
  SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

void PressCtrlKey(HWND target, WPARAM key) {
  // PressKey pumps before it returns, so the posted key is handled while both control keys still
  // read as down, before this guard restores the old state.
  HeldKeys held({VK_CONTROL, VK_LCONTROL});
  PressKey(target, key);
}

int ScanCode(wchar_t ch) {
  static const char row0[] = "1234567890";  // 0x02..0x0B
  static const char row1[] = "qwertyuiop";  // 0x10..0x19
  static const char row2[] = "asdfghjkl;";  // 0x1E..0x27
  static const char row3[] = "zxcvbnm,./";  // 0x2C..0x35
  // Upper-case letters are folded first, and a character's index in its row is added to the row's
  // first code, so 'E' becomes 'e', index 2 in row1, giving 0x12. Shifted punctuation takes the
  // code of the key it shares, so '!' gives 0x02 like '1', and unknown characters give 0.
  const wchar_t lower = (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
  for (int i = 0; row0[i]; ++i) if (lower == row0[i]) return 0x02 + i;
  for (int i = 0; row1[i]; ++i) if (lower == row1[i]) return 0x10 + i;
  for (int i = 0; row2[i]; ++i) if (lower == row2[i]) return 0x1E + i;
  for (int i = 0; row3[i]; ++i) if (lower == row3[i]) return 0x2C + i;
  switch (ch) {
    case L' ': return 0x39;
    case L'\r': return 0x1C;
    case L'\b': return 0x0E;
    case L':': return 0x27;
    case L'?': return 0x35;
    case L'!': return 0x02;
    case L'(': return 0x0A;
    case L')': return 0x0B;
    case L'"': case L'\'': return 0x28;
    default: return 0;
  }
}

void TypeKeys(HWND window, const std::wstring& keys) {
  // Bits 16 to 23 of lParam carry the scan code and the low bits a repeat count of 1; SendMessageW
  // handles each character before the next one is sent.
  for (wchar_t ch : keys)
    SendMessageW(window, WM_CHAR, ch, static_cast<LPARAM>(1 | (ScanCode(ch) << 16)));
}

namespace {

struct AnswerQueue {
  std::deque<DialogAnswers::Script> scripts;
  int answered = 0;
  int unanswered = 0;
  UINT_PTR timer = 0;
  // busy blocks re-entry while a script runs, since a script that pumps messages can fire the
  // timer again.
  bool busy = false;
};
AnswerQueue* g_answers = nullptr;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  // "#32770" is the dialog class; enumeration stops at the first visible, enabled dialog of this
  // thread.
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR, DWORD) {
  // Each tick answers at most one dialog. With no script left the dialog gets IDCANCEL and counts
  // as unanswered; otherwise the next script returns the button id. The click is posted as a
  // BN_CLICKED command carrying the button's handle.
  if (!g_answers || g_answers->busy) return;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  g_answers->busy = true;
  int button = IDCANCEL;
  if (g_answers->scripts.empty()) {
    ++g_answers->unanswered;
  } else {
    DialogAnswers::Script script = std::move(g_answers->scripts.front());
    g_answers->scripts.pop_front();
    ++g_answers->answered;
    button = script(dialog);
  }
  g_answers->busy = false;
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

}  // namespace

DialogAnswers::DialogAnswers() {
  g_answers = new AnswerQueue;
  // The timer has no window, so it fires only while this thread dispatches messages, for example
  // inside a dialog's modal loop. Add and the counts reach the single global queue.
  g_answers->timer = SetTimer(nullptr, 0, 30, AnswerDialog);
}

DialogAnswers::~DialogAnswers() {
  KillTimer(nullptr, g_answers->timer);
  delete g_answers;
  g_answers = nullptr;
}

// Scripts are used in the order they are added, one for each dialog found.
void DialogAnswers::Add(Script script) { g_answers->scripts.push_back(std::move(script)); }
int DialogAnswers::answered() const { return g_answers->answered; }
int DialogAnswers::unanswered() const { return g_answers->unanswered; }

}  // namespace kwwintest
