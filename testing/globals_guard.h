// Saves every process-wide record the quality tests change and puts it back,
// so that a row of a table starts from the same state as the one before it.
#pragma once

#include <string>
#include <vector>

#include "testing/scoped_value.h"
#include "testing/settings_testutil.h"
#include "base/sys.h"
#include "testing/fake_test_window.h"
#include "drill/custom_words.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"
#include "settings/settings_model.h"

namespace kwquality {

class GlobalsGuard {
 public:
  // Starts from the record's built-in values with tracing off, English, no
  // sample path, an empty custom table without outlets and no fault hook.
  GlobalsGuard() {
    AppSettingsState.AtLoad = SettingsAtLoadRecord();
    AppSettingsState.CurrentSampleTestPath.clear();
    AppDrill.CustomWords.clear();
    CustomListIo = CustomListOutlets{};
    kwsys::SetReplaceFaultHook(nullptr);
  }

 private:
  // The settings record, its values at load, the sample path, the hook.
  kwtest::SettingsStateGuard settings_;
  // The test mode's state, reference text, word table and dump path.
  kwtest::Mode4Globals mode4_;
  kwtest::ScopedValue<std::u16string> fallback_{AppDrill.FallbackRoot};
  kwtest::ScopedValue<std::vector<CustomWordRecord>> customWords_{AppDrill.CustomWords};
  kwtest::ScopedValue<CustomListOutlets> customIo_{CustomListIo};
};

// A custom word table of the given words, statistics at 0.
inline std::vector<CustomWordRecord> CustomTable(const std::vector<std::u16string>& words) {
  std::vector<CustomWordRecord> table;
  for (const std::u16string& w : words) {
    CustomWordRecord r;
    r.word = w;
    r.length = static_cast<int32_t>(w.size());
    table.push_back(r);
  }
  return table;
}

}  // namespace kwquality
