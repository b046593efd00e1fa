#include "settings/app_settings.h"

#include "base/trace.h"

AppSettingsRecord AppSettings;

namespace {
// The Debug key switches the trace log.
const bool kTraceBound = (App_SetTraceSwitch(&AppSettings.Debug), true);
}  // namespace

const char16_t* LanguageFolder(int language) { return App_LanguageRow(language).code; }
