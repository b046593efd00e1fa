/*
 * Runs WriteCustomList between entry and exit traces and returns its result unchanged; all the
 * writing happens there.
 */
#include "typingtest/stats_custom_list.h"

#include "base/trace.h"
#include "drill/custom_words.h"

bool Mode4_CreateCustomList(const std::vector<std::u16string>& tickedWords, int language,
                            CustomMenuItem* menuItem) {
  TraceEnter("Mode4_CreateCustomList");
  const bool written = WriteCustomList(tickedWords, language, menuItem);
  TraceExit("Mode4_CreateCustomList");
  return written;
}
