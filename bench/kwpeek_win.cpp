// Reads the text of a control of the running trainer's main window, for the
// end-to-end scenarios, which type what a screen shows (the Lessons screen's
// text is made afresh for each lesson). Runs in the trainer's Wine prefix and
// joins its virtual desktop.
//
//   kwpeek DESKTOP OUT ID    the text of child ID, as UTF-8, into OUT;
//                            exit 1 when no trainer window has such a child
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "resources/resource.h"
#include "win32/wide_string_win.h"

namespace {

struct Search {
  int id;
  HWND found;
};

// A visible top-level window with the typing area and the control wanted.
BOOL CALLBACK FindTrainer(HWND window, LPARAM context) {
  Search* search = reinterpret_cast<Search*>(context);
  if (!IsWindowVisible(window) || !GetDlgItem(window, IDC_TYPING_AREA) || !GetDlgItem(window, search->id))
    return TRUE;
  search->found = GetDlgItem(window, search->id);
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kwpeek DESKTOP OUT ID\n");
    return 2;
  }
  if (HDESK desktop = OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL)) SetThreadDesktop(desktop);
  Search search = {_wtoi(argv[3]), nullptr};
  EnumWindows(FindTrainer, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  // WM_GETTEXT is carried across processes; GetWindowText would not ask.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(search.found, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length)) return 1;
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(search.found, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_NORMAL, 10000, &copied))
    return 1;
  text.resize(copied);
  const std::string utf8 = Utf8FromWide(text);
  FILE* out = _wfopen(argv[2], L"wb");
  if (!out) return 2;
  std::fwrite(utf8.data(), 1, utf8.size(), out);
  std::fclose(out);
  return 0;
}
