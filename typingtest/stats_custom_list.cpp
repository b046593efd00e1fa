#include "typingtest/stats_custom_list.h"

#include "base/trace.h"
#include "drill/custom_words.h"

bool Mode4_CreateCustomList(const std::vector<std::u16string>& tickedWords, int language,
                            CustomMenuItem* menuItem) {
  App_TraceEnter("Mode4_CreateCustomList");
  const bool written = Mode3_WriteCustomList(tickedWords, language, menuItem);
  App_TraceExit("Mode4_CreateCustomList");
  return written;
}
