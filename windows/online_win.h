// The trainer's online services at the window layer: the logo line in the
// toolbar with its worker thread, the help pages and the web links.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Logo state, the UI thread's: the worker hands the values of a downloaded
// file to the line by a message, and the line's window procedure stores them.
// The colour and the indent stay whole words, read when painting.

struct LogoLineState {
  HWND LogoLink = nullptr;  // the static in the toolbar (control 606), or null
  std::string LogoText;
  std::atomic<COLORREF> LogoTextColor{RGB(0, 0, 0)};
  std::atomic<int16_t> LeftIndent{0};
};
// One instance for the process, owned by the logo line (logo_line_win.cpp).
extern LogoLineState AppLogo;

// Start-up when ShowURLLogo is on: the stored indent, the line, the worker.
void App_LogoStartUp();
// Creates the line in the toolbar at its place for the current screen.
void App_CreateLogoLink();
// Keeps Text, TextColor and LeftIndent of a logo file and shows the text
// (UI thread).
struct LogoValues;
void App_ApplyLogoValues(const LogoValues& values);
// Sends LogoText, converted from the ANSI code page, to the line.
void App_ShowLogoText();
// The worker: shows the stored line, downloads the file, shows the new one.
// Started once, never joined; it reaches the window only through messages.
DWORD WINAPI App_ThreadProc_ShowLogo(LPVOID);

// ---------------------------------------------------------------------------
// Help and web links

// True when the machine can reach the probe address. Either thread.
bool App_IsInternetAvailable(const wchar_t* probeUrl);
// True when a GET of url answers with status 200.
bool App_IsBaseHelpURLLinkAvailable(const wchar_t* url);
// Opens a help page of the current language, from the secondary site when
// the primary one does not answer; false (after the connection message)
// when the machine is offline.
bool App_OpenHelpPage(const wchar_t* page);
// Help > Web Site: the maker's site after the same checks.
void App_OpenWebSite();
// A click on the logo line: the maker's site, without any check.
void App_OpenPrimarySite();

// The boxes of the online services, caption "Keywright", no owner.
void App_ShowConnectionMessage();
extern const wchar_t kConnectionMessage[];
extern const wchar_t kMissingWininetMessage[];

// Pages open and the boxes show through the desktop (win32/desktop_win.h),
// which tests replace with a recorder.
#include "win32/desktop_win.h"
