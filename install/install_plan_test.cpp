/*
 * Tests the installation plan and the setup command-line parser. RecordingTarget is an in-memory
 * InstallTarget that logs each side effect as a line of text and can be told which resources,
 * folders, shortcut or registration fail. Installation tests compare that log with the exact
 * expected order, then parse the written record and check it against the files map. Other tests
 * check the payload table's resource numbering and that every payload file exists under the source
 * tree's data folder. A table drives ParseSetupCommandLine over mixed-case, quoted and faulty
 * lines.
 */
#include "install/install_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include <map>

#include "base/sha256.h"
#include "base/text.h"
#include "install/install_record.h"
#include "testing/settings_testutil.h"
#include "testing/testutil.h"

namespace {

// Records every side effect in order, over files kept in memory (a payload
// file holds "payload N"); resources listed in 'missing' are reported as not
// found, folders in 'badFolders' cannot be created.
class RecordingTarget : public InstallTarget {
 public:
  // Every attempt is logged, failed or not; only paths listed in badFolders fail.
  bool MakeFolder(const std::u16string& path) override {
    log.push_back(u"mkdir " + path);
    return badFolders.count(path) == 0;
  }
  // Logs before checking missing and unloadable, so a refused write still shows in the log;
  // missing wins when a number is in both sets. The stored "payload N" lets tests predict a file's
  // digest.
  WriteOutcome WritePayload(int resource, const std::u16string& path) override {
    const std::string n = std::to_string(resource);
    log.push_back(u"write " + std::u16string(n.begin(), n.end()) + u" " + path);
    if (missing.count(resource)) return WriteOutcome::NotFound;
    if (unloadable.count(resource)) return WriteOutcome::LoadFailed;
    files[path] = "payload " + n;
    return WriteOutcome::Written;
  }
  // Always succeeds. settings keeps the last bytes written, for tests that inspect the document's
  // lines.
  bool WriteSettings(const std::u16string& path, const std::string& bytes) override {
    log.push_back(u"settings " + path);
    settings = bytes;
    files[path] = bytes;
    return true;
  }
  // Not logged; problems are collected separately, in call order.
  void ReportPayloadProblem(const char16_t* text) override { messages.push_back(text); }
  // Reads the current map entry, so a file a test overwrote between runs gets its new size and
  // digest.
  bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) override {
    const auto f = files.find(path);
    if (f == files.end()) return false;
    size = f->second.size();
    sha256 = Sha256Hex(f->second);
    return true;
  }
  // Not logged, so the expected logs contain no line for reading the earlier record.
  bool ReadRecord(const std::u16string& path, std::string& bytes) override {
    const auto f = files.find(path);
    if (f == files.end()) return false;
    bytes = f->second;
    return true;
  }
  bool WriteRecord(const std::u16string& path, const std::string& bytes) override {
    log.push_back(u"record " + path);
    files[path] = bytes;
    return true;
  }
  bool AddShortcut(const std::u16string& folder) override {
    log.push_back(u"shortcut " + folder);
    return shortcutWorks;
  }
  // The byte count is logged so a test can compare it with TotalSize over the files map.
  bool Register(const std::u16string& folder, uint64_t installedBytes) override {
    const std::string n = std::to_string(installedBytes);
    log.push_back(u"register " + folder + u" " + std::u16string(n.begin(), n.end()));
    return registryWorks;
  }

  // The record's files, by path.
  std::map<std::u16string, RecordedFile> Record(const std::u16string& folder) {
    std::vector<RecordedFile> list;
    EXPECT_TRUE(ParseInstallRecord(files[folder + u"\\Uninstall.dat"], list));
    std::map<std::u16string, RecordedFile> byPath;
    for (const RecordedFile& f : list) byPath[f.path] = f;
    return byPath;
  }

  std::vector<std::u16string> log;
  std::vector<std::u16string> messages;
  std::string settings;
  std::map<std::u16string, std::string> files;
  std::set<int> missing, unloadable;
  std::set<std::u16string> badFolders;
  bool shortcutWorks = true, registryWorks = true;
};

InstallChoice Choice(int defaultLanguage, std::vector<int> checked, const std::u16string& destination) {
  InstallChoice choice;
  choice.defaultLanguage = defaultLanguage;
  choice.checked = std::move(checked);
  choice.destination = destination;
  return choice;
}

// Excludes the record, as installedBytes does. It equals installedBytes when every file in the map
// was written and recorded in one run.
uint64_t TotalSize(const std::map<std::u16string, std::string>& files) {
  uint64_t total = 0;
  for (const auto& [path, bytes] : files)
    if (path.find(u"Uninstall.dat") == std::u16string::npos) total += bytes.size();
  return total;
}

TEST(InstallPlan, FrenchWithRussianWritesInOrder) {
  RecordingTarget target;
  InstallChoice choice;
  choice.defaultLanguage = 2;
  choice.checked = {3};
  choice.destination = u"C:\\Users\\kw\\My Documents\\KWP";
  const InstallReport report = App_Install(choice, target);
  EXPECT_EQ(report.status, InstallStatus::Complete);

  const std::u16string d = choice.destination;
  // Expected order: destination, trainer, settings, the default language's four folders and files,
  // the checked language the same way, the Layouts folder and example, uninstaller, record,
  // shortcut, registration.
  std::vector<std::u16string> expected = {
      u"mkdir " + d, u"write 131 " + d + u"\\KWP.exe", u"settings " + d + u"\\Settings.xml",
      u"mkdir " + d + u"\\FR", u"mkdir " + d + u"\\FR\\Tests", u"mkdir " + d + u"\\FR\\Training Words",
      u"mkdir " + d + u"\\FR\\Lessons",
      u"write 150 " + d + u"\\FR\\Training Words\\LH_Words.dat",
      u"write 151 " + d + u"\\FR\\Training Words\\RH_Words.dat",
      u"write 152 " + d + u"\\FR\\Training Words\\LTOR_Both.dat",
      u"write 153 " + d + u"\\FR\\Training Words\\RTOL_Both.dat",
      u"write 154 " + d + u"\\FR\\Tests\\Sample.txt",
      u"write 155 " + d + u"\\FR\\Tests\\Sample2.txt",
      u"write 156 " + d + u"\\FR\\Tests\\Sample3.txt",
      u"write 166 " + d + u"\\FR\\Lessons\\Words.txt",
      u"write 167 " + d + u"\\FR\\Lessons\\Sentences.txt",
      u"mkdir " + d + u"\\RU", u"mkdir " + d + u"\\RU\\Tests", u"mkdir " + d + u"\\RU\\Training Words",
      u"mkdir " + d + u"\\RU\\Lessons",
      u"write 157 " + d + u"\\RU\\Training Words\\LH_Words_RU_UTF8.txt",
      u"write 158 " + d + u"\\RU\\Training Words\\RH_Words_RU_UTF8.txt",
      u"write 159 " + d + u"\\RU\\Training Words\\LTOR_Words_RU_UTF8.txt",
      u"write 160 " + d + u"\\RU\\Training Words\\RTOL_Words_RU_UTF8.txt",
      u"write 161 " + d + u"\\RU\\Tests\\Sample.txt",
      u"write 162 " + d + u"\\RU\\Tests\\Sample2.txt",
      u"write 163 " + d + u"\\RU\\Tests\\Sample3.txt",
      u"write 168 " + d + u"\\RU\\Lessons\\Words.txt",
      u"write 169 " + d + u"\\RU\\Lessons\\Sentences.txt",
      u"mkdir " + d + u"\\Layouts",
      u"write 171 " + d + u"\\Layouts\\Example.txt",
      u"write 170 " + d + u"\\Uninstall.exe",
      u"record " + d + u"\\Uninstall.dat",
      u"shortcut " + d,
      u"register " + d + u" " + WidenAscii(std::to_string(TotalSize(target.files))),
  };
  EXPECT_EQ(target.log, expected);

  // The record lists every file written, as written, and nothing else.
  const auto record = target.Record(d);
  // Trainer, settings, nine French and nine Russian files, the Layouts example and the
  // uninstaller: 22 entries, the record excluded.
  EXPECT_EQ(record.size(), 1u + 1u + 9u + 9u + 1u + 1u);
  for (const auto& [path, bytes] : target.files) {
    if (path == d + u"\\Uninstall.dat") continue;
    const std::u16string relative = path.substr(d.size() + 1);
    ASSERT_EQ(record.count(relative), 1u) << NarrowAscii(relative);
    EXPECT_EQ(record.at(relative).size, bytes.size());
    EXPECT_EQ(record.at(relative).sha256, Sha256Hex(bytes));
  }

  const auto lines = kwtest::CrLfLines(target.settings);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[5], "    <Language>2</Language>");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "    <Sample_Test_FR></Sample_Test_FR>");
  EXPECT_EQ(lines[22], "    <Sample_Test_RU></Sample_Test_RU>");
  EXPECT_EQ(FinishMessage(report),
            u"Keywright has been installed successfully. Open destination folder?");
}

// With defaultLanguage 0, Language finds no code and creates nothing, while the settings still
// name language 1.
TEST(InstallPlan, NoDefaultLanguageInstallsTheTrainerAndEnglishSettingsOnly) {
  RecordingTarget target;
  InstallChoice choice;
  choice.destination = u"D:\\KWP";
  EXPECT_EQ(App_Install(choice, target).status, InstallStatus::Complete);
  // Folder, trainer, settings, the Layouts folder and its example,
  // uninstaller, record, shortcut, registration.
  EXPECT_EQ(target.log.size(), 9u);
  const auto lines = kwtest::CrLfLines(target.settings);
  EXPECT_EQ(lines[5], "    <Language>1</Language>");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(lines[22], "");
}

TEST(InstallPlan, MissingPayloadIsReportedAndTheRestStillInstalled) {
  RecordingTarget target;
  target.missing = {135};
  target.unloadable = {140};
  InstallChoice choice;
  choice.defaultLanguage = 1;
  choice.destination = u"D:\\KWP";
  const InstallReport report = App_Install(choice, target);
  EXPECT_EQ(report.status, InstallStatus::Incomplete);
  // One message per problem, in write order; failed[0] is resource 135's path because it is
  // written before 140.
  EXPECT_EQ(target.messages, (std::vector<std::u16string>{kFindResourceFailed, kLoadResourceFailed}));
  ASSERT_EQ(report.failed.size(), 2u);
  EXPECT_EQ(report.failed[0], u"D:\\KWP\\EN\\Training Words\\LTOR_Both.dat");
  // Resource 149 is ninth from the end, so writing went on past both failures to the end of the
  // run.
  EXPECT_EQ(target.log[target.log.size() - 9], u"write 149 D:\\KWP\\EN\\Tests\\BOR_Amendment_X.txt");
  // What was not written is not recorded, so an uninstall leaves it alone.
  const auto record = target.Record(u"D:\\KWP");
  EXPECT_EQ(record.count(u"EN\\Training Words\\LTOR_Both.dat"), 0u);
  EXPECT_EQ(record.count(u"EN\\Training Words\\RTOL_Both.dat"), 1u);
  const std::u16string message = FinishMessage(report);
  EXPECT_EQ(message.find(u"installed successfully"), std::u16string::npos);
  EXPECT_NE(message.find(u"incomplete: 2 files"), std::u16string::npos);
}

TEST(InstallPlan, DestinationThatCannotBeCreatedWritesNothing) {
  RecordingTarget target;
  target.badFolders = {u"Q:\\missing\\KWP"};
  InstallChoice choice;
  choice.defaultLanguage = 3;
  choice.checked = {1, 2};
  choice.destination = u"Q:\\missing\\KWP";
  const InstallReport report = App_Install(choice, target);
  EXPECT_EQ(report.status, InstallStatus::DestinationFailed);
  EXPECT_EQ(target.log, (std::vector<std::u16string>{u"mkdir Q:\\missing\\KWP"}));
}

// A second installation into the same folder with fewer languages keeps in
// its record the earlier files that are still as written; a file the
// learner changed in between is theirs and leaves the record.
TEST(InstallPlan, ReinstallKeepsEarlierUnchangedFilesInTheRecord) {
  RecordingTarget target;
  InstallChoice choice = Choice(1, {2}, u"D:\\KWP");
  ASSERT_EQ(App_Install(choice, target).status, InstallStatus::Complete);
  // The French sample is changed and not rewritten by the next run; the English one is changed and
  // then rewritten by it.
  target.files[u"D:\\KWP\\FR\\Tests\\Sample.txt"] = "the learner's own text";
  target.files[u"D:\\KWP\\EN\\Tests\\Sample.txt"] = "changed, then installed over";

  choice.checked = {};
  ASSERT_EQ(App_Install(choice, target).status, InstallStatus::Complete);
  const auto record = target.Record(u"D:\\KWP");
  // French Sample2.txt stays because the first run wrote it and it is unchanged. The changed
  // French Sample.txt leaves the record, and the rewritten English one carries the digest of its
  // new "payload 137" bytes.
  EXPECT_EQ(record.count(u"FR\\Tests\\Sample2.txt"), 1u);
  EXPECT_EQ(record.count(u"FR\\Tests\\Sample.txt"), 0u);
  EXPECT_EQ(record.at(u"EN\\Tests\\Sample.txt").sha256, Sha256Hex("payload 137"));
  EXPECT_EQ(record.size(), 1u + 1u + 13u + 4u + 2u + 6u + 2u + 1u + 1u);
}

// A shortcut that is not chosen is never attempted, so a broken shortcut then causes no failure. A
// registration failure is reported either way.
TEST(InstallPlan, ShortcutOnlyWhenChosenAndFailuresOfTheExtrasMakeItIncomplete) {
  struct Case {
    bool chosen, shortcutWorks, registryWorks;
    std::vector<std::u16string> failed;
  } cases[] = {
      {true, true, true, {}},
      {false, false, true, {}},
      {true, false, true, {kShortcutStep}},
      {true, true, false, {kRegistrationStep}},
      {false, true, false, {kRegistrationStep}},
  };
  for (const Case& c : cases) {
    RecordingTarget target;
    target.shortcutWorks = c.shortcutWorks;
    target.registryWorks = c.registryWorks;
    InstallChoice choice = Choice(3, {}, u"D:\\KWP");
    choice.shortcut = c.chosen;
    const InstallReport report = App_Install(choice, target);
    EXPECT_EQ(report.failed, c.failed);
    EXPECT_EQ(report.status, c.failed.empty() ? InstallStatus::Complete : InstallStatus::Incomplete);
    const bool made = std::find(target.log.begin(), target.log.end(), u"shortcut D:\\KWP") != target.log.end();
    EXPECT_EQ(made, c.chosen);
  }
}

TEST(InstallPlan, AdditionalLanguagesFollowTheDefault) {
  EXPECT_EQ(AdditionalLanguages(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(AdditionalLanguages(2), (std::vector<int>{1, 3}));
  EXPECT_EQ(AdditionalLanguages(3), (std::vector<int>{1, 2}));
  EXPECT_TRUE(AdditionalLanguages(0).empty());
}

TEST(InstallPlan, BrowseRule) {
  EXPECT_EQ(DestinationFromBrowse(u"E:\\"), u"E:\\KWP");
  EXPECT_EQ(DestinationFromBrowse(u"E:\\Apps"), u"E:\\Apps\\KWP");
}

TEST(InstallPlan, PayloadNumbersAreContiguousAndEveryFileIsShipped) {
  const auto all = AllPayload();
  // 39 = the trainer row plus every language and shared row.
  ASSERT_EQ(all.size(), 39u);
  EXPECT_EQ(all[0].resource, 131);
  // The data files come language by language, then the shared ones; their
  // numbers, in order, follow the trainer's without a gap but for the
  // uninstaller's.
  std::vector<int> numbers;
  for (size_t i = 1; i < all.size(); ++i) numbers.push_back(all[i].resource);
  std::sort(numbers.begin(), numbers.end());
  for (size_t i = 0; i < numbers.size(); ++i) {
    // Numbers start at 133 and skip kUninstallerResource: with the uninstaller at 170, the 38
    // sorted numbers run 133 to 169, then 171.
    const int expected = 133 + static_cast<int>(i);
    EXPECT_EQ(numbers[i], expected < kUninstallerResource ? expected : expected + 1);
  }
  EXPECT_EQ(std::u16string(all.back().folder), u"Layouts");
  for (size_t i = 1; i < all.size(); ++i) {
    // Each shipped file must exist at data\<folder>\<name> below the source directory.
    const std::u16string path =
        kwtest::SourceDir() + u"\\data\\" + all[i].folder + u"\\" + all[i].name;
    EXPECT_TRUE(kwtest::Exists(path)) << std::string(path.begin(), path.end());
  }
}

// Cases to note: a quoted /D= may come first and hold a space; /ADD=EN,FR under an English default
// keeps only French; invalid lines keep what was parsed before the fault; /NOSHORTCUT=1 is an
// unknown option, not a variant of /NOSHORTCUT.
TEST(SetupCommandLine, Table) {
  const std::u16string def = u"C:\\Users\\kw\\My Documents\\KWP";
  struct Case {
    std::u16string line;
    bool silent, valid;
    int language;
    std::vector<int> checked;
    std::u16string destination;
    bool shortcut = true;
  } cases[] = {
      {u"", false, true, 1, {}, def},
      {u"/S", true, true, 1, {}, def},
      {u"/S /LANG=FR /ADD=RU,EN /D=C:\\Program Files\\KWP", true, true, 2, {1, 3},
       u"C:\\Program Files\\KWP"},
      {u"/s /lang=ru /d=\"D:\\My Apps\\KWP\" /add=fr", true, true, 3, {2}, u"D:\\My Apps\\KWP"},
      {u"/S /LANG=EN /ADD=EN,FR /D=X:\\K", true, true, 1, {2}, u"X:\\K"},
      {u"/S /LANG=DE", true, false, 1, {}, def},
      {u"/S /ADD=FR,XX", true, false, 1, {2}, def},
      {u"/S /Q", true, false, 1, {}, def},
      {u"/S /D=", true, false, 1, {}, u""},
      {u"\"/D=Z:\\tmp\\KWP EN\" /S /LANG=EN", true, true, 1, {}, u"Z:\\tmp\\KWP EN"},
      {u"/S \"/ADD=FR\" /D=\"C:\\a b\"", true, true, 1, {2}, u"C:\\a b"},
      {u"/S \"/D=C:\\open", true, false, 1, {}, def},
      {u"/S /noshortcut /LANG=FR", true, true, 2, {}, def, false},
      {u"/S /NOSHORTCUT=1", true, false, 1, {}, def},
  };
  for (const Case& c : cases) {
    const SilentOptions o = ParseSetupCommandLine(c.line, def);
    const std::string shown(c.line.begin(), c.line.end());
    EXPECT_EQ(o.silent, c.silent) << shown;
    EXPECT_EQ(o.valid, c.valid) << shown;
    EXPECT_EQ(o.choice.defaultLanguage, c.language) << shown;
    EXPECT_EQ(o.choice.checked, c.checked) << shown;
    EXPECT_EQ(o.choice.destination, c.destination) << shown;
    EXPECT_EQ(o.choice.shortcut, c.shortcut) << shown;
  }
}

}  // namespace
