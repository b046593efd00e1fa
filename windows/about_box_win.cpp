// The About box: product, version, free-use notice, copyright, and the
// maker's name as a link to the order page.
#include "windows/about_box_win.h"

#include "resources/resource.h"
#include "win32/link_cursor_win.h"
#include "win32/window_dpi_win.h"
#include "windows/strings_win.h"
#include "win32/scaled_font_win.h"

#include "kw_config.h"

const wchar_t kOrderPageUrl[] = L"" KW_ORDER_PAGE_URL;

namespace {

constexpr COLORREF kLinkColor = RGB(0, 0, 255);
// The body font and the same underlined for the link; at the dialog's DPI
// (the template's own units scale by themselves).
const FontShape kBodyFont = {16, 0, false, L"Arial"};
const FontShape kLinkFont = {16, 0, true, L"Arial"};

}  // namespace

INT_PTR CALLBACK App_AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const int language = static_cast<int>(lParam);
      const int dpi = WindowDpi(dialog);
      HFONT bodyFont = ScaledFont(kBodyFont, dpi);
      HFONT linkFont = ScaledFont(kLinkFont, dpi);
      HookLinkCursor(GetDlgItem(dialog, IDC_ABOUT_MAKER));
      SendDlgItemMessageW(dialog, IDC_ABOUT_MAKER, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont), TRUE);
      const struct {
        int control, text;
      } texts[] = {{IDC_ABOUT_VERSION, IDS_VERSION},
                   {IDC_ABOUT_FREE_USE, IDS_FREE_USE},
                   {IDC_ABOUT_COPYRIGHT, IDS_COPYRIGHT}};
      for (const auto& t : texts) {
        SendDlgItemMessageW(dialog, t.control, WM_SETFONT, reinterpret_cast<WPARAM>(bodyFont), TRUE);
        SetDlgItemTextW(dialog, t.control, App_LoadString(t.text, language).c_str());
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
          if (HIWORD(wParam) == STN_CLICKED) OpenUrl(kOrderPageUrl);
          return FALSE;
        default:
          return FALSE;
      }
    case WM_DPICHANGED:
      // The fonts made again reach the dialog's controls by themselves; the
      // dialog manager places the dialog.
      ScaledFont(kBodyFont, HIWORD(wParam));
      ScaledFont(kLinkFont, HIWORD(wParam));
      return FALSE;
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
