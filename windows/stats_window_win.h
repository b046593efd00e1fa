// The detailed statistics window ("DetailedStats"): the words of the last
// test with their errors, time per character and length, ticked for the
// custom list; its colour legend and the hint dialog that leads into the
// custom drill.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The words of the ticked rows of the statistics list, in display order,
// each at most 99 characters.
std::vector<std::u16string> Mode4_TickedWords(HWND list);

LRESULT CALLBACK Mode4_StatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Colour legend dialog 502.
INT_PTR CALLBACK Mode4_LegendDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
