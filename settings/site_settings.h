// Addresses of the maker's site. Each is a build setting with a default, and
// an installation may override it with an optional key of the same name in
// "Settings.xml" (<PrimarySiteUrl>, <SecondarySiteUrl>, <ProbeUrl>). The keys
// are read only, never written, and not part of the installer's document.
#pragma once

#include <string>

// The value of key in "Settings.xml" of the current directory, or
// buildDefault when the key is missing, empty, or not an http:// or https://
// address (these addresses reach the browser through the shell, which must
// never be handed a program or a file to open). Reads without trace lines.
std::string SiteSetting(const char* key, const std::string& buildDefault);

// The three addresses with their build defaults.
std::string App_PrimarySiteUrl();
std::string App_SecondarySiteUrl();
std::string App_ProbeUrl();
