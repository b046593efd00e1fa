// The line-based settings dialect of "Settings.xml" (also used by the logo
// update file): one element per line, found by its opening tag.
#pragma once

#include <string>

// Value of key in the file at path (8-bit text); empty when the file cannot
// be opened or holds no line with the key's opening tag. Stateless.
std::string App_XMLReadValue(const std::string& name, const std::u16string& path);

// Replaces the value of key in "Settings.xml" of the current directory and
// rewrites the file; a key that is not in the file is not added.
void App_XMLWriteValue(const std::string& name, const std::string& value);

// Current directory + "\Settings.xml".
std::u16string App_SettingsPath();
