// Saves of the learner's data (Settings.xml, Custom_Words.dat) interrupted at
// every step of the rewrite, and, natively, a writer killed for real: the
// file on disk must always hold exactly the old bytes or exactly the new
// ones, never nothing and never a part.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/globals_guard.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "base/sys.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/drill_session.h"
#include "trainer/trainer.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#endif

namespace {

using kwquality::CustomTable;
using kwquality::GlobalsGuard;
using kwsys::ReplaceStep;
using FileState = std::optional<std::string>;  // nullopt: no file

const char16_t kSettings[] = u"Settings.xml";
const char16_t kCustomList[] = u"EN/Training Words/Custom_Words.dat";

std::string SettingsDoc(const char* mode, const char* language) {
  return std::string("<KeywrightPro>\r\n<Application>\r\n    <SaveLastUsed>1</SaveLastUsed>\r\n") +
         "    <Mode>" + mode + "</Mode>\r\n    <Language>" + language +
         "</Language>\r\n</Application>\r\n</KeywrightPro>";
}

FileState StateOf(const std::u16string& path) {
  if (!kwtest::Exists(path)) return std::nullopt;
  return kwtest::ReadBytes(path);
}

// A file state for a failure message: its size and its first bytes.
std::string Show(const FileState& s) {
  if (!s) return "(no file)";
  std::string head = s->substr(0, 40);
  for (char& c : head)
    if (c == '\r' || c == '\n') c = '|';
  return std::to_string(s->size()) + " bytes \"" + head + (s->size() > 40 ? "...\"" : "\"");
}

const char* StepName(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::BeforeWrite: return "BeforeWrite";
    case ReplaceStep::AfterWrite: return "AfterWrite";
    case ReplaceStep::BeforeReplace: return "BeforeReplace";
  }
  return "?";
}

// The crash the hook plays: the chosen step of the chosen write (1-based)
// fails, and from then on every step fails, since a dead program writes
// nothing more. At every step it checks what lies on disk.
struct Crash {
  std::u16string target;
  std::vector<FileState> states;  // before the save, then after each write
  ReplaceStep failStep = ReplaceStep::BeforeWrite;
  int failWrite = 1;
  int write = 0;  // writes begun so far
  bool crashed = false;
  std::vector<std::string> faults;
};
Crash g_crash;

bool CrashHook(ReplaceStep step) {
  Crash& c = g_crash;
  if (c.crashed) return false;
  if (step == ReplaceStep::BeforeWrite) ++c.write;
  const int w = c.write;
  if (w < 1 || w >= static_cast<int>(c.states.size())) {
    c.faults.push_back("unexpected write " + std::to_string(w));
    return false;
  }
  // Until the replace, the target is exactly what the previous write left.
  const FileState now = StateOf(c.target);
  if (now != c.states[w - 1])
    c.faults.push_back(std::string("at ") + StepName(step) + " of write " + std::to_string(w) +
                       " the file held " + Show(now) + " instead of " + Show(c.states[w - 1]));
  // Once written, the temporary file holds the whole new content, so the
  // replace can only install all of it.
  if (step != ReplaceStep::BeforeWrite) {
    const FileState temp = StateOf(kwsys::TemporaryPathFor(c.target));
    if (temp != c.states[w])
      c.faults.push_back(std::string("at ") + StepName(step) + " of write " + std::to_string(w) +
                         " the temporary file held " + Show(temp) + " instead of " +
                         Show(c.states[w]));
  }
  if (step == c.failStep && w == c.failWrite) {
    c.crashed = true;
    return false;
  }
  return true;
}

enum class Writer { WriteValue, WriteSettings, UpdateCustomList };

struct Scenario {
  const char* name;
  Writer writer;
  const char16_t* file;
  std::vector<FileState> states;  // before, then after each write of the save
  int crashAtWrite;
  std::vector<std::u16string> customWords;  // the table the custom list writer saves
};

// Prepares the records the writer saves and runs it once. False when the
// writer itself reported a failure (only the custom list writer reports).
bool RunWriter(Writer writer, Trainer& trainer) {
  switch (writer) {
    case Writer::WriteValue:
      App_XMLWriteValue("Mode", "1");
      return true;
    case Writer::WriteSettings:
      trainer.AppSettings.SaveLastUsed = 1;
      trainer.AppSettingsState.AtLoad.Mode = 4;
      trainer.AppSettingsState.AtLoad.Language = 1;
      trainer.AppSettings.Mode = 1;
      trainer.AppSettings.Language = 2;
      trainer.SaveSettings();  // Mode, then Language
      return true;
    case Writer::UpdateCustomList:
      return CustomWordList(trainer.AppDrill, trainer.AppSettings).UpdateCustomList();
  }
  return false;
}

TEST(InterruptedSave, LeavesTheOldOrTheNewFileAtEveryStep) {
  const std::string eclair = "\xC3\xA9" "clair";  // UTF-8 of a French word
  const Scenario scenarios[] = {
      {"one settings value", Writer::WriteValue, kSettings,
       {SettingsDoc("4", "1"), SettingsDoc("1", "1")}, 1, {}},
      {"a value written to a missing settings file (which is created empty)",
       Writer::WriteValue, kSettings, {std::nullopt, std::string()}, 1, {}},
      {"the settings save at exit, crash in its first write", Writer::WriteSettings, kSettings,
       {SettingsDoc("4", "1"), SettingsDoc("1", "1"), SettingsDoc("1", "2")}, 1, {}},
      {"the settings save at exit, crash in its second write", Writer::WriteSettings, kSettings,
       {SettingsDoc("4", "1"), SettingsDoc("1", "1"), SettingsDoc("1", "2")}, 2, {}},
      {"the custom list rewritten", Writer::UpdateCustomList, kCustomList,
       {std::string("cat\r\ndog\r\n"), "dog\r\n" + eclair + "\r\n"}, 1, {u"dog", u"\u00E9clair"}},
      {"the custom list written for the first time", Writer::UpdateCustomList, kCustomList,
       {std::nullopt, "dog\r\n" + eclair + "\r\n"}, 1, {u"dog", u"\u00E9clair"}},
      {"the custom list emptied", Writer::UpdateCustomList, kCustomList,
       {std::string("cat\r\n"), std::string()}, 1, {}},
  };

  for (const Scenario& sc : scenarios) {
    for (ReplaceStep step : {ReplaceStep::BeforeWrite, ReplaceStep::AfterWrite,
                             ReplaceStep::BeforeReplace}) {
      SCOPED_TRACE(std::string(sc.name) + ", crash at " + StepName(step));
      GlobalsGuard globals;
      kwtest::ScratchDir dir;
      dir.MakeDirs(u"EN/Training Words");
      const std::u16string target = dir.File(sc.file);
      if (sc.states[0]) kwtest::WriteBytes(target, *sc.states[0]);
      // What an earlier crash may have left: a temporary file longer than
      // anything written here.
      const std::u16string temp = kwsys::TemporaryPathFor(target);
      kwtest::WriteBytes(temp, std::string(700, 'J') + "\r\n");
      Trainer trainer;
      trainer.AppDrill.CustomWords = CustomTable(sc.customWords);

      g_crash = Crash{};
      g_crash.target = target;
      g_crash.states = sc.states;
      g_crash.failStep = step;
      g_crash.failWrite = sc.crashAtWrite;
      kwsys::SetReplaceFaultHook(CrashHook);
      const bool reported = RunWriter(sc.writer, trainer);
      kwsys::SetReplaceFaultHook(nullptr);

      EXPECT_TRUE(g_crash.crashed) << "the save never reached the step";
      EXPECT_EQ(g_crash.faults, std::vector<std::string>());
      const FileState expected = sc.states[sc.crashAtWrite - 1];
      EXPECT_EQ(StateOf(target), expected) << "left " << Show(StateOf(target));
      if (sc.writer == Writer::UpdateCustomList) {
        EXPECT_FALSE(reported) << "an interrupted write reported success";
      }

      // The next save, with whatever temporary file the crash left, writes
      // the new content whole and leaves no temporary file.
      const bool ok = RunWriter(sc.writer, trainer);
      if (sc.writer == Writer::UpdateCustomList) {
        EXPECT_TRUE(ok);
      }
      EXPECT_EQ(StateOf(target), sc.states.back()) << "left " << Show(StateOf(target));
      EXPECT_FALSE(kwtest::Exists(temp));
    }
  }
}

#ifndef _WIN32

// A child process rewrites the file through the real writer in a tight loop,
// alternating between two contents, and is killed with SIGKILL after a short
// random delay; after each kill the file must be exactly one of the two.
struct KillCase {
  const char* name;
  const char16_t* file;
  std::string contentA;  // on disk before each round
  std::string contentB;
  void (*write)(bool b);  // writes content B (b) or A (!b)
};

const std::string kLongMode(300, '7');

void WriteMode(bool b) { App_XMLWriteValue("Mode", b ? kLongMode : "1"); }

std::vector<std::u16string> ManyWords() {
  std::vector<std::u16string> words;
  for (int i = 0; i < 60; ++i) words.push_back(u"\u0441\u043B\u043E\u0432\u043E" + WidenAscii(std::to_string(i)));
  return words;
}

void WriteCustom(bool b) {
  static const std::vector<CustomWordRecord> a = CustomTable({u"cat", u"dog"});
  static const std::vector<CustomWordRecord> many = CustomTable(ManyWords());
  Trainer trainer;
  trainer.AppDrill.CustomWords = b ? many : a;
  CustomWordList(trainer.AppDrill, trainer.AppSettings).UpdateCustomList();
}

// Runs in the child: signals that it is ready, then rewrites until killed
// (or, should the parent be gone, for at most five seconds), and reports
// each completed rewrite with one byte on the pipe.
[[noreturn]] void RewriteUntilKilled(const KillCase& kc, int readyFd, int doneFd) {
  const char ready = 'r';
  if (write(readyFd, &ready, 1) != 1) _exit(2);
  const uint32_t start = kwsys::TickCount();
  for (bool b = true; kwsys::TickCount() - start < 5000; b = !b) {
    kc.write(b);
    const char done = 'w';
    (void)!write(doneFd, &done, 1);  // a full pipe only loses the count
  }
  _exit(0);
}

TEST(KilledSave, FileIsAlwaysOneOfTheTwoContents) {
  const std::string settingsA = SettingsDoc("1", "1");
  const std::string settingsB = SettingsDoc(kLongMode.c_str(), "1");
  std::string customA = "cat\r\ndog\r\n", customB;
  for (const std::u16string& w : ManyWords()) customB += Utf16ToUtf8(w) + "\r\n";
  const KillCase cases[] = {
      {"Settings.xml through App_XMLWriteValue", kSettings, settingsA, settingsB, WriteMode},
      {"Custom_Words.dat through Mode3_UpdateCustomList", kCustomList, customA, customB,
       WriteCustom},
  };
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(1, 40);
  constexpr int kRounds = 30;

  for (const KillCase& kc : cases) {
    SCOPED_TRACE(std::string(kc.name) + ", seed " + std::to_string(seed));
    GlobalsGuard globals;
    kwtest::ScratchDir dir;
    dir.MakeDirs(u"EN/Training Words");
    const std::u16string target = dir.File(kc.file);
    kwtest::WriteBytes(target, kc.contentA);
    long completed = 0;

    for (int round = 0; round < kRounds; ++round) {
      int ready[2], done[2];
      ASSERT_EQ(pipe(ready), 0);
      ASSERT_EQ(pipe(done), 0);
      ASSERT_EQ(fcntl(done[1], F_SETFL, O_NONBLOCK), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(ready[0]);
        close(done[0]);
        RewriteUntilKilled(kc, ready[1], done[1]);
      }
      close(ready[1]);
      close(done[1]);
      char c = 0;
      const bool started = read(ready[0], &c, 1) == 1;
      // The kill falls at a random moment after the first whole rewrite, so
      // that a slow disk (a flush can take longer than the delays on a busy
      // machine) still sees kills in the middle of later rewrites.
      const bool rewroteOnce = started && read(done[0], &c, 1) == 1;
      if (rewroteOnce) {
        ++completed;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
      }
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      char buf[4096];
      for (ssize_t n; (n = read(done[0], buf, sizeof buf)) > 0;) completed += n;
      close(ready[0]);
      close(done[0]);
      ASSERT_TRUE(started) << "round " << round << ": the writer did not start";

      const FileState now = StateOf(target);
      const bool isA = now == kc.contentA, isB = now == kc.contentB;
      EXPECT_TRUE(isA || isB) << "round " << round << ": the killed writer left "
                              << (now ? std::to_string(now->size()) + " bytes" : "no file");
      if (!isA && !isB) break;
    }
    // Otherwise no kill fell on a writer at work and nothing was shown.
    EXPECT_GE(completed, kRounds) << "the child did not finish a rewrite in every round";

    // A save after the kills, with the temporary file a kill may have left,
    // installs the new content whole.
    kc.write(true);
    EXPECT_EQ(StateOf(target), kc.contentB);
    EXPECT_FALSE(kwtest::Exists(kwsys::TemporaryPathFor(target)));
  }
}

#endif  // _WIN32

}  // namespace
