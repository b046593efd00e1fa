// The trainer's online services at the window layer: the help pages, the web
// links and the update check (the logo line: windows/logo_line_win.h).
#pragma once

#include <windows.h>

class MainFrame;

// ---------------------------------------------------------------------------
// Help and web links

// True when the machine can reach the probe address. Either thread.
bool App_IsInternetAvailable(const wchar_t* probeUrl);
// True when a GET of url answers with status 200.
bool App_IsBaseHelpURLLinkAvailable(const wchar_t* url);
// Opens a help page of the language, from the secondary site when the
// primary one does not answer; false (after the connection message) when
// the machine is offline.
bool App_OpenHelpPage(const wchar_t* page, int language);
// Help > Web Site: the maker's site after the same checks.
void App_OpenWebSite();
// A click on the logo line: the maker's site, without any check.
void OpenPrimarySite();

// Help > Check for Updates: fetches the version file of the primary site on
// a worker thread and says, in a box, that this is the newest version, which
// newer one there is (offering its download page), or that it could not
// check (no answer within kUpdateCheckTimeLimitMs, or not a version file).
// A second request while one runs is ignored.
void CheckForUpdates(MainFrame& frame);
// The automatic check, on the logo worker's thread once its download is
// done: when a week has passed since the last one, fetches the version file
// and, for a newer version only, posts kUpdateLineMessage to the logo line.
// Any failure is silent.
constexpr UINT kUpdateLineMessage = WM_APP + 3;
void AutomaticUpdateCheck(HWND logoLine);
// The line in the status bar's second part that names the newer version
// (the message's wParam and lParam). UI thread.
void ShowUpdateLine(MainFrame& frame, WPARAM wParam, LPARAM lParam);

// The boxes of the online services, caption "Keywright", no owner.
void ShowConnectionMessage();
extern const wchar_t kConnectionMessage[];
extern const wchar_t kMissingWininetMessage[];

// Pages open and the boxes show through the desktop (win32/desktop_win.h),
// which tests replace with a recorder.
#include "win32/desktop_win.h"
