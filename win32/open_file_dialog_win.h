// GetOpenFileNameW with comdlg32 loaded at the first call: only File/Open
// shows the dialog, so start-up does not load the common dialogs. FALSE
// when the library is missing, as for a cancelled dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>

BOOL App_GetOpenFileNameW(OPENFILENAMEW* dialog);
