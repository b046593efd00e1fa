// The setup dialog and the payload writer.
#include "setup/setup_win.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <utility>
#include <vector>

#include "base/geometry.h"
#include "win32/desktop_win.h"
#include "win32/gdi_object_win.h"
#include "win32/link_cursor_win.h"
#include "win32/wide_string_win.h"
#include "win32/window_object_win.h"
#include "win32/window_dpi_win.h"
#include "setup/folder_files_win.h"
#include "setup/known_folder_win.h"
#include "setup/registration_win.h"
#include "setup/setup_res.h"
#include "setup/shortcut_win.h"

#include "kw_config.h"

// Two levels are needed so that KW_MAKER_SITE_URL expands to its string literal before L is pasted
// onto it; a single L##x would paste onto the macro's name.
#define KW_WIDEN2(x) L##x
#define KW_WIDEN(x) KW_WIDEN2(x)

const wchar_t kMakerSiteUrl[] = KW_WIDEN(KW_MAKER_SITE_URL);

namespace {

bool IsFolder(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(WStr(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteWhole(const std::u16string& path, const void* data, DWORD size) {
  return WriteWholeFile(Wide(path), data, size);
}

}  // namespace

bool ResourceInstallTarget::MakeFolder(const std::u16string& path) {
  // CreateDirectoryW makes only the last level, so a missing parent fails here. An existing path
  // succeeds only if it is a folder, so a plain file of that name fails too.
  if (CreateDirectoryW(WStr(path), nullptr)) return true;
  return IsFolder(path);  // an existing folder is reused unchanged
}

WriteOutcome ResourceInstallTarget::WritePayload(int resource, const std::u16string& path) {
  // Payloads are CUSTOM resources, looked up by number with the US English language.
  HRSRC found = FindResourceExW(module_, L"CUSTOM", MAKEINTRESOURCEW(resource),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  // The outcome tells a missing resource from one that was found but could not be loaded; the
  // result of the empty write is not checked.
  if (!found || !data) {
    // The target is still created, empty, as the file it stands for.
    WriteWhole(path, nullptr, 0);
    return found ? WriteOutcome::LoadFailed : WriteOutcome::NotFound;
  }
  const DWORD size = SizeofResource(module_, found);
  return WriteWhole(path, data, size) ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

bool ResourceInstallTarget::WriteSettings(const std::u16string& path, const std::string& bytes) {
  // Any earlier settings file is deleted first, and a failed delete is ignored. The write alone
  // decides the result, so a reinstall replaces changed settings.
  DeleteFileW(WStr(path));
  return WriteWhole(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void ResourceInstallTarget::ReportPayloadProblem(const char16_t* text) {
  // An unattended install shows nothing; otherwise the text is shown over owner with an empty
  // caption and an OK button.
  if (silent_) return;
  App_MessageBox(owner_, WStr(text), L"", MB_OK);
}

bool ResourceInstallTarget::Digest(const std::u16string& path, uint64_t& size, std::string& sha256) {
  return FileDigest(Wide(path), size, sha256);
}

bool ResourceInstallTarget::ReadRecord(const std::u16string& path, std::string& bytes) {
  return App_ReadWholeFile(Wide(path), bytes);
}

bool ResourceInstallTarget::WriteRecord(const std::u16string& path, const std::string& bytes) {
  return WriteWhole(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

bool ResourceInstallTarget::AddShortcut(const std::u16string& folder) {
  return CreateTrainerShortcut(Wide(folder));
}

bool ResourceInstallTarget::Register(const std::u16string& folder, uint64_t installedBytes) {
  return WriteUninstallRegistration(Wide(folder), installedBytes);
}

// The shell's answer comes first, so a redirected Documents folder is followed; the profile path
// is used only when the shell returns nothing.
std::u16string DefaultDestination() {
  const std::wstring documents = KnownFolder(FOLDERID_Documents);
  if (!documents.empty()) return U16(documents) + u"\\KWP";
  wchar_t profile[MAX_PATH] = L"";
  ExpandEnvironmentStringsW(L"%userprofile%", profile, MAX_PATH);
  return U16(profile) + u"\\My Documents\\KWP";
}

namespace {

// What the dialog keeps while it is open: it is made at WM_INITDIALOG and
// ends with the dialog's window.
class SetupDialog {
 public:
  explicit SetupDialog(HWND dialog) : dialog_(dialog) {}
  void Init();
  void SetLinkFont(int dpi);
  void Browse();
  void Install();

 private:
  HWND dialog_;
  // Destination as last set by a browse, restored into the edit control.
  std::u16string destination_;
  OwnedFont linkFont_;
  // The DPI that linkFont_ was made for. It stays 0 until the first SetLinkFont, so any real DPI
  // makes a font.
  int linkFontDpi_ = 0;
};

// The maker's link: Arial 14 pixels at 96 DPI, underlined, made at the
// dialog's DPI (the template's own units scale by themselves).
void SetupDialog::SetLinkFont(int dpi) {
  HFONT font = linkFont_.get();
  // A font is made only when there is none yet or the DPI changed; otherwise the current one is
  // sent to the link again.
  if (!font || linkFontDpi_ != dpi)
    font = CreateFontW(ScaleToDpi(14, dpi), 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET,
                       0, 0, 0, 0, L"Arial");
  // If CreateFontW fails, the link keeps whatever font it has and the stored DPI stays as it was,
  // so the next call tries again.
  if (!font) return;
  SendDlgItemMessageW(dialog_, IDC_MAKER_LINK, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // The old one only once the link no longer uses it.
  linkFont_.Reset(font);
  linkFontDpi_ = dpi;
}

// The combo's rows are languages 1 to 3 in order (see Init), so index 2 gives language 3. No
// selection (CB_ERR) gives 0.
int SelectedLanguage(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, IDC_DEFAULT_LANGUAGE, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? 0 : static_cast<int>(index) + 1;
}

void RefillAdditional(HWND dialog) {
  // Rows are rebuilt from nothing for the current default, so ticks made before a change of
  // default are lost and every new row starts unticked; each row's lParam keeps its language
  // number for CheckedLanguages.
  HWND list = GetDlgItem(dialog, IDC_ADDITIONAL);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  for (int language : AdditionalLanguages(SelectedLanguage(dialog))) {
    std::u16string name = LanguageName(language);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row++;
    item.pszText = const_cast<wchar_t*>(WStr(name));
    item.lParam = language;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

std::vector<int> CheckedLanguages(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_ADDITIONAL);
  std::vector<int> checked;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The state image index sits in bits 12 to 15. A ticked row holds INDEXTOSTATEIMAGEMASK(2),
    // which is 0x2000 and shifts down to 2; an unticked row gives 1.
    const UINT state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
    if ((state >> 12) != 2) continue;  // state image 2 is the ticked box
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    checked.push_back(static_cast<int>(item.lParam));
  }
  return checked;
}

// The installer's icon in the dialog's caption and task button, at the
// sizes the system shows them.
void SetDialogIcons(HWND dialog) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // ICON_BIG is loaded at the system's large icon width and ICON_SMALL at the small one. LR_SHARED
  // leaves the icons to the system, and a load that fails leaves that icon unset.
  for (const auto& [which, metric] : {std::pair<WPARAM, int>{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
    const int size = GetSystemMetrics(metric);
    if (HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON, size, size, LR_SHARED))
      SendMessageW(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

void SetupDialog::Init() {
  HWND dialog = dialog_;
  SetDialogIcons(dialog);
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The dialog is centred on the primary screen: a 600-pixel-wide dialog on a 1920-pixel screen
  // goes to x = (1920 - 600) / 2 = 660.
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  // Languages 1 to 3 are added in order, so row i holds language i + 1; SelectedLanguage relies on
  // this.
  for (int language = 1; language <= 3; ++language)
    SendDlgItemMessageW(dialog, IDC_DEFAULT_LANGUAGE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(WStr(LanguageName(language))));
  SendDlgItemMessageW(dialog, IDC_DEFAULT_LANGUAGE, CB_SETCURSEL, 0, 0);

  HWND list = GetDlgItem(dialog, IDC_ADDITIONAL);
  // The check box style goes on before any row is inserted, so every row gets state image 1, the
  // empty box.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = ScaleToDpi(100, WindowDpi(dialog));
  column.pszText = const_cast<wchar_t*>(L"Language (invisible)");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  RefillAdditional(dialog);

  destination_ = DefaultDestination();
  SetDlgItemTextW(dialog, IDC_DESTINATION, WStr(destination_));
  CheckDlgButton(dialog, IDC_SHORTCUT, BST_CHECKED);

  SetLinkFont(WindowDpi(dialog));
  HookLinkCursor(GetDlgItem(dialog, IDC_MAKER_LINK));
}

void SetupDialog::Browse() {
  HWND dialog = dialog_;
  BROWSEINFOW info = {};
  info.hwndOwner = dialog;
  info.lpszTitle = L"Select install directory";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  if (PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = L"";
    // destination_ changes only when the pick has a file-system path; a cancelled browse leaves it
    // as it was.
    if (SHGetPathFromIDListW(picked, path)) destination_ = DestinationFromBrowse(U16(path));
    CoTaskMemFree(picked);
  }
  // This runs whether or not a folder was picked, so text typed into the edit control since the
  // last browse is replaced by destination_.
  SetDlgItemTextW(dialog, IDC_DESTINATION, WStr(destination_));
}

void SetupDialog::Install() {
  HWND dialog = dialog_;
  wchar_t text[260] = L"";
  // Text beyond the buffer is cut, and the install uses the edit control's text rather than
  // destination_.
  GetDlgItemTextW(dialog, IDC_DESTINATION, text, 260);  // at most 259 characters
  InstallChoice choice;
  choice.defaultLanguage = SelectedLanguage(dialog);
  choice.checked = CheckedLanguages(dialog);
  choice.destination = U16(text);
  choice.shortcut = IsDlgButtonChecked(dialog, IDC_SHORTCUT) == BST_CHECKED;
  ResourceInstallTarget target(GetModuleHandleW(nullptr), dialog, false);
  const InstallReport report = App_Install(choice, target);
  const std::u16string message = FinishMessage(report);
  // A destination that could not be made ends the dialog after an error box, with no offer to open
  // the folder.
  if (report.status == InstallStatus::DestinationFailed) {
    App_MessageBox(dialog, WStr(message), WStr(kSetupCaption), MB_OK | MB_ICONERROR);
    EndDialog(dialog, SetupDestinationFailed);
    return;
  }
  // A complete install asks with a question icon and an incomplete one with a warning; either way,
  // Yes opens the folder.
  const UINT icon = report.status == InstallStatus::Complete ? MB_ICONQUESTION : MB_ICONWARNING;
  if (App_MessageBox(dialog, WStr(message), WStr(kSetupCaption), MB_YESNO | icon) == IDYES) {
    // The folder goes as one quoted argument: the default one holds a space.
    const std::u16string quoted = u"\"" + choice.destination + u"\"";
    App_Desktop().Open(L"explorer.exe", WStr(quoted));
  }
  // The EndDialog value comes back from DialogBoxParamW in SetupMain as the exit code.
  EndDialog(dialog, report.status == InstallStatus::Complete ? SetupComplete : SetupIncomplete);
}

}  // namespace

INT_PTR CALLBACK SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_INITDIALOG find no object, so state is null there; hence the
  // checks below.
  SetupDialog* state = win32::WindowObject<SetupDialog>(dialog);
  if (message == WM_INITDIALOG) {
    state = new SetupDialog(dialog);
    win32::BindWindowObject(dialog, state);
    state->Init();
    return TRUE;
  }
  if (message == WM_NCDESTROY && state) {
    win32::UnbindWindowObject(dialog);
    delete state;  // after the controls: the link's font goes with it
    return FALSE;
  }
  switch (message) {
    case WM_CTLCOLORSTATIC:
      // Only the link is drawn specially: blue text on a transparent background with the hollow
      // stock brush, so the dialog shows through. Other statics get the default colours because
      // FALSE is returned.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_MAKER_LINK)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_DEFAULT_LANGUAGE:
          if (HIWORD(wParam) == CBN_SELCHANGE) RefillAdditional(dialog);
          return TRUE;
        case IDC_BROWSE:
          if (state) state->Browse();
          return TRUE;
        case IDC_INSTALL:
          if (state) state->Install();
          return TRUE;
        case IDC_MAKER_LINK:
          if (HIWORD(wParam) == STN_CLICKED || HIWORD(wParam) == STN_DBLCLK)
            App_Desktop().Open(kMakerSiteUrl, nullptr);
          return TRUE;
        case IDCANCEL:
          // Cancel and the close box both end with IDCANCEL, which SetupMain turns into exit code
          // 0.
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    // The high word of wParam holds the new DPI, and the link font is rebuilt at it; returning
    // FALSE leaves the rest to the default handling.
    case WM_DPICHANGED:
      // The dialog manager places the dialog and its controls.
      if (state) state->SetLinkFont(HIWORD(wParam));
      return FALSE;
  }
  return FALSE;
}

int SetupMain(HINSTANCE instance, const std::u16string& commandLine) {
  // The default destination is worked out before parsing, so an unattended install without /D uses
  // it.
  const SilentOptions options = ParseSetupCommandLine(commandLine, DefaultDestination());
  if (options.silent) {
    if (!options.valid) return SetupBadCommandLine;
    ResourceInstallTarget target(instance, nullptr, true);
    CoInitialize(nullptr);  // the shortcut is a shell object
    const InstallReport report = App_Install(options.choice, target);
    CoUninitialize();
    switch (report.status) {
      case InstallStatus::Complete: return SetupComplete;
      case InstallStatus::Incomplete: return SetupIncomplete;
      case InstallStatus::DestinationFailed: return SetupDestinationFailed;
    }
    return SetupIncomplete;
  }
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  CoInitialize(nullptr);  // the folder browser and the shortcut need COM
  const INT_PTR result =
      DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SETUP), nullptr, SetupDlgProc, 0);
  CoUninitialize();
  // Cancel, the close box and a dialog that could not be created (-1) all give 0; otherwise the
  // EndDialog value is returned, for example 2 for a destination that failed.
  return result == IDCANCEL || result < 0 ? SetupComplete : static_cast<int>(result);
}
