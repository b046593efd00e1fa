// The language table and the two small enumerations every layer shares.
#pragma once

#include <cstdint>

// Languages and modes.
enum : int16_t { LangEnglish = 1, LangFrench = 2, LangRussian = 3 };
enum : int16_t { ModeHands = 1, ModeCrossing = 2, ModeCustom = 3, ModeTests = 4, ModeLessons = 5 };

struct LanguageRow {
  int16_t language;               // LangEnglish ...
  const char16_t* code;           // "EN": the data folder and the installer's code
  uint16_t windowsLanguage;       // LANGID of the string tables and the thread locale
  const char16_t* keyboardLayout; // "00000409"
  const char* xkbLayout;          // "us"
  const char* name;               // "English"
};

constexpr int kLanguageCount = 3;
extern const LanguageRow kLanguageTable[kLanguageCount];

// The row of a language; English for any value that is not a language.
const LanguageRow& App_LanguageRow(int language);
// The language of a code ("EN", "FR", "RU"; case as given), or 0.
int LanguageOfCode(const char16_t* code);
