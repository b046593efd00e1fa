// The installer driven in-process: the dialog with its real template and
// resources, and the unattended mode, writing real files.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "base/text.h"
#include "install/install_record.h"
#include "setup/known_folder_win.h"
#include "setup/registration_win.h"
#include "setup/setup_res.h"
#include "setup/setup_testutil_win.h"
#include "setup/setup_win.h"
#include "setup/shortcut_win.h"
#include "settings/canonical.h"
#include "testing/testutil.h"
#include "win32/desktop_win.h"

namespace {

using namespace kwsetuptest;

// The trainer the build made, which an install must copy byte for byte.
std::u16string TrainerExe() { return BuiltProgram(KW_TRAINER_EXE); }

// What the fake desktop was asked: each message text in order, answered with answer, which is No
// unless a test sets Yes.
struct Asked {
  std::vector<std::u16string> texts;
  int answer = IDNO;
};
Asked g_asked;
// Each file the fake desktop was told to open, joined to its parameters by a space.
std::vector<std::u16string> g_opened;

// Stands in for the desktop during each test: it shows nothing, records the messages and the
// opens, and answers from g_asked.
class FakeDesktop : public Desktop {
 public:
  int ShowMessage(HWND, const wchar_t* text, const wchar_t*, UINT) override {
    g_asked.texts.push_back(reinterpret_cast<const char16_t*>(text));
    return g_asked.answer;
  }
  void Open(const wchar_t* file, const wchar_t* parameters) override {
    std::u16string call = reinterpret_cast<const char16_t*>(file);
    // No space is added when parameters is null, so the maker's link records the bare address.
    if (parameters) call += u" " + std::u16string(reinterpret_cast<const char16_t*>(parameters));
    g_opened.push_back(call);
  }
};
FakeDesktop g_fakeDesktop;

class SetupTest : public testing::Test {
 protected:
  // The records are reset and the fake desktop put in before anything runs, and any shortcut or
  // registration an earlier test left is removed, so each test sees only its own.
  void SetUp() override {
    g_asked = Asked();
    g_opened.clear();
    desktop_ = std::make_unique<DesktopReplacement>(g_fakeDesktop);
    ForgetShortcutAndRegistration();
    // COM is needed for the shortcut the install makes; TearDown undoes it before the real desktop
    // comes back.
    CoInitialize(nullptr);
  }
  void TearDown() override {
    CoUninitialize();
    desktop_.reset();
  }
  kwtest::ScratchDir dir;
  std::unique_ptr<DesktopReplacement> desktop_;
};

// Every file of a language's payload, byte for byte as shipped.
void ExpectLanguageInstalled(const std::u16string& destination, int language) {
  for (const PayloadFile& f : LanguagePayload(language)) {
    const std::u16string rel = std::u16string(f.folder) + u"\\" + f.name;
    // Each file is compared with its copy under the source tree's data folder. An empty source
    // fails the test, so a missing file cannot pass as two empty ones.
    const std::string shipped = kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\" + rel);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(kwtest::ReadBytes(destination + u"\\" + rel), shipped)
        << std::string(rel.begin(), rel.end());
  }
}

// A language that was left out has no folder under its code at all.
void ExpectLanguageAbsent(const std::u16string& destination, const char16_t* code) {
  EXPECT_FALSE(kwtest::Exists(destination + u"\\" + code));
}

// Returns the texts of the list's rows in order, and checks that each row shows state image 1, the
// empty box.
std::vector<std::u16string> ListRows(HWND list) {
  std::vector<std::u16string> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[64] = L"";
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    rows.push_back(reinterpret_cast<const char16_t*>(text));
    const UINT state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
    EXPECT_EQ(state >> 12, 1u) << "offered languages start unticked";
  }
  return rows;
}

TEST_F(SetupTest, DialogRefillsAdditionalLanguagesAndInstalls) {
  HWND dialog = OpenSetupDialog();
  ASSERT_NE(dialog, nullptr);
  wchar_t caption[64] = L"";
  GetWindowTextW(dialog, caption, 64);
  EXPECT_STREQ(caption, L"Keywright 1.4 Setup");

  HWND combo = GetDlgItem(dialog, IDC_DEFAULT_LANGUAGE);
  HWND list = GetDlgItem(dialog, IDC_ADDITIONAL);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  // With English as the default, the list offers the other two languages.
  EXPECT_EQ(ListRows(list), (std::vector<std::u16string>{u"French", u"Russian"}));

  wchar_t destination[MAX_PATH] = L"";
  GetDlgItemTextW(dialog, IDC_DESTINATION, destination, MAX_PATH);
  const std::wstring documents = KnownFolder(FOLDERID_Documents);
  ASSERT_FALSE(documents.empty());
  // The default destination is the shell's Documents folder with KWP added.
  EXPECT_EQ(std::wstring(destination), documents + L"\\KWP");
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHORTCUT), BST_CHECKED) << "the shortcut is offered, on";
  EXPECT_EQ(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0) != 0, true) << "the installer's own icon";

  // Tick French, then choose Russian as default: the list starts over.
  LVITEMW tick = {};
  tick.stateMask = LVIS_STATEIMAGEMASK;
  // State image 2 is the ticked box; row 0 is French at this point.
  tick.state = INDEXTOSTATEIMAGEMASK(2);
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&tick));
  // CB_SETCURSEL sends no notification, so the dialog is told of the change by hand; row 2 is
  // Russian.
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_DEFAULT_LANGUAGE, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(ListRows(list), (std::vector<std::u16string>{u"English", u"French"}));

  // Russian with French ticked, into a folder of the scratch area.
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&tick));
  const std::u16string target = dir.File(u"My Apps KWP");
  // No must leave the folder unopened.
  g_asked.answer = IDNO;
  InstallWithDialog(dialog, target);

  ASSERT_EQ(g_asked.texts.size(), 1u);
  EXPECT_EQ(g_asked.texts[0], u"Keywright has been installed successfully. Open destination folder?");
  EXPECT_TRUE(g_opened.empty()) << "No does not open the folder";
  EXPECT_EQ(kwtest::ReadBytes(target + u"\\KWP.exe"), kwtest::ReadBytes(TrainerExe()));
  // Russian as the default with French ticked gives both payloads and no English folder.
  ExpectLanguageInstalled(target, 3);
  ExpectLanguageInstalled(target, 2);
  ExpectLanguageAbsent(target, u"EN");
  CanonicalSettingsOptions o;
  // The expected settings: Russian as the default, with English not installed.
  o.defaultLanguage = 3;
  o.englishInstalled = false;
  o.frenchInstalled = o.russianInstalled = true;
  EXPECT_EQ(kwtest::ReadBytes(target + u"\\Settings.xml"), ComposeCanonicalSettings(o));
  ExpectShortcutTo(target);
  ExpectRegisteredAt(target);
}

TEST_F(SetupTest, TheDialogsShortcutBoxUntickedMakesNone) {
  HWND dialog = OpenSetupDialog();
  ASSERT_NE(dialog, nullptr);
  const std::u16string target = dir.File(u"no shortcut");
  // With the box unticked, the install writes no shortcut but still registers.
  CheckDlgButton(dialog, IDC_SHORTCUT, BST_UNCHECKED);
  InstallWithDialog(dialog, target);
  ASSERT_EQ(g_asked.texts.size(), 1u);
  EXPECT_EQ(g_asked.texts[0], u"Keywright has been installed successfully. Open destination folder?");
  EXPECT_FALSE(kwtest::Exists(U16(TrainerShortcutPath())));
  ExpectRegisteredAt(target);
}

// The default folder is the Documents folder wherever the user has moved
// it, not one built from the profile's path.
TEST_F(SetupTest, DefaultFolderFollowsAMovedDocumentsFolder) {
  const std::u16string moved = dir.File(u"Synced Documents");
  dir.MakeDirs(u"Synced Documents");
  // The User Shell Folders value points at the new folder until redirect goes out of scope.
  MovedDocuments redirect(Wide(moved));
  EXPECT_EQ(DefaultDestination(), moved + u"\\KWP");
  // An unattended install without /D takes the moved default; /D replaces it, whatever it is.
  EXPECT_EQ(ParseSetupCommandLine(u"/S", DefaultDestination()).choice.destination, moved + u"\\KWP");
  EXPECT_EQ(ParseSetupCommandLine(u"/S /D=E:\\K", DefaultDestination()).choice.destination, u"E:\\K");
}

TEST_F(SetupTest, YesOpensTheFolderAsOneQuotedArgument) {
  HWND dialog = OpenSetupDialog();
  ASSERT_NE(dialog, nullptr);
  const std::u16string target = dir.File(u"with space");
  g_asked.answer = IDYES;
  InstallWithDialog(dialog, target);
  ASSERT_EQ(g_opened.size(), 1u);
  // The whole path, space included, arrives as one quoted argument after explorer.exe.
  EXPECT_EQ(g_opened[0], u"explorer.exe \"" + target + u"\"");
  // With nothing changed in the dialog, only the English payload is installed.
  ExpectLanguageInstalled(target, 1);
}

// The maker's link: the hand over it and not over a button, the site on a
// click, an underlined font of its own that goes with the dialog.
TEST_F(SetupTest, TheMakersLinkPointsOpensTheSiteAndFreesItsFontWithTheDialog) {
  HWND dialog = OpenSetupDialog();
  ASSERT_NE(dialog, nullptr);
  HWND link = GetDlgItem(dialog, IDC_MAKER_LINK);
  HWND install = GetDlgItem(dialog, IDC_INSTALL);
  // WM_SETCURSOR takes the hit-test code in the low word and the mouse message in the high word,
  // as if the mouse moved over the client area.
  const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), overClient);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  // Over a button the cursor stays the arrow, so the hand belongs to the link alone.
  SendMessageW(install, WM_SETCURSOR, reinterpret_cast<WPARAM>(install), overClient);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0));
  LOGFONTW shape = {};
  // The handle must name a live font here, so the later check shows it was freed.
  ASSERT_EQ(GetObjectW(font, sizeof shape, &shape), static_cast<int>(sizeof shape));
  EXPECT_TRUE(shape.lfUnderline);

  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAKER_LINK, STN_CLICKED), reinterpret_cast<LPARAM>(link));
  EXPECT_EQ(g_opened, std::vector<std::u16string>{U16(kMakerSiteUrl)});
  DestroyWindow(dialog);
  // GetObjectType gives 0 for a handle that no longer exists, so the font went with the dialog.
  EXPECT_EQ(GetObjectType(font), 0u) << "the link's font outlived its dialog";
}

TEST_F(SetupTest, UnattendedInstallOfEveryCombination) {
  // Each case gives the arguments, which languages must be installed and the expected default
  // language number.
  struct Case {
    const char16_t* args;
    bool en, fr, ru;
    int language;
  } cases[] = {
      {u"/S /LANG=EN", true, false, false, 1},
      {u"/S /LANG=FR /ADD=RU", false, true, true, 2},
      {u"/S /LANG=RU /ADD=EN,FR", true, true, true, 3},
      {u"/S /LANG=EN /ADD=FR", true, true, false, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Folders are named silent 0 to silent 3, with the digit made from '0' plus the case's index.
    const std::u16string target = dir.File(u"silent " + std::u16string(1, u'0' + n++));
    // The target goes last, after /D=, even though it holds a space.
    const int code = SetupMain(GetModuleHandleW(nullptr), std::u16string(c.args) + u" /D=" + target);
    // n has already been advanced, so a failure names the case counting from 1.
    EXPECT_EQ(code, SetupComplete) << n;
    EXPECT_EQ(kwtest::ReadBytes(target + u"\\KWP.exe"), kwtest::ReadBytes(TrainerExe()));
    if (c.en) ExpectLanguageInstalled(target, 1); else ExpectLanguageAbsent(target, u"EN");
    if (c.fr) ExpectLanguageInstalled(target, 2); else ExpectLanguageAbsent(target, u"FR");
    if (c.ru) ExpectLanguageInstalled(target, 3); else ExpectLanguageAbsent(target, u"RU");
    CanonicalSettingsOptions o;
    o.defaultLanguage = c.language;
    o.englishInstalled = c.en;
    o.frenchInstalled = c.fr;
    o.russianInstalled = c.ru;
    EXPECT_EQ(kwtest::ReadBytes(target + u"\\Settings.xml"), ComposeCanonicalSettings(o));
    ExpectRecordMatchesTheFolder(target);
    ExpectShortcutTo(target);
    ExpectRegisteredAt(target);
  }
  // No message was shown across all the cases.
  EXPECT_TRUE(g_asked.texts.empty()) << "unattended installs ask nothing";

  // The loop left a shortcut and a registration behind; without clearing them, the /NOSHORTCUT
  // check could not tell anything.
  ForgetShortcutAndRegistration();
  const std::u16string target = dir.File(u"silent without shortcut");
  EXPECT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S /NOSHORTCUT /D=" + target), SetupComplete);
  EXPECT_FALSE(kwtest::Exists(U16(TrainerShortcutPath())));
  ExpectRegisteredAt(target);
}

TEST_F(SetupTest, InstallOverAnEarlierOneKeepsTheLearnersFiles) {
  const std::u16string target = dir.File(u"again");
  // A first install, followed by the learner's own files, a changed settings file and a damaged
  // payload file.
  ASSERT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S /D=" + target), SetupComplete);
  kwtest::WriteBytes(target + u"\\EN\\Training Words\\Custom_Words.dat", "cat\r\ndog\r\n");
  kwtest::WriteBytes(target + u"\\ResultsLog.txt", "earlier results\r\n");
  kwtest::WriteBytes(target + u"\\Settings.xml", "changed");
  kwtest::WriteBytes(target + u"\\EN\\Tests\\Sample.txt", "damaged");

  ASSERT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S /D=" + target), SetupComplete);
  // A reinstall leaves files it did not ship as they are, writes the settings back to the defaults
  // and makes the English payload whole again.
  EXPECT_EQ(kwtest::ReadBytes(target + u"\\EN\\Training Words\\Custom_Words.dat"), "cat\r\ndog\r\n");
  EXPECT_EQ(kwtest::ReadBytes(target + u"\\ResultsLog.txt"), "earlier results\r\n");
  EXPECT_EQ(kwtest::ReadBytes(target + u"\\Settings.xml"), ComposeCanonicalSettings({}));
  ExpectLanguageInstalled(target, 1);
}

TEST_F(SetupTest, FailuresEndWithTheirOwnExitCodes) {
  const std::u16string orphan = dir.File(u"no such parent\\KWP");
  // A destination whose parent is missing ends with code 2, and the parent is not made.
  EXPECT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S /D=" + orphan), SetupDestinationFailed);
  EXPECT_FALSE(kwtest::Exists(dir.File(u"no such parent")));
  // An unknown language is rejected as a bad command line, code 3, before the destination is made.
  EXPECT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S /LANG=DE /D=" + dir.File(u"x")),
            SetupBadCommandLine);
  EXPECT_FALSE(kwtest::Exists(dir.File(u"x")));
}

}  // namespace
