// Stand-ins for the controls the training core works on, for its unit tests:
// they behave like the real ones (case-insensitive lookups, row shifts on
// delete) and record what was done to them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/sys.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "drill/drill_session.h"

namespace kwfake {

class ListView : public CustomListView {
 public:
  struct Row {
    intptr_t data = 0;
    std::u16string cells[5];
  };
  std::vector<Row> rows;
  int selected = -1;

  int ItemCount() override { return static_cast<int>(rows.size()); }
  void DeleteAll() override {
    rows.clear();
    selected = -1;
  }
  void InsertRow(int row, intptr_t itemData, const std::u16string& text) override {
    Row r;
    r.data = itemData;
    r.cells[0] = text;
    const size_t at = row < 0 || static_cast<size_t>(row) > rows.size() ? rows.size() : row;
    rows.insert(rows.begin() + at, r);
  }
  void SetCell(int row, int column, const std::u16string& text) override {
    if (row >= 0 && row < ItemCount() && column >= 0 && column < 5) rows[row].cells[column] = text;
  }
  int FindRowIgnoringCase(const std::u16string& text) override {
    for (size_t i = 0; i < rows.size(); ++i)
      if (EqualsIgnoreCase(rows[i].cells[0], text)) return static_cast<int>(i);
    return -1;
  }
  void DeleteRow(int row) override {
    if (row < 0 || row >= ItemCount()) return;
    rows.erase(rows.begin() + row);
    if (selected == row) selected = -1;
    else if (selected > row) --selected;
  }
  int SelectedRow() override { return selected < ItemCount() ? selected : -1; }
  std::u16string RowText(int row, size_t maxChars) override {
    if (row < 0 || row >= ItemCount()) return std::u16string();
    return rows[row].cells[0].substr(0, maxChars);
  }

  std::vector<std::u16string> Words() const {
    std::vector<std::u16string> words;
    for (const Row& r : rows) words.push_back(r.cells[0]);
    return words;
  }
};

class SideLists : public SideListSink, public SideListSearch {
 public:
  std::vector<std::u16string> lists[2];
  int selected[2] = {-1, -1};
  int top[2] = {0, 0};

  void Clear(Side side) override { lists[Idx(side)].clear(); }
  void Append(Side side, const std::u16string& word) override { lists[Idx(side)].push_back(word); }
  int FindPrefix(Side side, const std::u16string& prefix) override {
    const auto& list = lists[Idx(side)];
    for (size_t i = 0; i < list.size(); ++i)
      if (StartsWithIgnoreCase(list[i], prefix)) return static_cast<int>(i);
    return -1;
  }
  int FindExact(Side side, const std::u16string& word) override {
    const auto& list = lists[Idx(side)];
    for (size_t i = 0; i < list.size(); ++i)
      if (EqualsIgnoreCase(list[i], word)) return static_cast<int>(i);
    return -1;
  }
  void SelectAndScrollToTop(Side side, int index) override {
    selected[Idx(side)] = index;
    top[Idx(side)] = index;
  }

  // The selected entry of a side, empty when none.
  std::u16string Selected(Side side) const {
    const int i = selected[Idx(side)];
    return i < 0 ? std::u16string() : lists[Idx(side)][i];
  }

 private:
  static int Idx(Side side) { return side == Side::Left ? 0 : 1; }
};

// A multi-line edit control reduced to what typing does to its text: the
// caret stays at the end, Enter starts a new line, Backspace removes one
// character (or the line break before the caret).
class TypingArea : public TypingAreaText {
 public:
  std::u16string text;

  std::u16string CaretLineText() override {
    const size_t br = text.rfind(u'\n');
    return br == std::u16string::npos ? text : text.substr(br + 1);
  }
  void Insert(char16_t ch) {
    if (ch == u'\b') {
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0)
        text.resize(text.size() - 2);
      else if (!text.empty())
        text.pop_back();
    } else if (ch == u'\r') {
      text += u"\r\n";
    } else {
      text += ch;
    }
  }
};

// The judge's system and the Clear command: a clock that moves by step at
// every reading (from now), and counts of what was asked.
class JudgeHost : public JudgeSystem, public ClearCommand {
 public:
  uint32_t now = 1000;
  uint32_t step = 0;
  int tones = 0;
  int clearEnabled = 0;

  uint32_t TickCount() override { return now += step; }
  void SoundTone() override { ++tones; }
  void Enable() override { ++clearEnabled; }
};

// The system's clock with a counted tone in place of the system's.
class CountedTone : public JudgeSystem {
 public:
  int tones = 0;

  uint32_t TickCount() override { return kwsys::TickCount(); }
  void SoundTone() override { ++tones; }
};

// The Custom menu item: every switch, in order.
class MenuItem : public CustomMenuItem {
 public:
  std::vector<bool> states;

  void SetEnabled(bool enabled) override { states.push_back(enabled); }
  // The last switch: 1 enabled, 0 greyed, -1 never switched.
  int Last() const { return states.empty() ? -1 : static_cast<int>(states.back()); }
};

// The words of the custom word table, in table order.
inline std::vector<std::u16string> CustomTableWords(const DrillSession& drill) {
  std::vector<std::u16string> words;
  for (const CustomWordRecord& r : drill.CustomWords) words.push_back(r.word);
  return words;
}

}  // namespace kwfake
