// A stand-in for the test screen in the unit tests: records every window
// effect, keeps a typing area that inserts characters the way the edit
// control does, and runs a clock the test sets.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "testing/trace_switch.h"
#include "testing/testutil.h"
#include "trainer/trainer.h"
#include "typingtest/results_log.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"
#include "typingtest/test_window.h"
#include "drill/judge_state.h"

namespace kwtest {

class FakeTestWindow : public TestWindow {
 public:
  // The window of a test flow over the trainer's sessions and settings.
  explicit FakeTestWindow(Trainer& trainer, TestOutlets io = {})
      : flow(trainer.AppTest, trainer.AppDrill.JudgeState, trainer.AppProgress,
             trainer.AppSettings, trainer.AppSettingsState, *this, io) {}

  TestFlow flow;
  uint32_t clock = 0;
  int alerts = 0;
  std::u16string typingArea;
  std::u16string sampleBox;
  std::map<int, int> buttonImage{{mode4id::kButtonStartStop, mode4id::kImageStart}};
  std::map<int, bool> buttonEnabled;
  std::map<int, bool> menuEnabled;
  std::map<int, std::u16string> menuText;
  std::u16string captions[kResultRows];
  std::u16string values[kResultRows];
  int width = kNarrowWindowWidth;
  int narrowed = 0;
  int expanded = 0;
  int hints = 0;
  std::vector<std::pair<std::u16string, std::u16string>> messages;
  // The Open dialog: what it returns, where it was asked to start, and a
  // folder it moves the current directory to, as the real one may.
  std::u16string chosenFile;
  std::u16string dialogFolder;
  std::u16string dialogMovesTo;
  std::vector<std::u16string> viewed;

  uint32_t TickCount() override { return clock; }
  void SoundAlert() override { ++alerts; }
  void FocusTypingArea() override {}
  std::u16string TypingAreaText() override { return typingArea; }
  std::u16string CaretLineText() override {
    const size_t end = typingArea.rfind(u"\r\n");
    return end == std::u16string::npos ? typingArea : typingArea.substr(end + 2);
  }
  void ClearTypingArea() override { typingArea.clear(); }
  void SetSampleBoxText(const std::u16string& text) override { sampleBox = text; }
  int ButtonImage(int id) override { return buttonImage[id]; }
  void SetButtonImage(int id, int image) override { buttonImage[id] = image; }
  void SetButtonEnabled(int id, bool enabled) override { buttonEnabled[id] = enabled; }
  void SetMenuItemEnabled(int id, bool enabled) override { menuEnabled[id] = enabled; }
  void SetMenuItemText(int id, const std::u16string& text) override { menuText[id] = text; }
  void SetResultRow(int row, const std::u16string& caption, const std::u16string& value) override {
    captions[row] = caption;
    values[row] = value;
  }
  std::u16string ResultValueText(int row) override { return values[row]; }
  int MainWindowWidth() override { return width; }
  void NarrowMainWindow() override {
    ++narrowed;
    width = kNarrowWindowWidth;
  }
  void ExpandMainWindow() override {
    ++expanded;
    width = 807;
  }
  void ShowStatsHint() override { ++hints; }
  void ShowMessageBox(const std::u16string& caption, const std::u16string& text) override {
    messages.emplace_back(caption, text);
  }
  std::u16string ChooseSampleFile(const std::u16string& initialFolder) override {
    dialogFolder = initialFolder;
    if (!dialogMovesTo.empty()) kwsys::SetCurrentDir(dialogMovesTo);
    return chosenFile;
  }
  void OpenInViewer(const std::u16string& fullPath) override { viewed.push_back(fullPath); }

  // One keystroke as the typing area delivers it: the test sees it first,
  // then the edit control inserts it (Enter as CR LF, Backspace erasing).
  void Key(char16_t ch, int32_t key) {
    flow.OnChar(ch, key);
    if (ch == u'\b') {
      if (typingArea.size() >= 2 && typingArea.compare(typingArea.size() - 2, 2, u"\r\n") == 0)
        typingArea.resize(typingArea.size() - 2);
      else if (!typingArea.empty())
        typingArea.pop_back();
    } else if (ch == u'\r') {
      typingArea += u"\r\n";
    } else {
      typingArea += ch;
    }
  }
};

// Key codes as the keyboard reports them.
constexpr int32_t kKeyLetter = 0x1E;
constexpr int32_t kKeyBackspace = 0x0E;
constexpr int32_t kKeySpaceRepeat = kKeySpace | kKeyRepeatFlag;

inline int32_t KeyFor(char16_t ch) {
  if (ch == u' ') return kKeySpace;
  if (ch == u'\r') return kKeyEnter;
  if (ch == u'\b') return kKeyBackspace;
  return kKeyLetter;
}

// English texts of the strings the test mode uses, and a few French ones.
inline std::u16string FakeString(int id, int language) {
  static const std::map<int, std::u16string> english = {
      {1021, u"&Start Test\tF6"}, {10211, u"&Stop Test\tF6"},
      {1028, u"Time spent (min): "}, {1029, u"CPM: "}, {1030, u"Characters: "},
      {1031, u"Words typed: "}, {1032, u"WPM: "}, {1033, u"Total errors count: "},
      {1034, u"Test Report"}, {1035, u"Mesure"}, {1036, u"Value"},
      {1037, u"Sunday"}, {1038, u"Monday"}, {1039, u"Tuesday"}, {1040, u"Wednesday"},
      {1041, u"Thursday"}, {1042, u"Friday"}, {1043, u"Saturday"},
      {1066, u"Alternative Metrics"}, {1068, u"Characters (NCC+ENTER): "},
      {1070, u"CPM (NCC+ENTER): "}, {1071, u"Words typed (NWC): "},
      {1072, u"Words typed (TWC): "}, {1073, u"WPM (NWC): "}, {1074, u"WPM (TWC): "},
  };
  static const std::map<int, std::u16string> french = {
      {1028, u"Temps passé (min): "}, {1040, u"Mercredi"}, {1066, u"Métriques alternatives"},
  };
  if (language == LangFrench) {
    const auto f = french.find(id);
    if (f != french.end()) return f->second;
  }
  const auto e = english.find(id);
  return e == english.end() ? std::u16string() : e->second;
}

// The strings above as the test mode's string table.
class FakeStringTable : public StringTable {
 public:
  std::u16string Text(int id, int language) override { return FakeString(id, language); }
};

// A local clock that stands still, on a Wednesday morning.
class FixedLocalClock : public LocalClock {
 public:
  kwsys::LocalTime time{2026, 3, 4, 3, 9, 5, 30};
  kwsys::LocalTime Now() override { return time; }
};

// A trainer for the unit tests of the test mode, its parts named as the
// program names them, English and tracing off; the outlets of its test
// flows (strings, a clock that stands still) and a scratch folder that is
// the current directory, with the word dump going into it.
class Mode4Test : public ::testing::Test {
 protected:
  Mode4Test() {
    AppSettings.Language = LangEnglish;
    AppTest.WordDumpPath = dir.File(u"TestResults.txt");
  }

  // text as the loaded test: the reference text and its word table.
  void UseText(const std::u16string& text) {
    AppTest.ReferenceText = text;
    AppTest.TestWordTable = Mode4_ParseSampleText(text);
  }
  // The first entry of the word table with this text, or null.
  const TestWord* Find(const std::u16string& text) const {
    for (const TestWord& w : AppTest.TestWordTable)
      if (w.text == text) return &w;
    return nullptr;
  }

  ScratchDir dir;
  Trainer trainer;
  AppSettingsRecord& AppSettings = trainer.AppSettings;
  SettingsState& AppSettingsState = trainer.AppSettingsState;
  DrillSession& AppDrill = trainer.AppDrill;
  TestSession& AppTest = trainer.AppTest;
  ProgressSession& AppProgress = trainer.AppProgress;
  FakeStringTable strings;
  FixedLocalClock clock;
  TestOutlets io{&strings, &clock, nullptr};

 private:
  TraceSwitch trace_{0};
};

// UTF-16LE bytes of a text, as the sample files and the dump hold them.
inline std::string Utf16LeBytes(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace kwtest
