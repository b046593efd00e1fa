/*
 * Wraps comctl32 functions that are looked up by name in comctl32.dll through SystemLibrary and
 * ProcAddress instead of being called directly. Each wrapper resolves its function on first use
 * into a function-local static, so later calls skip the lookup. When no function was found, each
 * wrapper returns null, FALSE or 0.
 */
#include "win32/comctl32_win.h"

#include "win32/system_library_win.h"

namespace {

template <typename Fn>
Fn Comctl32(const char* name) {
  return ProcAddress<Fn>(SystemLibrary(L"comctl32.dll"), name);
}

}  // namespace

HIMAGELIST App_ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow,
                                    COLORREF mask, UINT type, UINT flags) {
  static const auto load = Comctl32<decltype(&ImageList_LoadImageW)>("ImageList_LoadImageW");
  return load ? load(instance, name, width, grow, mask, type, flags) : nullptr;
}

BOOL App_ImageList_Destroy(HIMAGELIST images) {
  static const auto destroy = Comctl32<decltype(&ImageList_Destroy)>("ImageList_Destroy");
  return destroy ? destroy(images) : FALSE;
}

BOOL App_SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
  static const auto set = Comctl32<decltype(&SetWindowSubclass)>("SetWindowSubclass");
  return set ? set(window, proc, id, data) : FALSE;
}

BOOL App_RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id) {
  static const auto remove = Comctl32<decltype(&RemoveWindowSubclass)>("RemoveWindowSubclass");
  return remove ? remove(window, proc, id) : FALSE;
}

LRESULT App_DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const auto next = Comctl32<decltype(&DefSubclassProc)>("DefSubclassProc");
  // Returning 0 when DefSubclassProc is missing means the message gets no default handling.
  return next ? next(window, message, wParam, lParam) : 0;
}
