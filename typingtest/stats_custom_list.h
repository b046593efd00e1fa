// The custom word list made from a test: the words the learner ticked in the
// detailed statistics list become the custom list of the current language.
#pragma once

#include <string>
#include <vector>

class CustomMenuItem;

// Writes the words, in the order given (the statistics list's display
// order), as "Custom_Words.dat" of the language under the current
// directory: UTF-8 without a mark, CR LF after each word, each word at most
// 99 bytes. The new list replaces the old one in one step (temporary file,
// then replace), so a failed write keeps the old list whole. Afterwards the
// Custom menu item is enabled exactly when the file exists. False when the
// file could not be written.
bool Mode4_CreateCustomList(const std::vector<std::u16string>& tickedWords, int language,
                            CustomMenuItem* menuItem);
