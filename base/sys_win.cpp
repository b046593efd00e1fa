// Win32 implementation of the platform layer.
#include <windows.h>

#include "base/sys.h"

#include <algorithm>

namespace kwsys {

namespace {

// On Windows wchar_t is 16 bits wide, so the u16string's own buffer is passed to the wide API
// unchanged. The pointer is valid only while s lives unmodified.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// Loops because WriteFile may accept less than it is asked. Each call is capped at 0x40000000
// bytes so the count fits a DWORD; a 3 GiB string takes three calls. A call that writes nothing
// counts as a failure instead of looping forever.
bool WriteHandle(HANDLE h, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(bytes.size() - done > 0x40000000 ? 0x40000000 : bytes.size() - done);
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

// Reads at most maxBytes from the start of the file in 64 KiB steps and stops at the first read of
// 0 bytes. For example, maxBytes 100000 reads 65536 and then 34464 bytes. Write sharing lets it
// read a file that another handle holds open for writing. On a read error it returns false, and
// bytes keeps what arrived before the error.
bool ReadFileHead(const std::u16string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  HANDLE h = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // One allocation for the whole file (it may grow meanwhile: the loop reads on).
  LARGE_INTEGER size;
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0)
    bytes.reserve(static_cast<size_t>(std::min<ULONGLONG>(static_cast<ULONGLONG>(size.QuadPart), maxBytes)));
  bool ok = true;
  char buf[65536];
  while (bytes.size() < maxBytes) {
    DWORD want = sizeof buf;
    if (maxBytes - bytes.size() < want) want = static_cast<DWORD>(maxBytes - bytes.size());
    DWORD got = 0;
    if (!ReadFile(h, buf, want, &got, nullptr)) {
      ok = false;
      break;
    }
    bytes.append(buf, got);
    if (got == 0) break;
  }
  CloseHandle(h);
  return ok;
}

// Backup semantics let a folder open too. Because only reading is shared, the open fails while
// another handle holds the file open for writing.
bool CanOpenForRead(const std::u16string& path) {
  HANDLE h = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// Returns false for a folder. The two 32-bit halves are joined, so high 1 and low 5 give
// 4294967301.
bool FileSize(const std::u16string& path, uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(W(path), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

// Writes the new content to a temporary path, flushes and closes it, then moves it over path. Path
// thus holds either the old content or the whole new content. A stop by the hook after the write
// leaves the temporary file behind, and the next call removes it first.
bool ReplaceFileContent(const std::u16string& path, const std::string& bytes) {
  const std::u16string temp = TemporaryPathFor(path);
  ReplaceFaultHook hook = GetReplaceFaultHook();
  if (hook && !hook(ReplaceStep::BeforeWrite)) return false;
  // A leftover of an interrupted save goes first, read-only or not.
  SetFileAttributesW(W(temp), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(W(temp));
  HANDLE h = CreateFileW(W(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteHandle(h, bytes);
  // The calls come before "&& ok", so a failed write still flushes and closes the handle.
  ok = FlushFileBuffers(h) && ok;
  ok = CloseHandle(h) && ok;
  if (!ok) {
    DeleteFileW(W(temp));
    return false;
  }
  if (hook && !hook(ReplaceStep::AfterWrite)) return false;
  if (hook && !hook(ReplaceStep::BeforeReplace)) return false;
  if (!MoveFileExW(W(temp), W(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(W(temp));
    return false;
  }
  return true;
}

// Unlike ReplaceFileContent, deletes and recreates path directly, with no temporary copy and no
// flush.
bool RewriteFile(const std::u16string& path, const std::string& bytes) {
  DeleteFileW(W(path));
  HANDLE h = CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteHandle(h, bytes);
  ok = CloseHandle(h) && ok;
  return ok;
}

// Creates the file when it is missing, seeks to its end and appends with a single WriteFile call.
bool AppendToFile(const std::u16string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = SetFilePointer(h, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER;
  DWORD written = 0;
  ok = ok && WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
       written == bytes.size();
  ok = CloseHandle(h) && ok;
  return ok;
}

bool RemoveFile(const std::u16string& path) { return DeleteFileW(W(path)) != 0; }

bool CreateFolder(const std::u16string& path) { return CreateDirectoryW(W(path), nullptr) != 0; }

// Returns plain files only, sorted by UTF-16 code unit; "C:\dir" is searched as "C:\dir\*". When
// nothing matches at all the result is true with an empty list. Any other error gives false.
bool ListFiles(const std::u16string& folder, std::vector<std::u16string>& names) {
  names.clear();
  std::u16string pattern = folder;
  if (!pattern.empty() && pattern.back() != u'\\') pattern += u'\\';
  pattern += u'*';
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(W(pattern), &data);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(reinterpret_cast<const char16_t*>(data.cFileName));
  } while (FindNextFileW(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return true;
}

// A result as long as the buffer, or longer, means the path did not fit. Failure gives an empty
// string.
std::u16string CurrentDirectory() {
  wchar_t buf[MAX_PATH * 4];
  DWORD n = GetCurrentDirectoryW(MAX_PATH * 4, buf);
  if (n == 0 || n >= MAX_PATH * 4) return std::u16string();
  std::u16string dir(reinterpret_cast<const char16_t*>(buf), n);
  // A drive root comes back as "C:\"; callers append "\name" themselves.
  if (dir.size() > 1 && dir.back() == u'\\') dir.pop_back();
  return dir;
}

bool SetCurrentDir(const std::u16string& path) { return SetCurrentDirectoryW(W(path)) != 0; }

// The finest unit kept is the second, and milliseconds are dropped.
LocalTime Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  LocalTime lt;
  lt.year = st.wYear;
  lt.month = st.wMonth;
  lt.day = st.wDay;
  lt.weekday = st.wDayOfWeek;
  lt.hour = st.wHour;
  lt.minute = st.wMinute;
  lt.second = st.wSecond;
  return lt;
}

// Milliseconds since the system started, as a 32-bit count that wraps after about 49.7 days.
uint32_t TickCount() { return GetTickCount(); }

void Tone(unsigned frequency, unsigned milliseconds) { Beep(frequency, milliseconds); }

}  // namespace kwsys
