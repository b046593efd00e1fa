// The settings document exactly as the installer writes it: 38 lines joined
// by CR LF, no line end after the last one.
#pragma once

#include <string>

struct CanonicalSettingsOptions {
  int defaultLanguage = 1;  // 1 English, 2 French, 3 Russian
  bool englishInstalled = true;
  bool frenchInstalled = false;
  bool russianInstalled = false;
  // Value of ShowURLLogo; the installer writes 1. Development runs without a
  // site may write 0.
  int showUrlLogo = 1;
};

std::string ComposeCanonicalSettings(const CanonicalSettingsOptions& options);
