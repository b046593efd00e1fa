// The keyboards of the three languages (US QWERTY, AZERTY, ЙЦУКЕН) as the
// Keys view draws them: rows of keys with the characters each key types, its
// place and width in key widths, the hand of the letter sets, and the finger
// that types it (the lessons derive their order from it). Generated from
// tools/keyboards.json, the same data the site's keyboard pages are checked
// against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/key_stats.h"

enum class KeyHand : uint8_t { None = 0, Left = 1, Right = 2 };

// From the left little finger to the right one; the thumbs share the space bar.
enum class KeyFinger : uint8_t {
  None = 0,  // no finger of its own (Ctrl, Alt...)
  LeftLittle,
  LeftRing,
  LeftMiddle,
  LeftIndex,
  Thumbs,
  RightIndex,
  RightMiddle,
  RightRing,
  RightLittle,
};

// Function keys with a part of their own: Shift, Backspace and AltGr, which
// the lessons point at, and the lower part of a two-row Enter, which bears
// the Enter's caption as its name but shows it only on the upper part.
enum class KeyRole : uint8_t { None = 0, Shift, Backspace, EnterBottom, AltGr };

struct KeyCap {
  char16_t unshifted;  // 0 for a key that types no character (Shift, Backspace...)
  char16_t shifted;    // 0 when Shift adds no character of its own
  float x;             // left edge, in key widths from the keyboard's left edge
  float width;         // in key widths
  KeyHand hand;
  bool home;              // a home-row key (fingers at rest)
  const char16_t* label;  // caption of a function key ("Tab", "Entrée"); empty for character keys
  KeyFinger finger;
  KeyRole role;
  char16_t altgr;       // typed with AltGr; 0 when none
  char16_t shiftAltgr;  // typed with Shift and AltGr; 0 when none
  uint8_t dead;         // KeyDead bits: the characters that are dead keys (^ on AZERTY)
};

// The bits of KeyCap::dead. A dead key types nothing by itself: Windows
// sends WM_DEADCHAR and puts its mark on the next letter (^ then e gives ê);
// followed by the space bar it gives its own character.
enum KeyDead : uint8_t { DeadUnshifted = 1, DeadShifted = 2, DeadAltgr = 4, DeadShiftAltgr = 8 };

struct KeyRow {
  const KeyCap* keys;
  size_t count;
};

struct KeyboardLayout {
  const char16_t* name;  // as the learner knows it: "US QWERTY", "Dvorak"
  const KeyRow* rows;    // top (digits) to bottom (space bar)
  size_t rowCount;
  float width;  // of the widest row, in key widths
  // "EN", "FR", "RU" for the standard layout of a language, "EN-DVORAK" and
  // so on for the others: the name of its progress file.
  const char16_t* id;
  int language;              // LangEnglish...
  const char16_t* windows;   // the name Windows gives it ("00010409"), or empty
  bool iso;                  // a two-row Enter and a key beside the left Shift
};

// The standard keyboard of a language; English for any other value.
const KeyboardLayout& Progress_Keyboard(int language);

// The keyboards the trainer knows for a language (English for any other
// value), the standard one first.
std::vector<const KeyboardLayout*> Progress_Keyboards(int language);
// The keyboard of that id among all languages; null when none has it.
const KeyboardLayout* Progress_KeyboardById(const std::u16string& id);
// The keyboard of a Windows layout name ("00010409", any case), as
// GetKeyboardLayoutName gives it; null when the trainer knows none by it.
const KeyboardLayout* Progress_KeyboardOfWindowsName(const std::u16string& name);

// The key that types ch, unshifted or shifted (dead or not); null when none
// does.
const KeyCap* Progress_FindKey(const KeyboardLayout& layout, char16_t ch);

// One press of a key on the way to a character: the key, with Shift and/or
// AltGr held. A letter typed after a dead key (ê after ^ on AZERTY) takes
// two: the dead key, then the letter's key.
struct KeyStroke {
  const KeyCap* key = nullptr;
  bool shift = false;
  bool altgr = false;
  // The character at that level of the key (the dead key's own mark).
  char16_t ch = 0;
  bool dead = false;
};

// The presses that type ch on the layout, in order; empty when the layout
// cannot type it. A key that types ch outright comes first (unshifted or
// shifted before AltGr); else a dead key and the letter it marks (ê: ^ then
// e; È: AltGr+` then Shift+E); else, for a dead key's own mark, the dead key
// and the space bar.
std::vector<KeyStroke> Progress_Keystrokes(const KeyboardLayout& layout, char16_t ch);

// The letter that a dead key's mark and base make (^ and e: ê; ¨ and E: Ë),
// or 0 when they make none.
char16_t Progress_Compose(char16_t dead, char16_t base);

// A key's figures: the statistics of both characters it types.
struct KeyFigures {
  uint64_t presses = 0;
  uint64_t errors = 0;
  uint64_t timedPresses = 0;
  uint64_t timeMs = 0;
  double ErrorRate() const { return presses ? static_cast<double>(errors) / presses : 0.0; }
  double MeanMs() const { return timedPresses ? static_cast<double>(timeMs) / timedPresses : 0.0; }
};
KeyFigures Progress_KeyFigures(const KeyStats& stats, const KeyCap& key);
