/*
 * Builds one comparison key for a folder. The path is made absolute, given long names when the
 * folder exists, and has its slashes turned to backslashes. Trailing backslashes are dropped,
 * except a drive root's, and the whole path is upper-cased.
 */
#include "win32/normal_folder_win.h"

#include <vector>

namespace {

std::wstring FullPath(const std::wstring& path) {
  // Asked with no buffer, GetFullPathNameW returns the size it needs. Any failure falls back to
  // the path as given.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> full(needed + 1, 0);
  if (GetFullPathNameW(path.c_str(), needed + 1, full.data(), nullptr) == 0) return path;
  std::wstring result = full.data();
  const DWORD longNeeded = GetLongPathNameW(result.c_str(), nullptr, 0);
  if (longNeeded == 0) return result;  // a folder that does not exist keeps its name as given
  std::vector<wchar_t> longName(longNeeded + 1, 0);
  if (GetLongPathNameW(result.c_str(), longName.data(), longNeeded + 1) == 0) return result;
  return longName.data();
}

}  // namespace

std::wstring NormalFolder(const std::wstring& folder) {
  std::wstring path = FullPath(folder);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  if (!path.empty()) CharUpperBuffW(&path[0], static_cast<DWORD>(path.size()));
  return path;
}
