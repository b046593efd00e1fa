// The uninstaller on real installations: in-process for the questions and
// what stays, and the built Uninstall.exe started from the folder it
// removes, as Settings > Apps starts it.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win32/desktop_win.h"
#include "win32/trainer_instance_win.h"
#include "install/install_record.h"
#include "setup/setup_testutil_win.h"
#include "setup/setup_win.h"
#include "setup/shortcut_win.h"
#include "setup/uninstall_win.h"
#include "testing/testutil.h"

namespace {

using namespace kwsetuptest;

// Answers the uninstaller's questions in turn and keeps what it said.
class ScriptedDesktop : public Desktop {
 public:
  int ShowMessage(HWND, const wchar_t* text, const wchar_t* caption, UINT type) override {
    // Each message's text, caption and type are kept in parallel vectors at the same index.
    said.push_back(reinterpret_cast<const char16_t*>(text));
    captions.push_back(reinterpret_cast<const char16_t*>(caption));
    types.push_back(type);
    // Once the scripted answers run out, IDOK is returned, which suits the report boxes that
    // follow a question.
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void Open(const wchar_t*, const wchar_t*) override {}
  std::vector<int> answers;
  std::vector<std::u16string> said, captions;
  std::vector<UINT> types;
};

class Uninstall : public testing::Test {
 protected:
  void SetUp() override {
    replacement_ = std::make_unique<DesktopReplacement>(desktop);
    ForgetShortcutAndRegistration();
    // The shortcut code needs COM on this thread, as UninstallMain provides in the real program.
    CoInitialize(nullptr);
  }
  void TearDown() override {
    CoUninitialize();
    replacement_.reset();
  }

  std::u16string Installed(const std::u16string& name, const std::u16string& options = u"/LANG=EN /ADD=FR") {
    const std::u16string folder = dir.File(name);
    // Installs silently into a fresh scratch folder; the installer's messages are cleared so later
    // checks see only the uninstaller's.
    EXPECT_EQ(SetupMain(GetModuleHandleW(nullptr), u"/S " + options + u" /D=" + folder), SetupComplete);
    desktop.said.clear();
    return folder;
  }

  // The learner at work: settings saved, a custom list, results, a shipped
  // sample edited, another deleted.
  void Use(const std::u16string& folder) {
    kwtest::WriteBytes(folder + u"\\Settings.xml", "saved by the trainer");
    kwtest::WriteBytes(folder + u"\\EN\\Training Words\\Custom_Words.dat", "cat\r\n");
    kwtest::WriteBytes(folder + u"\\ResultsLog.txt", "results\r\n");
    kwtest::WriteBytes(folder + u"\\History.csv", "history\r\n");
    kwtest::WriteBytes(folder + u"\\EN\\Tests\\Sample2.txt", "my own words");
    // The deleted shipped sample does not show up among the files left behind afterwards.
    DeleteFileW(Wide(folder + u"\\FR\\Tests\\Sample3.txt").c_str());
  }

  int Run(const std::u16string& folder, bool silent) {
    // No deferral: in-process runs do not execute from the folder's Uninstall.exe, so it is
    // removed like any other file.
    FolderUninstallTarget target(Wide(folder));
    return UninstallFolder(Wide(folder), silent, target);
  }

  std::vector<std::u16string> FilesIn(const std::u16string& folder) {
    FolderUninstallTarget target(Wide(folder));
    // Sorted so it can be compared with the sorted kLearnersFiles.
    std::vector<std::u16string> files = target.FilesLeft(100);
    std::sort(files.begin(), files.end());
    return files;
  }

  kwtest::ScratchDir dir;
  ScriptedDesktop desktop;
  std::unique_ptr<DesktopReplacement> replacement_;
};

// Listed in sorted order. These are exactly the files Use writes, and nothing shipped remains
// beside them.
const std::vector<std::u16string> kLearnersFiles = {
    u"EN\\Tests\\Sample2.txt", u"EN\\Training Words\\Custom_Words.dat", u"History.csv", u"ResultsLog.txt",
    u"Settings.xml"};

TEST_F(Uninstall, UnattendedKeepsTheLearnersFilesAndRemovesTheRest) {
  const std::u16string folder = Installed(u"KWP");
  ExpectShortcutTo(folder);
  Use(folder);
  // Silent runs use the default options, which keep the learner's files, hence FilesLeft rather
  // than Removed.
  EXPECT_EQ(Run(folder, true), UninstallFilesLeft);
  EXPECT_TRUE(desktop.said.empty()) << "unattended says nothing";
  EXPECT_EQ(FilesIn(folder), kLearnersFiles);
  EXPECT_FALSE(kwtest::Exists(folder + u"\\FR")) << "an emptied language folder goes";
  EXPECT_FALSE(kwtest::Exists(U16(TrainerShortcutPath())));
  EXPECT_FALSE(kwtest::Exists(U16(FolderOf(TrainerShortcutPath())))) << "the emptied Keywright menu folder";
  EXPECT_FALSE(Registered());

  // A second uninstall finds nothing of the installer's and touches nothing.
  EXPECT_EQ(Run(folder, true), UninstallNothingInstalled);
  EXPECT_EQ(FilesIn(folder), kLearnersFiles);
}

TEST_F(Uninstall, InteractiveAsksAboutTheLearnersFilesAndReportsWhatItLeft) {
  struct Case {
    int answer;
    int code;
    std::vector<std::u16string> left;
  } cases[] = {
      {IDCANCEL, UninstallCancelled, {}},
      {IDNO, UninstallFilesLeft, kLearnersFiles},
      {IDYES, UninstallRemoved, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case gets its own installation, named "KWP 0", "KWP 1" and "KWP 2" via u'0' + n.
    const std::u16string folder = Installed(u"KWP " + std::u16string(1, u'0' + n++));
    Use(folder);
    const std::vector<std::u16string> before = FilesIn(folder);
    // Only the question is scripted; the report then receives the default IDOK.
    desktop.answers = {c.answer};
    EXPECT_EQ(Run(folder, false), c.code);
    ASSERT_GE(desktop.said.size(), 1u);
    EXPECT_NE(desktop.said[0].find(folder), std::u16string::npos);
    EXPECT_NE(desktop.said[0].find(u"own files"), std::u16string::npos);
    // MB_TYPEMASK strips the icon and default-button bits, leaving just the button set.
    EXPECT_EQ(desktop.types[0] & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(desktop.captions[0], u"Keywright 1.4 Uninstall");
    if (c.answer == IDCANCEL) {
      EXPECT_EQ(desktop.said.size(), 1u);
      EXPECT_EQ(FilesIn(folder), before) << "cancel removes nothing";
      EXPECT_TRUE(Registered());
      continue;
    }
    ASSERT_EQ(desktop.said.size(), 2u) << "the report";
    if (c.left.empty()) {
      // Yes removes the learner's files too, so the folder itself goes.
      EXPECT_FALSE(kwtest::Exists(folder));
      EXPECT_EQ(desktop.said[1], u"Keywright has been removed.");
    } else {
      EXPECT_EQ(FilesIn(folder), c.left);
      for (const std::u16string& file : c.left) EXPECT_NE(desktop.said[1].find(file), std::u16string::npos);
    }
    EXPECT_FALSE(Registered());
  }
}

// A registration and shortcut of another installation stay; a missing
// shortcut or key is no error.
TEST_F(Uninstall, LeavesAnotherInstallationsEntriesAndMissesNothingThatIsGone) {
  const std::u16string first = Installed(u"first");
  // Both installs write the same shortcut path, and the second overwrites it, so removing the
  // first must keep a link that now points at the second.
  const std::u16string second = Installed(u"second", u"/LANG=RU");
  EXPECT_EQ(Run(first, true), UninstallRemoved);
  EXPECT_FALSE(kwtest::Exists(first));
  ExpectShortcutTo(second);
  ExpectRegisteredAt(second);

  // With the shortcut and registration already gone, the second removal must still report Removed.
  ForgetShortcutAndRegistration();
  EXPECT_EQ(Run(second, true), UninstallRemoved);
  EXPECT_FALSE(kwtest::Exists(second));
}

// Holds a folder's trainer lock on a thread of its own, as a running
// trainer would.
class RunningTrainer {
 public:
  explicit RunningTrainer(const std::wstring& folder)
      : thread_([this, folder] {
          TrainerInstance instance;
          instance.Acquire(folder);
          std::unique_lock<std::mutex> lock(mutex_);
          held_ = true;
          changed_.notify_all();
          changed_.wait(lock, [this] { return done_; });
        }) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The constructor returns only once the lock is held, so Run cannot overtake it.
    changed_.wait(lock, [this] { return held_; });
  }
  ~RunningTrainer() {
    {
      // done_ is set under the mutex so the waiting thread cannot miss the notify that follows.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    // The join releases the lock before the test goes on, which is what lets the final Run
    // succeed.
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, done_ = false;
  std::thread thread_;
};

TEST_F(Uninstall, NothingGoesWhileTheTrainerRunsThere) {
  const std::u16string folder = Installed(u"running");
  const std::vector<std::u16string> before = FilesIn(folder);
  {
    RunningTrainer trainer(Wide(folder));
    EXPECT_EQ(Run(folder, false), UninstallTrainerRunning);
    ASSERT_EQ(desktop.said.size(), 1u);
    EXPECT_NE(desktop.said[0].find(u"Close it"), std::u16string::npos);
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_TRUE(Registered());
  }
  EXPECT_EQ(Run(folder, true), UninstallRemoved);
}

// The built uninstaller started from the folder it removes, with the quiet
// string's /S: it hands over to its copy, answers with the copy's exit
// code, and the folder is gone once both have ended.
TEST_F(Uninstall, TheBuiltUninstallerRemovesItsOwnFolder) {
  const std::u16string folder = Installed(u"with spaces in it");
  kwtest::WriteBytes(folder + u"\\EN\\Training Words\\Custom_Words.dat", "cat\r\n");
  const std::wstring quiet = RegistrationText(L"QuietUninstallString");
  // The path is quoted because this folder's name contains spaces.
  ASSERT_EQ(quiet, L"\"" + Wide(folder) + L"\\Uninstall.exe\" /S");

  auto run = [&](std::wstring line) {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Started as Settings > Apps would start it, with no handles inherited.
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    DWORD code = 0;
    // If the 120 s wait times out, code stays 0.
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
  };
  // Polls every 20 ms, up to 3000 times (about 60 s), and returns the condition's final value.
  auto waitFor = [](auto condition) {
    for (int i = 0; i < 3000 && !condition(); ++i) Sleep(20);
    return condition();
  };

  // The code is the copy's, relayed by the original. The file itself goes only after the original
  // exits, hence the wait that follows.
  EXPECT_EQ(run(quiet), UninstallFilesLeft);
  EXPECT_TRUE(waitFor([&] { return !kwtest::Exists(folder + u"\\Uninstall.exe"); }));
  // Custom_Words.dat stays because quiet runs keep the learner's files.
  EXPECT_EQ(FilesIn(folder), std::vector<std::u16string>{u"EN\\Training Words\\Custom_Words.dat"});
  EXPECT_FALSE(Registered());

  // Without the learner's file the folder itself goes.
  const std::u16string clean = Installed(u"clean");
  // The registration is read again, since it now belongs to the clean installation.
  EXPECT_EQ(run(RegistrationText(L"QuietUninstallString")), UninstallRemoved);
  EXPECT_TRUE(waitFor([&] { return !kwtest::Exists(clean); }));
}

}  // namespace
