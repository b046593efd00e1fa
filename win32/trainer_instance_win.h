// One trainer per installation folder. Two trainers over the same files
// would each rewrite the settings and the custom list from their own
// memory, so the second start brings the first one forward and ends. The
// lock is a named mutex keyed on the folder's normalised path; a small
// named mapping beside it tells a later start which window to bring
// forward. Trainers in two folders do not meet.
#pragma once

#include <windows.h>

#include <string>

// The names of the folder's lock objects start with this (a session-local
// name with the SHA-256 of the normalised folder).
std::wstring TrainerLockName(const std::wstring& folder);

class TrainerInstance {
 public:
  TrainerInstance() = default;
  ~TrainerInstance();
  TrainerInstance(const TrainerInstance&) = delete;
  TrainerInstance& operator=(const TrainerInstance&) = delete;

  // Takes the folder's lock. False when another trainer of the folder
  // holds it: that one's window has been brought to the front, restored
  // if minimised, and this start should end. A trainer that is still
  // starting is waited for (at most waitMs for its window); one that is
  // closing is waited for to end, and then this one takes over.
  bool Acquire(const std::wstring& folder, DWORD waitMs = 15000);
  // The window a later start brings forward.
  void Publish(HWND mainWindow);
  // The window the holder of the lock published, or null.
  static HWND PublishedWindow(const std::wstring& folder);

 private:
  bool TakeOver();
  HANDLE lock_ = nullptr;
  HANDLE mapping_ = nullptr;
  HANDLE ready_ = nullptr;
  std::wstring name_;
};

// True while a trainer holds the folder's lock (the uninstaller asks).
bool TrainerRunsIn(const std::wstring& folder);

// Brings a top-level window to the front, restored if minimised: the
// dialog it shows in front of itself if there is one.
void BringForward(HWND window);
