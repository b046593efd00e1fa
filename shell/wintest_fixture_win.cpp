/*
 * Sets up the in-process window tests. Each test starts with reset globals and a fresh scratch
 * folder. Install writes the language folders and a Settings.xml adapted from the canonical
 * document, and Start runs the trainer's real start-up and then drains the queue. TearDown closes
 * the trainer before the folder is dropped, then resets the globals again. The read-back helpers
 * query MainWindow, Toolbar and StatusBar, so they need Start to have run first.
 */
#include "shell/wintest_fixture_win.h"

#include <commctrl.h>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/canonical.h"
#include "settings/settings_model.h"
#include "shell/app_win.h"
#include "tests/sample_text.h"
#include "tests/test_flow.h"

namespace kwwintest {

namespace {

// Only the first match is replaced; when the text is missing, the ASSERT fails the test, naming
// that text, and returns from this helper alone.
void ReplaceLine(std::string& doc, const std::string& from, const std::string& to) {
  const size_t at = doc.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  doc.replace(at, from.size(), to);
}

}  // namespace

void ResetTrainerState() {
  AppSettings = AppSettingsRecord{};
  CurrentSampleTestPath.clear();
  MainWindow = nullptr;
  Toolbar = nullptr;
  StatusBar = nullptr;
  TestState = TestStateRecord{};
  ReferenceText.clear();
  StatsWindow = nullptr;
  for (HWND& label : Mode4ResultLabels) label = nullptr;
  LogoLink = nullptr;
  LogoTextColor = RGB(0, 0, 0);
  LeftIndent = 0;
  AppAccelerators = nullptr;
  // This is the one global reset to a live value: this executable's module handle rather than
  // null.
  AppInstance = GetModuleHandleW(nullptr);
}

void TrainerTest::SetUp() {
  ResetTrainerState();
  dir_ = std::make_unique<kwtest::ScratchDir>();
}

void TrainerTest::TearDown() {
  // CloseTrainer has to run before dir_.reset, because destroying the main window saves the
  // settings into that folder.
  CloseTrainer();
  dir_.reset();
  ResetTrainerState();
}

void TrainerTest::Install(const InstallOptions& o) {
  if (o.english) dir_->MakeDirs(u"EN/Tests");
  if (o.french) dir_->MakeDirs(u"FR/Tests");
  if (o.russian) dir_->MakeDirs(u"RU/Tests");
  CanonicalSettingsOptions canonical;
  canonical.defaultLanguage = o.language;
  canonical.englishInstalled = o.english;
  canonical.frenchInstalled = o.french;
  canonical.russianInstalled = o.russian;
  canonical.showUrlLogo = 0;
  std::string doc = App_ComposeCanonicalSettings(canonical);
  // The composer writes mode 4, debug 0 and hints 1, and these lines swap those values; for
  // example, mode 2 turns <Mode>4</Mode> into <Mode>2</Mode>.
  ReplaceLine(doc, "<Mode>4</Mode>", "<Mode>" + std::to_string(o.mode) + "</Mode>");
  ReplaceLine(doc, "<Debug>0</Debug>", "<Debug>" + std::to_string(o.debug) + "</Debug>");
  ReplaceLine(doc, "<ShowSBHints>1</ShowSBHints>",
              "<ShowSBHints>" + std::to_string(o.showHints) + "</ShowSBHints>");
  kwtest::WriteBytes(dir_->File(u"Settings.xml"), doc);
}

void TrainerTest::Start(const InstallOptions& options) {
  Install(options);
  // If start-up fails, Start stops here and no messages are pumped.
  ASSERT_TRUE(App_StartUp(GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  Pump();
}

void TrainerTest::CloseTrainer() {
  // IsWindow skips a handle the test already destroyed, and MainWindow is cleared either way.
  if (MainWindow && IsWindow(MainWindow)) DestroyWindow(MainWindow);
  MainWindow = nullptr;
  MSG m;
  // The quit message posted by WM_DESTROY is thrown away here, so the next test begins with no
  // pending quit.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message != WM_QUIT) DispatchMessageW(&m);
  }
}

std::string TrainerTest::SettingsBytes() const {
  return kwtest::ReadBytes(dir_->File(u"Settings.xml"));
}

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // Because PeekMessageW removed WM_QUIT, it is posted again; returning at once keeps this
      // loop from picking it up forever.
      PostQuitMessage(static_cast<int>(m.wParam));  // leave it for the loop's owner
      return;
    }
    // Each message passes through the trainer's own loop step, so accelerators see it before it is
    // dispatched.
    App_TranslateAndDispatch(m);
  }
}

std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  // The text is cut to 511 characters.
  return text;
}

std::wstring CommandText(int command) {
  wchar_t text[256] = {};
  GetMenuStringW(GetMenu(MainWindow), command, text, 256, MF_BYCOMMAND);
  return text;
}

bool IsChecked(int command) {
  const UINT state = GetMenuState(GetMenu(MainWindow), command, MF_BYCOMMAND);
  // GetMenuState returns -1 for an unknown command, which then reads as neither checked nor
  // grayed.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

bool IsGrayed(int command) {
  const UINT state = GetMenuState(GetMenu(MainWindow), command, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
}

std::wstring MenuItemText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return text;
}

int ButtonState(int button) {
  return static_cast<int>(SendMessageW(Toolbar, TB_GETSTATE, button, 0));
}

std::wstring ButtonText(int button) {
  wchar_t text[256] = {};
  SendMessageW(Toolbar, TB_GETBUTTONTEXTW, button, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring StatusHint() {
  wchar_t text[256] = {};
  SendMessageW(StatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND TypingArea() {
  // An existing child with this id is reused; otherwise a visible multiline edit of 500x200 is
  // made at (25,60), and it is destroyed together with MainWindow.
  if (HWND existing = GetDlgItem(MainWindow, IDC_TYPING_AREA)) return existing;
  return CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 25, 60,
                         500, 200, MainWindow,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TYPING_AREA)),
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace kwwintest
