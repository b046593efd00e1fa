/*
 * Carries out an uninstall through an UninstallTarget and builds the uninstaller's texts, registry
 * values and command line. App_Uninstall parses the record and deletes each recorded file whose
 * size and digest still match. It then deletes the learner's files when asked, and the uninstaller
 * last. Any failure rewrites the record with what remains and keeps the shortcut and registration,
 * so a later run can finish. Only a run with no failure removes those entries, the record and the
 * empty folders, deepest first.
 */
#include "install/uninstall_plan.h"

#include "base/text.h"
#include "install/install_plan.h"
#include "install/install_record.h"
#include "kw_config.h"

const char16_t kUninstallCaption[] = u"Keywright " KW_VERSION_SHORT " Uninstall";
const char16_t kUninstallKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Keywright";

namespace {

// Membership is tested with SameRelativePath, so case and slash direction are ignored.
bool Contains(const std::vector<std::u16string>& paths, const std::u16string& path) {
  for (const std::u16string& p : paths)
    if (SameRelativePath(p, path)) return true;
  return false;
}

// Sorts each path it attempts into the report's removed, changed or failed list for the duration
// of one App_Uninstall call.
class Removal {
 public:
  Removal(UninstallTarget& target, UninstallReport& report) : target_(target), report_(report) {}

  void Delete(const std::u16string& path) {
    // An absent file is reported neither as removed nor as failed.
    if (!target_.Exists(path)) return;
    if (target_.RemoveFile(path))
      report_.removed.push_back(path);
    else
      report_.failed.push_back(path);
  }

  // A recorded file goes when it is still as written; a changed one is the
  // learner's and goes only with theirs.
  void Recorded(const RecordedFile& file, bool withLearnerFiles) {
    uint64_t size = 0;
    std::string digest;
    if (!target_.Digest(file.path, size, digest)) {
      // Gone already, or unreadable (then deleting would not be safe).
      if (target_.Exists(file.path)) report_.failed.push_back(file.path);
      return;
    }
    // Both size and digest must match the record for the file to count as untouched.
    if (size == file.size && digest == file.sha256) {
      Delete(file.path);
      return;
    }
    report_.changed.push_back(file.path);
    if (withLearnerFiles) Delete(file.path);
  }

 private:
  UninstallTarget& target_;
  UninstallReport& report_;
};

}  // namespace

UninstallReport App_Uninstall(const UninstallOptions& options, UninstallTarget& target) {
  UninstallReport report;
  std::string bytes;
  std::vector<RecordedFile> files;
  // Either there is no record or its header does not match; in both cases no file is deleted.
  if (!target.ReadRecord(bytes) || !ParseInstallRecord(bytes, files)) {
    // Nothing of ours to remove; a shortcut or registration left pointing
    // here leads nowhere useful.
    target.RemoveShortcut();
    target.RemoveRegistration();
    report.status = UninstallStatus::NothingInstalled;
    report.left = target.FilesLeft(kReportedFilesLeft);
    return report;
  }

  Removal removal(target, report);
  // The uninstaller itself last: while anything fails it stays, with the
  // record, so that the uninstall can be run again.
  const RecordedFile* uninstaller = nullptr;
  // The uninstaller pointer points into files, which is never modified afterwards. It therefore
  // stays valid and is compared by address when the record is rewritten.
  for (const RecordedFile& f : files) {
    if (SameRelativePath(f.path, kUninstallerFile))
      uninstaller = &f;
    else
      removal.Recorded(f, options.removeLearnerFiles);
  }
  // Files already handled as recorded entries, such as Settings.xml, are skipped so that a failure
  // is not attempted or reported twice.
  if (options.removeLearnerFiles)
    for (const std::u16string& path : LearnerFiles())
      if (!Contains(report.removed, path) && !Contains(report.failed, path)) removal.Delete(path);
  // While the rest is all gone the uninstaller goes too; otherwise, or when
  // it cannot, it stays with what it could not remove.
  if (uninstaller && report.failed.empty()) removal.Recorded(*uninstaller, options.removeLearnerFiles);

  // The rewritten record keeps the failed files and the uninstaller unless it was removed, whether
  // it was skipped or failed. Changed files kept as the learner's drop out of it.
  if (!report.failed.empty()) {
    std::vector<RecordedFile> remaining;
    for (const RecordedFile& f : files)
      if (Contains(report.failed, f.path) || (&f == uninstaller && !Contains(report.removed, f.path)))
        remaining.push_back(f);
    target.WriteRecord(ComposeInstallRecord(remaining));
    report.status = UninstallStatus::Incomplete;
    report.left = target.FilesLeft(kReportedFilesLeft);
    return report;
  }

  target.RemoveShortcut();
  target.RemoveRegistration();
  target.DeleteRecord();
  // Because RemoveFolder removes only empty folders, a leftover file stops removal at the first
  // non-empty level. u"" is the installation folder itself.
  for (const std::u16string& folder : InstalledFolders()) target.RemoveFolder(folder);
  const bool folderGone = target.RemoveFolder(u"");
  report.left = target.FilesLeft(kReportedFilesLeft);
  // If the root folder survives, some unrecorded or kept file is still there, and report.left
  // names up to kReportedFilesLeft of them.
  report.status = folderGone ? UninstallStatus::Removed : UninstallStatus::FilesLeft;
  return report;
}

int App_UninstallExitCode(UninstallStatus status) {
  switch (status) {
    case UninstallStatus::Removed: return UninstallRemoved;
    case UninstallStatus::FilesLeft: return UninstallFilesLeft;
    case UninstallStatus::Incomplete: return UninstallIncomplete;
    case UninstallStatus::NothingInstalled: return UninstallNothingInstalled;
  }
  // Reached only for a value outside the enumerators.
  return UninstallIncomplete;
}

std::u16string UninstallQuestion(const std::u16string& folder) {
  return u"Keywright will be removed from\r\n" + folder +
         u"\r\n\r\nDo you also want to remove your own files there: your settings, custom word "
         u"lists, results log and report, history and key statistics?\r\n\r\n"
         u"Yes removes them too, No keeps them, Cancel removes nothing.";
}

namespace {

std::u16string Listed(const std::vector<std::u16string>& paths) {
  std::u16string text;
  for (const std::u16string& p : paths) text += u"\r\n    " + p;
  // FilesLeft stops at kReportedFilesLeft entries, so a list of that length may be cut short and
  // gets a closing ellipsis line.
  if (paths.size() >= kReportedFilesLeft) text += u"\r\n    ...";
  return text;
}

}  // namespace

std::u16string UninstallMessage(const std::u16string& folder, const UninstallReport& report) {
  switch (report.status) {
    case UninstallStatus::Removed:
      return u"Keywright has been removed.";
    case UninstallStatus::FilesLeft:
      return u"Keywright has been removed. These files were left in " + folder + u":" +
             Listed(report.left);
    case UninstallStatus::Incomplete:
      return u"Some of Keywright's files could not be removed (a program may be using them):" +
             Listed(report.failed) + u"\r\n\r\nClose the programs that use them and uninstall again.";
    case UninstallStatus::NothingInstalled:
      return NothingInstalledMessage(folder);
  }
  return std::u16string();
}

std::u16string NothingInstalledMessage(const std::u16string& folder) {
  return u"No Keywright installation was found in " + folder + u". Nothing has been removed.";
}

std::u16string TrainerRunningMessage(const std::u16string& folder) {
  return u"Keywright is running from " + folder +
         u". Close it, then uninstall again. Nothing has been removed.";
}

namespace {

RegistryValue Text(const char16_t* name, const std::u16string& text) {
  RegistryValue v;
  v.name = name;
  v.text = text;
  return v;
}

RegistryValue Number(const char16_t* name, uint32_t number) {
  RegistryValue v;
  v.name = name;
  v.isNumber = true;
  v.number = number;
  return v;
}

}  // namespace

std::u16string UninstallCommand(const std::u16string& folder, const std::u16string& arguments) {
  // Quoted: the folder may hold spaces, and an unquoted path with spaces
  // would let Windows try a program named by its first words.
  std::u16string command = u"\"" + JoinPath(folder, kUninstallerFile) + u"\"";
  if (!arguments.empty()) command += u" " + arguments;
  return command;
}

std::vector<RegistryValue> App_UninstallRegistration(const std::u16string& folder, uint64_t installedBytes) {
  // Bytes are converted to kilobytes, rounded up: 2049 bytes give (2049 + 1023) / 1024 = 3. The
  // result is then clamped to the largest REG_DWORD value.
  const uint64_t kilobytes = (installedBytes + 1023) / 1024;
  return {
      Text(u"DisplayName", u"Keywright"),
      Text(u"DisplayVersion", u"" KW_VERSION_DOTTED),
      Text(u"Publisher", u"Orvane LLC"),
      Text(u"DisplayIcon", JoinPath(folder, u"KWP.exe") + u",0"),
      Text(u"InstallLocation", folder),
      Number(u"EstimatedSize", static_cast<uint32_t>(kilobytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : kilobytes)),
      Text(u"UninstallString", UninstallCommand(folder, u"")),
      Text(u"QuietUninstallString", UninstallCommand(folder, u"/S")),
      Number(u"NoModify", 1),
      Number(u"NoRepair", 1),
  };
}

namespace {

bool ParseHandle(const std::u16string& text, uint64_t& value) {
  // At most 19 digits keeps the value below 10^19, under 2^64, so it cannot overflow. A sign or
  // empty text fails the parse.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  return true;
}

}  // namespace

UninstallCommandLine ParseUninstallCommandLine(const std::u16string& line) {
  UninstallCommandLine o;
  // Only the first error text is kept, but parsing continues over the remaining arguments.
  auto fail = [&](const std::u16string& why) {
    o.valid = false;
    if (o.error.empty()) o.error = why;
  };
  std::vector<std::u16string> args;
  // Even after an unterminated quote, the arguments split so far are still examined.
  if (!SplitSetupArguments(line, args)) fail(u"unterminated quote");
  for (const std::u16string& arg : args) {
    if (EqualsIgnoreCase(arg, u"/S")) {
      o.silent = true;
    } else if (StartsWithIgnoreCase(arg, u"/D=")) {
      // The folder is everything after "/D=", and a later /D= replaces an earlier one.
      o.folder = arg.substr(3);
      if (o.folder.empty()) fail(u"/D= needs a folder");
    } else if (StartsWithIgnoreCase(arg, u"/PARENT=")) {
      if (!ParseHandle(arg.substr(8), o.parent)) fail(u"bad " + arg);
    } else if (StartsWithIgnoreCase(arg, u"/RESULT=")) {
      if (!ParseHandle(arg.substr(8), o.result)) fail(u"bad " + arg);
    } else {
      fail(u"unknown option " + arg);
    }
  }
  return o;
}
