// The settings record. Fields bear the key names of "Settings.xml"; the
// loader and the saver live in settings_model.cpp, the one record of a run
// in the trainer (trainer/trainer.h).
#pragma once

#include <cstdint>
#include <string>

#include "base/languages.h"

using Rgb = uint32_t;  // red in the lowest byte, then green, then blue

constexpr Rgb MakeRgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct AppSettingsRecord {
  int32_t Debug = 1;  // 1 until it is loaded; the trace switch follows the value read
  int32_t SaveLastUsed = 0;
  int16_t Mode = 0;
  int16_t Language = 0;
  int32_t AlertEnabled = 0;
  int32_t ShowURLLogo = 0;
  int32_t ShowSBHints = 0;
  int16_t DropWord = 0;
  int32_t H1D_Show = 0;
  int32_t H2D_Show = 0;
  Rgb BackgroundColor = MakeRgb(0x31, 0x6A, 0xC5);
  Rgb BS_BackgroundColor = MakeRgb(0xFF, 0xFF, 0x00);
  Rgb DS_BackgroundColor = MakeRgb(0xEC, 0xE9, 0xD8);
  Rgb DS_InterlacedColor = MakeRgb(0xF5, 0xF5, 0xDC);
  Rgb DS_LHColor = MakeRgb(0xFF, 0x00, 0x00);
  Rgb DS_RHColor = MakeRgb(0x1E, 0x90, 0xFF);
  Rgb DS_L2RColor = MakeRgb(0xFF, 0xD7, 0x00);
  Rgb DS_R2LColor = MakeRgb(0x00, 0xFA, 0x9A);
  int32_t Natural_Word_Count = 0;
  int32_t Log_Results = 0;
};

// "EN", "FR" or "RU"; English for any other value.
const char16_t* LanguageFolder(int language);
