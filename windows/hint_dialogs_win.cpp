#include "windows/hint_dialogs_win.h"

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/app_win.h"
#include "windows/strings_win.h"

namespace {

struct OpenHint {
  const HintDialog* hint;
  HWND centreOver;
};

INT_PTR CALLBACK HintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const OpenHint* open = reinterpret_cast<const OpenHint*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      open = reinterpret_cast<const OpenHint*>(lParam);
      const HintDialog& hint = *open->hint;
      App_CenterWindow(dialog, open->centreOver, 0);
      SetDlgItemTextW(dialog, hint.questionControl, App_LoadString(hint.questionText, AppSettings.Language).c_str());
      SetDlgItemTextW(dialog, hint.stopControl, App_LoadString(hint.stopText, AppSettings.Language).c_str());
      SetDlgItemTextW(dialog, hint.noteControl, App_LoadString(hint.noteText, AppSettings.Language).c_str());
      CheckDlgButton(dialog, hint.stopControl, *hint.show == 0 ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          *open->hint->show = IsDlgButtonChecked(dialog, open->hint->stopControl) == BST_CHECKED ? 0 : 1;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

const HintDialog& Mode4_StatsHint() {
  static const HintDialog hint = {IDD_STATS_HINT,        IDC_STATS_HINT_QUESTION, IDC_STATS_HINT_STOP,
                                  IDC_STATS_HINT_NOTE,   IDS_STATS_HINT_QUESTION, IDS_STATS_HINT_STOP,
                                  IDS_STATS_HINT_NOTE,   &AppSettings.H1D_Show};
  return hint;
}

const HintDialog& Mode4_CustomHint() {
  static const HintDialog hint = {IDD_CUSTOM_HINT,        IDC_CUSTOM_HINT_QUESTION, IDC_CUSTOM_HINT_STOP,
                                  IDC_CUSTOM_HINT_NOTE,   IDS_CUSTOM_HINT_QUESTION, IDS_CUSTOM_HINT_STOP,
                                  IDS_CUSTOM_HINT_NOTE,   &AppSettings.H2D_Show};
  return hint;
}

INT_PTR App_ShowHintDialog(const HintDialog& hint, HWND owner, HWND centreOver) {
  OpenHint open = {&hint, centreOver};
  return DialogBoxParamW(AppScreen.AppInstance, MAKEINTRESOURCEW(hint.templateId), owner,
                         HintDlgProc, reinterpret_cast<LPARAM>(&open));
}
