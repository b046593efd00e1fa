// The detailed statistics window ("DetailedStats") of the test: the
// words of the last test with their errors, time per character and length,
// ticked for the custom list; its colour legend and the hint dialog that
// leads into the custom drill.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class MainFrame;

// Opens the window for the last test beside the main window (in place of
// one opened before) and makes it the frame's StatsWindow; null when it
// could not be made.
HWND OpenStatsWindow(MainFrame& frame);

// The words of the ticked rows of the statistics list, in display order,
// each at most 99 characters.
std::vector<std::u16string> TickedWords(HWND list);

LRESULT CALLBACK StatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Colour legend dialog 502; its parameter is the settings record whose
// colours it shows.
INT_PTR CALLBACK LegendDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
