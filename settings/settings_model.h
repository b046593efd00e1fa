// Loading and saving the settings record.
#pragma once

#include <string>

#include "settings/app_settings.h"

// Loads the whole record from "Settings.xml" (first thing at start-up).
void App_XMLReadSettings();
// Sets the current sample text path from the file for the current language.
void App_XMLReadSampleTest();
// Saves the changed values at exit.
void App_XMLWriteSettings();

// "#RRGGBB" to an RGB colour.
Rgb App_ParseHexColor(const std::string& text);

// Part after the last backslash / part before it; the whole path when it
// holds no backslash.
std::u16string App_GetFileName(const std::u16string& path);
std::u16string App_GetFolder(const std::u16string& path);

// The current sample text path: empty, or the full path of the sample text
// the test mode uses.
extern std::u16string CurrentSampleTestPath;
