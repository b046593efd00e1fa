// What the installer writes and in which order: the payload table, the
// installed-language flags and the settings document. The dialog and the
// unattended command line only supply the three inputs of InstallChoice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One payload file: a resource of type "CUSTOM" written below the
// destination folder.
struct PayloadFile {
  int resource;
  const char16_t* folder;  // below the destination; empty for its root
  const char16_t* name;
};

#define KW_TRAINER_PAYLOAD(number, name) constexpr int kTrainerResource = number;
#define KW_UNINSTALLER_PAYLOAD(number, name) constexpr int kUninstallerResource = number;
#define KW_PAYLOAD(number, language, sub, name)
#define KW_SHARED_PAYLOAD(number, folder, name)
#include "install/payload.def"
#undef KW_SHARED_PAYLOAD
#undef KW_PAYLOAD
#undef KW_UNINSTALLER_PAYLOAD
#undef KW_TRAINER_PAYLOAD

// The files of one language (1 English, 2 French, 3 Russian) in the order
// they are written: word lists first, then sample texts.
const std::vector<PayloadFile>& LanguagePayload(int language);
// The files installed whatever the languages (the Layouts folder's example),
// in the order they are written.
const std::vector<PayloadFile>& SharedPayload();
// Every payload file, the trainer first (the uninstaller, which only the
// installation record names, aside).
std::vector<PayloadFile> AllPayload();

// name below folder: one backslash between them (none when folder ends
// with one); name alone for an empty folder.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);

// "English", "French", "Russian" for 1, 2, 3.
const char16_t* LanguageName(int language);
// The two languages offered as additional ones for a default language, in
// list order (English: French, Russian; French: English, Russian; Russian:
// English, French). Empty without a default.
std::vector<int> AdditionalLanguages(int defaultLanguage);

struct InstallChoice {
  int defaultLanguage = 0;           // 1..3, or 0 when nothing is selected
  std::vector<int> checked;          // additional languages ticked, in list order
  std::u16string destination;        // the folder to install into
  bool shortcut = true;              // a Start menu shortcut to the trainer
};

// What happened to one step of an installation.
enum class WriteOutcome { Written, NotFound, LoadFailed, WriteFailed };

// The side effects of an installation; the Win32 installer writes real files
// from its resources, tests record the calls.
class InstallTarget {
 public:
  virtual ~InstallTarget() = default;
  // Creates one folder level; true when it exists afterwards.
  virtual bool MakeFolder(const std::u16string& path) = 0;
  virtual WriteOutcome WritePayload(int resource, const std::u16string& path) = 0;
  // Deletes the file, creates it anew and writes the bytes in one piece.
  virtual bool WriteSettings(const std::u16string& path, const std::string& bytes) = 0;
  // Tells the user about a payload resource that could not be used
  // ("FindResource failed!" / "LoadResource failed!"); silent installs do not.
  virtual void ReportPayloadProblem(const char16_t* text) = 0;
  // Size and SHA-256 of a file as it is now; false when it cannot be read.
  virtual bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) = 0;
  // The installation record: an earlier one's bytes (false when there is
  // none), and this installation's.
  virtual bool ReadRecord(const std::u16string& path, std::string& bytes) = 0;
  virtual bool WriteRecord(const std::u16string& path, const std::string& bytes) = 0;
  // The Start menu shortcut to the trainer in folder.
  virtual bool AddShortcut(const std::u16string& folder) = 0;
  // The per-user uninstall registration of the installation in folder.
  virtual bool Register(const std::u16string& folder, uint64_t installedBytes) = 0;
};

enum class InstallStatus {
  Complete,            // every file written
  Incomplete,          // some payload or settings file could not be written
  DestinationFailed,   // the destination folder could not be created; nothing written
};

struct InstallReport {
  InstallStatus status = InstallStatus::Complete;
  std::vector<std::u16string> failed;  // paths that were not written
  uint64_t installedBytes = 0;         // what the record lists
};

// What a failed shortcut or registration is called in InstallReport::failed.
extern const char16_t kShortcutStep[];      // "the Start menu shortcut"
extern const char16_t kRegistrationStep[];  // "the uninstall registration"

// Runs steps 2 to 7 of an installation: destination, trainer, settings,
// default language, checked languages; then the uninstaller, the record of
// what was written (with the files of an earlier installation there that
// are still as it wrote them), the shortcut when chosen and the uninstall
// registration.
InstallReport App_Install(const InstallChoice& choice, InstallTarget& target);

// The settings document for a choice: the canonical document with the
// default language and the installed languages' sample-text lines.
std::string SettingsForChoice(const InstallChoice& choice);

// Texts of the installer.
extern const char16_t kSetupCaption[];        // "Keywright 1.4 Setup"
extern const char16_t kFindResourceFailed[];  // "FindResource failed!"
extern const char16_t kLoadResourceFailed[];  // "LoadResource failed!"
// The finish question for a report.
std::u16string FinishMessage(const InstallReport& report);

// The folder-browser rule: a drive root ("C:\") gets "KWP", any other
// folder "\KWP".
std::u16string DestinationFromBrowse(const std::u16string& picked);

// Splits a command line into arguments: quotes group (and are dropped), and
// an unquoted /D= takes the rest of the line, so unquoted paths may hold
// spaces. False on an unterminated quote.
bool SplitSetupArguments(const std::u16string& line, std::vector<std::u16string>& args);

// Unattended installs: /S [/LANG=EN|FR|RU] [/ADD=FR,RU] [/NOSHORTCUT] /D=<folder>.
// /D= takes the rest of the command line, spaces included, unless quoted.
struct SilentOptions {
  bool silent = false;
  bool valid = true;
  std::u16string error;
  InstallChoice choice;
};
SilentOptions ParseSetupCommandLine(const std::u16string& commandLine,
                                        const std::u16string& defaultDestination);
