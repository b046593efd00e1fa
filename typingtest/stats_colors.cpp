#include "typingtest/stats_colors.h"

#include "drill/custom_words.h"

Rgb Mode4_StatsRowColor(int row) {
  return (row & 1) ? AppSettings.DS_InterlacedColor : kPlainRowColor;
}

Rgb Mode4_HandClassColor(WordHandClass handClass, Rgb otherwise) {
  switch (handClass) {
    case LH: return AppSettings.DS_LHColor;
    case RH: return AppSettings.DS_RHColor;
    case L2R: return AppSettings.DS_L2RColor;
    case R2L: return AppSettings.DS_R2LColor;
    case Custom: return kCustomWordColor;
    default: return otherwise;
  }
}

Rgb Mode4_StatsCellColor(const std::u16string& word, int row, int column) {
  const Rgb rowColor = Mode4_StatsRowColor(row);
  if (column != 0) return rowColor;
  return Mode4_HandClassColor(App_GetWordHandClass(word, AppSettings.Language, Mode3_IsCustomPrefix),
                              rowColor);
}
