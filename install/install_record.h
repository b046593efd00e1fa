// What an installation wrote, kept beside it so that the uninstaller removes
// exactly that: each file the installer wrote, with its size and SHA-256
// digest as written. A file whose bytes differ from the record has been
// changed by the learner and is theirs from then on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files of the installation folder that only the installer and uninstaller
// use; the trainer never reads them.
extern const char16_t kInstallRecordFile[];  // u"Uninstall.dat"
extern const char16_t kUninstallerFile[];    // u"Uninstall.exe"

struct RecordedFile {
  std::u16string path;  // relative to the installation folder, backslashes
  uint64_t size = 0;
  std::string sha256;   // 64 lower-case hexadecimal digits
};
bool operator==(const RecordedFile& a, const RecordedFile& b);

// The record's bytes: a line naming the format, then one line per file
// (size, digest, path in UTF-8), each ended by CR LF.
std::string ComposeInstallRecord(const std::vector<RecordedFile>& files);
// The files of a record. Lines that do not read, or that name a path the
// installer never writes, are dropped: a record is never a way to reach
// another file. False when the bytes are not a record at all.
bool ParseInstallRecord(const std::string& bytes, std::vector<RecordedFile>& files);

// The paths (relative, backslashes, any case) the installer writes: the
// trainer, the settings file, the uninstaller and the data files.
bool IsInstallerPath(const std::u16string& relative);

// The files the trainer writes for the learner, relative to the
// installation folder, whether or not they exist: the settings, results
// log and report, history, key statistics, lessons progress, trace, logo
// text and each language's custom word list, with the leftovers of an
// interrupted save.
std::vector<std::u16string> LearnerFiles();

// The folders an installation may create below its root, deepest first
// ("EN\Tests", "EN\Training Words", "EN\Lessons", "EN", ...).
std::vector<std::u16string> InstalledFolders();

// The same path as the installer and the file system see it: case and the
// direction of slashes do not matter.
bool SameRelativePath(const std::u16string& a, const std::u16string& b);
