// State of the typing judge, shared by the drill modes and the test mode.
#pragma once

#include <cstdint>

#include "drill/wordlists.h"

constexpr int32_t kNoKey = -1;
constexpr int32_t kKeySpace = 0x39;   // Space bar, not repeating
constexpr int32_t kKeyEnter = 0x1C;   // Enter
constexpr int32_t kKeyRepeatFlag = 0x4000;

struct JudgeStateRecord {
  int32_t previousKey = kNoKey;  // key code of the last character, or none
  bool inWord = false;
  Side currentSide = Side::Left;
  uint32_t wordStart = 0;        // tick of the current word's first keystroke
  int16_t wordErrors = 0;
  int16_t correctStreak = 0;
};

