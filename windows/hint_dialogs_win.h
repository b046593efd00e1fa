// The two hint dialogs of the test mode: 505 after a completed test, 506
// after a custom list was made. Each asks one question, can be told to stop
// showing itself, and explains where the same thing is found later.
#pragma once

#include <windows.h>

#include <cstdint>

class MainFrame;
struct AppSettingsRecord;

struct HintDialog {
  int templateId;
  int questionControl, stopControl, noteControl;
  int questionText, stopText, noteText;  // string ids
  int32_t* show;                         // the setting that "stop showing" clears
};

// Hint 505: "Show detailed statistics for the test?" (H1D_Show of settings).
HintDialog StatsHint(AppSettingsRecord& settings);
// Hint 506: "Continue training with words from the Custom List?" (H2D_Show).
HintDialog CustomListHint(AppSettingsRecord& settings);

// Shows the hint modally in the frame's language, owned by owner and
// centred over centreOver without resizing or activating it. OK sets the
// setting from the check box (ticked: off); Cancel changes nothing. Returns
// IDOK or IDCANCEL.
INT_PTR ShowHintDialog(const MainFrame& frame, const HintDialog& hint, HWND owner,
                           HWND centreOver);
