// Whole-file reads and writes and file digests for the installer and the
// uninstaller.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Creates or truncates path and writes size bytes in one piece.
bool App_WriteWholeFile(const std::wstring& path, const void* data, DWORD size);
// The bytes of a file; false when it cannot be read.
bool App_ReadWholeFile(const std::wstring& path, std::string& bytes);
// Size and SHA-256 of a file, read in pieces; false when it is absent, a
// folder, or cannot be read.
bool App_FileDigest(const std::wstring& path, uint64_t& size, std::string& sha256);
// The folder of a path: everything before its last backslash.
std::wstring App_FolderOf(const std::wstring& path);
