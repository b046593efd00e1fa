// The few services of the operating system that the portable core needs:
// whole-file reads and writes, the files of a folder, the clock, the current
// directory and the error tone. Paths are UTF-16 in Windows form (backslashes); a relative
// path is relative to the current directory. One implementation sits on
// Win32 (sys_win.cpp), one on the C++ library for native builds and tests
// (sys_std.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kwsys {

struct LocalTime {
  int year = 0;     // four digits
  int month = 0;    // 1..12
  int day = 0;      // 1..31
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
};

// Reads a whole existing file. False when it cannot be opened or read.
bool ReadWholeFile(const std::u16string& path, std::string& bytes);
// Reads at most maxBytes from the start of the file.
bool ReadFileHead(const std::u16string& path, size_t maxBytes, std::string& bytes);
// True when an existing file (or folder) can be opened for reading.
bool CanOpenForRead(const std::u16string& path);
// Size of an existing file in bytes; false when it cannot be opened.
bool FileSize(const std::u16string& path, uint64_t& size);

// Replaces the file's content in one step: the bytes go to a temporary file
// in the same folder, which then takes the place of the original. A crash at
// any moment leaves either the old file or the new one.
bool ReplaceFileContent(const std::u16string& path, const std::string& bytes);
// Deletes the file, creates it anew and writes the bytes (for files that hold
// no user data of their own: reports, dumps, installer payload).
bool RewriteFile(const std::u16string& path, const std::string& bytes);
// Opens or creates the file, moves to its end and writes the bytes with one
// write call. Callers serialise appends to the same file themselves.
bool AppendToFile(const std::u16string& path, const std::string& bytes);
bool RemoveFile(const std::u16string& path);
bool CreateFolder(const std::u16string& path);
// The names (not paths) of the files in a folder, sorted by their UTF-16
// units; sub-folders are left out. False when the folder cannot be listed.
bool ListFiles(const std::u16string& folder, std::vector<std::u16string>& names);

std::u16string CurrentDirectory();  // no trailing backslash
bool SetCurrentDir(const std::u16string& path);

LocalTime Now();
uint32_t TickCount();  // milliseconds, wraps at 2^32
void Tone(unsigned frequency, unsigned milliseconds);

// Test hook for the steps of ReplaceFileContent. When set, it is called with
// the step about to happen; returning false abandons the rewrite right there,
// as a crash would (the temporary file is left behind).
enum class ReplaceStep { BeforeWrite, AfterWrite, BeforeReplace };
using ReplaceFaultHook = bool (*)(ReplaceStep step);
void SetReplaceFaultHook(ReplaceFaultHook hook);
ReplaceFaultHook GetReplaceFaultHook();
// Name of the temporary file used for path ("<path>.new").
std::u16string TemporaryPathFor(const std::u16string& path);

}  // namespace kwsys
