#include "progress/keyboard.h"

#include "settings/app_settings.h"

namespace {
#include "progress/keyboard_layouts.inc"
}  // namespace

const KeyboardLayout& Progress_Keyboard(int language) {
  switch (language) {
    case LangFrench: return kLayouts[1];
    case LangRussian: return kLayouts[2];
    default: return kLayouts[0];
  }
}

const KeyCap* Progress_FindKey(const KeyboardLayout& layout, char16_t ch) {
  if (ch == 0) return nullptr;
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& key = layout.rows[r].keys[k];
      if (key.unshifted == ch || key.shifted == ch) return &key;
    }
  return nullptr;
}

std::vector<KeyStroke> Progress_Keystrokes(const KeyboardLayout& layout, char16_t ch) {
  const KeyCap* key = Progress_FindKey(layout, ch);
  if (!key) return {};
  return {KeyStroke{key, key->unshifted != ch, false}};
}

KeyFigures Progress_KeyFigures(const KeyStats& stats, const KeyCap& key) {
  KeyFigures f;
  for (char16_t ch : {key.unshifted, key.shifted}) {
    if (ch == 0) continue;
    const auto it = stats.Keys().find(ch);
    if (it == stats.Keys().end()) continue;
    f.presses += it->second.presses;
    f.errors += it->second.errors;
    f.timedPresses += it->second.timedPresses;
    f.timeMs += it->second.timeMs;
  }
  return f;
}
