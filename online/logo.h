// The logo line: the update file it comes from, the values it holds, where
// the line sits in the toolbar, and the download that keeps the file fresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/app_settings.h"

extern const char kLogoMarker[];        // "<KeywrightPro>", the root element
extern const char16_t kLogoFileName[];  // u"Logo_Updates.xml"

// Only the head of the file counts: a download reads at most this much, and
// the marker must lie within it.
constexpr size_t kLogoReadLimit = 500;
// The line is shown from a buffer of 100 UTF-16 units, terminator included.
constexpr size_t kLogoLineLimit = 99;
// An invalid answer is fetched again at once, this many times in all.
constexpr int kLogoMaxAttempts = 9;

// The logo line's box in the toolbar: y, width, height.
constexpr int kLogoTop = 4;
constexpr int kLogoWidth = 150;
constexpr int kLogoHeight = 20;
constexpr int kNoLogoPlace = -1;

// Current directory + "\Logo_Updates.xml".
std::u16string LogoFilePath();
// True when the file can be opened for reading.
bool App_LogoFileExists();

// True when answer holds the marker within its first kLogoReadLimit bytes.
bool IsValidLogoAnswer(const std::string& answer);

struct LogoValues {
  std::string text;     // in the ANSI code page
  Rgb textColor = 0;    // black unless the file names a colour
  int16_t leftIndent = 0;
};

// Text, TextColor and LeftIndent of the file at path (App_XMLReadValue).
LogoValues ParseLogoFile(const std::u16string& path);
// "#RRGGBB"; a missing value, or one too short to hold red and green, is
// black.
Rgb LogoColorFromText(const std::string& text);
// Decimal pixels, possibly negative, kept in 16 bits.
int16_t LogoIndentFromText(const std::string& text);
// The converted line as far as the display buffer holds it; a surrogate pair
// is never split.
std::u16string CutLogoLine(const std::u16string& line);

// One download: the root handle failed (error is the system error), the
// address could not be opened, or an answer arrived (bytes, at most
// kLogoReadLimit of them).
struct LogoAnswer {
  enum Kind { NoRoot, Unreachable, Received };
  Kind kind = Unreachable;
  std::string bytes;
  unsigned long error = 0;
};

// What the download needs of the network and the window. The window layer
// implements it over WinINet and messages to the line; tests script it.
class LogoWorkerServices {
 public:
  virtual ~LogoWorkerServices() = default;
  virtual bool InternetAvailable() = 0;
  virtual LogoAnswer Fetch(const std::string& url) = 0;
  // Reads the values of the file at path and has the window thread keep them
  // and show the line.
  virtual void ShowFile(const std::u16string& path) = 0;
  // After a download: puts the line at its place and repaints the toolbar.
  virtual void PlaceLine() = 0;
};

// The logo worker's work: shows the stored line, then fetches the file from
// the maker's site, stores a valid answer and shows it. Returns the thread's
// exit code (0 when it gave up early, 1 otherwise).
int RunLogoUpdate(LogoWorkerServices& services);
