#include "setup/known_folder_win.h"

#include <knownfolders.h>

std::wstring KnownFolder(REFKNOWNFOLDERID folder) {
  PWSTR path = nullptr;
  std::wstring result;
  // KF_FLAG_DONT_VERIFY would accept a folder that is not there; the
  // default creates a missing Documents or Programs folder as Windows does.
  if (SUCCEEDED(SHGetKnownFolderPath(folder, 0, nullptr, &path)) && path) result = path;
  CoTaskMemFree(path);
  return result;
}
