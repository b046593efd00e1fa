// The functions of comctl32 that the trainer calls directly, with comctl32
// loaded at the first call (system_library_win.h): importing them would
// load it before the main window shows. Each returns what the function of the
// same name returns, or its failure value when the library is missing.
#pragma once

#include <windows.h>
#include <commctrl.h>

HIMAGELIST App_ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow,
                                    COLORREF mask, UINT type, UINT flags);
BOOL App_ImageList_Destroy(HIMAGELIST images);
BOOL App_SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
BOOL App_RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id);
LRESULT App_DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
