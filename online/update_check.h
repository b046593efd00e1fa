// The update check's portable side: the version file the maker publishes
// with each release, what a download of it means, and where the download
// page of a newer version is.
//
// The file (docs/file-formats.md), ASCII, CR LF line ends:
//   Keywright version file 1
//   version 1.4.0
//   pages Downloads/KW/Release
// "pages" is a folder of the site relative to its root that holds
// EN/Download.htm and the other languages' pages.
#pragma once

#include <cstddef>
#include <string>

#include "base/sys.h"

extern const char kVersionFileHeader[];  // "Keywright version file 1"

// A download reads at most this much; a longer answer is not a version file.
constexpr size_t kVersionFileReadLimit = 4096;
// The asked check gives the site this long to answer in full.
constexpr unsigned kUpdateCheckTimeLimitMs = 10000;

struct ReleaseVersion {
  int major = 0, minor = 0, patch = 0;
};

struct VersionFile {
  ReleaseVersion version;
  std::string pages;
};

// "MAJOR.MINOR.PATCH", each 1 to 5 decimal digits up to 65535 (what a
// program's file version holds), nothing else.
bool ParseReleaseVersion(const std::string& text, ReleaseVersion* out);
// Negative, zero or positive as a is older than, the same as or newer than b.
int CompareReleaseVersions(const ReleaseVersion& a, const ReleaseVersion& b);
std::string ReleaseVersionText(const ReleaseVersion& v);
// The version of this build (the project version).
ReleaseVersion ThisVersion();

// The whole file, exactly the three lines in that order (the last line's
// CR LF optional). Rejected: anything longer than kVersionFileReadLimit, a
// missing or unknown header, a bad version, a "pages" folder that is not a
// plain relative path (letters, digits, '_', '-', '.' between single '/'; no
// "..", no scheme, no leading '/'), so that the trainer never opens a page
// off the maker's site.
bool ParseVersionFile(const std::string& bytes, VersionFile* out);

// What one check found.
struct UpdateFinding {
  enum Kind { CouldNotCheck, Newest, Newer };
  Kind kind = CouldNotCheck;
  ReleaseVersion newer;  // the published version when kind is Newer
  std::string pages;     // its pages' folder when kind is Newer
};
// received: the site answered in time with status 200; bytes: what it sent
// (at most kVersionFileReadLimit + 1 of them). A version no newer than this
// one is Newest.
UpdateFinding JudgeVersionAnswer(bool received, const std::string& bytes, const ReleaseVersion& current);

// PrimarySiteUrl + "/Downloads/KW/version.txt".
std::string VersionFileUrl();
// PrimarySiteUrl + "/" + pages + "/" + EN, FR or RU + "/Download.htm".
std::string DownloadPageUrl(const std::string& pages, int language);

// The automatic check: at most once in kAutomaticCheckDays, after start-up,
// when the logo line is on. The day of the last one is kept in the current
// directory's "Update_Check.txt": "Keywright update check 1" CR LF, then
// YYYY-MM-DD CR LF.
extern const char16_t kUpdateCheckFileName[];
constexpr int kAutomaticCheckDays = 7;
std::string UpdateStampText(const kwsys::LocalTime& day);
// Due when the stamp is missing or does not read, when its day lies
// kAutomaticCheckDays or more before today, or after today (a clock set
// back would otherwise silence the check for good).
bool AutomaticCheckDue(const std::string& stamp, const kwsys::LocalTime& today);
