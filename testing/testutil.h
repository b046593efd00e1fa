// Helpers shared by the unit tests: a scratch folder that becomes the current
// directory for the test's lifetime, and raw file access.
#pragma once

#include <string>

namespace kwtest {

class ScratchDir {
 public:
  ScratchDir();   // creates a fresh folder and makes it the current directory
  ~ScratchDir();  // restores the previous current directory, removes the folder
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::u16string& path() const { return path_; }
  // Path of a file inside the folder, Windows form ("<dir>\<rel>").
  std::u16string File(const std::u16string& rel) const;
  // Creates the sub-folders of rel (forward or back slashes) below the folder.
  void MakeDirs(const std::u16string& rel) const;

 private:
  std::u16string path_;
  std::u16string previous_;
};

void WriteBytes(const std::u16string& path, const std::string& bytes);
std::string ReadBytes(const std::u16string& path);  // empty when missing
// The shipped example layout file with the '#' before its heading and key
// lines taken away: a whole Workman layout, as a learner would make it.
std::string UncommentedExampleLayout();
bool Exists(const std::u16string& path);

// Folder of the repository's sources (for the shipped data files).
std::u16string SourceDir();

}  // namespace kwtest
