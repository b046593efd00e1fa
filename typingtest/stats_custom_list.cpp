#include "typingtest/stats_custom_list.h"

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/trace.h"
#include "drill/custom_words.h"

bool Mode4_CreateCustomList(const std::vector<std::u16string>& tickedWords) {
  App_TraceEnter("Mode4_CreateCustomList");
  std::string bytes;
  for (const std::u16string& word : tickedWords) Mode3_AppendWordLine(bytes, word);
  const bool written = kwsys::ReplaceFileContent(Mode3_CustomListPath(AppSettings.Language), bytes);
  Mode3_UpdateCustomMenuItem();
  App_TraceExit("Mode4_CreateCustomList");
  return written;
}
