/*
 * Runs the modal hint dialogs. The two builders bind a dialog template, its control ids, its
 * string ids and one show setting from the settings record into a HintDialog. ShowHintDialog
 * passes that, with the frame's language, to the dialog procedure through DialogBoxParamW. The
 * procedure fills the texts, reflects the setting in the check box, and writes it back only on OK.
 */
#include "windows/hint_dialogs_win.h"

#include <utility>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "trainer/trainer.h"
#include "win32/center_window_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

namespace {

// Lives on ShowHintDialog's stack for the whole modal loop; the procedure keeps its address in
// DWLP_USER.
struct OpenHint {
  const HintDialog* hint;
  HWND centreOver;
  int language;
};

INT_PTR CALLBACK HintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before WM_INITDIALOG the stored value is zero, so open is null; only WM_COMMAND dereferences
  // it.
  const OpenHint* open = reinterpret_cast<const OpenHint*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      open = reinterpret_cast<const OpenHint*>(lParam);
      const HintDialog& hint = *open->hint;
      App_CenterWindow(dialog, open->centreOver, 0);
      for (const auto& text : {std::pair<int, int>{hint.questionControl, hint.questionText},
                               {hint.stopControl, hint.stopText},
                               {hint.noteControl, hint.noteText}})
        SetDlgItemTextW(dialog, text.first, App_LoadString(text.second, open->language).c_str());
      // Ticked means stop showing, so a setting of 0 starts ticked and any other value starts
      // unticked.
      CheckDlgButton(dialog, hint.stopControl, *hint.show == 0 ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // Writes 0 when ticked and 1 otherwise, so an earlier non-zero value other than 1 becomes
        // 1.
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

// show points into the given record, so that record must outlive the returned value.
HintDialog StatsHint(AppSettingsRecord& settings) {
  return {IDD_STATS_HINT,      IDC_STATS_HINT_QUESTION, IDC_STATS_HINT_STOP,
          IDC_STATS_HINT_NOTE, IDS_STATS_HINT_QUESTION, IDS_STATS_HINT_STOP,
          IDS_STATS_HINT_NOTE, &settings.H1D_Show};
}

HintDialog CustomListHint(AppSettingsRecord& settings) {
  return {IDD_CUSTOM_HINT,      IDC_CUSTOM_HINT_QUESTION, IDC_CUSTOM_HINT_STOP,
          IDC_CUSTOM_HINT_NOTE, IDS_CUSTOM_HINT_QUESTION, IDS_CUSTOM_HINT_STOP,
          IDS_CUSTOM_HINT_NOTE, &settings.H2D_Show};
}

INT_PTR ShowHintDialog(const MainFrame& frame, const HintDialog& hint, HWND owner,
                           HWND centreOver) {
  // The language is read once, when the dialog opens.
  OpenHint open = {&hint, centreOver, frame.trainer.AppSettings.Language};
  return DialogBoxParamW(frame.AppInstance, MAKEINTRESOURCEW(hint.templateId), owner, HintDlgProc,
                         reinterpret_cast<LPARAM>(&open));
}
