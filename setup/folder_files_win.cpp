/*
 * Windows file helpers for the installer and uninstaller: whole-file writes and reads, size and
 * SHA-256 digests, a bounded recursive file listing, and the folder part of a path. Reads share
 * ReadPieces, which hands 64 KiB pieces to a callback; App_ReadWholeFile appends them, and
 * FileDigest feeds them to the hash while counting the size. FilesBelow walks folders depth-first
 * through CollectFiles and trims the result to the limit.
 */
#include "setup/folder_files_win.h"

#include <vector>

#include "base/sha256.h"

bool WriteWholeFile(const std::wstring& path, const void* data, DWORD size) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A zero size skips WriteFile and leaves an empty file; a short write counts as failure.
  bool ok = size == 0 || (WriteFile(h, data, size, &written, nullptr) && written == size);
  // The handle is closed even after a failed write, and a failed close also fails the call.
  ok = CloseHandle(h) && ok;
  return ok;
}

namespace {

// Calls take(piece, size) for each piece of the file; false when it cannot
// be opened or read to its end.
template <typename Take>
bool ReadPieces(const std::wstring& path, Take take) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<char> piece(64 * 1024);
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
      ok = false;
      break;
    }
    // A successful read of zero bytes is the end of the file.
    if (got == 0) break;
    take(piece.data(), got);
  }
  CloseHandle(h);
  return ok;
}

}  // namespace

bool App_ReadWholeFile(const std::wstring& path, std::string& bytes) {
  bytes.clear();
  return ReadPieces(path, [&](const char* data, DWORD size) { bytes.append(data, size); });
}

bool FileDigest(const std::wstring& path, uint64_t& size, std::string& sha256) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Folders are rejected before any open is attempted.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  Sha256 hash;
  // Reset before reading, so the size holds only this file's bytes.
  size = 0;
  if (!ReadPieces(path, [&](const char* data, DWORD got) {
        hash.Add(data, got);
        size += got;
      }))
    return false;
  sha256 = hash.HexDigest();
  return true;
}

namespace {

void CollectFiles(const std::wstring& root, const std::wstring& relative, size_t limit,
                  std::vector<std::u16string>& files) {
  WIN32_FIND_DATAW found;
  const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  // A folder that cannot be searched adds nothing, without any error.
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
    // Each 16-bit wide character is copied unchanged.
    const std::u16string shown(path.begin(), path.end());
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(shown);
    else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
      files.push_back(shown + u"\\");
    else
      CollectFiles(root, path, limit, files);
  } while (files.size() < limit && FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

std::vector<std::u16string> FilesBelow(const std::wstring& folder, size_t limit) {
  std::vector<std::u16string> files;
  CollectFiles(folder, L"", limit, files);
  // Trims such overshoot, so a limit of 0 gives an empty list.
  if (files.size() > limit) files.resize(limit);
  return files;
}

std::wstring FolderOf(const std::wstring& path) {
  // Either separator counts; the result is empty when there is neither.
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
