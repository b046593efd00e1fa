#include "settings/app_settings.h"

AppSettingsRecord AppSettings;

const char16_t* LanguageFolder(int language) {
  switch (language) {
    case LangFrench: return u"FR";
    case LangRussian: return u"RU";
    default: return u"EN";
  }
}
