// The work of one keystroke: the drill judge in modes 1, 2 and 3 against the
// shipped lists, and the test's key check against a text of 1,998 units.
// Each benchmark reports items (keystrokes) per second.
#include <benchmark/benchmark.h>

#include "settings/app_settings.h"
#include "testing/testutil.h"
#include "testing/fake_test_window.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "testing/training_fakes.h"

namespace {

int32_t KeyOf(char16_t ch) { return ch == u' ' ? kKeySpace : 0x1E; }

// Words typed in every drill round: hits, a miss and a near miss.
const std::u16string kPhrase = u"beverage monopoly afternoon message database opinion bayer xq ";

void TypeDrill(kwfake::TypingArea& area, const std::u16string& phrase) {
  for (char16_t ch : phrase) {
    App_JudgeTypedChar(ch, KeyOf(ch));
    area.Insert(ch);
  }
  area.text.clear();
}

void BM_DrillKeystroke(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const std::u16string savedRoot = g_FallbackRoot;
  g_FallbackRoot = kwtest::SourceDir() + u"\\data";
  const AppSettingsRecord savedSettings = AppSettings;
  AppSettings.Debug = 0;
  AppSettings.AlertEnabled = 1;
  AppSettings.DropWord = 0;  // nothing leaves the custom list while measuring
  const int mode = static_cast<int>(state.range(0));
  AppSettings.Mode = static_cast<int16_t>(mode);

  kwfake::SideLists lists;
  kwfake::TypingArea area;
  kwfake::ListView view;
  const JudgeOutlets savedIo = JudgeIo;
  JudgeIo.typingArea = &area;
  JudgeIo.sideLists = &lists;
  JudgeIo.clock = [] { return 1000u; };
  JudgeIo.alert = [] {};
  JudgeIo.enableClearCommand = [] {};
  if (mode == ModeCustom) {
    // The custom table holds the English left-hand and right-hand lists.
    CustomListIo.listView = &view;
    std::string bytes;
    for (const char16_t* file : {u"LH_Words.dat", u"RH_Words.dat"})
      App_ReadWordLines(App_ResolveTrainingPath(LangEnglish, file), WordEncoding::Ansi,
                        [&](const std::u16string& w) {
                          CustomWordRecord r;
                          r.word = w;
                          r.length = static_cast<int32_t>(w.size());
                          CustomWords.push_back(r);
                        });
  } else {
    Mode12_LoadWordLists(mode, LangEnglish, lists);
  }
  size_t keys = 0;
  for (auto _ : state) {
    TypeDrill(area, kPhrase);
    keys += kPhrase.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
  CustomWords.clear();
  CustomListIo.listView = nullptr;
  JudgeIo = savedIo;
  AppSettings = savedSettings;
  g_FallbackRoot = savedRoot;
}
BENCHMARK(BM_DrillKeystroke)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3);

// A whole test of 1,998 units typed without a mistake, stopped before the
// last character so that no result files are written.
void BM_TestKeyCheck(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const AppSettingsRecord savedSettings = AppSettings;
  AppSettings.Debug = 0;
  AppSettings.AlertEnabled = 1;
  std::u16string text;
  const std::u16string words = u"The quick brown fox, jumps over the lazy dog. ";
  while (text.size() < 1998) text += words;
  text.resize(1998);
  Mode4_ParseSampleText(text);
  ReferenceText = text;
  kwtest::FakeTestWindow window;
  size_t keys = 0;
  for (auto _ : state) {
    TestState = TestStateRecord();
    JudgeState = JudgeStateRecord();
    window.typingArea.clear();
    for (size_t i = 0; i + 1 < text.size(); ++i) window.Key(text[i], KeyOf(text[i]));
    keys += text.size() - 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
  AppSettings = savedSettings;
}
BENCHMARK(BM_TestKeyCheck)->Unit(benchmark::kMillisecond);

void BM_LoadAndSplitSample(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const AppSettingsRecord savedSettings = AppSettings;
  AppSettings.Debug = 0;
  const std::u16string path = kwtest::SourceDir() + u"\\data\\EN\\Tests\\Sample.txt";
  for (auto _ : state) {
    std::u16string text;
    Mode4_LoadFile(path, text, nullptr);
    Mode4_ParseSampleText(text);
    benchmark::DoNotOptimize(TestWordTable.size());
  }
  AppSettings = savedSettings;
}
BENCHMARK(BM_LoadAndSplitSample);

}  // namespace
