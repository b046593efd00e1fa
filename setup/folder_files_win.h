// Whole-file reads and writes and file digests for the installer and the
// uninstaller.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Creates or truncates path and writes size bytes in one piece.
bool WriteWholeFile(const std::wstring& path, const void* data, DWORD size);
// The bytes of a file; false when it cannot be read.
bool App_ReadWholeFile(const std::wstring& path, std::string& bytes);
// Size and SHA-256 of a file, read in pieces; false when it is absent, a
// folder, or cannot be read.
bool FileDigest(const std::wstring& path, uint64_t& size, std::string& sha256);
// Every file below folder, relative to it, at most limit of them; a link to
// a folder elsewhere is listed (with a trailing backslash), never entered.
std::vector<std::u16string> FilesBelow(const std::wstring& folder, size_t limit);
// The folder of a path: everything before its last backslash.
std::wstring FolderOf(const std::wstring& path);
