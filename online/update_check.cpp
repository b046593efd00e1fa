/*
 * Parses and judges the version file fetched from the primary site, and keeps the stamp that times
 * automatic checks. ParseVersionFile accepts exactly three printable-ASCII lines: a fixed header,
 * "version X.Y.Z" and "pages <path>". JudgeVersionAnswer turns an answer into Newer, with the
 * advertised version and pages path, or Newest. An answer that did not arrive or does not parse
 * leaves the finding as default-constructed. AutomaticCheckDue reads back only the exact form that
 * UpdateStampText writes; any other stamp makes a check due.
 */
#include "online/update_check.h"

#include "kw_config.h"
#include "online/help_links.h"
#include "settings/site_settings.h"

const char kVersionFileHeader[] = "Keywright version file 1";
const char16_t kUpdateCheckFileName[] = u"Update_Check.txt";

namespace {

// Accepts only 1 to 5 plain decimal digits with a value up to 65535. A sign, a blank or "70000" is
// refused, while "007" gives 7. Five digits cannot overflow long before the range check.
bool ParseNumber(const std::string& text, int* out) {
  if (text.empty() || text.size() > 5) return false;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return false;
  *out = static_cast<int>(value);
  return true;
}

bool IsPathCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// Segments of [A-Za-z0-9_.-] joined by single '/', none of them "." or "..".
bool IsPlainRelativePath(const std::string& path) {
  // Together with the 200-character cap, the segment rules allow no empty segment, so there is no
  // leading, trailing or doubled '/'. They also allow no "." or ".." segment and no character
  // outside letters, digits, '_', '-' and '.'.
  if (path.empty() || path.size() > 200) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
      if (!IsPathCharacter(c)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The value after "key " on a line that must start with it.
bool KeyedValue(const std::string& line, const std::string& key, std::string* value) {
  // The comparison over key.size()+1 characters also fails when the line is shorter, so a bare
  // "version" without its space is refused.
  if (line.compare(0, key.size() + 1, key + " ") != 0) return false;
  *value = line.substr(key.size() + 1);
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
  // Counts years from March so the leap day comes last. A trace for 1970-01-01 shows the constant:
  // y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097 + 135080 = 719468, so the result is
  // 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool ParseDay(const std::string& text, long* days) {
  // Only the exact YYYY-MM-DD form is read. Day 31 is accepted in any month and counted past the
  // month's end, so 2024-02-31 lands on the same day as 2024-03-02.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int y = 0, m = 0, d = 0;
  if (!ParseNumber(text.substr(0, 4), &y) || !ParseNumber(text.substr(5, 2), &m) ||
      !ParseNumber(text.substr(8, 2), &d))
    return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  *days = DaysFromCivil(y, m, d);
  return true;
}

// Gives the last two digits of n with a leading zero: 7 gives "07".
std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

}  // namespace

bool ParseReleaseVersion(const std::string& text, ReleaseVersion* out) {
  const size_t first = text.find('.');
  if (first == std::string::npos) return false;
  const size_t second = text.find('.', first + 1);
  if (second == std::string::npos) return false;
  ReleaseVersion v;
  if (!ParseNumber(text.substr(0, first), &v.major) ||
      !ParseNumber(text.substr(first + 1, second - first - 1), &v.minor) ||
      !ParseNumber(text.substr(second + 1), &v.patch))
    return false;
  *out = v;
  return true;
}

// Compares major, then minor, then patch, and returns -1, 0 or 1 at the first difference.
int CompareReleaseVersions(const ReleaseVersion& a, const ReleaseVersion& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  return 0;
}

std::string ReleaseVersionText(const ReleaseVersion& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

ReleaseVersion ThisVersion() {
  ReleaseVersion v;
  v.major = KW_VERSION_MAJOR;
  v.minor = KW_VERSION_MINOR;
  v.patch = KW_VERSION_PATCH;
  return v;
}

bool ParseVersionFile(const std::string& bytes, VersionFile* out) {
  // The size limit is checked before any scanning. The first two lines must end in CRLF; the third
  // may end in CRLF or at the end of the bytes.
  if (bytes.size() > kVersionFileReadLimit) return false;
  std::string lines[3];
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      // A missing CRLF before the third line means the bytes hold fewer than three lines.
      if (i != 2) return false;
      lines[i] = bytes.substr(at);
      at = bytes.size();
    } else {
      lines[i] = bytes.substr(at, end - at);
      at = end + 2;
    }
    // No stray CR, LF or control byte inside a line.
    for (unsigned char c : lines[i])
      if (c < 0x20 || c > 0x7E) return false;
  }
  if (at != bytes.size()) return false;  // anything after the third line
  if (lines[0] != kVersionFileHeader) return false;
  std::string versionText, pages;
  VersionFile file;
  if (!KeyedValue(lines[1], "version", &versionText) || !ParseReleaseVersion(versionText, &file.version))
    return false;
  if (!KeyedValue(lines[2], "pages", &pages) || !IsPlainRelativePath(pages)) return false;
  file.pages = pages;
  *out = file;
  return true;
}

UpdateFinding JudgeVersionAnswer(bool received, const std::string& bytes, const ReleaseVersion& current) {
  UpdateFinding finding;
  VersionFile file;
  if (!received || !ParseVersionFile(bytes, &file)) return finding;
  // Only a strictly higher advertised version is Newer. An equal or lower one is Newest, so an
  // older listing never offers a downgrade.
  if (CompareReleaseVersions(file.version, current) > 0) {
    finding.kind = UpdateFinding::Newer;
    finding.newer = file.version;
    finding.pages = file.pages;
  } else {
    finding.kind = UpdateFinding::Newest;
  }
  return finding;
}

std::string VersionFileUrl() { return App_PrimarySiteUrl() + "/Downloads/KW/version.txt"; }

std::string DownloadPageUrl(const std::string& pages, int language) {
  // The pages path sits directly below the primary site, and HelpPageUrl adds the language folder.
  // For example, pages "Soft/KW" in French gives <primary>/Soft/KW/FR/Download.htm.
  return HelpPageUrl(App_PrimarySiteUrl() + "/" + pages, language, "Download.htm");
}

std::string UpdateStampText(const kwsys::LocalTime& day) {
  // Pads the year to four digits so the stamp carries the 10-character date that AutomaticCheckDue
  // expects: year 987 becomes "0987".
  std::string year = std::to_string(day.year);
  while (year.size() < 4) year = "0" + year;
  return "Keywright update check 1\r\n" + year + "-" + TwoDigits(day.month) + "-" + TwoDigits(day.day) + "\r\n";
}

bool AutomaticCheckDue(const std::string& stamp, const kwsys::LocalTime& today) {
  const std::string header = "Keywright update check 1\r\n";
  long last = 0;
  // The stamp must be the header, a 10-character date and CRLF, which is 12 bytes after the
  // header. Any other stamp, empty included, makes the check due.
  if (stamp.size() != header.size() + 12 || stamp.compare(0, header.size(), header) != 0 ||
      stamp.compare(stamp.size() - 2, 2, "\r\n") != 0 || !ParseDay(stamp.substr(header.size(), 10), &last))
    return true;
  const long now = DaysFromCivil(today.year, today.month, today.day);
  // A check is due once kAutomaticCheckDays or more have passed, or when today falls before the
  // stamped day, so a clock set back does not postpone checks.
  return now - last >= kAutomaticCheckDays || now < last;
}
