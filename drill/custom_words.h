// The custom word list of mode 3: its file "Custom_Words.dat", the table of
// words with the typing statistics the judge gathers, and the rows of the
// custom-words list view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drill/wordlists.h"

struct CustomWordRecord {
  std::u16string word;
  int32_t length = 0;      // UTF-16 code units
  float lastTime = 0;      // seconds, latest typing
  float totalTime = 0;     // seconds, all typings
  int16_t lastErrors = 0;
  int16_t totalErrors = 0;
  int16_t typedCount = 0;
};

// The custom-words list view as this list sees it. Column 0 holds the word,
// 1 its length, 2 to 4 the statistics.
class CustomListView {
 public:
  virtual ~CustomListView() = default;
  virtual int ItemCount() = 0;
  virtual void DeleteAll() = 0;
  // Inserts a row at index row with the given item data and column 0 text.
  virtual void InsertRow(int row, intptr_t itemData, const std::u16string& text) = 0;
  virtual void SetCell(int row, int column, const std::u16string& text) = 0;
  // First row whose column 0 equals text, ignoring case; -1 when none.
  virtual int FindRowIgnoringCase(const std::u16string& text) = 0;
  // Removes the row; the rows below move up, and so does what shows of them.
  virtual void DeleteRow(int row) = 0;
  virtual int SelectedRow() = 0;  // first selected row, -1 when none
  // Column 0 of the row, at most maxChars characters.
  virtual std::u16string RowText(int row, size_t maxChars) = 0;
};

// The Custom menu item, enabled while the language has a custom list file.
class CustomMenuItem {
 public:
  virtual ~CustomMenuItem() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

// What the custom list reaches outside itself, each an interface. The window
// layer hands in the list view of the mode 3 screen while it exists (none
// otherwise: only the table changes) and the Custom menu item.
struct CustomListOutlets {
  CustomListView* listView = nullptr;
  CustomMenuItem* customMenuItem = nullptr;  // none: nothing to switch
};

extern const char16_t kCustomWordsFile[];  // u"Custom_Words.dat"
// Longest word the writer stores, in UTF-8 bytes (a 100-byte buffer).
constexpr size_t kMaxCustomWordBytes = 99;
// The reader takes what the writer can write: a word of up to 99 bytes comes
// back whole, and a longer line (never written by the program) is cut as the
// writer would cut it, without ending the reading, so that a rewrite after a
// load never loses the words that follow it.
constexpr WordLineBound kCustomListLineBound{kMaxCustomWordBytes, false, true};

// Current directory + "\<lang>\Training Words\Custom_Words.dat".
std::u16string CustomListPath(int language);
// The file's words as the table holds them.
bool ReadCustomWords(const std::u16string& path,
                           const std::function<void(const std::u16string&)>& visit);
// The file's bytes for the words: UTF-8, CR LF after every word.
std::string CustomListBytes(const std::vector<CustomWordRecord>& table);
// One line of the file: the word in UTF-8, cut to kMaxCustomWordBytes before
// a character that would not fit whole, then CR LF.
void AppendWordLine(std::string& bytes, const std::u16string& word);

// True when the custom list file of the language exists under the current
// directory (the Custom menu item is offered then).
bool HasCustomList(int language);
// Writes words, in the order given, as the custom list file of the language
// under the current directory, replacing the old list in one step (a failed
// write keeps it whole); then enables menuItem (when given) exactly when the
// file exists. False when the file could not be written.
bool WriteCustomList(const std::vector<std::u16string>& words, int language,
                           CustomMenuItem* menuItem);

struct AppSettingsRecord;
struct DrillSession;

// The custom word list at work: the drill session's table (and fallback
// root), the list view and menu item it keeps up to date, and the current
// language of the settings, which it reads when it saves.
class CustomWordList {
 public:
  CustomWordList(DrillSession& drill, const AppSettingsRecord& settings,
                 CustomListOutlets outlets = {});

  // Rebuilds the table and the list view rows from the file of the language
  // (current directory first, then the fallback root).
  void LoadCustomList(int language);
  // The table alone, by the same rules (the test screen colours custom words).
  void LoadCustomTable(int language);
  // True when the word of some record begins with s (case-sensitive).
  bool IsCustomPrefix(const std::u16string& s) const;
  // Index of the first record whose word equals w exactly, or -1.
  int FindWord(const std::u16string& w) const;
  // Refreshes columns 2 to 4 of the record's row.
  void UpdateWordRow(int index);
  // Removes the word's row and record and rewrites the file.
  void RemoveWord(const std::u16string& w);
  // The Delete key in the list view: the selected row and its record go; the
  // file keeps the word until the next rewrite.
  void DeleteSelectedWord();
  // Writes the table to the file of the current language under the current
  // directory. False when it could not be written.
  bool UpdateCustomList();
  // Enables the Custom menu item when the file of the current language
  // exists under the current directory, else greys it.
  void UpdateCustomMenuItem();

  std::vector<CustomWordRecord>& Words() { return words_; }
  const std::vector<CustomWordRecord>& Words() const { return words_; }

 private:
  void ReadIntoTable(int language, const std::function<void(int, const std::u16string&)>& added);

  std::vector<CustomWordRecord>& words_;
  const std::u16string& fallbackRoot_;
  const AppSettingsRecord& settings_;
  CustomListOutlets io_;
};
