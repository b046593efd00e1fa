/*
 * Chooses background colours for the statistics list. Each cell first gets the colour of its row's
 * parity. Word cells in column 0 are then recoloured by the hand class that App_GetWordHandClass
 * gives for the word in the current language. The custom word list decides which words count as
 * custom prefixes.
 */
#include "typingtest/stats_colors.h"

#include "drill/custom_words.h"

Rgb StatsRowColor(const AppSettingsRecord& settings, int row) {
  return (row & 1) ? settings.DS_InterlacedColor : kPlainRowColor;
}

Rgb HandClassColor(const AppSettingsRecord& settings, WordHandClass handClass, Rgb otherwise) {
  switch (handClass) {
    case LH: return settings.DS_LHColor;
    case RH: return settings.DS_RHColor;
    case L2R: return settings.DS_L2RColor;
    case R2L: return settings.DS_R2LColor;
    case Custom: return kCustomWordColor;
    // The None class, and any value not listed, keeps the colour passed in, which is the row
    // colour for cells.
    default: return otherwise;
  }
}

Rgb StatsCellColor(const AppSettingsRecord& settings, const CustomWordList& custom,
                         const std::u16string& word, int row, int column) {
  const Rgb rowColor = StatsRowColor(settings, row);
  if (column != 0) return rowColor;
  // Wraps the list's prefix test as the callable that App_GetWordHandClass takes.
  const auto isCustomPrefix = [&custom](const std::u16string& s) { return custom.IsCustomPrefix(s); };
  return HandClassColor(settings, App_GetWordHandClass(word, settings.Language, isCustomPrefix),
                              rowColor);
}
