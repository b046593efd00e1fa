/*
 * Defines the shared TestIo outlets; texts come back empty without a string table, and time comes
 * from the system clock without a clock.
 */
#include "typingtest/test_window.h"

#include "settings/app_settings.h"

TestOutlets TestIo;

std::u16string Mode4_String(int id) {
  if (!TestIo.strings) return std::u16string();
  return TestIo.strings->Text(id, AppSettings.Language);
}

kwsys::LocalTime Mode4_LocalTime() { return TestIo.clock ? TestIo.clock->Now() : kwsys::Now(); }
