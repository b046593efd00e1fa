#include "typingtest/test_window.h"

#include "settings/app_settings.h"

StringProvider Mode4_Strings;

std::u16string Mode4_String(int id) {
  if (!Mode4_Strings) return std::u16string();
  return Mode4_Strings(id, AppSettings.Language);
}
