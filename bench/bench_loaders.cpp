// Loading the word lists and the settings, as every screen build and every
// start does.
#include <benchmark/benchmark.h>

#include "settings/canonical.h"
#include "settings/settings_model.h"
#include "testing/testutil.h"
#include "drill/wordlists.h"

namespace {

class CountingLists : public SideListSink {
 public:
  void Clear(Side) override {}
  void Append(Side, const std::u16string& w) override { count += w.size(); }
  size_t count = 0;
};

void BM_LoadWordLists(benchmark::State& state) {
  kwtest::ScratchDir dir;
  const std::u16string saved = g_FallbackRoot;
  g_FallbackRoot = kwtest::SourceDir() + u"\\data";
  const int language = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CountingLists lists;
    Mode12_LoadWordLists(1, language, lists);
    benchmark::DoNotOptimize(lists.count);
  }
  g_FallbackRoot = saved;
}
BENCHMARK(BM_LoadWordLists)->Arg(1)->Arg(2)->Arg(3);

void BM_SettingsLoad(benchmark::State& state) {
  kwtest::ScratchDir dir;
  CanonicalSettingsOptions o;
  o.frenchInstalled = o.russianInstalled = true;
  kwtest::WriteBytes(dir.File(u"Settings.xml"), App_ComposeCanonicalSettings(o));
  for (auto _ : state) {
    App_XMLReadSettings();
    benchmark::DoNotOptimize(AppSettings.Mode);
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

}  // namespace
