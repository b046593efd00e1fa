// The logo line in the toolbar: its state, which the frame holds (AppLogo),
// its place on the screen shown, and its worker thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

class MainFrame;
struct LogoValues;

// The logo line in the toolbar and its values: the worker hands the values
// of a downloaded file to the line by a message, and the line's window
// procedure stores them. The colour and the indent stay whole words, read
// when painting.
struct LogoLineState {
  HWND LogoLink = nullptr;  // the static in the toolbar (control 606), or null
  std::string LogoText;
  std::atomic<COLORREF> LogoTextColor{RGB(0, 0, 0)};
  std::atomic<int16_t> LeftIndent{0};
  WNDPROC previousProc = nullptr;  // the static's own procedure
  // Set once the window thread has painted its first screen after start-up
  // (the worker waits for it), then closed; null before and after.
  HANDLE firstPainted = nullptr;
  // The start-up's worker thread, or null. Nothing waits for it while the
  // trainer runs; whoever takes the installation folder away under a live
  // trainer (the window tests) waits for it first.
  HANDLE worker = nullptr;

  LogoLineState() = default;
  LogoLineState(const LogoLineState&) = delete;
  LogoLineState& operator=(const LogoLineState&) = delete;
  ~LogoLineState() {
    if (worker) CloseHandle(worker);
  }

  // Moves the line, when there is one, to base + LeftIndent in the toolbar
  // at dpi, without repainting (nothing for kNoLogoPlace).
  void Place(int base, int dpi);
  // WM_CTLCOLORSTATIC of the toolbar for line (its only static child): the
  // link colour on the toolbar's own background; the brush.
  LRESULT Colour(HDC dc, HWND line);
};

// The frame's line to base + LeftIndent at the main window's DPI.
void PlaceLogoLink(MainFrame& frame, int base);
// Where the line belongs on the screen shown (kNoLogoPlace: none).
int CurrentLogoBase(const MainFrame& frame);

// Start-up when ShowURLLogo is on: the stored indent, the line, the worker.
void App_LogoStartUp(MainFrame& frame);
// Creates the line in the toolbar at its place for the current screen.
void App_CreateLogoLink(MainFrame& frame);
// Keeps Text, TextColor and LeftIndent of a logo file and shows the text
// (UI thread).
void ApplyLogoValues(MainFrame& frame, const LogoValues& values);
// Sends LogoText, converted from the ANSI code page, to the line.
void App_ShowLogoText(MainFrame& frame);
// The worker: shows the stored line, downloads the file, shows the new one.
// Its parameter is the logo line, which it reaches only through messages.
// Started once, never joined.
DWORD WINAPI App_ThreadProc_ShowLogo(LPVOID logoLine);
