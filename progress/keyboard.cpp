/*
 * Picks keyboard layouts by language, id or Windows name, finds keys on them, and works out the
 * key presses that produce a character. Keystrokes tries a direct key level first, then a dead key
 * plus base letter from the composition table, then a dead key followed by a space, the same space
 * rule that Compose applies. KeyFigures adds a key's statistics from the KeyStats table by its
 * unshifted and shifted characters.
 */
#include "progress/keyboard.h"

#include "base/text.h"
#include "settings/app_settings.h"

namespace {
#include "progress/keyboard_layouts.inc"
}  // namespace

const KeyboardLayout& Progress_Keyboard(int language) {
  switch (language) {
    // French uses the second table entry and Russian the third; any other value falls back to the
    // first.
    case LangFrench: return kLayouts[1];
    case LangRussian: return kLayouts[2];
    default: return kLayouts[0];
  }
}

std::vector<const KeyboardLayout*> Progress_Keyboards(int language) {
  const KeyboardLayout& standard = Progress_Keyboard(language);
  // The language's standard layout always comes first, followed in table order by other layouts
  // that have the same language field.
  std::vector<const KeyboardLayout*> found{&standard};
  for (const KeyboardLayout& layout : kLayouts)
    if (layout.language == standard.language && &layout != &standard) found.push_back(&layout);
  return found;
}

const KeyboardLayout* Progress_KeyboardById(const std::u16string& id) {
  for (const KeyboardLayout& layout : kLayouts)
    if (id == layout.id) return &layout;
  return nullptr;
}

const KeyboardLayout* Progress_KeyboardOfWindowsName(const std::u16string& name) {
  if (name.empty()) return nullptr;
  // The Windows name is compared without regard to case; an empty name matches nothing.
  for (const KeyboardLayout& layout : kLayouts)
    if (EqualsIgnoreCase(layout.windows, name)) return &layout;
  return nullptr;
}

const KeyCap* Progress_FindKey(const KeyboardLayout& layout, char16_t ch) {
  // A zero character returns null without searching.
  if (ch == 0) return nullptr;
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& key = layout.rows[r].keys[k];
      // Only the unshifted and shifted characters are searched, and the first matching key in row
      // order wins.
      if (key.unshifted == ch || key.shifted == ch) return &key;
    }
  return nullptr;
}

namespace {

// What the dead keys of the layouts make: mark, base letter, letter.
struct Composition {
  char16_t dead, base, made;
};
// Each entry gives the dead mark, the base letter and the resulting letter. The same letter can
// appear under more than one dead mark, and Keystrokes uses the first entry whose dead and base
// keys both exist on the layout.
const Composition kCompositions[] = {
    // circumflex
    {u'^', u'a', u'\u00E2'}, {u'^', u'e', u'\u00EA'}, {u'^', u'i', u'\u00EE'}, {u'^', u'o', u'\u00F4'},
    {u'^', u'u', u'\u00FB'}, {u'^', u'A', u'\u00C2'}, {u'^', u'E', u'\u00CA'}, {u'^', u'I', u'\u00CE'},
    {u'^', u'O', u'\u00D4'}, {u'^', u'U', u'\u00DB'},
    // diaeresis
    {u'\u00A8', u'a', u'\u00E4'}, {u'\u00A8', u'e', u'\u00EB'}, {u'\u00A8', u'i', u'\u00EF'},
    {u'\u00A8', u'o', u'\u00F6'}, {u'\u00A8', u'u', u'\u00FC'}, {u'\u00A8', u'y', u'\u00FF'},
    {u'\u00A8', u'A', u'\u00C4'}, {u'\u00A8', u'E', u'\u00CB'}, {u'\u00A8', u'I', u'\u00CF'},
    {u'\u00A8', u'O', u'\u00D6'}, {u'\u00A8', u'U', u'\u00DC'}, {u'\u00A8', u'Y', u'\u0178'},
    // grave
    {u'`', u'a', u'\u00E0'}, {u'`', u'e', u'\u00E8'}, {u'`', u'i', u'\u00EC'}, {u'`', u'o', u'\u00F2'},
    {u'`', u'u', u'\u00F9'}, {u'`', u'A', u'\u00C0'}, {u'`', u'E', u'\u00C8'}, {u'`', u'I', u'\u00CC'},
    {u'`', u'O', u'\u00D2'}, {u'`', u'U', u'\u00D9'},
    // tilde
    {u'~', u'a', u'\u00E3'}, {u'~', u'o', u'\u00F5'}, {u'~', u'n', u'\u00F1'}, {u'~', u'A', u'\u00C3'},
    {u'~', u'O', u'\u00D5'}, {u'~', u'N', u'\u00D1'},
    // acute: the acute accent of the Swiss and Canadian keyboards, the
    // apostrophe of US-International (which also gives ç and Ç)
    {u'\u00B4', u'a', u'\u00E1'}, {u'\u00B4', u'e', u'\u00E9'}, {u'\u00B4', u'i', u'\u00ED'}, {u'\u00B4', u'o', u'\u00F3'},
    {u'\u00B4', u'u', u'\u00FA'}, {u'\u00B4', u'y', u'\u00FD'}, {u'\u00B4', u'A', u'\u00C1'}, {u'\u00B4', u'E', u'\u00C9'},
    {u'\u00B4', u'I', u'\u00CD'}, {u'\u00B4', u'O', u'\u00D3'}, {u'\u00B4', u'U', u'\u00DA'}, {u'\u00B4', u'Y', u'\u00DD'},
    {u'\'', u'a', u'\u00E1'}, {u'\'', u'e', u'\u00E9'}, {u'\'', u'i', u'\u00ED'}, {u'\'', u'o', u'\u00F3'},
    {u'\'', u'u', u'\u00FA'}, {u'\'', u'y', u'\u00FD'}, {u'\'', u'A', u'\u00C1'}, {u'\'', u'E', u'\u00C9'},
    {u'\'', u'I', u'\u00CD'}, {u'\'', u'O', u'\u00D3'}, {u'\'', u'U', u'\u00DA'}, {u'\'', u'Y', u'\u00DD'},
    {u'\'', u'c', u'\u00E7'}, {u'\'', u'C', u'\u00C7'},
    // diaeresis: the quotation mark of US-International
    {u'"', u'a', u'\u00E4'}, {u'"', u'e', u'\u00EB'}, {u'"', u'i', u'\u00EF'}, {u'"', u'o', u'\u00F6'},
    {u'"', u'u', u'\u00FC'}, {u'"', u'y', u'\u00FF'}, {u'"', u'A', u'\u00C4'}, {u'"', u'E', u'\u00CB'},
    {u'"', u'I', u'\u00CF'}, {u'"', u'O', u'\u00D6'}, {u'"', u'U', u'\u00DC'}, {u'"', u'Y', u'\u0178'},
};

// The press of a key level that gives ch, dead or not as asked; the plain
// levels of every key before the AltGr levels of any.
KeyStroke FindStroke(const KeyboardLayout& layout, char16_t ch, bool dead) {
  struct Level {
    bool shift, altgr;
    uint8_t bit;
  };
  const Level levels[] = {{false, false, DeadUnshifted}, {true, false, DeadShifted}, {false, true, DeadAltgr},
                          {true, true, DeadShiftAltgr}};
  // Pass 0 checks the plain and Shift levels of every key, and pass 1 the two AltGr levels. A
  // character that can be typed without AltGr on a later key therefore wins over an AltGr level on
  // an earlier key.
  for (size_t pass = 0; pass < 2; ++pass)
    for (size_t r = 0; r < layout.rowCount; ++r)
      for (size_t k = 0; k < layout.rows[r].count; ++k) {
        const KeyCap& key = layout.rows[r].keys[k];
        for (size_t l = pass * 2; l < pass * 2 + 2; ++l) {
          const Level& level = levels[l];
          const char16_t typed = level.altgr ? (level.shift ? key.shiftAltgr : key.altgr)
                                             : (level.shift ? key.shifted : key.unshifted);
          // The level must give ch, and its dead-key bit must match what was asked, so a dead '^'
          // is never returned for a plain '^' or the other way round.
          if (typed != ch || ((key.dead & level.bit) != 0) != dead) continue;
          return KeyStroke{&key, level.shift, level.altgr, ch, dead};
        }
      }
  return KeyStroke{};
}

}  // namespace

char16_t Progress_Compose(char16_t dead, char16_t base) {
  // A dead mark followed by a space gives the mark itself; otherwise 0 means the pair makes no
  // letter.
  if (base == u' ') return dead;
  for (const Composition& c : kCompositions)
    if (c.dead == dead && c.base == base) return c.made;
  return 0;
}

std::vector<KeyStroke> Progress_Keystrokes(const KeyboardLayout& layout, char16_t ch) {
  if (ch == 0) return {};
  const KeyStroke outright = FindStroke(layout, ch, false);
  // A character with its own key level needs a single press, and no dead keys are considered.
  if (outright.key) return {outright};
  for (const Composition& c : kCompositions) {
    if (c.made != ch) continue;
    const KeyStroke dead = FindStroke(layout, c.dead, true);
    const KeyStroke base = FindStroke(layout, c.base, false);
    if (dead.key && base.key) return {dead, base};
  }
  // Last resort: the character is itself a dead mark, typed as the dead key followed by a space.
  // An empty result means the layout cannot type it.
  const KeyStroke dead = FindStroke(layout, ch, true);
  const KeyStroke space = FindStroke(layout, u' ', false);
  if (dead.key && space.key) return {dead, space};
  return {};
}

KeyFigures Progress_KeyFigures(const KeyStats& stats, const KeyCap& key) {
  KeyFigures f;
  // Only the unshifted and shifted characters are counted, so statistics for the AltGr levels are
  // not included in a key's figures.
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
