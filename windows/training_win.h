// The training core's window side: the typing area's replacement window
// procedure and the real controls behind the judge's and the custom list's
// outlets.
#pragma once

#include <windows.h>

#include <string>

#include "drill/wordlists.h"

// Replacement window procedure of the typing area (EDIT 613): each WM_CHAR
// goes to the judge first; every message then goes on to the procedure it
// replaced.
LRESULT CALLBACK App_TypingAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure App_TypingAreaProc replaced (the edit control's own).
extern WNDPROC TypingAreaPrevProc;

// Text of the line of a multi-line edit control that holds the caret,
// without its line end.
std::u16string App_EditCaretLine(HWND edit);

// Subclasses the typing area with App_TypingAreaProc, keeps the replaced
// procedure, and lets the judge read this edit control. Also plugs in the
// window outlets (App_PlugTrainingOutlets). False when edit is not a window.
bool App_InstallTypingArea(HWND edit);

// Points the judge's side-list searches at the two list boxes (null
// handles: no side lists). The returned sink fills the same two list boxes
// for Mode12_LoadWordLists.
SideListSink& App_AttachSideLists(HWND leftList, HWND rightList);

// Points the custom list's rows at this list view (report mode); null when
// the mode 3 screen goes away.
void App_AttachCustomListView(HWND listView);

// Enables or greys the Custom item of MainWindow's menu.
void App_SetCustomMenuItem(bool enabled);
// Enables Clear Test Area: menu item 4013 and toolbar button 404.
void App_EnableClearCommand();
// Connects the menu item and Clear command outlets to MainWindow. Call once
// before the first screen is built; installing a typing area does it too.
void App_PlugTrainingOutlets();
