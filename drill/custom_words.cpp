#include "drill/custom_words.h"

#include <cstdio>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/text.h"
#include "base/trace.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"

CustomListOutlets CustomListIo;

const char16_t kCustomWordsFile[] = u"Custom_Words.dat";

namespace {

constexpr size_t kRowTextChars = 100;

std::u16string Decimal(long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", value);
  return WidenAscii(buf);
}

void ReadIntoTable(int language, const std::function<void(int, const std::u16string&)>& added) {
  AppDrill.CustomWords.clear();
  int n = 0;
  Mode3_ReadCustomWords(App_ResolveTrainingPath(language, kCustomWordsFile),
                        [&](const std::u16string& word) {
                          CustomWordRecord record;
                          record.word = word;
                          record.length = static_cast<int32_t>(word.size());
                          AppDrill.CustomWords.push_back(record);
                          if (added) added(n, word);
                          ++n;
                        });
}

}  // namespace

std::u16string Mode3_CustomListPath(int language) {
  return kwsys::CurrentDirectory() + u"\\" + LanguageFolder(language) + u"\\Training Words\\" +
         kCustomWordsFile;
}

bool Mode3_ReadCustomWords(const std::u16string& path,
                           const std::function<void(const std::u16string&)>& visit) {
  return App_ReadWordLines(path, WordEncoding::Utf8, kCustomListLineBound, visit);
}

void Mode3_AppendWordLine(std::string& bytes, const std::u16string& word) {
  const std::string utf8 = Utf16ToUtf8(word);
  bytes.append(utf8, 0, Utf8CutLength(utf8, kMaxCustomWordBytes));
  bytes += "\r\n";
}

std::string Mode3_CustomListBytes(const std::vector<CustomWordRecord>& table) {
  std::string bytes;
  for (const CustomWordRecord& record : table) Mode3_AppendWordLine(bytes, record.word);
  return bytes;
}

void Mode3_LoadCustomList(int language) {
  CustomListView* view = CustomListIo.listView;
  if (view) view->DeleteAll();
  ReadIntoTable(language, [view](int n, const std::u16string& word) {
    if (!view) return;
    view->InsertRow(n, n, word);
    view->SetCell(n, 1, Decimal(static_cast<long>(word.size())));
    for (int column = 2; column <= 4; ++column) view->SetCell(n, column, u"n/a");
  });
}

void Mode3_LoadCustomTable(int language) { ReadIntoTable(language, nullptr); }

bool Mode3_IsCustomPrefix(const std::u16string& s) {
  for (const CustomWordRecord& record : AppDrill.CustomWords)
    if (record.word.compare(0, s.size(), s) == 0) return true;
  return false;
}

int Mode3_FindWord(const std::u16string& w) {
  for (size_t i = 0; i < AppDrill.CustomWords.size(); ++i)
    if (AppDrill.CustomWords[i].word == w) return static_cast<int>(i);
  return -1;
}

void Mode3_UpdateWordRow(int index) {
  if (index < 0 || static_cast<size_t>(index) >= AppDrill.CustomWords.size()) return;
  CustomListView* view = CustomListIo.listView;
  const CustomWordRecord& record = AppDrill.CustomWords[index];
  if (!view) return;
  const int row = view->FindRowIgnoringCase(record.word);
  if (row < 0 || record.typedCount == 0) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f",
                static_cast<double>(record.totalTime) / record.length / record.typedCount);
  view->SetCell(row, 2, WidenAscii(buf));
  view->SetCell(row, 3, Decimal(record.totalErrors));
  view->SetCell(row, 4, Decimal(record.typedCount));
}

void Mode3_RemoveWord(const std::u16string& w) {
  const int index = Mode3_FindWord(w);
  CustomListView* view = CustomListIo.listView;
  if (view) {
    const int row = view->FindRowIgnoringCase(w);
    if (row >= 0) view->DeleteRow(row);
  }
  if (index >= 0) AppDrill.CustomWords.erase(AppDrill.CustomWords.begin() + index);
  Mode3_UpdateCustomList();
}

void Mode3_DeleteSelectedWord() {
  CustomListView* view = CustomListIo.listView;
  if (!view) return;
  const int row = view->SelectedRow();
  if (row < 0) return;
  const std::u16string text = view->RowText(row, kRowTextChars);
  view->DeleteRow(row);
  const int index = Mode3_FindWord(text);
  if (index >= 0) AppDrill.CustomWords.erase(AppDrill.CustomWords.begin() + index);
}

bool Mode3_UpdateCustomList() {
  App_TraceEnter("Mode3_UpdateCustomList");
  // A temporary file takes the place of the old one in one step, so that a
  // crash mid-write never leaves the learner's list empty or half written.
  if (!kwsys::ReplaceFileContent(Mode3_CustomListPath(AppSettings.Language),
                                 Mode3_CustomListBytes(AppDrill.CustomWords)))
    return false;
  App_TraceExit("Mode3_UpdateCustomList");
  return true;
}

void Mode3_UpdateCustomMenuItem() {
  const bool exists = kwsys::CanOpenForRead(Mode3_CustomListPath(AppSettings.Language));
  if (CustomListIo.customMenuItem) CustomListIo.customMenuItem->SetEnabled(exists);
}
