// Loading the word lists and the settings, as every screen build and every
// start does.
#include <benchmark/benchmark.h>

#include "progress/history.h"
#include "progress/speed_chart.h"
#include "settings/canonical.h"
#include "settings/settings_model.h"
#include "base/text.h"
#include "testing/testutil.h"
#include "drill/wordlists.h"
#include "trainer/trainer.h"

namespace {

// Sums the lengths of all words appended to either side and ignores clears. The total gives the
// benchmark a result that keeps the load from being optimized away.
class CountingLists : public SideListSink {
 public:
  void Clear(Side) override {}
  void Append(Side, const std::u16string& w) override { count += w.size(); }
  size_t count = 0;
};

// The argument, 1, 2 or 3, is passed as the language, and the list mode stays 1.
void BM_LoadWordLists(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const std::u16string root = kwtest::SourceDir() + u"\\data";
  const int language = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CountingLists lists;
    Mode12_LoadWordLists(1, language, root, lists);
    benchmark::DoNotOptimize(lists.count);
  }
}
BENCHMARK(BM_LoadWordLists)->Arg(1)->Arg(2)->Arg(3);

// The settings file is written once into the scratch directory. Each iteration loads the settings
// again through the same Trainer.
void BM_SettingsLoad(benchmark::State& state) {
  kwtest::ScratchDir dir;
  CanonicalSettingsOptions o;
  o.frenchInstalled = o.russianInstalled = true;
  kwtest::WriteBytes(dir.File(u"Settings.xml"), ComposeCanonicalSettings(o));
  Trainer trainer;
  for (auto _ : state) {
    trainer.LoadSettings();
    benchmark::DoNotOptimize(trainer.AppSettings.Mode);
  }
}
BENCHMARK(BM_SettingsLoad);

void BM_HandClass(benchmark::State& state) {
  const std::u16string words[] = {u"beverage", u"monopoly", u"afternoon", u"message", u"bayer"};
  for (auto _ : state) {
    int sum = 0;
    for (const auto& w : words) sum += App_GetWordHandClass(w, 1, nullptr);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HandClass);

// What the Speed view loads: a history of 10,000 tests in three languages
// read and checked, the last 100 tests of one language kept, and their chart.
void BM_LoadHistory(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"History.csv");
  // With the argument 10000, the history holds 10,000 rows.
  const int64_t rows = state.range(0);
  std::string file;
  for (int64_t i = 0; i < rows; ++i) {
    HistoryEntry e;
    // The month, day, hour and minute cycle with i modulo 12, 28, 24 and 60, so the dates vary.
    // The language cycles through 1, 2 and 3. Every seventh row names a sample that contains a
    // comma, and every other row is completed.
    e.when = kwsys::LocalTime{2026, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28), 0,
                              static_cast<int>(i % 24), static_cast<int>(i % 60), 0};
    e.language = 1 + static_cast<int>(i % 3);
    e.sample = i % 7 ? u"Sample2.txt" : u"My, own text.txt";
    e.minutes = u"1.37";
    e.characters = WidenAscii(std::to_string(200 + i % 900));
    e.cpm = u"187.59";
    e.words = u"51";
    e.wpm = u"37.23";
    e.errors = u"3";
    e.completed = i % 2 == 0;
    e.keystrokes = 260;
    e.keyErrors = 3;
    // The file built so far is passed in, and the bytes returned for each row are appended to it.
    file += Progress_HistoryAppendBytes(file, e);
  }
  kwtest::WriteBytes(path, file);
  for (auto _ : state) {
    HistoryTable table;
    Progress_ReadHistory(path, table, {2, kChartTests});
    const SpeedChart chart = Progress_SpeedChart(table.rows, 2, false);
    benchmark::DoNotOptimize(chart.tests.data());
  }
  // Each iteration reads every row, so the items processed are iterations times rows.
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_LoadHistory)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
