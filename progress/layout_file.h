// Keyboards of the learner's own: a text file per layout in the Layouts
// folder of the installation, one line a character key (docs/file-formats.md,
// "Layout files"). The function keys, the places and the widths of the keys
// come from a built-in keyboard of the same geometry, of the file's language
// when there is one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "progress/keyboard.h"

// The limits of a layout file: what is beyond them is refused, not cut.
constexpr size_t kLayoutFileMaxBytes = 64 * 1024;
constexpr size_t kLayoutNameMaxLength = 40;
// Layout files read from one folder; the others are reported, not read.
constexpr size_t kLayoutFolderMaxFiles = 64;

// Why a file gives no layout. line is 1-based; 0 means the file as a whole.
struct LayoutFileError {
  size_t line = 0;
  std::u16string reason;  // English, short: "AD13 is not a key position"
  // Comments alone (the shipped example): a folder passes over it quietly.
  bool commentsOnly = false;
};

// A keyboard that owns its rows, keys and strings (the built-in ones point
// at static tables). Movable: Layout() stays valid in the moved-to object.
class OwnedKeyboard {
 public:
  OwnedKeyboard();
  OwnedKeyboard(std::u16string name, std::u16string id, int language, bool iso,
                std::vector<std::vector<KeyCap>> rows);
  OwnedKeyboard(const OwnedKeyboard& other);
  OwnedKeyboard(OwnedKeyboard&& other) noexcept;
  OwnedKeyboard& operator=(OwnedKeyboard other) noexcept;

  const KeyboardLayout& Layout() const { return layout_; }
  void SetId(const std::u16string& id);

 private:
  void Link();

  std::u16string name_;
  std::u16string id_;
  std::vector<std::vector<KeyCap>> caps_;
  std::vector<KeyRow> rows_;
  KeyboardLayout layout_;
};

// Reads one layout file. On success out holds the layout (windows empty,
// language and geometry from the file); else error says which line and why
// and out is left as it was.
bool Progress_ReadLayoutFile(const std::string& bytes, const std::u16string& id, OwnedKeyboard& out,
                             LayoutFileError& error);

// A file of the folder that gives no layout.
struct LayoutFileProblem {
  std::u16string file;  // its name in the folder
  size_t line = 0;
  std::u16string reason;
};

struct LayoutFolder {
  std::vector<OwnedKeyboard> layouts;  // in the order of their file names
  std::vector<LayoutFileProblem> problems;
};

// The "*.txt" files of a folder, in the order of their names (ignoring
// case). Each layout's id is its language's code, '-' and the file's name
// without ".txt" ("EN-Workman"); a file whose id is a built-in layout's, or
// that of a file before it (ignoring case), is a problem. A file of comments
// alone is neither. A missing folder gives nothing.
LayoutFolder Progress_ReadLayoutFolder(const std::u16string& folder);
