/*
 * Tests the uninstall plan and the installation record against FakeFolder, an in-memory
 * UninstallTarget holding files in a map keyed by relative path. Install fills it as an
 * installation of two languages, record included. Each uninstall test then changes, locks or
 * removes files, or rewrites the record, and runs App_Uninstall. It checks the report, the
 * remaining files, the shortcut and registration flags, and the paths the plan touched. Further
 * tests cover record parsing, the learner file list, the registration values and the command-line
 * parser.
 */
#include "install/uninstall_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "install/install_plan.h"
#include "install/install_record.h"
#include "lessons/lesson_progress.h"
#include "online/logo.h"
#include "online/update_check.h"
#include "progress/history.h"
#include "progress/key_stats.h"
#include "typingtest/results_log.h"

namespace {

// An installation folder in memory: files by relative path, folders made
// by the files in them. Files in 'locked' cannot be deleted.
class FakeFolder : public UninstallTarget {
 public:
  bool ReadRecord(std::string& bytes) override {
    // The record is an ordinary entry of the map, so WriteRecord and DeleteRecord act on it like
    // any other file, and FilesLeft lists it.
    const auto f = files.find(kInstallRecordFile);
    if (f == files.end()) return false;
    bytes = f->second;
    return true;
  }
  bool WriteRecord(const std::string& bytes) override {
    files[kInstallRecordFile] = bytes;
    return true;
  }
  bool DeleteRecord() override { return files.erase(kInstallRecordFile) > 0; }
  bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) override {
    // Every path passed to Digest, Exists or RemoveFile is noted in touched, whether or not it
    // exists, so a test can see which paths the plan looked at.
    touched.insert(path);
    const auto f = files.find(path);
    if (f == files.end()) return false;
    size = f->second.size();
    sha256 = Sha256Hex(f->second);
    return true;
  }
  bool Exists(const std::u16string& path) override {
    touched.insert(path);
    return files.count(path) > 0;
  }
  bool RemoveFile(const std::u16string& path) override {
    touched.insert(path);
    // A locked file reports failure and stays. Deleting an absent file also returns false.
    if (locked.count(path)) return false;
    return files.erase(path) > 0;
  }
  bool RemoveFolder(const std::u16string& path) override {
    // Folders exist only through their files, so a subfolder with no file under it counts as
    // removed. Once the root is gone, every subfolder removal fails.
    if (!path.empty() && folderGone) return false;
    for (const auto& [file, bytes] : files)
      if (path.empty() || file.rfind(path + u"\\", 0) == 0) return false;
    if (path.empty()) folderGone = true;
    return true;
  }
  void RemoveShortcut() override { shortcut = false; }
  void RemoveRegistration() override { registered = false; }
  // Returns paths in the map's sorted order, cut off at limit.
  std::vector<std::u16string> FilesLeft(size_t limit) override {
    std::vector<std::u16string> left;
    for (const auto& [file, bytes] : files)
      if (left.size() < limit) left.push_back(file);
    return left;
  }

  // An installation of English and French as the installer leaves it.
  void Install() {
    files[u"KWP.exe"] = "the trainer";
    files[u"Settings.xml"] = "the installer's settings";
    files[kUninstallerFile] = "the uninstaller";
    for (int language : {1, 2})
      for (const PayloadFile& f : LanguagePayload(language))
        files[std::u16string(f.folder) + u"\\" + f.name] = "shipped " + std::to_string(f.resource);
    std::vector<RecordedFile> record;
    // The record is composed before it is added, so it lists every file except itself, each with
    // its exact size and digest.
    for (const auto& [path, bytes] : files) record.push_back({path, bytes.size(), Sha256Hex(bytes)});
    files[kInstallRecordFile] = ComposeInstallRecord(record);
    shortcut = registered = true;
    folderGone = false;
  }

  std::map<std::u16string, std::string> files;
  std::set<std::u16string> locked;
  std::set<std::u16string> touched;
  bool shortcut = false, registered = false, folderGone = false;
};

std::vector<std::u16string> Sorted(std::vector<std::u16string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(Uninstall, AnUntouchedInstallationGoesWhole) {
  FakeFolder folder;
  folder.Install();
  const size_t installed = folder.files.size() - 1;  // the record is no file of the learner's
  const UninstallReport report = App_Uninstall({}, folder);
  EXPECT_EQ(report.status, UninstallStatus::Removed);
  // Every recorded file, the uninstaller included, is removed exactly once.
  EXPECT_EQ(report.removed.size(), installed);
  EXPECT_EQ(report.removed.back(), kUninstallerFile) << "the uninstaller goes last";
  EXPECT_TRUE(folder.files.empty());
  // Removed status needs the root folder removal to succeed, which FakeFolder allows only once the
  // map is empty.
  EXPECT_TRUE(folder.folderGone);
  EXPECT_FALSE(folder.shortcut);
  EXPECT_FALSE(folder.registered);
  EXPECT_EQ(App_UninstallExitCode(report.status), UninstallRemoved);
}

// The learner's own files and the shipped files they changed stay unless
// they ask for them to go; a shipped file they deleted is no error; a file
// that is nobody's business of the installer's stays whatever is asked.
TEST(Uninstall, TheLearnersFilesStayUnlessAskedAndOtherFilesAlways) {
  for (bool removeLearnerFiles : {false, true}) {
    SCOPED_TRACE(removeLearnerFiles);
    FakeFolder folder;
    folder.Install();
    // This recorded file now differs from the record, so it is reported as changed and kept unless
    // the learner's files go.
    folder.files[u"Settings.xml"] = "changed by the trainer at exit";
    folder.files[u"EN\\Tests\\Sample.txt"] = "my own sample";
    // For a shipped file already deleted, Digest fails and Exists is false, so it appears in
    // neither changed nor failed.
    folder.files.erase(u"FR\\Tests\\Sample2.txt");
    folder.files[u"EN\\Training Words\\Custom_Words.dat"] = "cat\r\n";
    folder.files[u"ResultsLog.txt"] = "results";
    folder.files[u"KeyStats_FR.txt"] = "keys";
    // A leftover of an interrupted save is listed by LearnerFiles, so it goes only with the
    // learner's files.
    folder.files[u"Settings.xml.new"] = "torn save";
    // This file is neither recorded nor a learner file, so it is never deleted, whatever the
    // option.
    folder.files[u"notes.txt"] = "not Keywright's";
    folder.files[u"FR\\Tests\\my text.txt"] = "not Keywright's either";

    UninstallOptions options;
    options.removeLearnerFiles = removeLearnerFiles;
    const UninstallReport report = App_Uninstall(options, folder);
    EXPECT_EQ(Sorted(report.changed), Sorted({u"Settings.xml", u"EN\\Tests\\Sample.txt"}));
    EXPECT_TRUE(report.failed.empty());
    // The status is FilesLeft in both passes because notes.txt and "my text.txt" keep the root
    // folder in place.
    EXPECT_EQ(report.status, UninstallStatus::FilesLeft);
    std::vector<std::u16string> left = {u"FR\\Tests\\my text.txt", u"notes.txt"};
    if (!removeLearnerFiles)
      left.insert(left.end(), {u"EN\\Tests\\Sample.txt", u"EN\\Training Words\\Custom_Words.dat",
                               u"KeyStats_FR.txt", u"ResultsLog.txt", u"Settings.xml",
                               u"Settings.xml.new"});
    EXPECT_EQ(Sorted(report.left), Sorted(left));
    EXPECT_EQ(Sorted(folder.FilesLeft(100)), Sorted(left));
    EXPECT_FALSE(folder.folderGone);
    EXPECT_FALSE(folder.shortcut);
    EXPECT_FALSE(folder.registered);
    EXPECT_EQ(App_UninstallExitCode(report.status), UninstallFilesLeft);
    EXPECT_NE(UninstallMessage(u"D:\\KWP", report).find(u"notes.txt"), std::u16string::npos);
  }
}

// A file that cannot be deleted (the trainer running, say) keeps the
// uninstaller, its record (for what is left), the shortcut and the
// registration, so that uninstalling again finishes the job.
TEST(Uninstall, ALockedFileLeavesEverythingToRunItAgain) {
  FakeFolder folder;
  folder.Install();
  // The trainer's file cannot be deleted, so report.failed is not empty and deleting the
  // uninstaller is never tried.
  folder.locked = {u"KWP.exe"};
  UninstallReport report = App_Uninstall({}, folder);
  EXPECT_EQ(report.status, UninstallStatus::Incomplete);
  EXPECT_EQ(report.failed, std::vector<std::u16string>{u"KWP.exe"});
  EXPECT_EQ(App_UninstallExitCode(report.status), UninstallIncomplete);
  EXPECT_TRUE(folder.shortcut);
  EXPECT_TRUE(folder.registered);
  // The rewritten record lists only KWP.exe and the uninstaller; every other recorded file was
  // deleted.
  EXPECT_EQ(Sorted(folder.FilesLeft(100)), Sorted({u"KWP.exe", kUninstallerFile, kInstallRecordFile}));
  EXPECT_NE(UninstallMessage(u"D:\\KWP", report).find(u"KWP.exe"), std::u16string::npos);

  folder.locked.clear();
  // The second run reads the rewritten record, finishes the job, and the entries go.
  report = App_Uninstall({}, folder);
  EXPECT_EQ(report.status, UninstallStatus::Removed);
  EXPECT_TRUE(folder.files.empty());
  EXPECT_FALSE(folder.registered);

  // An uninstaller that cannot remove its own file (run in place) leaves
  // the entries and a record of itself, for a run that can.
  folder.Install();
  // With only the uninstaller locked, everything else goes, then its own deletion fails, and the
  // record is rewritten with it alone.
  folder.locked = {kUninstallerFile};
  report = App_Uninstall({}, folder);
  EXPECT_EQ(report.status, UninstallStatus::Incomplete);
  EXPECT_TRUE(folder.registered);
  EXPECT_EQ(Sorted(folder.FilesLeft(100)), Sorted({kUninstallerFile, kInstallRecordFile}));
  folder.locked.clear();
  EXPECT_EQ(App_Uninstall({}, folder).status, UninstallStatus::Removed);
}

TEST(Uninstall, WithoutARecordNothingIsTouchedAndASecondRunIsHarmless) {
  FakeFolder folder;
  folder.Install();
  // The first run deletes the record, so the second finds none.
  ASSERT_EQ(App_Uninstall({}, folder).status, UninstallStatus::Removed);
  UninstallReport again = App_Uninstall({}, folder);
  EXPECT_EQ(again.status, UninstallStatus::NothingInstalled);
  EXPECT_EQ(App_UninstallExitCode(again.status), UninstallNothingInstalled);

  // Files that look like an installation but have no record stay.
  FakeFolder unrecorded;
  unrecorded.Install();
  unrecorded.files.erase(kInstallRecordFile);
  unrecorded.touched.clear();
  const size_t count = unrecorded.files.size();
  UninstallOptions all;
  all.removeLearnerFiles = true;
  again = App_Uninstall(all, unrecorded);
  EXPECT_EQ(again.status, UninstallStatus::NothingInstalled);
  EXPECT_EQ(unrecorded.files.size(), count);
  EXPECT_TRUE(again.removed.empty());
  // A shortcut or registration that points here leads nowhere: it goes.
  EXPECT_FALSE(unrecorded.shortcut);
  EXPECT_FALSE(unrecorded.registered);

  // So does a record that is not one.
  FakeFolder garbage;
  garbage.Install();
  // A first line that is not the header makes the whole record unreadable, so even KWP.exe, a real
  // installer file, stays.
  garbage.files[kInstallRecordFile] = "KWP.exe\r\n";
  EXPECT_EQ(App_Uninstall(all, garbage).status, UninstallStatus::NothingInstalled);
  EXPECT_EQ(garbage.files.count(u"KWP.exe"), 1u);
}

// A record edited to reach other files: its lines are dropped before any
// file is looked at.
TEST(Uninstall, ARecordNeverReachesOutsideTheInstallersOwnFiles) {
  FakeFolder folder;
  folder.Install();
  const std::string digest = Sha256Hex("x");
  // These lines have valid sizes and digests but paths outside the installer's set: a relative
  // climb, an absolute path, a UNC path, a root file the installer never writes, and a climb back
  // to KWP.exe.
  folder.files[kInstallRecordFile] +=
      "1 " + digest + " ..\\..\\Windows\\win.ini\r\n" + "1 " + digest + " C:\\Windows\\win.ini\r\n" +
      "1 " + digest + " \\\\server\\share\\x\r\n" + "1 " + digest + " notes.txt\r\n" + "1 " + digest +
      " EN\\..\\..\\KWP.exe\r\n";
  folder.files[u"notes.txt"] = "x";
  UninstallOptions all;
  all.removeLearnerFiles = true;
  App_Uninstall(all, folder);
  // Every path the plan asked about is either an installer path or contains no "..", because
  // recorded paths are filtered and learner paths contain none.
  for (const std::u16string& path : folder.touched)
    EXPECT_TRUE(IsInstallerPath(path) || path.find(u"..") == std::u16string::npos)
        << NarrowAscii(path);
  for (const char16_t* path : {u"..\\..\\Windows\\win.ini", u"C:\\Windows\\win.ini", u"\\\\server\\share\\x",
                               u"EN\\..\\..\\KWP.exe"})
    EXPECT_EQ(folder.touched.count(path), 0u) << NarrowAscii(path);
  // notes.txt matches the appended size and digest, but neither the record nor LearnerFiles admits
  // it, so it stays.
  EXPECT_EQ(folder.files.count(u"notes.txt"), 1u);
}

TEST(InstallRecord, ReadsBackWhatItWritesAndDropsWhatIsNotTheInstallers) {
  const std::vector<RecordedFile> files = {
      {u"KWP.exe", 811037, Sha256Hex("a")},
      {u"RU\\Training Words\\LH_Words_RU_UTF8.txt", 531, Sha256Hex("b")},
      {u"Uninstall.exe", 0, Sha256Hex("")},
  };
  // Round trip of three entries, one of them an empty file of size 0.
  const std::string bytes = ComposeInstallRecord(files);
  std::vector<RecordedFile> read;
  ASSERT_TRUE(ParseInstallRecord(bytes, read));
  EXPECT_EQ(read, files);

  const std::string digest = Sha256Hex("c");
  // Five extra lines follow. Report.htm is a learner file, not an installer path. "x" is not a
  // size, and the shortened digest has 63 digits. kwp.EXE repeats KWP.exe. The last line, ended by
  // LF alone, is kept.
  const std::string noisy = bytes + "12 " + digest + " Report.htm\r\n" + "x " + digest + " KWP.exe\r\n" +
                            "12 " + digest.substr(1) + " Settings.xml\r\n" + "12 " + digest +
                            " kwp.EXE\r\n" + "12 " + digest + " EN/Tests/Sample.txt\n";
  ASSERT_TRUE(ParseInstallRecord(noisy, read));
  ASSERT_EQ(read.size(), 4u) << "an unknown file, a bad size, a bad digest, a second KWP.exe";
  // The accepted path keeps its forward slashes; only comparison normalizes them.
  EXPECT_EQ(read[3].path, u"EN/Tests/Sample.txt");

  // Neither empty bytes nor a header naming another format count as a record.
  EXPECT_FALSE(ParseInstallRecord("", read));
  EXPECT_FALSE(ParseInstallRecord("Keywright installation record 2\r\n", read));
}

// The names the trainer writes for the learner are those of the modules
// that write them.
TEST(InstallRecord, LearnerFilesAreTheOnesTheTrainerWrites) {
  const std::vector<std::u16string> learner = LearnerFiles();
  auto listed = [&](const std::u16string& path) {
    for (const std::u16string& p : learner)
      if (SameRelativePath(p, path)) return true;
    return false;
  };
  for (const std::u16string& name : {std::u16string(kResultsLogFile), std::u16string(kReportFile),
                                     std::u16string(kHistoryFile), std::u16string(kLogoFileName),
                                     std::u16string(u"Settings.xml"), std::u16string(u"KW_TraceFile.txt"),
                                     std::u16string(kUpdateCheckFileName)})
    EXPECT_TRUE(listed(name)) << NarrowAscii(name);
  for (const char16_t* code : {u"EN", u"FR", u"RU"}) {
    EXPECT_TRUE(listed(std::u16string(code) + u"\\Training Words\\" + kCustomWordsFile));
    // The temporary name, written with forward slashes, is still found because comparison ignores
    // slash direction.
    EXPECT_TRUE(listed(std::u16string(code) + u"/Training Words/" + kCustomWordsFile + u".new"));
  }
  for (int language = 1; language <= 3; ++language) {
    EXPECT_TRUE(listed(Progress_KeyStatsFile(language))) << language;
    EXPECT_TRUE(listed(Lessons_ProgressFile(language))) << language;
  }
  for (const std::u16string& path : learner)
    EXPECT_TRUE(path == u"Settings.xml" || !IsInstallerPath(path)) << NarrowAscii(path);
}

TEST(UninstallRegistration, ValuesAndQuotedCommands) {
  const auto values = App_UninstallRegistration(u"C:\\Users\\Ann Lee\\Documents\\KWP", 2049);
  std::map<std::u16string, RegistryValue> byName;
  for (const RegistryValue& v : values) byName[v.name] = v;
  EXPECT_EQ(byName[u"DisplayName"].text, u"Keywright");
  EXPECT_EQ(byName[u"Publisher"].text, u"Orvane LLC");
  EXPECT_EQ(byName[u"InstallLocation"].text, u"C:\\Users\\Ann Lee\\Documents\\KWP");
  EXPECT_EQ(byName[u"DisplayIcon"].text, u"C:\\Users\\Ann Lee\\Documents\\KWP\\KWP.exe,0");
  EXPECT_EQ(byName[u"UninstallString"].text, u"\"C:\\Users\\Ann Lee\\Documents\\KWP\\Uninstall.exe\"");
  EXPECT_EQ(byName[u"QuietUninstallString"].text,
            u"\"C:\\Users\\Ann Lee\\Documents\\KWP\\Uninstall.exe\" /S");
  EXPECT_TRUE(byName[u"EstimatedSize"].isNumber);
  // 2049 bytes round up to 3 kilobytes.
  EXPECT_EQ(byName[u"EstimatedSize"].number, 3u) << "kilobytes, rounded up";
  EXPECT_FALSE(byName[u"DisplayVersion"].text.empty());
  // A folder that already ends in a backslash gets no doubled separator in the command.
  EXPECT_EQ(UninstallCommand(u"D:\\", u"/S"), u"\"D:\\Uninstall.exe\" /S");
}

TEST(UninstallCommandLine, Table) {
  // Options match without regard to case. An unquoted /D= takes the rest of the line, while a
  // quoted one ends at its quote. A negative or empty handle, an unknown option, an empty folder
  // or an unterminated quote makes the line invalid.
  struct Case {
    const char16_t* line;
    bool valid, silent;
    const char16_t* folder;
    uint64_t parent, result;
  } cases[] = {
      {u"", true, false, u"", 0, 0},
      {u"/S", true, true, u"", 0, 0},
      {u"/s /D=C:\\My Apps\\KWP", true, true, u"C:\\My Apps\\KWP", 0, 0},
      {u"\"/D=C:\\a b\" /PARENT=120 /RESULT=88 /S", true, true, u"C:\\a b", 120, 88},
      {u"/PARENT=-1", false, false, u"", 0, 0},
      {u"/RESULT=", false, false, u"", 0, 0},
      {u"/X", false, false, u"", 0, 0},
      {u"/D=", false, false, u"", 0, 0},
      {u"\"/D=C:\\open", false, false, u"", 0, 0},
  };
  for (const Case& c : cases) {
    const UninstallCommandLine o = ParseUninstallCommandLine(c.line);
    const std::string shown = NarrowAscii(c.line);
    EXPECT_EQ(o.valid, c.valid) << shown;
    // Fields of an invalid line are not checked.
    if (!c.valid) continue;
    EXPECT_EQ(o.silent, c.silent) << shown;
    EXPECT_EQ(o.folder, c.folder) << shown;
    EXPECT_EQ(o.parent, c.parent) << shown;
    EXPECT_EQ(o.result, c.result) << shown;
  }
}

}  // namespace
