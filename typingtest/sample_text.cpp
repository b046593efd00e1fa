/*
 * Loads a sample text file into a UTF-16 string, splits that string into the test word table, and
 * installs both in the test flow. Mode4_LoadFile checks the file's size, reads it, rebuilds the
 * code units and requires a byte-order mark before it hands the text back. Mode4_ParseSampleText
 * cuts that text into TestWord entries. TestFlow::InstallSampleText stores the text as the
 * reference, shows it in the sample box and rebuilds the word table. LoadAndInstall joins loading
 * and installing, and both the test-screen load and File/Open go through it.
 */
#include "typingtest/sample_text.h"

#include <cstdio>

#include "settings/app_settings.h"
#include "base/sys.h"
#include "base/text.h"
#include "base/trace.h"
#include "settings/settings_model.h"
#include "typingtest/test_flow.h"


namespace {

// The file is read in one piece into a buffer sized for the limit.
constexpr size_t kReadBufferBytes = 2 * kMaxSampleUnits;

// The list ends with a null unit, so the null character itself never counts as a separator.
const char16_t kWordSeparators[] = u" .,;:!?\r\n";

bool IsSeparator(char16_t c) {
  for (const char16_t* s = kWordSeparators; *s; ++s)
    if (*s == c) return true;
  return false;
}

// Each entry's index is the table size before the push, so entries are numbered 0, 1, 2, ... The
// time and error fields keep their defaults, which mark the word as not typed.
void AppendWord(std::vector<TestWord>& table, const std::u16string& text, size_t from, size_t to) {
  TestWord w;
  w.index = static_cast<int16_t>(table.size());
  w.text = text.substr(from, to - from);
  w.length = static_cast<int32_t>(w.text.size());
  table.push_back(w);
}

}  // namespace

std::u16string SampleTextsFolder(int language) {
  return kwsys::CurrentDirectory() + u"\\" + LanguageFolder(language) + u"\\Tests";
}

std::u16string DefaultSampleTextPath(int language) {
  // Every language value other than French and Russian takes the English file.
  const bool english = language != LangFrench && language != LangRussian;
  return SampleTextsFolder(language) + (english ? u"\\BOR_Amendment_I.txt" : u"\\Sample.txt");
}

bool Mode4_LoadFile(const std::u16string& path, int language, std::u16string& text,
                    const MessageBoxFn& showMessage) {
  TraceEnter("Mode4_LoadFile");
  const std::u16string file = path.empty() ? DefaultSampleTextPath(language) : path;

  uint64_t size = 0;
  std::string bytes;
  // A missing path, or one that cannot be opened for reading, fails without a message. Only this
  // return and the failed read below write an exit trace.
  if (!kwsys::FileSize(file, size) || !kwsys::CanOpenForRead(file)) {
    TraceExit("Mode4_LoadFile");
    return false;
  }
  // The limit counts whole units, mark included. For example, 3,999 bytes give 1,999 units and
  // pass, while 4,000 bytes give 2,000 units and are refused.
  if (size / 2 >= kMaxSampleUnits) {
    char message[64];
    std::snprintf(message, sizeof message, "The maximum number of characters is: %d",
                  static_cast<int>(kMaxSampleUnits));
    if (showMessage) showMessage(u"The file is too big!", WidenAscii(message));
    return false;
  }
  // The buffer of 4,000 bytes holds any file that passed the size check, since such a file has at
  // most 3,999 bytes.
  if (!kwsys::ReadFileHead(file, kReadBufferBytes, bytes)) {
    TraceExit("Mode4_LoadFile");
    return false;
  }

  // Units are little-endian whatever the mark says; a trailing odd byte is
  // dropped. The read may come short if the file shrank meanwhile.
  size_t units = static_cast<size_t>(size / 2);
  if (bytes.size() / 2 < units) units = bytes.size() / 2;
  std::u16string all(units, u'\0');
  for (size_t i = 0; i < units; ++i)
    all[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));

  // An empty file ends up here rather than at the size check: 0 units pass that check but carry no
  // mark.
  if (units == 0 || (all[0] != 0xFEFF && all[0] != 0xFFFE)) {
    if (showMessage)
      showMessage(u"The text is not UNICODE text!",
                  u"The UNICODE files only are compatible with KWP.");
    return false;
  }
  // Only the mark is stripped. Line ends and all other units are kept as they are.
  text = all.substr(1);
  return true;
}

std::vector<TestWord> Mode4_ParseSampleText(const std::u16string& text) {
  TraceEnter("Mode4_ParseSampleText");
  std::vector<TestWord> table;
  const size_t n = text.size();

  // The first word ends at a space only: punctuation or a line break
  // straight after it stays part of it.
  size_t i = 0;
  while (i < n && text[i] == u' ') ++i;
  // A text that is empty or made only of spaces yields an empty table.
  if (i < n) {
    const size_t start = i;
    while (i < n && text[i] != u' ') ++i;
    AppendWord(table, text, start, i);

    // After the first word, any run of separators counts as one cut, and trailing separators add
    // no entry.
    while (i < n) {
      while (i < n && IsSeparator(text[i])) ++i;
      if (i == n) break;
      const size_t from = i;
      while (i < n && !IsSeparator(text[i])) ++i;
      AppendWord(table, text, from, i);
    }
  }
  TraceExit("Mode4_ParseSampleText");
  return table;
}

// The word table is built fresh from the text, so the timings and error counts of the previous
// text are dropped.
void TestFlow::InstallSampleText(const std::u16string& text) {
  test_.ReferenceText = text;
  window_.SetSampleBoxText(text);
  test_.TestWordTable = Mode4_ParseSampleText(text);
}

bool TestFlow::LoadAndInstall(const std::u16string& path) {
  std::u16string text;
  // On failure nothing is installed, so the reference text, the sample box and the word table keep
  // what they held. Messages from the loader go to the window's message box.
  if (!Mode4_LoadFile(path, settings_.Language, text,
                      [this](const std::u16string& caption, const std::u16string& message) {
                        window_.ShowMessageBox(caption, message);
                      }))
    return false;
  InstallSampleText(text);
  return true;
}

// An empty remembered path makes the loader fall back to the language's default test.
bool TestFlow::LoadTestForScreen() { return LoadAndInstall(settingsState_.CurrentSampleTestPath); }

bool TestFlow::OpenSampleTest() {
  // The file dialog may change the current directory, and the default paths are built from it, so
  // the directory is saved here and restored on every outcome.
  const std::u16string savedDirectory = kwsys::CurrentDirectory();
  const std::u16string chosen = window_.ChooseSampleFile(SampleTextsFolder(settings_.Language));
  bool installed = false;
  // An empty path would load the default test; a cancelled dialog loads nothing.
  if (!chosen.empty() && LoadAndInstall(chosen)) {
    // The path is remembered only when the chosen file has been loaded and installed.
    settingsState_.CurrentSampleTestPath = chosen;
    installed = true;
  }
  kwsys::SetCurrentDir(savedDirectory);
  return installed;
}
