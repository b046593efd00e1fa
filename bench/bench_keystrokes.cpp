// The work of one keystroke: the drill judge in modes 1, 2 and 3 against the
// shipped lists, and the test's key check against a text of 1,998 units.
// Each benchmark reports items (keystrokes) per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "progress/key_stats.h"
#include "settings/app_settings.h"
#include "testing/testutil.h"
#include "testing/fake_test_window.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "testing/training_fakes.h"
#include "trainer/trainer.h"

namespace {

int32_t KeyOf(char16_t ch) { return ch == u' ' ? kKeySpace : 0x1E; }

// Words typed in every drill round: hits, a miss and a near miss.
const std::u16string kPhrase = u"beverage monopoly afternoon message database opinion bayer xq ";

void TypeDrill(KeystrokeJudge& judge, ClearCommand& clear, kwfake::TypingArea& area,
               const std::u16string& phrase) {
  for (char16_t ch : phrase) {
    JudgeTypedChar(&judge, &clear, ch, KeyOf(ch));
    area.Insert(ch);
  }
  area.text.clear();
}

void BM_DrillKeystroke(benchmark::State& state) {
  kwtest::ScratchDir dir;
  Trainer trainer;
  trainer.AppDrill.FallbackRoot = kwtest::SourceDir() + u"\\data";
  trainer.AppSettings.AlertEnabled = 1;
  trainer.AppSettings.DropWord = 0;  // nothing leaves the custom list while measuring
  const int mode = static_cast<int>(state.range(0));

  kwfake::SideLists lists;
  kwfake::TypingArea area;
  kwfake::ListView view;
  kwfake::JudgeHost host;  // the clock stands at 1000 ms
  CustomWordList custom(trainer.AppDrill, trainer.AppSettings, {&view, nullptr});
  WordListJudge wordJudge(trainer.AppDrill.JudgeState, trainer.AppSettings, {&area, &lists, &host});
  CustomWordsJudge customJudge(trainer.AppDrill.JudgeState, trainer.AppSettings, custom,
                               {&area, nullptr, &host});
  KeystrokeJudge* judge = &wordJudge;
  if (mode == ModeCustom) {
    // The custom table holds the English left-hand and right-hand lists.
    judge = &customJudge;
    for (const char16_t* file : {u"LH_Words.dat", u"RH_Words.dat"})
      App_ReadWordLines(App_ResolveTrainingPath(LangEnglish, file, trainer.AppDrill.FallbackRoot),
                        WordEncoding::Ansi, [&](const std::u16string& w) {
                          CustomWordRecord r;
                          r.word = w;
                          r.length = static_cast<int32_t>(w.size());
                          trainer.AppDrill.CustomWords.push_back(r);
                        });
  } else {
    Mode12_LoadWordLists(mode, LangEnglish, trainer.AppDrill.FallbackRoot, lists);
  }
  size_t keys = 0;
  for (auto _ : state) {
    TypeDrill(*judge, host, area, kPhrase);
    keys += kPhrase.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
}
BENCHMARK(BM_DrillKeystroke)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3);

// A test text of 1,998 units, loaded as the test screen loads a sample.
std::u16string LoadBenchmarkTest(Trainer& trainer) {
  std::u16string text;
  const std::u16string words = u"The quick brown fox, jumps over the lazy dog. ";
  while (text.size() < 1998) text += words;
  text.resize(1998);
  trainer.AppTest.TestWordTable = Mode4_ParseSampleText(text);
  trainer.AppTest.ReferenceText = text;
  return text;
}

// A whole test of 1,998 units typed without a mistake, stopped before the
// last character so that no result files are written.
void BM_TestKeyCheck(benchmark::State& state) {
  kwtest::ScratchDir dir;
  Trainer trainer;
  trainer.AppSettings.AlertEnabled = 1;
  const std::u16string text = LoadBenchmarkTest(trainer);
  kwtest::FakeTestWindow window(trainer);
  size_t keys = 0;
  for (auto _ : state) {
    trainer.AppTest.TestState = TestStateRecord();
    trainer.AppDrill.JudgeState = JudgeStateRecord();
    window.typingArea.clear();
    for (size_t i = 0; i + 1 < text.size(); ++i) window.Key(text[i], KeyOf(text[i]));
    keys += text.size() - 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
}
BENCHMARK(BM_TestKeyCheck)->Unit(benchmark::kMillisecond);

// The share of key statistics in a test keystroke, measured in one run: the
// whole test through the test flow (key check with key statistics) and the
// same keystrokes credited alone. Counters: nanoseconds per keystroke of
// each, and credit_share = credit / (flow - credit), the cost of key
// statistics over the key check without them. Argument: a wrong key put
// right with Backspace every n keystrokes (0: none).
void BM_KeyStatsOverTestKeyCheck(benchmark::State& state) {
  kwtest::ScratchDir dir;
  Trainer trainer;
  trainer.AppSettings.AlertEnabled = 0;
  const std::u16string text = LoadBenchmarkTest(trainer);

  // The keystrokes, stopping before the last character so that no result
  // files are written, and what the key check answers for each.
  const size_t every = static_cast<size_t>(state.range(0));
  std::vector<char16_t> keys;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (every && i % every == every - 1) {
      keys.push_back(u'#');
      keys.push_back(u'\b');
    }
    keys.push_back(text[i]);
  }
  std::vector<char> right;
  {
    std::u16string typed;
    for (char16_t ch : keys) {
      const std::u16string candidate = typed + ch;
      right.push_back(text.compare(0, candidate.size(), candidate) == 0);
      if (ch == u'\b') typed.pop_back();
      else typed += ch;
    }
  }

  kwtest::FakeTestWindow window(trainer);
  using Clock = std::chrono::steady_clock;
  Clock::duration flow{}, credit{};
  size_t keystrokes = 0;
  for (auto _ : state) {
    trainer.AppTest.TestState = TestStateRecord();
    trainer.AppDrill.JudgeState = JudgeStateRecord();
    window.typingArea.clear();
    const Clock::time_point t0 = Clock::now();
    for (char16_t ch : keys) window.Key(ch, KeyOf(ch));
    const Clock::time_point t1 = Clock::now();

    KeyStats stats;
    std::u16string typed;
    typed.reserve(text.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      const char16_t ch = keys[i];
      // The clock read belongs to the crediting, as in the flow.
      stats.Credit(text, typed, ch, right[i] != 0, window.TickCount());
      if (ch == u'\b') typed.pop_back();
      else typed += ch;
    }
    benchmark::DoNotOptimize(stats.Presses());
    const Clock::time_point t2 = Clock::now();
    flow += t1 - t0;
    credit += t2 - t1;
    keystrokes += keys.size();
  }
  const double flowNs = std::chrono::duration<double, std::nano>(flow).count() / keystrokes;
  const double creditNs = std::chrono::duration<double, std::nano>(credit).count() / keystrokes;
  state.counters["flow_ns"] = flowNs;
  state.counters["credit_ns"] = creditNs;
  state.counters["credit_share"] = creditNs / (flowNs - creditNs);
  state.SetItemsProcessed(static_cast<int64_t>(keystrokes));
}
BENCHMARK(BM_KeyStatsOverTestKeyCheck)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_LoadAndSplitSample(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const std::u16string path = kwtest::SourceDir() + u"\\data\\EN\\Tests\\Sample.txt";
  for (auto _ : state) {
    std::u16string text;
    Mode4_LoadFile(path, LangEnglish, text, nullptr);
    benchmark::DoNotOptimize(Mode4_ParseSampleText(text).size());
  }
}
BENCHMARK(BM_LoadAndSplitSample);

}  // namespace
