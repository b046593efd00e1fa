#include "install/install_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testing/settings_testutil.h"
#include "testing/testutil.h"

namespace {

// Records every side effect in order; resources listed in 'missing' are
// reported as not found, folders in 'badFolders' cannot be created.
class RecordingTarget : public InstallTarget {
 public:
  bool MakeFolder(const std::u16string& path) override {
    log.push_back(u"mkdir " + path);
    return badFolders.count(path) == 0;
  }
  WriteOutcome WritePayload(int resource, const std::u16string& path) override {
    const std::string n = std::to_string(resource);
    log.push_back(u"write " + std::u16string(n.begin(), n.end()) + u" " + path);
    if (missing.count(resource)) return WriteOutcome::NotFound;
    if (unloadable.count(resource)) return WriteOutcome::LoadFailed;
    return WriteOutcome::Written;
  }
  bool WriteSettings(const std::u16string& path, const std::string& bytes) override {
    log.push_back(u"settings " + path);
    settings = bytes;
    return true;
  }
  void ReportPayloadProblem(const char16_t* text) override { messages.push_back(text); }

  std::vector<std::u16string> log;
  std::vector<std::u16string> messages;
  std::string settings;
  std::set<int> missing, unloadable;
  std::set<std::u16string> badFolders;
};

TEST(InstallPlan, FrenchWithRussianWritesInOrder) {
  RecordingTarget target;
  InstallChoice choice;
  choice.defaultLanguage = 2;
  choice.checked = {3};
  choice.destination = u"C:\\Users\\kw\\My Documents\\KWP";
  const InstallReport report = App_Install(choice, target);
  EXPECT_EQ(report.status, InstallStatus::Complete);

  const std::u16string d = choice.destination;
  std::vector<std::u16string> expected = {
      u"mkdir " + d, u"write 131 " + d + u"\\KWP.exe", u"settings " + d + u"\\Settings.xml",
      u"mkdir " + d + u"\\FR", u"mkdir " + d + u"\\FR\\Tests", u"mkdir " + d + u"\\FR\\Training Words",
      u"write 150 " + d + u"\\FR\\Training Words\\LH_Words.dat",
      u"write 151 " + d + u"\\FR\\Training Words\\RH_Words.dat",
      u"write 152 " + d + u"\\FR\\Training Words\\LTOR_Both.dat",
      u"write 153 " + d + u"\\FR\\Training Words\\RTOL_Both.dat",
      u"write 154 " + d + u"\\FR\\Tests\\Sample.txt",
      u"write 155 " + d + u"\\FR\\Tests\\Sample2.txt",
      u"write 156 " + d + u"\\FR\\Tests\\Sample3.txt",
      u"mkdir " + d + u"\\RU", u"mkdir " + d + u"\\RU\\Tests", u"mkdir " + d + u"\\RU\\Training Words",
      u"write 157 " + d + u"\\RU\\Training Words\\LH_Words_RU_UTF8.txt",
      u"write 158 " + d + u"\\RU\\Training Words\\RH_Words_RU_UTF8.txt",
      u"write 159 " + d + u"\\RU\\Training Words\\LTOR_Words_RU_UTF8.txt",
      u"write 160 " + d + u"\\RU\\Training Words\\RTOL_Words_RU_UTF8.txt",
      u"write 161 " + d + u"\\RU\\Tests\\Sample.txt",
      u"write 162 " + d + u"\\RU\\Tests\\Sample2.txt",
      u"write 163 " + d + u"\\RU\\Tests\\Sample3.txt",
  };
  EXPECT_EQ(target.log, expected);

  const auto lines = kwtest::CrLfLines(target.settings);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[5], "    <Language>2</Language>");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "    <Sample_Test_FR></Sample_Test_FR>");
  EXPECT_EQ(lines[22], "    <Sample_Test_RU></Sample_Test_RU>");
  EXPECT_EQ(App_FinishMessage(report),
            u"Keywright has been installed successfully. Open destination folder?");
}

TEST(InstallPlan, NoDefaultLanguageInstallsTheTrainerAndEnglishSettingsOnly) {
  RecordingTarget target;
  InstallChoice choice;
  choice.destination = u"D:\\KWP";
  EXPECT_EQ(App_Install(choice, target).status, InstallStatus::Complete);
  EXPECT_EQ(target.log.size(), 3u);  // folder, trainer, settings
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
  EXPECT_EQ(target.messages, (std::vector<std::u16string>{kFindResourceFailed, kLoadResourceFailed}));
  ASSERT_EQ(report.failed.size(), 2u);
  EXPECT_EQ(report.failed[0], u"D:\\KWP\\EN\\Training Words\\LTOR_Both.dat");
  EXPECT_EQ(target.log.back(), u"write 149 D:\\KWP\\EN\\Tests\\BOR_Amendment_X.txt");
  const std::u16string message = App_FinishMessage(report);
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

TEST(InstallPlan, AdditionalLanguagesFollowTheDefault) {
  EXPECT_EQ(App_AdditionalLanguages(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(App_AdditionalLanguages(2), (std::vector<int>{1, 3}));
  EXPECT_EQ(App_AdditionalLanguages(3), (std::vector<int>{1, 2}));
  EXPECT_TRUE(App_AdditionalLanguages(0).empty());
}

TEST(InstallPlan, BrowseRule) {
  EXPECT_EQ(App_DestinationFromBrowse(u"E:\\"), u"E:\\KWP");
  EXPECT_EQ(App_DestinationFromBrowse(u"E:\\Apps"), u"E:\\Apps\\KWP");
}

TEST(InstallPlan, PayloadNumbersAreContiguousAndEveryFileIsShipped) {
  const auto all = App_AllPayload();
  ASSERT_EQ(all.size(), 32u);
  EXPECT_EQ(all[0].resource, 131);
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_EQ(all[i].resource, 132 + static_cast<int>(i));
    const std::u16string path =
        kwtest::SourceDir() + u"\\data\\" + all[i].folder + u"\\" + all[i].name;
    EXPECT_TRUE(kwtest::Exists(path)) << std::string(path.begin(), path.end());
  }
}

TEST(SetupCommandLine, Table) {
  const std::u16string def = u"C:\\Users\\kw\\My Documents\\KWP";
  struct Case {
    std::u16string line;
    bool silent, valid;
    int language;
    std::vector<int> checked;
    std::u16string destination;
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
  };
  for (const Case& c : cases) {
    const SilentOptions o = App_ParseSetupCommandLine(c.line, def);
    const std::string shown(c.line.begin(), c.line.end());
    EXPECT_EQ(o.silent, c.silent) << shown;
    EXPECT_EQ(o.valid, c.valid) << shown;
    EXPECT_EQ(o.choice.defaultLanguage, c.language) << shown;
    EXPECT_EQ(o.choice.checked, c.checked) << shown;
    EXPECT_EQ(o.choice.destination, c.destination) << shown;
  }
}

}  // namespace
