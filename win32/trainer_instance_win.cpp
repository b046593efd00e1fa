#include "win32/trainer_instance_win.h"

#include <vector>

#include "base/sha256.h"
#include "win32/normal_folder_win.h"
#include "win32/wide_string_win.h"

namespace {

// What the holder of the lock shares with later starts.
struct SharedWindow {
  unsigned long long window;  // the main window's handle, 0 until it exists
};

SharedWindow* MapShared(HANDLE mapping, DWORD access) {
  return static_cast<SharedWindow*>(MapViewOfFile(mapping, access, 0, 0, sizeof(SharedWindow)));
}

}  // namespace

std::wstring TrainerLockName(const std::wstring& folder) {
  const std::wstring normal = NormalFolder(folder);
  const std::string digest = Sha256Hex(Utf8FromWide(normal));
  return L"Local\\Keywright-" + std::wstring(digest.begin(), digest.end());
}

TrainerInstance::~TrainerInstance() {
  if (ready_) CloseHandle(ready_);
  if (mapping_) CloseHandle(mapping_);
  if (lock_) {
    ReleaseMutex(lock_);
    CloseHandle(lock_);
  }
}

bool TrainerInstance::TakeOver() {
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedWindow),
                                (name_ + L"-window").c_str());
  if (SharedWindow* shared = mapping_ ? MapShared(mapping_, FILE_MAP_WRITE) : nullptr) {
    shared->window = 0;  // a window of an earlier holder is no longer the one
    UnmapViewOfFile(shared);
  }
  if (ready_) ResetEvent(ready_);
  return true;
}

bool TrainerInstance::Acquire(const std::wstring& folder, DWORD waitMs) {
  name_ = TrainerLockName(folder);
  lock_ = CreateMutexW(nullptr, FALSE, (name_ + L"-lock").c_str());
  // Without the objects there is no lock to take: start rather than refuse.
  if (!lock_) return true;
  ready_ = CreateEventW(nullptr, TRUE, FALSE, (name_ + L"-ready").c_str());
  const DWORD mine = WaitForSingleObject(lock_, 0);
  if (mine == WAIT_OBJECT_0 || mine == WAIT_ABANDONED) return TakeOver();

  // Another trainer holds it: wait for its window, or for its end.
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= waitMs) break;
    HANDLE both[2] = {lock_, ready_};
    const DWORD woke = WaitForMultipleObjects(ready_ ? 2 : 1, both, FALSE, waitMs - spent);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_ABANDONED_0) return TakeOver();
    if (woke != WAIT_OBJECT_0 + 1) break;
    const HWND window = PublishedWindow(folder);
    if (window && IsWindow(window)) {
      BringForward(window);
      break;
    }
    if (window) {
      // Its window is gone: it is closing and saving. Take over once it has.
      const DWORD ended = WaitForSingleObject(lock_, waitMs - spent);
      if (ended == WAIT_OBJECT_0 || ended == WAIT_ABANDONED) return TakeOver();
      break;
    }
    // Signalled for an earlier holder, before the new one has reset it.
    Sleep(20);
  }
  CloseHandle(lock_);
  lock_ = nullptr;
  return false;
}

void TrainerInstance::Publish(HWND mainWindow) {
  if (!mapping_) return;
  if (SharedWindow* shared = MapShared(mapping_, FILE_MAP_WRITE)) {
    shared->window = reinterpret_cast<unsigned long long>(mainWindow);
    UnmapViewOfFile(shared);
  }
  if (ready_) SetEvent(ready_);
}

HWND TrainerInstance::PublishedWindow(const std::wstring& folder) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, (TrainerLockName(folder) + L"-window").c_str());
  if (!mapping) return nullptr;
  HWND window = nullptr;
  if (SharedWindow* shared = MapShared(mapping, FILE_MAP_READ)) {
    window = reinterpret_cast<HWND>(static_cast<uintptr_t>(shared->window));
    UnmapViewOfFile(shared);
  }
  CloseHandle(mapping);
  return window;
}

bool TrainerRunsIn(const std::wstring& folder) {
  HANDLE lock = OpenMutexW(SYNCHRONIZE, FALSE, (TrainerLockName(folder) + L"-lock").c_str());
  if (!lock) return false;
  const DWORD state = WaitForSingleObject(lock, 0);
  if (state == WAIT_OBJECT_0 || state == WAIT_ABANDONED) ReleaseMutex(lock);
  CloseHandle(lock);
  return state == WAIT_TIMEOUT;
}

void BringForward(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  HWND front = GetLastActivePopup(window);
  SetForegroundWindow(front && IsWindowVisible(front) ? front : window);
}
