#include "online/logo.h"

#include <cstdio>

#include "online/help_links.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "base/sys.h"
#include "base/trace.h"

const char kLogoMarker[] = "<KeywrightPro>";
const char16_t kLogoFileName[] = u"Logo_Updates.xml";

namespace {

// Shortest colour text that holds the red and green pairs after the '#'.
constexpr size_t kShortestColour = 5;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::u16string LogoFilePath() { return kwsys::CurrentDirectory() + u"\\" + kLogoFileName; }

bool App_LogoFileExists() { return kwsys::CanOpenForRead(LogoFilePath()); }

bool IsValidLogoAnswer(const std::string& answer) {
  const std::string head = answer.substr(0, kLogoReadLimit);
  return head.find(kLogoMarker) != std::string::npos;
}

Rgb LogoColorFromText(const std::string& text) {
  // A shorter text has no colour components to speak of; the line stays
  // readable in black rather than in whatever a fragment would give.
  if (text.size() < kShortestColour) return MakeRgb(0, 0, 0);
  return App_ParseHexColor(text);
}

int16_t LogoIndentFromText(const std::string& text) {
  return static_cast<int16_t>(ParseDecimal(text));
}

LogoValues ParseLogoFile(const std::u16string& path) {
  LogoValues values;
  values.text = App_XMLReadValue("Text", path);
  values.textColor = LogoColorFromText(App_XMLReadValue("TextColor", path));
  values.leftIndent = LogoIndentFromText(App_XMLReadValue("LeftIndent", path));
  return values;
}

std::u16string CutLogoLine(const std::u16string& line) {
  if (line.size() <= kLogoLineLimit) return line;
  size_t keep = kLogoLineLimit;
  if (IsHighSurrogate(line[keep - 1])) --keep;  // its partner would be cut off
  return line.substr(0, keep);
}

int RunLogoUpdate(LogoWorkerServices& services) {
  const std::u16string path = LogoFilePath();
  // The last known line shows at once, before any network access.
  if (App_LogoFileExists()) services.ShowFile(path);

  if (!services.InternetAvailable()) {
    App_TraceLog("App_ThreadProc_ShowLogo: no internet connection");
    return 0;
  }
  App_TraceLog("App_ThreadProc_ShowLogo: internet connected");

  const std::string url = LogoFileUrl();
  for (int attempt = 1; attempt <= kLogoMaxAttempts; ++attempt) {
    const LogoAnswer answer = services.Fetch(url);
    if (answer.kind == LogoAnswer::NoRoot) {
      char message[64];
      std::snprintf(message, sizeof message, "App_ThreadProc_ShowLogo's Last Error: %d",
                    static_cast<int>(answer.error));
      App_TraceLog(message);
      return 0;
    }
    if (answer.kind == LogoAnswer::Unreachable) {
      // The network is up but the site is not: the next start shows no line
      // until a download succeeds.
      kwsys::RemoveFile(path);
      return 0;
    }
    if (IsValidLogoAnswer(answer.bytes)) {
      // When the write fails the values come from whatever file is there.
      kwsys::RewriteFile(path, answer.bytes.substr(0, kLogoReadLimit));
      services.ShowFile(path);
      services.PlaceLine();
      return 1;
    }
    App_TraceLog("App_ThreadProc_ShowLogo: Logo_Updates.xml is not valid!");
  }
  return 1;
}
