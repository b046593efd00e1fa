// The About box: product, version, free-use notice, copyright, and the
// maker's name as a link to the order page.
#include "windows/about_box_win.h"

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/strings_win.h"
#include "windows/utils/shell_execute_win.h"

#include "kw_config.h"

const wchar_t kOrderPageUrl[] = L"" KW_ORDER_PAGE_URL;

namespace {

const wchar_t kPreviousProcProperty[] = L"KW_LinkPreviousProc";
constexpr COLORREF kLinkColor = RGB(0, 0, 255);
constexpr int kAboutFontHeight = 16;

void ShellOpenUrl(const wchar_t* url) {
  App_ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

HFONT CreateAboutFont(bool underline) {
  return CreateFontW(kAboutFontHeight, 0, 0, 0, 0, FALSE, underline, FALSE, DEFAULT_CHARSET, 0, 0,
                     0, 0, L"Arial");
}

}  // namespace

void (*App_OpenUrl)(const wchar_t* url) = ShellOpenUrl;

void App_HookLinkCursor(HWND control) {
  if (!control) return;
  LONG_PTR previous =
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(App_LinkCursorProc));
  SetPropW(control, kPreviousProcProperty, reinterpret_cast<HANDLE>(previous));
}

LRESULT CALLBACK App_LinkCursorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropW(control, kPreviousProcProperty));
  if (message == WM_NCDESTROY) RemovePropW(control, kPreviousProcProperty);
  const LRESULT result = CallWindowProcW(previous, control, message, wParam, lParam);
  // After the control's own handling, which would put its class cursor back.
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return result;
}

INT_PTR CALLBACK App_AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static HFONT bodyFont;
  static HFONT linkFont;
  switch (message) {
    case WM_INITDIALOG: {
      if (!bodyFont) bodyFont = CreateAboutFont(false);
      if (!linkFont) linkFont = CreateAboutFont(true);
      App_HookLinkCursor(GetDlgItem(dialog, IDC_ABOUT_MAKER));
      SendDlgItemMessageW(dialog, IDC_ABOUT_MAKER, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont), TRUE);
      const struct {
        int control, text;
      } texts[] = {{IDC_ABOUT_VERSION, IDS_VERSION},
                   {IDC_ABOUT_FREE_USE, IDS_FREE_USE},
                   {IDC_ABOUT_COPYRIGHT, IDS_COPYRIGHT}};
      for (const auto& t : texts) {
        SendDlgItemMessageW(dialog, t.control, WM_SETFONT, reinterpret_cast<WPARAM>(bodyFont), TRUE);
        SetDlgItemTextW(dialog, t.control, App_LoadString(t.text, AppSettings.Language));
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case IDC_ABOUT_MAKER:
          // A double click also sends a click first; open the page once.
          if (HIWORD(wParam) == STN_CLICKED) App_OpenUrl(kOrderPageUrl);
          return FALSE;
        default:
          return FALSE;
      }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_ABOUT_MAKER)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kLinkColor);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      }
      return FALSE;
    default:
      return FALSE;
  }
}
