// What the uninstaller removes and in which order. It removes what the
// installation record lists and what is still as the installer wrote it,
// never anything else; the learner's own files (and any recorded file they
// changed) go only when the learner asks for it. The uninstaller's window
// side supplies the folder and carries the steps out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The installation folder as the uninstaller sees it; every path is
// relative to it, u"" being the folder itself.
class UninstallTarget {
 public:
  virtual ~UninstallTarget() = default;
  // The record's bytes; false when there is none.
  virtual bool ReadRecord(std::string& bytes) = 0;
  // Replaces the record (after an incomplete uninstall) or deletes it.
  virtual bool WriteRecord(const std::string& bytes) = 0;
  virtual bool DeleteRecord() = 0;
  // Size and SHA-256 of a file; false when it is absent or unreadable.
  virtual bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) = 0;
  virtual bool Exists(const std::u16string& path) = 0;
  virtual bool RemoveFile(const std::u16string& path) = 0;
  // Removes a folder when it is empty; false otherwise.
  virtual bool RemoveFolder(const std::u16string& path) = 0;
  // The Start menu shortcut and the uninstall registration, each only when
  // it belongs to this folder; a missing one is no failure.
  virtual void RemoveShortcut() = 0;
  virtual void RemoveRegistration() = 0;
  // Every file still below the folder, relative, at most limit of them.
  virtual std::vector<std::u16string> FilesLeft(size_t limit) = 0;
};

struct UninstallOptions {
  bool removeLearnerFiles = false;
};

enum class UninstallStatus {
  Removed,           // nothing left: the folder is gone
  FilesLeft,         // the installer's files are gone; other files stay
  Incomplete,        // some of the installer's files could not be removed
  NothingInstalled,  // the folder holds no installation record
};

struct UninstallReport {
  UninstallStatus status = UninstallStatus::NothingInstalled;
  std::vector<std::u16string> removed;  // the files deleted
  std::vector<std::u16string> changed;  // recorded files the learner changed
  std::vector<std::u16string> failed;   // files that could not be deleted
  std::vector<std::u16string> left;     // what the folder still holds
};

// How many remaining files the report names.
constexpr size_t kReportedFilesLeft = 50;

UninstallReport App_Uninstall(const UninstallOptions& options, UninstallTarget& target);

// Exit codes of the uninstaller.
enum UninstallExitCode {
  UninstallRemoved = 0,
  UninstallFilesLeft = 1,
  UninstallIncomplete = 2,
  UninstallBadCommandLine = 3,
  UninstallNothingInstalled = 4,
  UninstallTrainerRunning = 5,
  UninstallCancelled = 6,
};
int App_UninstallExitCode(UninstallStatus status);

// Texts of the uninstaller.
extern const char16_t kUninstallCaption[];  // "Keywright 1.4 Uninstall"
// The question before an interactive uninstall: Yes removes the learner's
// files too, No keeps them, Cancel stops.
std::u16string UninstallQuestion(const std::u16string& folder);
std::u16string UninstallMessage(const std::u16string& folder, const UninstallReport& report);
std::u16string NothingInstalledMessage(const std::u16string& folder);
std::u16string TrainerRunningMessage(const std::u16string& folder);

// The per-user uninstall registration that Settings > Apps reads: the key
// below HKEY_CURRENT_USER and its values for the installation in folder.
extern const char16_t kUninstallKey[];
struct RegistryValue {
  std::u16string name;
  bool isNumber = false;
  std::u16string text;  // REG_SZ
  uint32_t number = 0;  // REG_DWORD
};
std::vector<RegistryValue> App_UninstallRegistration(const std::u16string& folder, uint64_t installedBytes);
// The folder's uninstaller as a command: its path in quotes, then the
// arguments ("" for the interactive uninstall, u"/S" for the quiet one).
std::u16string UninstallCommand(const std::u16string& folder, const std::u16string& arguments);

// The uninstaller's command line: [/S] [/D=folder]. /D= names the
// installation (by default the uninstaller's own folder) and follows the
// installer's rule: the rest of the line unless quoted. The uninstaller
// that hands over to a copy of itself passes two handles it inherits:
// /PARENT= (its own process, to wait for) and /RESULT= (a pipe for the
// exit code).
struct UninstallCommandLine {
  bool valid = true;
  bool silent = false;
  std::u16string folder;
  uint64_t parent = 0;
  uint64_t result = 0;
  std::u16string error;
};
UninstallCommandLine ParseUninstallCommandLine(const std::u16string& commandLine);
