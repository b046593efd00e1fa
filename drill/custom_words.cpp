/*
 * Keeps the mode 3 custom word list in step in three places: the file under the current directory,
 * the drill session's table of records, and the list view rows. Loading clears the table and reads
 * the file line by line through App_ReadWordLines; each word becomes a record and, when a view is
 * present, a row whose statistics show "n/a". Edits change the view first, then the table.
 * RemoveWord then rewrites the whole file from the table, while DeleteSelectedWord leaves the file
 * as it is until the next rewrite. Saving and the menu check go by the settings' current language.
 */
#include "drill/custom_words.h"

#include <cstdio>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/text.h"
#include "base/trace.h"
#include "drill/wordlists.h"
#include "drill/drill_session.h"

const char16_t kCustomWordsFile[] = u"Custom_Words.dat";

namespace {

// Cap on the characters read back from a selected row; a longer word comes back cut, matches no
// record, and so only its row goes.
constexpr size_t kRowTextChars = 100;

std::u16string Decimal(long value) {
  // Thirty-two bytes hold any 64-bit long with its sign.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", value);
  return WidenAscii(buf);
}

}  // namespace

std::u16string CustomListPath(int language) {
  return kwsys::CurrentDirectory() + u"\\" + LanguageFolder(language) + u"\\Training Words\\" +
         kCustomWordsFile;
}

bool ReadCustomWords(const std::u16string& path,
                           const std::function<void(const std::u16string&)>& visit) {
  return App_ReadWordLines(path, WordEncoding::Utf8, kCustomListLineBound, visit);
}

void AppendWordLine(std::string& bytes, const std::u16string& word) {
  const std::string utf8 = Utf16ToUtf8(word);
  // At most kMaxCustomWordBytes bytes are kept, stopping before a character that would not fit
  // whole, so a 120-byte word is stored as its first 99 bytes or fewer.
  bytes.append(utf8, 0, Utf8CutLength(utf8, kMaxCustomWordBytes));
  bytes += "\r\n";
}

std::string CustomListBytes(const std::vector<CustomWordRecord>& table) {
  std::string bytes;
  for (const CustomWordRecord& record : table) AppendWordLine(bytes, record.word);
  return bytes;
}

bool HasCustomList(int language) {
  return kwsys::CanOpenForRead(CustomListPath(language));
}

bool WriteCustomList(const std::vector<std::u16string>& words, int language,
                           CustomMenuItem* menuItem) {
  std::string bytes;
  for (const std::u16string& word : words) AppendWordLine(bytes, word);
  const bool written = kwsys::ReplaceFileContent(CustomListPath(language), bytes);
  if (menuItem) menuItem->SetEnabled(HasCustomList(language));
  return written;
}

CustomWordList::CustomWordList(DrillSession& drill, const AppSettingsRecord& settings,
                               CustomListOutlets outlets)
    : words_(drill.CustomWords), fallbackRoot_(drill.FallbackRoot), settings_(settings),
      io_(outlets) {}

void CustomWordList::ReadIntoTable(int language,
                                   const std::function<void(int, const std::u16string&)>& added) {
  // Clearing first means a missing or unreadable file leaves the table empty; n counts words as
  // read and serves as both row index and item data.
  words_.clear();
  int n = 0;
  ReadCustomWords(App_ResolveTrainingPath(language, kCustomWordsFile, fallbackRoot_),
                        [&](const std::u16string& word) {
                          CustomWordRecord record;
                          record.word = word;
                          // UpdateWordRow divides by this length to give time per character.
                          record.length = static_cast<int32_t>(word.size());
                          words_.push_back(record);
                          if (added) added(n, word);
                          ++n;
                        });
}

void CustomWordList::LoadCustomList(int language) {
  CustomListView* view = io_.listView;
  if (view) view->DeleteAll();
  ReadIntoTable(language, [view](int n, const std::u16string& word) {
    if (!view) return;
    view->InsertRow(n, n, word);
    view->SetCell(n, 1, Decimal(static_cast<long>(word.size())));
    for (int column = 2; column <= 4; ++column) view->SetCell(n, column, u"n/a");
  });
}

void CustomWordList::LoadCustomTable(int language) { ReadIntoTable(language, nullptr); }

bool CustomWordList::IsCustomPrefix(const std::u16string& s) const {
  for (const CustomWordRecord& record : words_)
    if (record.word.compare(0, s.size(), s) == 0) return true;
  return false;
}

int CustomWordList::FindWord(const std::u16string& w) const {
  for (size_t i = 0; i < words_.size(); ++i)
    if (words_[i].word == w) return static_cast<int>(i);
  return -1;
}

void CustomWordList::UpdateWordRow(int index) {
  if (index < 0 || static_cast<size_t>(index) >= words_.size()) return;
  CustomListView* view = io_.listView;
  const CustomWordRecord& record = words_[index];
  if (!view) return;
  const int row = view->FindRowIgnoringCase(record.word);
  // With no typings there is nothing to average, which also keeps typedCount out of the divisor.
  // Example: totalTime 6.0 over a 5-unit word typed 3 times shows "0.40".
  if (row < 0 || record.typedCount == 0) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f",
                static_cast<double>(record.totalTime) / record.length / record.typedCount);
  view->SetCell(row, 2, WidenAscii(buf));
  view->SetCell(row, 3, Decimal(record.totalErrors));
  view->SetCell(row, 4, Decimal(record.typedCount));
}

void CustomWordList::RemoveWord(const std::u16string& w) {
  const int index = FindWord(w);
  CustomListView* view = io_.listView;
  if (view) {
    // The row is found ignoring case while the record is matched exactly, so for words differing
    // only in case the two may not be the same word.
    const int row = view->FindRowIgnoringCase(w);
    if (row >= 0) view->DeleteRow(row);
  }
  if (index >= 0) words_.erase(words_.begin() + index);
  // The file is rewritten even when w had no record.
  UpdateCustomList();
}

void CustomWordList::DeleteSelectedWord() {
  CustomListView* view = io_.listView;
  if (!view) return;
  const int row = view->SelectedRow();
  if (row < 0) return;
  const std::u16string text = view->RowText(row, kRowTextChars);
  view->DeleteRow(row);
  const int index = FindWord(text);
  if (index >= 0) words_.erase(words_.begin() + index);
}

bool CustomWordList::UpdateCustomList() {
  TraceEnter("Mode3_UpdateCustomList");
  // A temporary file takes the place of the old one in one step, so that a
  // crash mid-write never leaves the learner's list empty or half written.
  if (!kwsys::ReplaceFileContent(CustomListPath(settings_.Language),
                                 CustomListBytes(words_)))
    return false;
  // Reached only when the write succeeded; a failed write returns before it.
  TraceExit("Mode3_UpdateCustomList");
  return true;
}

void CustomWordList::UpdateCustomMenuItem() {
  // Only the current directory is checked, not the fallback root the loader also reads.
  const bool exists = HasCustomList(settings_.Language);
  if (io_.customMenuItem) io_.customMenuItem->SetEnabled(exists);
}
