// Colours of the detailed statistics list: rows in two alternating colours,
// and the word cells coloured by the hand class of their word.
#pragma once

#include <string>

#include "settings/app_settings.h"
#include "drill/wordlists.h"

class CustomWordList;

// Words that begin some custom word; not a setting.
constexpr Rgb kCustomWordColor = MakeRgb(255, 215, 174);
constexpr Rgb kPlainRowColor = MakeRgb(255, 255, 255);

// Rows 0, 2, 4, ... (display position) white, rows 1, 3, 5, ... the
// colour of DS_InterlacedColor.
Rgb StatsRowColor(const AppSettingsRecord& settings, int row);
// The colour of a hand class (DS_LHColor, DS_RHColor, DS_L2RColor,
// DS_R2LColor, the custom colour); none for class None: then otherwise.
Rgb HandClassColor(const AppSettingsRecord& settings, WordHandClass handClass, Rgb otherwise);
// Background of a cell: the row colour, except that the word column (0)
// takes the colour of its word's class in the current language, with the
// custom word table as the source of custom prefixes.
Rgb StatsCellColor(const AppSettingsRecord& settings, const CustomWordList& custom,
                         const std::u16string& word, int row, int column);
