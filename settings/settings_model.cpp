/*
 * Loads the settings record from Settings.xml one key at a time and saves back the few values that
 * a run can change. Each read reopens the file through App_XMLReadValue; numbers are clamped to 32
 * bits, and colours are read as "#RRGGBB" pairs, with the installer colour kept for values too
 * short. Loading copies Mode, Language, H1D_Show and H2D_Show into state.AtLoad, so saving writes
 * only those that differ. The sample test path is stored by bare name when it lies in the
 * language's Tests folder and is expanded back on load.
 */
#include "settings/settings_model.h"

#include <cstdio>

#include "settings/settings_file.h"
#include "base/sys.h"
#include "base/text.h"
#include "base/trace.h"


namespace {

// The blanks that the C library's number readers skip.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Like strtol(text, nullptr, 16).
long ParseHex(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // "0x" counts as a prefix only when a hexadecimal digit follows it.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigit(text[i + 2]) >= 0)
    i += 2;
  long value = 0;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = value * 16 + HexDigit(text[i]);
  return negative ? -value : value;
}

unsigned ColourComponent(const std::string& text, size_t pos) {
  const std::string pair = pos < text.size() ? text.substr(pos, 2) : std::string();
  // A pair of "-1" parses to -1, whose low byte is 0xFF; a position past the end gives an empty
  // pair and so 0.
  return static_cast<unsigned>(static_cast<unsigned long>(ParseHex(pair)) & 0xFF);
}

// Default-constructed, so its colours are the record's initial values, the same ones the installer
// document writes.
const AppSettingsRecord kInstallerColours;

std::u16string SettingsFile() { return SettingsPath(); }

int32_t ReadNumber(const char* key) {
  // A missing file or key gives an empty string and so 0.
  return ParseDecimal(App_XMLReadValue(key, SettingsFile()));
}

// 16-bit fields keep the low 16 bits of the number read.
int16_t ReadShort(const char* key) { return static_cast<int16_t>(ReadNumber(key)); }

Rgb ReadColour(const char* key, Rgb installerColour) {
  const std::string text = App_XMLReadValue(key, SettingsFile());
  // Too short to hold the red and green pairs: not a colour that was meant.
  if (text.size() < 5) return installerColour;
  return App_ParseHexColor(text);
}

const char* SampleTestKey(int language) {
  switch (language) {
    case LangFrench: return "Sample_Test_FR";
    case LangRussian: return "Sample_Test_RU";
    case LangEnglish: return "Sample_Test_EN";
    // Any other language has no key of its own; the callers read English instead and skip the
    // write.
    default: return nullptr;
  }
}

std::string Decimal(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  return buf;
}

}  // namespace

// Like strtol in base 10 but saturating into 32 bits: the running value stops at 2^31, so it
// cannot overflow, and a positive result above 2147483647 is cut to it. "99999999999" gives
// 2147483647, "-99999999999" gives -2147483648, and " 12abc" gives 12.
int32_t ParseDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > kLimit - 1) value = kLimit - 1;
  return static_cast<int32_t>(value);
}

Rgb App_ParseHexColor(const std::string& text) {
  // The first character, normally '#', is skipped whatever it is; "#316AC5" gives red 0x31, green
  // 0x6A and blue 0xC5.
  return MakeRgb(ColourComponent(text, 1), ColourComponent(text, 3), ColourComponent(text, 5));
}

std::u16string App_GetFileName(const std::u16string& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string App_GetFolder(const std::u16string& path) {
  const size_t slash = path.rfind(u'\\');
  // Without a backslash both functions give the whole path, so a bare name counts as its own
  // folder.
  return slash == std::u16string::npos ? path : path.substr(0, slash);
}

std::u16string SampleTestsFolder(int language) {
  return kwsys::CurrentDirectory() + u"\\" + LanguageFolder(language) + u"\\Tests";
}

void App_XMLReadSettings(AppSettingsRecord& settings, SettingsState& state) {
  // Debug comes first because it sets the trace switch that every later read and trace line
  // follows.
  settings.Debug = ReadNumber("Debug");
  SetTraceSwitch(settings.Debug);
  TraceEnter("App_XMLReadSettings");

  settings.SaveLastUsed = ReadNumber("SaveLastUsed");
  settings.Mode = state.AtLoad.Mode = ReadShort("Mode");
  settings.Language = state.AtLoad.Language = ReadShort("Language");
  settings.AlertEnabled = ReadNumber("AlertEnabled");
  settings.ShowURLLogo = ReadNumber("ShowURLLogo");
  settings.ShowSBHints = ReadNumber("ShowSBHints");
  settings.DropWord = ReadShort("DropWord");
  settings.H1D_Show = state.AtLoad.H1D_Show = ReadNumber("H1D_Show");
  settings.H2D_Show = state.AtLoad.H2D_Show = ReadNumber("H2D_Show");

  const AppSettingsRecord& c = kInstallerColours;
  settings.BackgroundColor = ReadColour("BackgroundColor", c.BackgroundColor);
  settings.BS_BackgroundColor = ReadColour("BS_BackgroundColor", c.BS_BackgroundColor);
  settings.DS_BackgroundColor = ReadColour("DS_BackgroundColor", c.DS_BackgroundColor);
  settings.DS_InterlacedColor = ReadColour("DS_InterlacedColor", c.DS_InterlacedColor);
  settings.DS_LHColor = ReadColour("DS_LHColor", c.DS_LHColor);
  settings.DS_RHColor = ReadColour("DS_RHColor", c.DS_RHColor);
  settings.DS_L2RColor = ReadColour("DS_L2RColor", c.DS_L2RColor);
  settings.DS_R2LColor = ReadColour("DS_R2LColor", c.DS_R2LColor);

  // Runs after Language is read, since the key and the tests folder follow it.
  App_XMLReadSampleTest(settings, state);

  settings.Natural_Word_Count = ReadNumber("Natural_Word_Count");
  settings.Log_Results = ReadNumber("Log_Results");
  TraceExit("App_XMLReadSettings");
}

void App_XMLReadSampleTest(const AppSettingsRecord& settings, SettingsState& state) {
  const char* key = SampleTestKey(settings.Language);
  // The stored path is kept whole whatever its length: a cut path would name
  // another file.
  const std::u16string text =
      Utf8ToUtf16(App_XMLReadValue(key ? key : "Sample_Test_EN", SettingsFile()));
  // A value without a backslash is a bare name in the language's Tests folder; one with a
  // backslash, or an empty one, is kept as read.
  if (!text.empty() && text.find(u'\\') == std::u16string::npos)
    state.CurrentSampleTestPath = SampleTestsFolder(settings.Language) + u"\\" + text;
  else
    state.CurrentSampleTestPath = text;
}

void App_XMLWriteSettings(const AppSettingsRecord& settings, const SettingsState& state) {
  // With SaveLastUsed 0, nothing is written.
  if (!settings.SaveLastUsed) return;
  // Each write rewrites the whole file.
  if (settings.Mode != state.AtLoad.Mode) App_XMLWriteValue("Mode", Decimal(settings.Mode));
  if (settings.Language != state.AtLoad.Language)
    App_XMLWriteValue("Language", Decimal(settings.Language));

  // An empty path also returns before the H1D_Show and H2D_Show writes below.
  if (state.CurrentSampleTestPath.empty()) return;
  const std::u16string& path = state.CurrentSampleTestPath;
  // A file of the language's own tests folder is stored by its bare name, so
  // the setting survives moving the installation.
  const std::u16string stored =
      App_GetFolder(path) == SampleTestsFolder(settings.Language) ? App_GetFileName(path)
                                                                       : path;
  // The sample path is written on every save, changed or not.
  if (const char* key = SampleTestKey(settings.Language))
    App_XMLWriteValue(key, Utf16ToUtf8(stored));

  if (settings.H1D_Show != state.AtLoad.H1D_Show)
    App_XMLWriteValue("H1D_Show", Decimal(settings.H1D_Show));
  if (settings.H2D_Show != state.AtLoad.H2D_Show)
    App_XMLWriteValue("H2D_Show", Decimal(settings.H2D_Show));
}
