// Loading and saving the settings record.
#pragma once

#include <cstdint>
#include <string>

#include "settings/app_settings.h"

struct SettingsState;

// Loads the whole record from "Settings.xml" (first thing at start-up), with
// the values at load and the sample text path into state, and sets the trace
// switch from Debug. Colour keys that are missing or hold fewer than 5
// characters keep the installer's colours (the defaults of
// AppSettingsRecord).
void App_XMLReadSettings(AppSettingsRecord& settings, SettingsState& state);
// Sets the current sample text path from the file for the current language.
void App_XMLReadSampleTest(const AppSettingsRecord& settings, SettingsState& state);
// Saves the changed values at exit.
void App_XMLWriteSettings(const AppSettingsRecord& settings, const SettingsState& state);

// "#RRGGBB" to an RGB colour: the first character is skipped, each pair is
// read as hexadecimal like strtol (blanks, sign, 0x), low 8 bits kept.
Rgb App_ParseHexColor(const std::string& text);

// Decimal reading of a setting: leading blanks, an optional sign, the digits
// up to the first other character; no digits give 0. Values beyond 32 bits
// stop at the 32-bit limits.
int32_t ParseDecimal(const std::string& text);

// Part after the last backslash / part before it; the whole path when it
// holds no backslash.
std::u16string App_GetFileName(const std::u16string& path);
std::u16string App_GetFolder(const std::u16string& path);

// Current directory + "\EN\Tests", "\FR\Tests" or "\RU\Tests" (English for
// any other language): where bare sample text names live.
std::u16string SampleTestsFolder(int language);


// The values as loaded at start-up, to tell at exit whether they changed.
struct SettingsAtLoadRecord {
  int16_t Mode = 0;
  int16_t Language = 0;
  int32_t H1D_Show = 0;
  int32_t H2D_Show = 0;
};

// What the settings file gave besides the record, kept beside it by the
// trainer (AppSettingsState): the values at load and the sample text path.
struct SettingsState {
  SettingsAtLoadRecord AtLoad;
  // The current sample text path: empty, or the full path of the sample
  // text the test mode uses.
  std::u16string CurrentSampleTestPath;
};
