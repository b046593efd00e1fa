/*
 * Returns a language's folder code from the language table row for that language.
 */
#include "settings/app_settings.h"


const char16_t* LanguageFolder(int language) { return App_LanguageRow(language).code; }
